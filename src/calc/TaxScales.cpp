/*
 * Chooses a bracket (rate, lower threshold, base tax) from one of four scales by the shared
 * record's resident and minor flags, then taxes (income − threshold) × rate + base, floored at
 * zero. TaxOn runs the same steps on a borrowed income and puts the whole record back, so the
 * flags and results other steps set are untouched. RepaymentRate reads a threshold table in order.
 */
#include "calc/TaxScales.h"

#include "store/ReturnState.h"

namespace qelt {

namespace {

struct Bracket {
  long double rate;
  long double threshold;
  long double base;
};

// With the usual 6000 threshold lowBase is 0, so 30000 gives 10000 × 0.30 + 2380 = 5380; a
// threshold of 10000 makes lowBase −680 and the 30% base 1700, the 17% tax on 10000 to 20000.
Bracket ResidentBracket(long double income, long double taxFree) {
  // The base carries the tax of the 17% bracket, which a part-year threshold lengthens.
  const long double lowBase = (6000.0L - taxFree) * 0.17L;
  if (income <= taxFree) return {0.0L, 0.0L, 0.0L};
  if (income <= 20000.0L) return {0.17L, taxFree, 0.0L};
  if (income <= 50000.0L) return {0.30L, 20000.0L, lowBase + 2380.0L};
  if (income <= 60000.0L) return {0.42L, 50000.0L, lowBase + 11380.0L};
  return {0.47L, 60000.0L, lowBase + 15580.0L};
}

Bracket NonResidentBracket(long double income) {
  if (income <= 20000.0L) return {0.29L, 0.0L, 0.0L};
  if (income <= 50000.0L) return {0.30L, 20000.0L, 5800.0L};
  if (income <= 60000.0L) return {0.42L, 50000.0L, 14800.0L};
  return {0.47L, 60000.0L, 19000.0L};
}

Bracket ResidentMinorBracket(long double income) {
  if (income <= 416.0L) return {0.0L, 0.0L, 0.0L};
  // From 1445 the 47% rate applies to the whole income (threshold 0): 1445 × 0.47 = 679.15,
  // against 1029 × 0.66 = 679.14 just below it.
  if (income < 1445.0L) return {0.66L, 416.0L, 0.0L};
  return {0.47L, 0.0L, 0.0L};
}

Bracket NonResidentMinorBracket(long double income) {
  if (income <= 416.0L) return {0.29L, 0.0L, 0.0L};
  // The base 120.64 is the 29% on the first 416; above 810 the whole income is taxed at 47%.
  if (income <= 810.0L) return {0.66L, 416.0L, 120.64L};
  return {0.47L, 0.0L, 0.0L};
}

}  // namespace

TaxScaleState& TaxScale() { return CurrentReturn().Part<TaxScaleState>(); }

void TaxOnIncome() {
  TaxScaleState& s = TaxScale();
  const long double income = s.income;
  Bracket b;
  if (s.minor)
    b = s.resident ? ResidentMinorBracket(income) : NonResidentMinorBracket(income);
  else
    b = s.resident ? ResidentBracket(income, s.taxFreeThreshold) : NonResidentBracket(income);
  s.rate = b.rate;
  s.threshold = b.threshold;
  s.base = b.base;
  const long double tax = (income - b.threshold) * b.rate + b.base;
  // A negative income would otherwise give negative tax on any scale with no tax-free band.
  s.tax = tax < 0.0L ? 0.0L : tax;
}

long double TaxOn(long double income) { return TaxOn(income, TaxScale().minor); }

long double TaxOn(long double income, bool minor) {
  TaxScaleState& scale = TaxScale();
  // The whole record is copied, so rate, base, threshold and tax set by an earlier TaxOnIncome
  // survive this call.
  const TaxScaleState saved = scale;
  scale.income = income;
  scale.minor = minor;
  TaxOnIncome();
  const long double tax = scale.tax;
  scale = saved;
  return tax;
}

long double RepaymentRate(std::span<const RepaymentRow> table, long double income) {
  if (table.empty()) return 0.0L;
  // An income below the first row's threshold matches no pair either and gets the last row's rate.
  for (size_t i = 0; i + 1 < table.size(); ++i)
    if (table[i].threshold <= income && income < table[i + 1].threshold) return table[i].rate;
  return table.back().rate;
}

}  // namespace qelt
