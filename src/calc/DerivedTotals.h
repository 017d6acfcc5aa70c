#pragma once
// The derived totals of the return: payer lists spread into the return's
// boxes, item totals, codes chosen from the amounts, offsets worked out from
// their worksheets, and the grand totals (total income, total deductions,
// taxable income, total tax offsets). Everything is recomputed from the
// answers on every run; nothing is cached, so running it twice gives the same
// store and it is safe to run at any time.

#include <span>
#include <string_view>
#include <vector>

namespace qelt {

// Creates the store and installs what the engine's parts need from each
// other: the worksheet totals' request to recalculate the income totals.
// Program start-up (desktop and qelt-cli) calls this in place of InitFieldStore.
void InitEngine();

// All derived fields, in their fixed order, the column totals of every table
// (TableTotals.h) first. Worksheets the user has open are left as they were.
// The return is marked as changed only when a field ends different.
void RecalculateTotals();

// The totals that follow from plain fields only (no worksheet is visited):
// the salary, lump sum and ETP sums, the supplement totals and the grand
// totals. Worksheet totals call it after they change an income amount, so it
// must never reach a worksheet itself.
void RecalculateIncomeTotals();

// The sum of the net values of `tags` (at most 200 are read).
long double SumOfTags(std::span<const int> tags);

// The summation tables of the grand totals.
std::span<const int> TotalTaxWithheldTags();     // 72
std::span<const int> SupplementIncomeTags();     // 79
std::span<const int> TotalIncomeTags();          // 80
std::span<const int> SupplementDeductionTags();  // 94
std::span<const int> TotalDeductionTags();       // 95
std::span<const int> SupplementTaxOffsetTags();  // 111
std::span<const int> TotalTaxOffsetTags();       // 112

// Component procedures, also run on their own by the screens that change
// their inputs.
// 1 salary and wages, 7 annuities and pensions, 14 other deductions: the
// list's column totals and what is spread from its rows.
void SpreadPayerList(int kind);
// 19 when the home address (21 to 26) is the postal one (11 to 16), line by
// line as typed, 20 otherwise.
void HomeSameAsPostal();
// 10 when a previous family name (384) is given, 9 when none is.
void NameChangedAnswer();
void OtherIncomeTotals();
void SupplementTotals();
void DependantOffsets();
void ZoneOffset();
// 424 and 430 from the overseas service days typed at each rate.
void OverseasServiceDays();
void PrivateHealthTotals();
void SuperannuationOffsets();
void SurchargeIncomeTest();
void SurchargeDays();
// One line per asset group of the business depreciation worksheets held in
// the year, and the schedule's totals (370, 371, 1345, 1346) from them.
struct CapitalAllowanceLine {
  std::string_view group;
  long double decline = 0.0L, assessable = 0.0L, deductible = 0.0L, acquired = 0.0L;
};
std::vector<CapitalAllowanceLine> CapitalAllowanceLines();
void CapitalAllowancesSchedule();
void BusinessIncomeAdjustments();

}  // namespace qelt
