/*
 * Turns a passphrase into a Triple-DES key and enciphers or deciphers return data with it.
 * DeriveReturnKey feeds each passphrase byte to DigestState, which xors it into a 256-byte buffer
 * and a 16-byte key that Stir remixes after every eighth byte. The four resulting key words drive
 * a MixingCipher that enciphers the buffer, whose first bytes become the ReturnKey.
 * EncipherReturnData pads the data to whole 8-byte blocks, ending in a length byte, before running
 * OpenSSL's ECB Triple-DES. DecipherReturnData reverses this and uses that byte to cut the padding
 * off.
 */
#include "store/ReturnCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace qelt {

namespace {

using u32 = std::uint32_t;

// The first 256 bytes of the fractional part of pi in hexadecimal: the
// digest's starting state.
constexpr std::array<std::uint8_t, 256> kPiBytes = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E, 0x03, 0x70, 0x73, 0x44,
    0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0, 0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89,
    0x45, 0x28, 0x21, 0xE6, 0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5, 0xB5, 0x47, 0x09, 0x17,
    0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B, 0xD1, 0x31, 0x0B, 0xA6, 0x98, 0xDF, 0xB5, 0xAC,
    0x2F, 0xFD, 0x72, 0xDB, 0xD0, 0x1A, 0xDF, 0xB7, 0xB8, 0xE1, 0xAF, 0xED, 0x6A, 0x26, 0x7E, 0x96,
    0xBA, 0x7C, 0x90, 0x45, 0xF1, 0x2C, 0x7F, 0x99, 0x24, 0xA1, 0x99, 0x47, 0xB3, 0x91, 0x6C, 0xF7,
    0x08, 0x01, 0xF2, 0xE2, 0x85, 0x8E, 0xFC, 0x16, 0x63, 0x69, 0x20, 0xD8, 0x71, 0x57, 0x4E, 0x69,
    0xA4, 0x58, 0xFE, 0xA3, 0xF4, 0x93, 0x3D, 0x7E, 0x0D, 0x95, 0x74, 0x8F, 0x72, 0x8E, 0xB6, 0x58,
    0x71, 0x8B, 0xCD, 0x58, 0x82, 0x15, 0x4A, 0xEE, 0x7B, 0x54, 0xA4, 0x1D, 0xC2, 0x5A, 0x59, 0xB5,
    0x9C, 0x30, 0xD5, 0x39, 0x2A, 0xF2, 0x60, 0x13, 0xC5, 0xD1, 0xB0, 0x23, 0x28, 0x60, 0x85, 0xF0,
    0xCA, 0x41, 0x79, 0x18, 0xB8, 0xDB, 0x38, 0xEF, 0x8E, 0x79, 0xDC, 0xB0, 0x60, 0x3A, 0x18, 0x0E,
    0x6C, 0x9E, 0x0E, 0x8B, 0xB0, 0x1E, 0x8A, 0x3E, 0xD7, 0x15, 0x77, 0xC1, 0xBD, 0x31, 0x4B, 0x27,
    0x78, 0xAF, 0x2F, 0xDA, 0x55, 0x60, 0x5C, 0x60, 0xE6, 0x55, 0x25, 0xF3, 0xAA, 0x55, 0xAB, 0x94,
    0x57, 0x48, 0x98, 0x62, 0x63, 0xE8, 0x14, 0x40, 0x55, 0xCA, 0x39, 0x6A, 0x2A, 0xAB, 0x10, 0xB6,
    0xB4, 0xCC, 0x5C, 0x34, 0x11, 0x41, 0xE8, 0xCE, 0xA1, 0x54, 0x86, 0xAF, 0x7C, 0x72, 0xE9, 0x93,
};

// Reads four bytes as a little-endian word on any host, so a passphrase gives the same words on
// every machine: bytes 01 02 03 04 give 0x04030201.
u32 LoadLe(const std::uint8_t* p) {
  return static_cast<u32>(p[0]) | static_cast<u32>(p[1]) << 8 | static_cast<u32>(p[2]) << 16 |
         static_cast<u32>(p[3]) << 24;
}

void StoreLe(std::uint8_t* p, u32 v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
  p[2] = static_cast<std::uint8_t>(v >> 16);
  p[3] = static_cast<std::uint8_t>(v >> 24);
}

// Mixes four words into each other; shared by the digest and the mixing cipher.
// clang-format off
void Stir(u32& aa, u32& bb, u32& cc, u32& dd) {
  aa += dd; dd += aa; aa ^= aa >> 7;
  bb += aa; aa += bb; bb ^= bb << 13;
  cc += bb; bb += cc; cc ^= cc >> 17;
  dd += cc; cc += dd; dd ^= dd << 9;
  aa += dd; dd += aa; aa ^= aa >> 3;
  bb += aa; aa += bb; bb ^= bb << 7;
  cc += bb; bb += cc; cc ^= dd >> 15;  // dd, not cc: that is how the key was always mixed
  dd += cc; cc += dd; dd ^= dd << 11;
}
// clang-format on

struct DigestState {
  int digestIndex = 0;
  std::array<std::uint8_t, 256> digest = kPiBytes;
  int keyIndex = 0;
  std::array<std::uint8_t, 16> key{};

  DigestState() { key.fill(0x55); }

  // Each byte goes into the next digest slot, wrapping after 256, and into the next of the first
  // eight key bytes. After the eighth, all 16 key bytes are read as four words in reverse order,
  // stirred four times, stored back in forward order, and the count starts again.
  void Absorb(std::uint8_t b) {
    digest[static_cast<size_t>(digestIndex)] ^= b;
    digestIndex = (digestIndex + 1) & 0xFF;
    key[static_cast<size_t>(keyIndex)] ^= b;
    if (++keyIndex == 8) {
      u32 aa = LoadLe(&key[12]), bb = LoadLe(&key[8]), cc = LoadLe(&key[4]), dd = LoadLe(&key[0]);
      for (int i = 0; i < 4; ++i) Stir(aa, bb, cc, dd);
      StoreLe(&key[0], aa);
      StoreLe(&key[4], bb);
      StoreLe(&key[8], cc);
      StoreLe(&key[12], dd);
      keyIndex = 0;
    }
  }
};

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Runs two-key Triple-DES EDE in ECB mode over whole blocks.
bool TripleDes(const ReturnKey& key, bool encipher, const std::uint8_t* in, std::uint8_t* out, size_t length,
               std::string& error) {
  // A zero length succeeds without setting up the library.
  if (length == 0) return true;
  std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree> ctx(EVP_CIPHER_CTX_new());
  // Padding is off, so the length must be a multiple of 8: with a partial block, EVP_CipherUpdate
  // holds bytes back, written falls short of chunk and the call fails.
  if (!ctx ||
      EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, key.data(), nullptr, encipher ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) {
    error = "The cipher library could not be set up";
    return false;
  }
  // EVP lengths are int; a return file is far smaller, but never let the cast wrap.
  size_t done = 0;
  while (done < length) {
    // A chunk of 1 << 30 bytes is a multiple of 8, so block boundaries stay aligned across calls.
    const size_t chunk = std::min<size_t>(length - done, 1u << 30);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out + done, &written, in + done, static_cast<int>(chunk)) != 1 ||
        static_cast<size_t>(written) != chunk) {
      error = "The cipher library failed";
      return false;
    }
    done += chunk;
  }
  return true;
}

}  // namespace

// Keeps only the ASCII digits in order: "123 456 789" gives "123456789", and text without digits
// gives an empty string.
std::string TfnDigits(std::string_view text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  return digits;
}

// Rounds are held to 4..16 because round r reads subkeys 2r and 2r+1 of the 32 written here. Each
// seed runs an eight-word mix, with the key words in the even places and the seed in the odd ones,
// and its eight results fill subkeys 8i to 8i+7.
MixingCipher::MixingCipher(const std::array<std::uint32_t, 4>& key, int rounds)
    : rounds_(std::clamp(rounds, 4, 16)) {
  constexpr std::array<u32, 4> kSeeds = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
  for (size_t i = 0; i < 4; ++i) {
    const u32 s = kSeeds[i];
    u32 a = key[0], b = s, c = key[1], d = s, e = key[2], f = s, g = key[3], h = s;
    // clang-format off
    for (int step = 0; step < 8; ++step) {
      a ^= b << 11; d += a; b += c;
      b ^= c >> 2;  e += b; c += d;
      c ^= d << 8;  f += c; d += e;
      d ^= e >> 16; g += d; e += f;
      e ^= f << 10; h += e; f += g;
      f ^= g >> 4;  a += f; g += h;
      g ^= h << 8;  b += g; h += a;
      h ^= a >> 9;  c += h; a += b;
    }
    // clang-format on
    const std::array<u32, 8> words = {a, b, c, d, e, f, g, h};
    std::copy(words.begin(), words.end(), subkeys_.begin() + static_cast<std::ptrdiff_t>(8 * i));
  }
}

void MixingCipher::EncipherBlock(std::uint8_t block[16]) const {
  u32 l0 = LoadLe(block), l1 = LoadLe(block + 4), r0 = LoadLe(block + 8), r1 = LoadLe(block + 12);
  // Each round stirs the left half (l0, l1) with two subkeys, swaps the pairs, stirs again and
  // xors the result into the right half, which then becomes the new left.
  for (int r = 0; r < rounds_; ++r) {
    u32 aa = l0, bb = subkeys_[static_cast<size_t>(2 * r)], cc = l1,
        dd = subkeys_[static_cast<size_t>(2 * r + 1)];
    Stir(aa, bb, cc, dd);
    std::swap(aa, cc);
    std::swap(bb, dd);
    Stir(aa, bb, cc, dd);
    const u32 t0 = bb ^ aa ^ r0;
    const u32 t1 = dd ^ cc ^ r1;
    r0 = l0;
    r1 = l1;
    l0 = t0;
    l1 = t1;
  }
  // Storing the right half first undoes the exchange made by the last round.
  StoreLe(block, r0);
  StoreLe(block + 4, r1);
  StoreLe(block + 8, l0);
  StoreLe(block + 12, l1);
}

ReturnKey DeriveReturnKey(std::string_view passphrase) {
  DigestState state;
  for (char c : passphrase) state.Absorb(static_cast<std::uint8_t>(c));
  // The pad always ends with one more stir, so even an empty passphrase has a key.
  constexpr std::array<std::uint8_t, 8> kPad = {1, 0, 0, 0, 0, 0, 0, 0};
  // With 3 passphrase bytes, 5 pad bytes (a 1, then zeros) bring the count to eight and set off a
  // stir. With 8 bytes the count is already 0, so all eight pad bytes are absorbed.
  const int padCount = 8 - state.keyIndex;
  for (int i = 0; i < padCount; ++i) state.Absorb(kPad[static_cast<size_t>(i)]);

  const std::array<u32, 4> words = {LoadLe(&state.key[0]), LoadLe(&state.key[4]), LoadLe(&state.key[8]),
                                    LoadLe(&state.key[12])};
  const MixingCipher mixer(words, 8);
  // The 256-byte digest is enciphered in place as sixteen 16-byte blocks with no chaining, and
  // only its first key.size() bytes are kept.
  for (size_t block = 0; block < state.digest.size(); block += 16) mixer.EncipherBlock(&state.digest[block]);

  ReturnKey key{};
  std::copy_n(state.digest.begin(), key.size(), key.begin());
  return key;
}

bool EncipherReturnData(std::string_view plain, const ReturnKey& key, std::string& out, std::string& error) {
  // Data of 13 bytes gives whole 8 and rest 5, so a 16-byte buffer with bytes 13 and 14 zero and a
  // last byte of 5. Data of 16 bytes still gains a block of zeros ending in 0.
  const size_t whole = plain.size() / 8 * 8;
  const size_t rest = plain.size() - whole;
  std::string result(whole + 8, '\0');
  std::memcpy(result.data(), plain.data(), plain.size());
  result[whole + 7] = static_cast<char>(rest);
  auto* bytes = reinterpret_cast<std::uint8_t*>(result.data());
  if (!TripleDes(key, true, bytes, bytes, result.size(), error)) return false;
  out = std::move(result);
  return true;
}

bool DecipherReturnData(std::string_view enciphered, const ReturnKey& key, std::string& out,
                        std::string& error, bool* endIntact) {
  // Anything shorter cannot hold the block that carries the count.
  if (enciphered.size() < 8) {
    error = kInvalidFileFormat;
    return false;
  }
  // Bytes after the last whole block are dropped before deciphering.
  const size_t blocks = enciphered.size() / 8 * 8;
  std::string result(enciphered.substr(0, blocks));
  auto* bytes = reinterpret_cast<std::uint8_t*>(result.data());
  if (!TripleDes(key, false, bytes, bytes, result.size(), error)) return false;
  // The last byte tells how many data bytes the last block holds.
  const size_t count = static_cast<std::uint8_t>(result[blocks - 1]);
  // Only filled in when asked for. It is true when the count is 0..7 and every byte between the
  // data and the count byte is zero, as EncipherReturnData leaves them; for a count of 5, bytes 5
  // and 6 of the last block are checked.
  if (endIntact) {
    *endIntact = count <= 7;
    for (size_t i = blocks - 8 + std::min<size_t>(count, 7); i < blocks - 1; ++i)
      if (result[i] != '\0') *endIntact = false;
  }
  // A count above 7 cannot be right; keep what the last block can hold and let
  // the banner check judge the rest.
  result.resize(blocks - 8 + std::min<size_t>(count, 7));
  out = std::move(result);
  return true;
}

}  // namespace qelt
