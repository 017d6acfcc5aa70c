#pragma once
// The figures the deduction items work out from their tables: the car
// expense methods and D1, the self-education totals and D4, the other
// work-related deductions of D5 with their depreciation, and the
// superannuation deduction of D14, and the losses of earlier years applied
// this year (L1). The derived totals run it, so the
// interview and qelt-cli give the same deductions for the same answers.

#include <cstddef>
#include <string>

namespace qelt {

// Every figure below, each worked out only from a table that is there (a
// figure given without its table is kept).
void DeductionFigures();

// --- car expenses (D1) ------------------------------------------------------------

// The methods in the order the interview asks for them.
enum class CarMethod { CentsPerKilometre, TwelvePercent, OneThird, LogBook };

inline constexpr long double kCarKilometreLimit = 5000.0L;  // cents per km claims stop here
inline constexpr long double kCarCostLimit = 55134.0L;      // the car limit for the 12 % method

// Dollars a business kilometre for an engine type ("R" rotary, "O" other)
// and capacity class 1 to 3; 0 for anything else.
long double CarRatePerKilometre(const std::string& engineType, long double capacityClass);

// Each method's claim from its stored table (555, 557, 559, 561).
long double CentsPerKilometreClaim();
long double TwelvePercentClaim();
long double OneThirdClaim();
long double LogBookClaim();

// One row of the one-third method: the claim, 0 when the car would have
// travelled 5000 business kilometres or less in a full year.
long double OneThirdRowClaim(long double kilometres, long double expenses, long double days);
// Whether a one-third row is complete enough to count.
bool OneThirdRowCounts(long double startOdometer, long double endOdometer, long double days);

// Car totals: the methods' amounts (those not chosen are cleared), D1 and its code.
void CarTotals();

// --- self-education (D4) --------------------------------------------------------------

inline constexpr int kSelfEducationCategories = 5;
// The list and amount fields of category 1 to 5.
int SelfEducationList(int category);
int SelfEducationAmount(int category);
// Texts a row of a category's table: description, amount claimed, then for
// the categories that can be claimed the schedule's category letter,
// evidence codes and other evidence.
size_t SelfEducationColumns(int category);
inline constexpr size_t kSelfEducationAmountColumn = 1;
inline constexpr size_t kSelfEducationCategoryColumn = 2;
inline constexpr size_t kSelfEducationEvidenceColumn = 3;
inline constexpr size_t kSelfEducationNarrativeColumn = 4;
// The schedule's letter a row of `category` takes when none is chosen
// ('\0' when the user must choose).
char SelfEducationDefaultLetter(int category);
// The part of the first $250 that is not deductible (1015) and D4 (86),
// and the rows the schedule lodges (548) from the categories' tables.
void SelfEducationTotals();

// --- superannuation (D14) --------------------------------------------------------------

// The deduction for `paid` contributions by someone of `age` (whole years).
long double SuperannuationDeduction(long double paid, int age);

// --- tax losses of earlier years (L1) ---------------------------------------------------

// The primary and non-primary production losses brought forward (table 516).
long double LossesBroughtForward();
// What of them is left to set against income: those brought forward less
// the net foreign capital gain (at least 0).
long double LossesAvailable();
// What is carried forward to later years: the losses available less those
// applied this year (1324), at least 0.
long double LossesCarriedForward();
// The income the losses are set against, as it stands now: income after
// deductions with the deductible foreign purchase price, less the foreign
// income and the net foreign capital gain. Kept as it was when L1 was
// completed (1323), so the checks can tell when it has changed since.
long double IncomeForLosses();

}  // namespace qelt
