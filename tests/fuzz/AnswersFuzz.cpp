// The answers reader: whatever the text holds, reading it never crashes; what
// it accepts saves as a return that opens, and exports as answers that import.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "cli/AnswersFile.h"

using namespace qelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  fuzz::FreshReturn();
  std::string error;
  if (!LoadAnswersText(input, "answers", error)) return 0;

  const std::string plain = BuildPlainForm(*CurrentFieldStore(), Interview());
  FieldStore opened;
  InterviewPosition position;
  if (ReadPlainForm(plain, opened, position).status != PlainFormStatus::Read)
    fuzz::Broken("an imported return does not open");

  std::string json;
  if (!AnswersJson(json, error)) fuzz::Broken("an imported return has no answers file", error);
  fuzz::FreshReturn();
  if (!LoadAnswersText(json, "export", error)) fuzz::Broken("import refuses what export wrote", error);
  return 0;
}
