#pragma once
// Reading a lodgment file back: its lines as code and value, and the check
// made before signing that the file says exactly what the return says.

#include <string>
#include <string_view>
#include <vector>

namespace qelt {

struct LodgedLine {
  std::string code;  // the three letters after "^"
  std::string value;
  bool operator==(const LodgedLine&) const = default;
};

// The lines up to and including "^ZZZ"; lines ending in CR LF or LF.
std::vector<LodgedLine> ReadLodgmentText(std::string_view text);

// Empty when `written` lodges every value of the open return as it is now;
// otherwise a message naming the first field that differs.
std::string LodgmentDifference(std::string_view written);

}  // namespace qelt
