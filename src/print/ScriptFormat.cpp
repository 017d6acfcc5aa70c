/*
 * Reads compiled print scripts band by band. Each band is a '!' header record followed by as many
 * fixed-size records as the header counts. A T record, or an @ record under a governing T, is
 * followed by a 2-byte length and that many text bytes. ReadScript collects bands until the reader
 * stops, and PaletteColour maps colour indices to RGB values.
 */
#include "print/ScriptFormat.h"

#include <cstring>

namespace qelt {

// A short or non-'!' header ends reading without marking damage. A truncated record or text sets
// damaged_ and empties the band's records. With a null band the records go into a local copy,
// which is how SkipBand advances.
bool ScriptReader::ReadBand(ScriptBand* band) {
  if (pos_ + kRecordSize > data_.size() || data_[pos_] != '!') return false;
  ScriptBand local;
  ScriptBand& b = band ? *band : local;
  std::memcpy(b.header.bytes.data(), data_.data() + pos_, kRecordSize);
  pos_ += kRecordSize;
  const int count = b.header.Count();
  b.records.clear();
  b.records.reserve(static_cast<size_t>(count));
  // Holds the last kind for which SetsGoverningKind held; it decides whether an @ record carries
  // text.
  char governing = 0;
  for (int i = 0; i < count; ++i) {
    if (pos_ + kRecordSize > data_.size()) {
      damaged_ = true;
      b.records.clear();
      return false;
    }
    ScriptRecord rec;
    std::memcpy(rec.bytes.data(), data_.data() + pos_, kRecordSize);
    pos_ += kRecordSize;
    const char kind = Kind(rec.bytes);
    if (kind == 'T' || (kind == '@' && governing == 'T')) {
      if (pos_ + 2 > data_.size()) {
        damaged_ = true;
        b.records.clear();
        return false;
      }
      // Little-endian signed 16-bit length; a negative value counts as damage.
      const int len = static_cast<std::int16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
      pos_ += 2;
      if (len < 0 || pos_ + static_cast<size_t>(len) > data_.size()) {
        damaged_ = true;
        b.records.clear();
        return false;
      }
      rec.hasText = true;
      rec.text.assign(reinterpret_cast<const char*>(data_.data() + pos_), static_cast<size_t>(len));
      pos_ += static_cast<size_t>(len);
    }
    if (SetsGoverningKind(kind)) governing = kind;
    b.records.push_back(std::move(rec));
  }
  return true;
}

std::optional<ScriptBand> ScriptReader::NextBand() {
  ScriptBand band;
  if (!ReadBand(&band)) return std::nullopt;
  return band;
}

bool ScriptReader::SkipBand() { return ReadBand(nullptr); }

std::vector<ScriptBand> ReadScript(std::span<const std::uint8_t> data) {
  std::vector<ScriptBand> bands;
  ScriptReader reader(data);
  while (auto band = reader.NextBand()) bands.push_back(std::move(*band));
  return bands;
}

std::uint32_t PaletteColour(int index) {
  static constexpr std::array<std::uint32_t, kColourCount> kColours = {
      0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080,          0xC0C0C0,
      0x0000FF, 0x00FF00, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x00FFFF, kSystemButtonFace, kSystemWindow,
      0xD9FFFF, 0x6C00FF, 0xFFFFBF, 0xFCF4DC, 0xFFBFBF, 0x0080FF, 0xADADD6, 0xBFFFBF,          0x000000};
  // Indices are 1-based, so index 1 gives the first entry; invalid indices give 0.
  return ValidColour(index) ? kColours[static_cast<size_t>(index - 1)] : 0;
}

}  // namespace qelt
