#pragma once
// The binary print script: bands of 18-byte records, each band a header
// followed by its records; texts ride behind their records as a 16-bit length
// and the bytes. Everything here reads strictly forward and bounds-checks
// every byte it touches, so a damaged script ends early instead of crashing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelt {

constexpr int kRecordSize = 18;
using TPageRec = std::array<std::uint8_t, kRecordSize>;

// Positions and limits in script units (tenths of a millimetre).
constexpr int kPageFrameWidth = 1860;
constexpr int kPageFrameHeight = 2750;
constexpr int kPageLimit = 2680;

// Band conditions.
constexpr int kAlwaysPrinted = 0;
constexpr int kPrintedWhenAnyField = 1;
constexpr int kNeverPrinted = 9999;
// A field record whose screen bytes hold this is dropped.
constexpr int kDroppedField = 9999;

constexpr int kColourCount = 27;
constexpr int kFaceCount = 4;
inline constexpr std::array<const char*, kFaceCount> kFaceNames = {"Arial", "Arial Narrow", "Courier New",
                                                                   "Times New Roman"};

// Format codes of E and S records that take their row from a list.
constexpr bool IsListCode(int code) { return code == 9 || (code >= 32 && code <= 34); }
// Format codes that declare their field's type while a script loads.
constexpr bool DeclaresFieldType(int code) { return code < 7 || (code >= 11 && code <= 15); }
// The row index of list cells in a totals group: past the end of any list.
constexpr int kTotalsRow = 0xFFFF;
// The row of a list-cell record: byte 9, with its high byte in byte 1 on pages
// laid out from row groups (scripts leave byte 1 at 0).
inline int ListRow(const std::array<std::uint8_t, 18>& r) { return r[9] | (r[1] << 8); }

// A record's kind is a printable character: the drawing kinds and the
// letters of the fields it prints. Any other byte there is damage.
constexpr bool IsRecordKind(std::uint8_t k) { return k > 0x20 && k < 0x7F; }

// Shape kinds set the current rectangle.
constexpr bool IsShapeKind(char k) {
  return k == '#' || k == '1' || k == 'C' || k == 'D' || k == 'L' || k == 'R';
}
// Every other kind becomes the governing kind that an @ repeats.
constexpr bool SetsGoverningKind(char k) { return k != '#' && k != '@' && k != 'A' && k != 'F'; }
constexpr bool IsGroupOpening(char k) { return k == 'B' || k == 'H' || k == 'G' || k == 'K'; }
constexpr bool IsGroupClosing(char k) { return k == 'b' || k == 'h' || k == 'g' || k == 'k'; }

inline std::int16_t GetI16(const TPageRec& r, int at) {
  return static_cast<std::int16_t>(r[static_cast<size_t>(at)] | (r[static_cast<size_t>(at) + 1] << 8));
}
inline std::uint16_t GetU16(const TPageRec& r, int at) { return static_cast<std::uint16_t>(GetI16(r, at)); }
inline std::uint32_t GetU32(const TPageRec& r, int at) {
  return static_cast<std::uint32_t>(GetU16(r, at)) | (static_cast<std::uint32_t>(GetU16(r, at + 2)) << 16);
}
inline void PutI16(TPageRec& r, int at, int v) {
  r[static_cast<size_t>(at)] = static_cast<std::uint8_t>(v & 0xFF);
  r[static_cast<size_t>(at) + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}
inline void PutU32(TPageRec& r, int at, std::uint32_t v) {
  PutI16(r, at, static_cast<int>(v & 0xFFFF));
  PutI16(r, at + 2, static_cast<int>(v >> 16));
}
inline char Kind(const TPageRec& r) { return static_cast<char>(r[0]); }

// One band header.
struct BandHeader {
  TPageRec bytes{};
  int Count() const { return GetU16(bytes, 3); }
  int Condition() const { return GetU16(bytes, 5); }
  char Letter() const { return static_cast<char>(bytes[7]); }
  bool Relative() const { return Letter() == 'R'; }
  int Height() const { return GetI16(bytes, 8); }
  // The height the page-fit test of a condition-1 band uses.
  int FitHeight() const { return GetI16(bytes, 10) != 0 ? GetI16(bytes, 10) : Height(); }
};

// One record as read, with the text behind it when it carries one.
struct ScriptRecord {
  TPageRec bytes{};
  bool hasText = false;
  std::string text;  // the payload bytes as stored (the NUL included when present)
};

struct ScriptBand {
  BandHeader header;
  std::vector<ScriptRecord> records;
};

// Reads a script band by band. A header not starting with "!" or the end of
// the data ends the script; a band cut short ends it too (its records are
// dropped) and marks the read as damaged.
class ScriptReader {
 public:
  explicit ScriptReader(std::span<const std::uint8_t> data) : data_(data) {}

  // The next band, or nothing at the end of the script.
  std::optional<ScriptBand> NextBand();
  // Skips the next band; false at the end of the script.
  bool SkipBand();
  bool Damaged() const { return damaged_; }

 private:
  bool ReadBand(ScriptBand* band);
  std::span<const std::uint8_t> data_;
  size_t pos_ = 0;
  bool damaged_ = false;
};

// Every band of a script (stops at the end or at damage).
std::vector<ScriptBand> ReadScript(std::span<const std::uint8_t> data);

// The colours of the indexes 1..27 as 0x00BBGGRR values; 0 for an index out of range.
constexpr std::uint32_t kSystemButtonFace = 0xC0C0C0;
constexpr std::uint32_t kSystemWindow = 0xFFFFFF;
std::uint32_t PaletteColour(int index);
constexpr bool ValidColour(int index) { return index >= 1 && index <= kColourCount; }

}  // namespace qelt
