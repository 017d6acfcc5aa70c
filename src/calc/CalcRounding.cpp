#include "calc/CalcRounding.h"

#include <charconv>
#include <cmath>

#include "store/Amounts.h"

namespace qelt {

long double RoundDecimals(long double x, int decimals) {
  if (!std::isfinite(x)) return 0.0L;
  char buf[128];
  // to_chars rounds the exact binary value correctly and ignores the locale.
  const auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  if (res.ec != std::errc()) return x;  // too large to write: nothing to round
  long double back = x;
  std::from_chars(buf, res.ptr, back, std::chars_format::fixed);
  return back;
}

namespace {
// x in units of 10^-8: exact integers from here on, so no division brings
// the binary hair back before the cents are taken.
long double EighthDecimals(long double x) { return Round(x * 100000000.0L); }
}  // namespace

long double GuardedTruncCents(long double x) { return Int(EighthDecimals(x) / 1000000.0L) / 100.0L; }

long double RoundUpToCent(long double x) {
  const long double units = EighthDecimals(x * 100.0L);  // cents, 8 decimals
  long double cents = Int(units / 100000000.0L);
  // 0.01 added, then cut: one cent up from the cut, whatever the sign.
  if (units != cents * 100000000.0L) cents += 1.0L;
  return cents / 100.0L;
}

long double CeilDollars(long double x) { return std::ceil(EighthDecimals(x) / 100000000.0L); }

long double RoundUpDollars(long double x) { return Round(x + 0.49L); }

}  // namespace qelt
