#pragma once
// Project pools: capital spent on a project carried on for a taxable
// purpose, written off over the project's life. Each project is a worksheet
// of its kind: 16 for D6, 602 and 605 for primary and non-primary
// production businesses.

#include <string>

namespace qelt {

namespace project {
inline constexpr int kDeductionKind = 16;
inline constexpr int kPrimaryKind = 602;
inline constexpr int kNonPrimaryKind = 605;
inline constexpr int kName = 710;
// Spending this year: description, date, amount (the two cells after it
// are kept: the list has the low-value pool's five cells a row).
inline constexpr int kSpending = 711;
inline constexpr int kSpendingAmountColumn = 2;
inline constexpr int kOpeningValue = 712;    // the pool's closing value last year
inline constexpr int kTaxablePercent = 714;  // the part of the project carried on for a taxable purpose
inline constexpr int kDeduction = 715;
inline constexpr int kStart = 716;
inline constexpr int kEnd = 717;
inline constexpr int kRecoupments = 718;  // assessable
inline constexpr int kProceeds = 719;     // of abandoning, selling or ending the project; assessable
inline constexpr int kPoolValue = 720;
inline constexpr int kDecline = 721;
inline constexpr int kClosingValue = 722;
inline constexpr long double kRate = 1.5L;  // of the pool value, spread over the project's life
}  // namespace project

// What one project gives for the year.
struct ProjectFigures {
  long double lifeYears = 0.0L;  // 0 when the dates do not make one
  long double poolValue = 0.0L;
  long double decline = 0.0L;
  long double deduction = 0.0L;
  long double closingValue = 0.0L;
};

// A project's figures from its answers: the pool value is last year's
// closing value and this year's spending; it declines by 150 % of itself
// over the project's life (all of it when the project ends by 30/06/2002,
// nothing before the project starts), and the deduction is the taxable
// part of the decline, each rounded to the dollar.
ProjectFigures WorkOutProject(long double openingValue, long double spending, long double taxablePercent,
                              const std::string& start, const std::string& end);

// The project in the scratch tags worked out: 715 and 720 to 722.
ProjectFigures WorkOutProjectInScratch();

// Every project worksheet worked out, D6's summary of two or more projects
// (1218: name, deduction, closing value a row) made, and the business pools' deductions (1233,
// 1234) summed from their projects (none without projects).
void ProjectPoolTotals();

}  // namespace qelt
