#include "store/Amounts.h"

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace qelt {

bool AmountInRange(long double x) {
  if (x == 0.0L) return true;
  const long double a = std::fabs(x);
  return a >= kSmallestAmount && a < kAmountLimit;  // false for NaN and infinity too
}

long double Round(long double x) {
  // nearbyint follows the current rounding mode; the program never changes it
  // from round-to-nearest, which rounds halves to even.
  return std::nearbyint(x);
}

long double Int(long double x) { return std::trunc(x); }

long double TruncCents(long double x) { return std::trunc(x * 100.0L) / 100.0L; }

std::int64_t SaturatingToInt64(long double x) {
  if (std::isnan(x)) return 0;
  constexpr auto lo = std::numeric_limits<std::int64_t>::min();
  constexpr auto hi = std::numeric_limits<std::int64_t>::max();
  // Both limits are exact in a 64-bit significand except hi, whose nearest
  // representable value is 2^63; compare against that bound.
  if (x >= 9223372036854775808.0L) return hi;
  if (x <= static_cast<long double>(lo)) return lo;
  return static_cast<std::int64_t>(x);
}

int SaturatingToInt(long double x) {
  if (std::isnan(x)) return 0;
  if (x >= static_cast<long double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (x <= static_cast<long double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(x);
}

namespace {

// Rounds |x| to `decimals` places, halves away from zero, on the value's own
// decimal expansion (so 2.675 shows as 2.68 although it is stored a hair below).
std::string FormatFixed(long double x, int decimals) {
  if (!std::isfinite(x)) x = 0.0L;
  const bool negative = std::signbit(x);
  long double a = std::fabs(x);
  // 18 significant digits is what the 64-bit significand holds; more would
  // expose binary noise that a round-half-up on the digits must not see.
  int exp10 = a > 0.0L ? static_cast<int>(std::floor(std::log10(a))) : 0;
  int frac = 17 - exp10;
  if (frac < decimals) frac = decimals;
  if (frac > 40) frac = 40;
  // Room for the widest finite value: its integer part has at most 4933 digits.
  std::string buf(static_cast<size_t>(std::numeric_limits<long double>::max_exponent10 + frac + 8), '\0');
  // to_chars, unlike printf, ignores the process locale's decimal separator.
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), a, std::chars_format::fixed, frac);
  if (res.ec != std::errc()) return decimals > 0 ? "0.00" : "0";
  std::string digits(buf.data(), res.ptr);
  const auto dot = digits.find('.');
  std::string whole = dot == std::string::npos ? digits : digits.substr(0, dot);
  std::string fraction = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  fraction.resize(static_cast<size_t>(frac), '0');
  const bool roundUp = fraction.size() > static_cast<size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(static_cast<size_t>(decimals));
  std::string kept = whole + fraction;
  if (roundUp) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[i] == '9') {
        kept[i] = '0';
      } else {
        ++kept[i];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  std::string out = kept.substr(0, kept.size() - decimals);
  if (decimals > 0) out += '.' + kept.substr(kept.size() - decimals);
  const bool allZero = kept.find_first_not_of('0') == std::string::npos;
  if (negative && !allZero) out.insert(out.begin(), '-');
  return out;
}

}  // namespace

// The same rounding in integer arithmetic, for every amount a return holds.
// A scaled value within 18 significant digits of a half counts as a half,
// which is what rounding the decimal expansion first amounts to.
std::string FormatFixedFast(long double x, int decimals) {
  const long double scaled = std::fabs(x) * (decimals == 2 ? 100.0L : 1.0L);
  if (!(scaled < 1e15L)) return FormatFixed(x, decimals);
  long double units = std::trunc(scaled);
  if (scaled - units >= 0.5L - scaled * 5e-18L) units += 1.0L;
  const auto n = static_cast<std::int64_t>(units);
  std::string digits = std::to_string(n);
  if (decimals > 0) {
    if (digits.size() <= static_cast<size_t>(decimals))
      digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
  }
  if (n != 0 && std::signbit(x)) digits.insert(digits.begin(), '-');
  return digits;
}

std::string FormatWhole(long double x) { return FormatFixedFast(x, 0); }
std::string FormatCents(long double x) { return FormatFixedFast(x, 2); }
std::string FormatInteger(std::int64_t n) { return std::to_string(n); }

std::string GroupThousands(std::string_view digits) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

std::string FormatCentsGrouped(long double x) {
  std::string plain = FormatCents(x);
  const bool negative = !plain.empty() && plain[0] == '-';
  if (negative) plain.erase(0, 1);
  const size_t point = plain.find('.');
  return (negative ? "-" : "") + GroupThousands(plain.substr(0, point)) +
         (point == std::string::npos ? std::string() : plain.substr(point));
}

std::string KeepNumberChars(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c == '-' || (c >= '0' && c <= '9') || c == kDecimalSeparator) out += c;
  return out;
}

bool ParseAmount(std::string_view text, long double& out) {
  size_t b = 0, e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b == e) return false;
  bool negative = false;
  if (text[b] == '-' || text[b] == '+') {
    negative = text[b] == '-';
    ++b;
  }
  bool anyDigit = false;
  bool seenDot = false;
  std::string digits;
  for (size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      anyDigit = true;
      digits += c;
    } else if (c == '.' && !seenDot) {
      seenDot = true;
      digits += c;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  // from_chars rounds the decimal text correctly and, unlike strtold, ignores
  // the process locale.
  long double value = 0.0L;
  if (digits == ".") return false;
  const char* first = digits.data();
  std::string padded;
  if (digits.front() == '.') {
    padded = '0' + digits;
    first = padded.data();
  }
  const char* last = first + (padded.empty() ? digits.size() : padded.size());
  const auto res = std::from_chars(first, last, value, std::chars_format::fixed);
  if (res.ec != std::errc() || res.ptr != last) return false;
  out = negative ? -value : value;
  return true;
}

}  // namespace qelt
