#include "store/ReturnCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace qelt {
namespace {

std::string Hex(const std::uint8_t* p, size_t n) {
  std::string s;
  char b[3];
  for (size_t i = 0; i < n; ++i) {
    std::snprintf(b, sizeof b, "%02x", p[i]);
    s += b;
  }
  return s;
}
std::string Hex(const ReturnKey& key) { return Hex(key.data(), key.size()); }
std::string Hex(const std::string& s) {
  return Hex(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

ReturnKey KeyOf(const char* hex) {
  ReturnKey key{};
  for (size_t i = 0; i < key.size(); ++i) {
    unsigned v = 0;
    std::sscanf(hex + 2 * i, "%2x", &v);
    key[i] = static_cast<std::uint8_t>(v);
  }
  return key;
}

TEST(ReturnCipherTest, TfnDigitsDropEverythingElse) {
  EXPECT_EQ(TfnDigits("123 456-782"), "123456782");
  EXPECT_EQ(TfnDigits("abc"), "");
}

// Keys worked out by a separate transcription of the digest, so that a slip in
// one of them shows here. The cases cover an empty passphrase (pad only), a
// short one, exactly one absorbed group of eight (then a full pad) and two.
TEST(ReturnCipherTest, DerivedKeys) {
  struct Case {
    const char* passphrase;
    const char* key;
  };
  const Case cases[] = {
      {"", "0bd132aa831c56ac1f92e61084a342d2"},
      {"1234567", "24fc3cdb60455598e1015696707cc139"},
      {"12345678", "b71bccfc7a8c64aae7e3b7c6716ad7d6"},
      {"123456782", "0c9ca25cfb00eafaefc224eca751fad1"},
      {"123456789012345678", "cd078a23f0a7e69ed0c533d1ad172d1c"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Hex(DeriveReturnKey(c.passphrase)), c.key) << '"' << c.passphrase << '"';
}

// With both halves of the key equal, encrypt-decrypt-encrypt is plain DES, so
// the published DES example pins the bit and byte order.
TEST(ReturnCipherTest, BlockCipherIsStandardDes) {
  const ReturnKey key = KeyOf("0123456789abcdef0123456789abcdef");
  std::string out, error;
  ASSERT_TRUE(EncipherReturnData("Now is t", key, out, error)) << error;
  EXPECT_EQ(Hex(out.substr(0, 8)), "3fa40e8a984d4815");
}

TEST(ReturnCipherTest, FinalBlockCarriesTheRemainderAndItsCount) {
  const ReturnKey key = DeriveReturnKey("123456782");
  const std::string data = "0123456789abcdefghijklmnopqrstuvwxyz";
  for (size_t n : {0u, 1u, 7u, 8u, 16u, 17u, 23u, 24u}) {
    const std::string plain = data.substr(0, n);
    std::string enciphered, back, error;
    ASSERT_TRUE(EncipherReturnData(plain, key, enciphered, error));
    EXPECT_EQ(enciphered.size(), 8 * (n / 8 + 1)) << n;
    ASSERT_TRUE(DecipherReturnData(enciphered, key, back, error));
    EXPECT_EQ(back, plain) << n;
    // The last block alone deciphers to just the bytes it carries.
    std::string last;
    ASSERT_TRUE(DecipherReturnData(enciphered.substr(enciphered.size() - 8), key, last, error));
    EXPECT_EQ(last, plain.substr(n / 8 * 8)) << n;
  }
}

TEST(ReturnCipherTest, SixteenAndSeventeenBytesBothGiveTwentyFour) {
  const ReturnKey key = DeriveReturnKey("123456782");
  std::string sixteen, seventeen, error;
  ASSERT_TRUE(EncipherReturnData(std::string(16, 'a'), key, sixteen, error));
  ASSERT_TRUE(EncipherReturnData(std::string(17, 'a'), key, seventeen, error));
  EXPECT_EQ(sixteen.size(), 24u);
  EXPECT_EQ(seventeen.size(), 24u);
  // Blocks are enciphered alone: the two whole blocks are the same.
  EXPECT_EQ(sixteen.substr(0, 16), seventeen.substr(0, 16));
  EXPECT_NE(sixteen.substr(16), seventeen.substr(16));
}

TEST(ReturnCipherTest, ShortOrRaggedInput) {
  const ReturnKey key = DeriveReturnKey("1");
  std::string out, error;
  for (size_t n = 0; n < 8; ++n) {
    EXPECT_FALSE(DecipherReturnData(std::string(n, 'x'), key, out, error));
    EXPECT_EQ(error, "Invalid file format");
  }
  // Bytes past the last whole block are ignored.
  std::string enciphered;
  ASSERT_TRUE(EncipherReturnData("some plain text", key, enciphered, error));
  ASSERT_TRUE(DecipherReturnData(enciphered + "xyz", key, out, error));
  EXPECT_EQ(out, "some plain text");
}

TEST(ReturnCipherTest, CountAboveSevenYieldsAtMostSevenBytes) {
  const ReturnKey key = DeriveReturnKey("1");
  std::string enciphered, out, error;
  ASSERT_TRUE(EncipherReturnData(std::string("abcdefg\xff", 8), key, enciphered, error));
  // The first block read as if it were the last one: its "count" is 255.
  ASSERT_TRUE(DecipherReturnData(enciphered.substr(0, 8), key, out, error));
  EXPECT_EQ(out, "abcdefg");
}

TEST(ReturnCipherTest, AnotherKeyGivesOtherBytes) {
  std::string enciphered, out, error;
  const std::string plain(64, 'Q');
  ASSERT_TRUE(EncipherReturnData(plain, DeriveReturnKey("123456782"), enciphered, error));
  ASSERT_TRUE(DecipherReturnData(enciphered, DeriveReturnKey("123456783"), out, error));
  EXPECT_NE(out.substr(0, 56), plain.substr(0, 56));
}

TEST(ReturnCipherTest, MixingCipherClampsItsRounds) {
  const std::array<std::uint32_t, 4> key = {1, 2, 3, 4};
  EXPECT_EQ(MixingCipher(key, 1).Rounds(), 4);
  EXPECT_EQ(MixingCipher(key, 8).Rounds(), 8);
  EXPECT_EQ(MixingCipher(key, 40).Rounds(), 16);
}

}  // namespace
}  // namespace qelt
