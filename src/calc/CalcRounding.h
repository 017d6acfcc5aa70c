#pragma once
// The rounding steps of the tax calculations. Amounts are binary fractions,
// so a figure that is a whole number of cents on paper may sit a hair below
// it; the guarded cuts round away that hair before they drop the fraction.

namespace qelt {

// The value written with `decimals` places and read back.
long double RoundDecimals(long double x, int decimals);
// Cut to cents after rounding to 8 decimals (x 10^8, Round, / 10^8), so that
// 0.3 x 1000 never comes out as 299.99.
long double GuardedTruncCents(long double x);
// Up to the next whole cent when any fraction of a cent is left (8 decimals
// looked at): 0.01 added, then cut.
long double RoundUpToCent(long double x);
// Up to the next whole dollar, looking at 8 decimals (a result that is whole
// on paper stays whole).
long double CeilDollars(long double x);
// The offsets' "round up": Round(x + 0.49).
long double RoundUpDollars(long double x);

}  // namespace qelt
