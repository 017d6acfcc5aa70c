// The return file reader: whatever the plain form holds, reading it never
// crashes or overruns, and what it accepts is what the writer writes again:
// saved and read back it gives the same bytes, and its answers export
// imports into a new return.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cli/AnswersFile.h"
#include "store/ReturnCipher.h"

using namespace qelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  // The cipher text path first: any bytes decipher or are refused as a format.
  static const ReturnKey key = DeriveReturnKey("123456782");
  std::string deciphered, error;
  bool endIntact = false;
  if (DecipherReturnData(input, key, deciphered, error, &endIntact)) {
    FieldStore store;
    InterviewPosition position;
    ReadPlainForm(deciphered, store, position);
  }

  fuzz::FreshReturn();
  if (ReadPlainForm(input, *CurrentFieldStore(), Interview()).status != PlainFormStatus::Read) return 0;
  const std::string saved = BuildPlainForm(*CurrentFieldStore(), Interview());
  if (ReadPlainForm(saved, *CurrentFieldStore(), Interview()).status != PlainFormStatus::Read)
    fuzz::Broken("a return read from a file does not read back once saved");
  if (BuildPlainForm(*CurrentFieldStore(), Interview()) != saved)
    fuzz::Broken("saving again changes the return");

  std::string json;
  if (!AnswersJson(json, error)) fuzz::Broken("an opened return has no answers file", error);
  fuzz::FreshReturn();
  if (!LoadAnswersText(json, "export", error)) fuzz::Broken("import refuses what export wrote", error);
  return 0;
}
