#pragma once
// Number helpers shared by every calculation: the rounding rules of the
// return, text formats that do not depend on the system locale, and
// conversions that cannot overflow.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace qelt {

// Amounts are x87 80-bit values; the calculations are transcribed for that precision.
static_assert(std::numeric_limits<long double>::digits == 64,
              "amounts need the 80-bit extended format (64-bit significand)");

// What a field of the return can hold: 0, or a magnitude from kSmallestAmount
// up to (not including) kAmountLimit. Nothing typed or worked out from typed
// amounts comes near either end; a value beyond them comes from damage.
inline constexpr long double kAmountLimit = 1e15L;
inline constexpr long double kSmallestAmount = 1e-300L;
bool AmountInRange(long double x);

// Nearest integer, halves to even.
long double Round(long double x);
// Drops the fraction.
long double Int(long double x);
// Int(x * 100) / 100: cents kept, the rest dropped.
long double TruncCents(long double x);

// Out-of-range values clamp to the limits; NaN gives 0.
std::int64_t SaturatingToInt64(long double x);
int SaturatingToInt(long double x);

// Display formats "0" and "0.00": no thousands separators, "." as the decimal
// point, halves rounded away from zero as a printed amount is read, and never "-0".
std::string FormatWhole(long double x);
std::string FormatCents(long double x);
// Plain decimal of an integer.
std::string FormatInteger(std::int64_t n);
// Digits with a "," between each group of three from the right ("1234567" gives "1,234,567").
std::string GroupThousands(std::string_view digits);
// The display format "#,##0.00": FormatCents with its thousands grouped.
std::string FormatCentsGrouped(long double x);

// The program reads and writes amounts with this separator whatever the locale.
constexpr char kDecimalSeparator = '.';

// "-", digits and the decimal separator of `text`: what an amount is made of.
std::string KeepNumberChars(std::string_view text);

// Text to number the way a user types it: optional sign, digits, one "." and
// surrounding blanks. No exponent, no separators. Returns false when not a number.
bool ParseAmount(std::string_view text, long double& out);

}  // namespace qelt
