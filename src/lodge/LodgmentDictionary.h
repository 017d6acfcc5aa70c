#pragma once
// The lodgment field dictionary: which fields go into the lodgment file, in
// which order, under which three-letter code, encoded how and cut to what
// width. The writer walks it from top to bottom; nothing about the file's
// content is coded field by field.

#include <cstdint>
#include <span>
#include <string_view>

namespace qelt {

struct LodgmentRecord {
  // A field tag; inside a group a column number (0 to 9); 0 on end records,
  // 9998 on the conditional block and its end, 9999 on the terminators.
  std::int16_t tag = 0;
  // Three upper-case letters, or empty when the record has no code.
  std::string_view code;
  // ' ' optional, 'Y' required, 'M' member of a group, 'E' end of a block,
  // 'y' required when the field before it is checked (second-kind worksheet
  // block only); '\0' on the terminators.
  char flag = ' ';
  // How the value is encoded, or what the record opens: 'G' group, 'M' memo
  // (with a blank flag), 'W' and 'w' worksheet blocks, 'a' the conditional
  // block; ' ' on end records, '\0' on the terminators.
  char type = ' ';
  // The most characters a value may have; for a group the columns per row.
  std::int16_t width = 0;
};

inline constexpr int kLodgmentRecordCount = 734;
inline constexpr int kLodgmentTerminatorTag = 9999;
inline constexpr int kLodgmentConditionalTag = 9998;

// Every record in order, the two terminators included.
std::span<const LodgmentRecord> LodgmentDictionary();

}  // namespace qelt
