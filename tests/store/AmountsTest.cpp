/*
 * Checks the amount helpers against tables of inputs and expected results. It covers rounding and
 * truncation, saturating conversion to integers, whole-dollar and cents text, the range a field
 * accepts, and parsing of typed amounts. Each table row runs under SCOPED_TRACE so a failure names
 * its input.
 */
#include "store/Amounts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qelt {
namespace {

// Round takes halves to the even neighbour (0.5 to 0, 2.5 to 2, -1.5 to -2). Int and TruncCents
// cut toward zero, so -1.239 gives -1 and -1.23.
TEST(Amounts, RoundingRules) {
  struct Case {
    long double x, round, intPart, cents;
  };
  const Case cases[] = {
      {0.5L, 0.0L, 0.0L, 0.5L},        {1.5L, 2.0L, 1.0L, 1.5L},         {2.5L, 2.0L, 2.0L, 2.5L},
      {-2.5L, -2.0L, -2.0L, -2.5L},    {-1.5L, -2.0L, -1.0L, -1.5L},     {1.239L, 1.0L, 1.0L, 1.23L},
      {-1.239L, -1.0L, -1.0L, -1.23L}, {99.999L, 100.0L, 99.0L, 99.99L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(Round(c.x), c.round);
    EXPECT_EQ(Int(c.x), c.intPart);
    // Compared within 1e-12 because cent values such as 1.23 have no exact binary form.
    EXPECT_NEAR(static_cast<double>(TruncCents(c.x)), static_cast<double>(c.cents), 1e-12);
  }
}

// Out-of-range values clamp to the type's limits rather than wrapping. 2^63, one past the int64
// maximum, gives the maximum; infinity clamps like a large number; NaN gives 0; in-range values
// truncate, e.g. -12.9 to -12.
TEST(Amounts, ConversionsSaturate) {
  const auto max64 = std::numeric_limits<std::int64_t>::max();
  const auto min64 = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(SaturatingToInt64(1e30L), max64);
  EXPECT_EQ(SaturatingToInt64(9223372036854775808.0L), max64);
  EXPECT_EQ(SaturatingToInt64(-1e30L), min64);
  EXPECT_EQ(SaturatingToInt64(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(SaturatingToInt64(std::numeric_limits<long double>::infinity()), max64);
  EXPECT_EQ(SaturatingToInt64(-12.9L), -12);
  EXPECT_EQ(SaturatingToInt(3e9L), std::numeric_limits<int>::max());
  EXPECT_EQ(SaturatingToInt(-3e9L), std::numeric_limits<int>::min());
  EXPECT_EQ(SaturatingToInt(41.99L), 41);
}

TEST(Amounts, TextFormats) {
  struct Case {
    long double x;
    const char* whole;
    const char* cents;
  };
  // Unlike Round, both formats take halves away from zero (2.5 to "3", -42.5 to "-43", -0.005 to
  // "-0.01"). A negative that rounds to zero prints without a sign, as -0.3 gives "0".
  const Case cases[] = {
      {5.0L, "5", "5.00"},
      {2.5L, "3", "2.50"},
      {2.675L, "3", "2.68"},  // stored a hair below 2.675
      {-0.3L, "0", "-0.30"},
      {-0.004L, "0", "0.00"},
      {0.0011L, "0", "0.00"},
      {999.995L, "1000", "1000.00"},
      {1234567.891L, "1234568", "1234567.89"},
      {-42.5L, "-43", "-42.50"},
      {123456789012.34L, "123456789012", "123456789012.34"},
      {0.125L, "0", "0.13"},
      {-0.005L, "0", "-0.01"},
      {10000000000000002.0L, "10000000000000002", "10000000000000002.00"},  // beyond 10^15
      {std::numeric_limits<long double>::quiet_NaN(), "0", "0.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cents);
    EXPECT_EQ(FormatWhole(c.x), c.whole);
    EXPECT_EQ(FormatCents(c.x), c.cents);
  }
}

// Whatever the value, the text is the digits of a number and nothing else:
// the widest values once printed whatever lay beyond a fixed buffer.
TEST(Amounts, FormatsAtTheExtremesAreOnlyDigits) {
  using L = std::numeric_limits<long double>;
  const long double values[] = {L::max(),  -L::max(),     1e510L,         -1e510L,
                                1e4000L,   1e300L,        1e19L,          L::denorm_min(),
                                -L::min(), L::infinity(), -L::infinity(), L::quiet_NaN()};
  // Accepts an optional leading minus, then at least one digit. With decimals the text must have a
  // dot three characters from the end, and every character but that dot must be a digit.
  const auto digitsOnly = [](const std::string& s, int decimals) {
    size_t i = s.rfind('-', 0) == 0 ? 1 : 0;
    const size_t whole = decimals ? s.size() - 3 : s.size();
    if (whole <= i || (decimals && s[whole] != '.')) return false;
    for (size_t k = i; k < s.size(); ++k)
      if (k != whole && (s[k] < '0' || s[k] > '9')) return false;
    return true;
  };
  for (long double x : values) {
    SCOPED_TRACE(static_cast<double>(x));
    EXPECT_TRUE(digitsOnly(FormatWhole(x), 0)) << FormatWhole(x).substr(0, 80);
    EXPECT_TRUE(digitsOnly(FormatCents(x), 2)) << FormatCents(x).substr(0, 80);
  }
  // 5e510 prints as a 5 followed by 510 zeros, 511 characters. The cents text of -max is a sign,
  // 4933 digits and ".00".
  EXPECT_EQ(FormatWhole(5e510L).size(), 511u);
  EXPECT_EQ(FormatCents(-L::max()).size(), 1u + 4933u + 3u);
  EXPECT_EQ(FormatWhole(1e19L), "10000000000000000000");
}

TEST(Amounts, RangeAFieldCanHold) {
  using L = std::numeric_limits<long double>;
  struct Case {
    long double x;
    bool in;
  };
  // Magnitudes below 1e15 fit, and tiny nonzero values fit only down to 1e-300. Zero of either
  // sign fits, while infinity and NaN do not.
  const Case cases[] = {
      {0.0L, true},
      {-0.0L, true},
      {0.0011L, true},
      {-999999999999999.99L, true},
      {1e15L, false},
      {-1e15L, false},
      {1e-300L, true},
      {1e-301L, false},
      {L::denorm_min(), false},
      {L::infinity(), false},
      {L::quiet_NaN(), false},
      {1e510L, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    EXPECT_EQ(AmountInRange(c.x), c.in);
  }
}

TEST(Amounts, ParseAmount) {
  struct Case {
    const char* text;
    bool ok;
    long double value;
  };
  // Accepted text is an optional leading minus and digits with at most one dot, trimmed of outer
  // spaces and with at least one digit. Commas, exponents and a space after the sign are refused.
  const Case cases[] = {
      {"12", true, 12.0L},       {" 12.50 ", true, 12.5L}, {"-3", true, -3.0L}, {".5", true, 0.5L},
      {"7.", true, 7.0L},        {"", false, 0},           {".", false, 0},     {"1,000", false, 0},
      {"1e3", false, 0},         {"1.2.3", false, 0},      {"abc", false, 0},   {"- 1", false, 0},
      {"0.0011", true, 0.0011L},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // out is preset to -99 and its value is checked only when parsing succeeds.
    long double out = -99.0L;
    EXPECT_EQ(ParseAmount(c.text, out), c.ok);
    if (c.ok) {
      EXPECT_EQ(out, c.value);
    }
  }
}

}  // namespace
}  // namespace qelt
