// The lodgment reader: whatever the text holds, reading it never crashes;
// the lines it reads, written back one to a line, read back the same; and
// comparing the text with the open return never crashes either.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "lodge/LodgmentReader.h"

using namespace qelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::vector<LodgedLine> lines = ReadLodgmentText(input);

  std::string written;
  for (const LodgedLine& line : lines) {
    if (line.code.size() > 3) fuzz::Broken("a code longer than three letters", line.code);
    if (line.value.find('\n') != std::string::npos) fuzz::Broken("a value holds a line break");
    // A caret alone is a line with no code; every other line without a code
    // is a memo's continuation. CR LF: the reader takes one CR off, so a
    // value ending in CR keeps it.
    const bool caret = !line.code.empty() || line.value.empty();
    written += (caret ? "^" + line.code : "") + line.value + "\r\n";
  }
  if (ReadLodgmentText(written) != lines) fuzz::Broken("the lines written back read differently");

  fuzz::FreshReturn();
  const std::string difference = LodgmentDifference(input);
  if (!difference.empty() && difference.find("has not been lodged") == std::string::npos)
    fuzz::Broken("a difference that does not say the return was not lodged", difference);
  return 0;
}
