#pragma once
// The cipher of return files. The key is never stored: it is derived from the
// digits of the taxpayer's tax file number each time a return is saved or
// opened, so a wrong number simply gives a wrong key (the return file's banner
// check then refuses the result).
//
// Everything works in memory: plain return content never touches the disk.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qelt {

using ReturnKey = std::array<std::uint8_t, 16>;  // bytes 0-7 DES key 1, 8-15 DES key 2

// The passphrase of a tax file number text: its digits, everything else dropped.
std::string TfnDigits(std::string_view text);

// The 16-byte key digested from a passphrase (any bytes; normally 9 digits).
ReturnKey DeriveReturnKey(std::string_view passphrase);

// Two-key Triple-DES (EDE) in ECB mode over the whole content, then a final
// block that carries the n mod 8 trailing bytes and their count in byte 7.
// The result is always 8 * (n / 8 + 1) bytes. False only when the cipher
// library fails.
bool EncipherReturnData(std::string_view plain, const ReturnKey& key, std::string& out, std::string& error);

// The reverse. Content shorter than one block fails with "Invalid file
// format"; bytes past the last whole block are ignored. A count byte above 7
// (wrong key or damage) yields at most 7 bytes from the last block and leaves
// the judgement to the caller's banner check. `endIntact`, when given, tells
// whether the last block is as every writer makes it: a count of 0 to 7 and
// zeros between the data and the count.
bool DecipherReturnData(std::string_view enciphered, const ReturnKey& key, std::string& out,
                        std::string& error, bool* endIntact = nullptr);

inline constexpr const char* kInvalidFileFormat = "Invalid file format";

// The mixing cipher the key digest runs on. Exposed for its tests.
class MixingCipher {
 public:
  MixingCipher(const std::array<std::uint32_t, 4>& key, int rounds);
  void EncipherBlock(std::uint8_t block[16]) const;
  int Rounds() const { return rounds_; }
  const std::array<std::uint32_t, 32>& Subkeys() const { return subkeys_; }

 private:
  std::array<std::uint32_t, 32> subkeys_{};
  int rounds_;
};

}  // namespace qelt
