/*
 * Parses lodgment text back into code and value lines, and checks a written file against a fresh
 * rendering of the open return so that a mismatch is caught before signing. ReadLodgmentText
 * splits on LF, drops a trailing CR, skips empty lines and stops after ZZZ. LodgmentDifference
 * runs it on both texts and reports the first line where they part, naming the field through the
 * lodgment dictionary.
 */
#include "lodge/LodgmentReader.h"

#include <algorithm>

#include "lodge/LodgmentDictionary.h"
#include "lodge/LodgmentFile.h"

namespace qelt {

std::vector<LodgedLine> ReadLodgmentText(std::string_view text) {
  std::vector<LodgedLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    LodgedLine lodged;
    if (line[0] == '^') {
      // The code is at most three characters and the value starts at index 4, unstripped: "^ABC"
      // gives code ABC and an empty value, and "^AB" gives code AB.
      lodged.code = std::string(line.substr(1, 3));
      lodged.value = std::string(line.size() > 4 ? line.substr(4) : std::string_view());
    } else {
      lodged.value = std::string(line);  // a memo's continuation
    }
    lines.push_back(std::move(lodged));
    if (lines.back().code == "ZZZ") break;
  }
  return lines;
}

namespace {

std::string FieldOfCode(const std::string& code) {
  // Only tags 1 to 1999 are named as fields, and the first matching record wins; any other code
  // gives no suffix.
  for (const LodgmentRecord& r : LodgmentDictionary())
    if (r.code == code && r.tag > 0 && r.tag < 2000) return " (field " + std::to_string(r.tag) + ")";
  return {};
}

}  // namespace

std::string LodgmentDifference(std::string_view written) {
  const std::vector<LodgedLine> file = ReadLodgmentText(written);
  const std::vector<LodgedLine> expected = ReadLodgmentText(LodgmentFileText());
  const size_t common = std::min(file.size(), expected.size());
  // The loop runs up to common inclusive, so a file that is a prefix of the other is still
  // reported. With 5 and 7 lines, i reaches 5, the sizes differ, and expected[5] names the first
  // missing line.
  for (size_t i = 0; i <= common; ++i) {
    if (i < common && file[i] == expected[i]) continue;
    if (i == common && file.size() == expected.size()) return {};
    const LodgedLine& at = i < expected.size() ? expected[i] : file[i];
    const std::string code = at.code.empty() ? "(continued text)" : at.code;
    return "The lodgment file does not agree with your return at " + code + FieldOfCode(at.code) +
           ". Your tax return has not been lodged.";
  }
  return {};
}

}  // namespace qelt
