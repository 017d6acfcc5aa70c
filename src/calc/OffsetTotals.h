#pragma once
// Tax offsets worked out from their answers (private health insurance,
// superannuation for a spouse, medical expenses, parents and invalid
// relatives), the funds of the surcharge's cover periods joined to the
// return's lists of health funds, and the threshold below which no
// surcharge is charged.

namespace qelt {

// Run by the derived totals after the private health totals: 106 from the
// policies of T4 (list 813); every fund of the surcharge's cover periods
// (list 972) added to the fund lists 973 and 974 (with 962 and 527); 219
// from the contributions for a spouse (218) and the spouse's income (856);
// 221 from the medical expenses (list 500); 222 from the parents and
// invalid relatives maintained (lists 480 and 481); 107 and 128 from the
// amounts given at A3 (129) and A4 (144).
void OffsetTotals();

// The taxpayer's income for the surcharge threshold: taxable income less
// the excluded lump sum, with exempt foreign employment income and
// reportable fringe benefits.
long double SurchargeIncome();

// Whether a surcharge income of `income` is above the threshold that applies
// to the taxpayer (single, or family with the dependent children of 118).
bool SurchargeIncomeAboveThreshold(long double income);

}  // namespace qelt
