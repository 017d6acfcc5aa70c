/*
 * Works out the deduction figures from the stored answer tables: the car expense claims under four
 * methods with their total and claim code, the self-education totals and schedule, other work
 * expenses, the superannuation deduction, and the earlier-year losses applied. DeductionFigures
 * runs these five groups in a fixed order. Each group returns early, writing nothing, when it
 * finds none of its tables or figures. Results are written through explain::Set, and cells and
 * parts read go through the explain hooks so each figure can be traced. The loss helpers only read
 * stored fields and return a value.
 */
#include "calc/DeductionFigures.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

namespace {

// Short reader used by the self-education sums; it goes through explain::Get rather than
// GetFieldVal.
long double v(int tag) { return explain::Get(tag, true); }

// A table counts as present only when its field is stored as a text list; any other field type
// makes the group skip its table workings.
bool HasList(int tag) { return FieldType(tag) == kTypeTextList; }

// Rows of a table, `columns` texts a row; rows with nothing in them are skipped.
template <typename Visit>
void Rows(int list, size_t columns, Visit visit) {
  ForEachListRow(list, columns, [&](const ListRow& row) {
    // Blank rows are dropped before the callback, so a caller that numbers rows counts only rows
    // with content.
    if (!row.Blank()) visit(row);
  });
}

// --- car expenses ------------------------------------------------------------------

// The four methods: their tick, table, texts a row, amount and claim code.
struct CarMethodFields {
  int choice;
  int list;
  size_t columns;
  int amount;
  char code;
};
// Kept in the same order as kClaims and kWorkedFrom in CarTotals, which index by the same position
// m.
constexpr std::array<CarMethodFields, 4> kCarMethods = {{
    {831, 554, 4, 555, 'S'},
    {832, 556, 4, 557, 'T'},
    {833, 558, 6, 559, 'O'},
    {834, 560, 3, 561, 'B'},
}};
constexpr int kCarClaim = 81;
constexpr int kCarClaimCode = 82;
constexpr int kCarBalancingDeduction = 562;

// Days a car was held, as the 12 % and one-third methods count them.
long double DaysHeld(long double days) { return days >= 1.0L && days <= 365.0L ? days : 365.0L; }

// Scales the kilometres to 365 days before comparing: 3000 km over 146 days is 3000 × 365 / 146 =
// 7500, above the limit. Callers pass days of 1 to 365, from DaysHeld or a row passed by
// OneThirdRowCounts, so the division never sees 0.
bool FullYearAboveLimit(long double kilometres, long double days) {
  return kilometres * 365.0L / days > kCarKilometreLimit;
}

// --- self-education ------------------------------------------------------------------

constexpr long double kSelfEducationThreshold = 250.0L;
constexpr int kSelfEducationClaim = 86;
constexpr int kSelfEducationReduction = 1015;
// Category 5 holds expenses that cannot be claimed; they only lessen the
// part of the first $250 that is not deductible.
constexpr int kNonDeductibleCategory = 5;

// --- other work-related deductions (D5) ---------------------------------------------

constexpr int kOtherWorkExpenseList = 453;
constexpr int kOtherWorkDepreciation = 951;
constexpr int kOtherWorkExpenses = 591;

// Adds column 1 of every row of the two-column table, numbering blank rows too, then adds the
// depreciation figure. It runs when either the table exists or the depreciation field has a value.
void OtherWorkExpenses() {
  if (!HasList(kOtherWorkExpenseList) && FieldEmpty(kOtherWorkDepreciation)) return;
  ColumnSum sum;
  int rowNumber = 0;
  ForEachListRow(kOtherWorkExpenseList, 2, [&](const ListRow& row) {
    sum.Add(row.Text(1));
    explain::Cell(kOtherWorkExpenseList, ++rowNumber, row.Text(1));
  });
  explain::Set(kOtherWorkExpenses, sum.Sum() + explain::Part(kOtherWorkDepreciation));
}

// --- superannuation ------------------------------------------------------------------

constexpr int kSuperannuationList = 574;
constexpr size_t kSuperannuationColumns = 5;
constexpr int kSuperannuationDeduction = 214;

// Age is taken at the latest readable contribution date in column 0. It starts from kYearStart, so
// a table with no date later than that uses the age at the start of the year. Column 3 amounts are
// totalled.
void SuperannuationClaim() {
  if (!HasList(kSuperannuationList)) return;
  Date latest = kYearStart;
  long double paid = 0.0L;
  int rowNumber = 0;
  Rows(kSuperannuationList, kSuperannuationColumns, [&](const ListRow& row) {
    if (const std::optional<Date> date = ParseDate(row.Text(0)); date && *date > latest) latest = *date;
    paid += row.Amount(3);
    explain::Cell(kSuperannuationList, ++rowNumber, row.Text(3), 0);
  });
  // SaturatingToInt keeps an out-of-range age result within int.
  const int age = SaturatingToInt(AgeAt(latest));
  // Example: 5000 paid at age 40 gives 3000 + 0.75 × 2000 = 4500, below the limit, so
  // Round(4500.01) is stored.
  explain::Set(kSuperannuationDeduction, Round(SuperannuationDeduction(paid, age) + 0.01L));
}

// --- tax losses of earlier years ------------------------------------------------------

void TaxLossesApplied() {
  // Sums columns 5 and 6 of the seven-column table 1313 into 208 and 209, then writes their total
  // to both 1324 and 1329.
  if (!HasList(1313)) return;
  ColumnSum primary, other;
  ForEachListRow(1313, 7, [&](const ListRow& row) {
    primary.Add(row.Text(5));
    other.Add(row.Text(6));
  });
  explain::Column(1313, 5, 1, "primary production");
  explain::Set(208, primary.Sum());
  explain::Column(1313, 6, 1, "non-primary production");
  explain::Set(209, other.Sum());
  // Every loss applied is set against Australian income.
  const long double applied = primary.Sum() + other.Sum();
  explain::InputsOf(208);
  explain::InputsOf(209);
  explain::Set(1324, applied);
  explain::InputsOf(1324);
  // Clearing 1325 to 1328 leaves the whole applied total on 1324 and 1329, with nothing split into
  // the fields between.
  for (int tag = 1325; tag <= 1328; ++tag) ClearField(tag);
  explain::Set(1329, applied);
}

}  // namespace

// Sums columns 1 and 2 of the non-blank rows of table 516; gives 0 when the table has no rows.
long double LossesBroughtForward() {
  long double total = 0.0L;
  Rows(516, 3, [&](const ListRow& row) { total += row.Amount(1) + row.Amount(2); });
  return total;
}

long double LossesAvailable() {
  // Floored at 0: 2000 brought forward less a 2500 net foreign capital gain gives 0, not -500.
  return std::max(0.0L, LossesBroughtForward() - GetFieldVal(fields::kNetForeignCapitalGain, true));
}

long double LossesCarriedForward() { return std::max(0.0L, LossesAvailable() - GetFieldVal(1324, true)); }

// Adds fields 127 and 211 and takes away seven others, each read with GetFieldVal(tag, true).
// There is no floor, so the result can be negative.
long double IncomeForLosses() {
  const auto net = [](int tag) { return GetFieldVal(tag, true); };
  return net(127) + net(211) - net(180) - net(183) - net(186) - net(187) - net(189) - net(190) -
         net(fields::kNetForeignCapitalGain);
}

// --- car expenses ------------------------------------------------------------------

long double CarRatePerKilometre(const std::string& engineType, long double capacityClass) {
  // The type is trimmed and upper-cased, so " r " counts as "R". "R" and "O" take the same rates,
  // and any other type, or a class other than exactly 1, 2 or 3, gives 0.
  const std::string type = UpperAscii(TrimText(engineType));
  if (type != "R" && type != "O") return 0.0L;
  if (capacityClass == 1.0L) return 0.493L;
  if (capacityClass == 2.0L) return 0.59L;
  if (capacityClass == 3.0L) return 0.60L;
  return 0.0L;
}

// Each row's kilometres (column 1) are capped at kCarKilometreLimit and multiplied by the rate for
// column 2 and column 3. The running total is rounded after each row, so 6000 km in class 2 counts
// 5000 × 0.59 = 2950.
long double CentsPerKilometreClaim() {
  long double total = 0.0L;
  Rows(554, 4, [&](const ListRow& row) {
    const long double kilometres = std::min(row.Amount(1), kCarKilometreLimit);
    total = Round(total + kilometres * CarRatePerKilometre(std::string(row.Text(2)), row.Amount(3)));
  });
  return total;
}

// Cost is capped at kCarCostLimit and 12 % of it is prorated by days held, only when the column 3
// kilometres scaled to a year exceed the limit. Cost 60000, 73 days, 1500 km: 7500 > 5000, so
// 55134 × 0.12 × 73 / 365 = 1323.216. This total is left unrounded.
long double TwelvePercentClaim() {
  long double total = 0.0L;
  Rows(556, 4, [&](const ListRow& row) {
    const long double cost = std::min(row.Amount(1), kCarCostLimit);
    const long double days = DaysHeld(row.Amount(2));
    if (FullYearAboveLimit(row.Amount(3), days)) total += cost * 0.12L * days / 365.0L;
  });
  return total;
}

// An end reading of 0 or days outside 1 to 365 drop the row, which also keeps FullYearAboveLimit
// from dividing by zero.
bool OneThirdRowCounts(long double startOdometer, long double endOdometer, long double days) {
  return startOdometer >= 0.0L && endOdometer != 0.0L && days >= 1.0L && days <= 365.0L;
}

long double OneThirdRowClaim(long double kilometres, long double expenses, long double days) {
  return FullYearAboveLimit(kilometres, days) ? expenses / 3.0L : 0.0L;
}

// Row columns used: 1 kilometres, 2 expenses, 3 and 4 the odometer readings, 5 days.
long double OneThirdClaim() {
  long double total = 0.0L;
  Rows(558, 6, [&](const ListRow& row) {
    if (OneThirdRowCounts(row.Amount(3), row.Amount(4), row.Amount(5)))
      total += OneThirdRowClaim(row.Amount(1), row.Amount(2), row.Amount(5));
  });
  return total;
}

long double LogBookClaim() {
  long double total = 0.0L;
  Rows(560, 3, [&](const ListRow& row) {
    // Column 1 is taken at its column 2 percentage, clamped to 0 to 100, so 8000 at 120 counts as
    // 8000. The total is rounded once at the end.
    total += row.Amount(1) * std::clamp(row.Amount(2), 0.0L, 100.0L) / 100.0L;
  });
  return Round(total);
}

// A method with a table has its amount recomputed; one without keeps whatever amount is stored. D1
// is the balancing deduction plus all four amounts, rounded.
void CarTotals() {
  using Claim = long double (*)();
  constexpr std::array<Claim, 4> kClaims = {CentsPerKilometreClaim, TwelvePercentClaim, OneThirdClaim,
                                            LogBookClaim};
  // The column each method's claim is worked out from: kilometres, cost, expenses, expenses.
  constexpr std::array<size_t, 4> kWorkedFrom = {1, 1, 2, 1};
  bool worked = !FieldEmpty(kCarBalancingDeduction);
  for (size_t m = 0; m < kCarMethods.size(); ++m) {
    const CarMethodFields& method = kCarMethods[m];
    // kClaims, kWorkedFrom and kCarMethods are indexed by the same m, so the three must stay in
    // one order.
    if (HasList(method.list)) {
      explain::Column(method.list, kWorkedFrom[m], 0);
      explain::Set(method.amount, kClaims[m]());
    }
    if (HasList(method.list) || !FieldEmpty(method.amount)) worked = true;
  }
  // A claim given without any of its workings is kept.
  if (!worked) return;
  long double claim = explain::Part(kCarBalancingDeduction);
  long double largest = 0.0L;
  char code = 0;
  for (const CarMethodFields& method : kCarMethods) {
    claim += explain::Part(method.amount);
    // Strict > keeps the earlier method on a tie: 400 for 'S' and 400 for 'B' give 'S'. No amount
    // above 0 leaves code at 0 and the stored code empty.
    if (GetFieldVal(method.amount, true) > largest) {
      largest = GetFieldVal(method.amount, true);
      code = method.code;
    }
  }
  explain::Words("Car expenses: the claim of each method and the balancing deduction added up, rounded",
                 true);
  explain::Set(kCarClaim, Round(claim));
  // The code is the method of the largest claim.
  SetFieldStr(kCarClaimCode, FieldEmpty(kCarClaim) || code == 0 ? std::string() : std::string(1, code));
}

// --- self-education ------------------------------------------------------------------

int SelfEducationList(int category) { return 564 + 2 * (category - 1); }
// Each category uses a pair of tags: list 564 + 2 × (category − 1) and amount one above, so
// category 3 gives list 568 and amount 569.
int SelfEducationAmount(int category) { return SelfEducationList(category) + 1; }
// The non-claimable category's table holds only description and amount; the others add the letter,
// evidence and narrative columns.
size_t SelfEducationColumns(int category) { return category == kNonDeductibleCategory ? 2 : 5; }

char SelfEducationDefaultLetter(int category) {
  switch (category) {
    case 2:  // repairs to equipment
    case 3:  // its decline in value
      return 'C';
    case 4:
      return 'O';
    default:
      return '\0';
  }
}

namespace {

// The schedule holds one row a claimed expense: the course and where it is
// taught (asked once for the item), the category letter, the other
// category (not asked), the evidence codes, the other evidence and the amount.
void SelfEducationSchedule() {
  // Course and institution are read once and repeated in every schedule row.
  const std::string course = GetFieldStr(fields::kSelfEducationCourse);
  const std::string institution = GetFieldStr(fields::kSelfEducationInstitution);
  TextList schedule;
  // Only categories 1 to 4 feed the schedule; category 5 is left out.
  for (int category = 1; category < kNonDeductibleCategory; ++category)
    Rows(SelfEducationList(category), SelfEducationColumns(category), [&](const ListRow& row) {
      std::string letter(TrimText(row.Text(kSelfEducationCategoryColumn)));
      const char fallback = SelfEducationDefaultLetter(category);
      // A typed letter wins. An empty one takes the category's default, and stays empty where the
      // default is '\0'.
      if (letter.empty() && fallback != '\0') letter = std::string(1, fallback);
      // Each row appends seven texts to one flat list; the fourth is always empty.
      schedule.insert(schedule.end(),
                      {course, institution, letter, "", std::string(row.Text(kSelfEducationEvidenceColumn)),
                       std::string(row.Text(kSelfEducationNarrativeColumn)),
                       std::string(row.Text(kSelfEducationAmountColumn))});
    });
  // No rows clears the field rather than storing an empty list.
  if (schedule.empty())
    ClearField(fields::kSelfEducationExpenseRows);
  else
    SetFieldLst(fields::kSelfEducationExpenseRows, std::move(schedule));
}

}  // namespace

void SelfEducationTotals() {
  bool worked = false;
  bool tables = false;
  long double deductible = 0.0L;
  // Once a category table is seen, tables stays true, so every later category counts as worked.
  // deductible sums the amount fields of categories 1 to 4.
  for (int category = 1; category <= kSelfEducationCategories; ++category) {
    const int amount = SelfEducationAmount(category);
    tables = tables || HasList(SelfEducationList(category));
    if (tables || !FieldEmpty(amount)) worked = true;
    if (category != kNonDeductibleCategory) deductible += v(amount);
  }
  if (!worked) {
    // explain::Drop leaves the values read through v out of any figure.
    explain::Drop();  // nothing is written: what was read goes into no figure
    return;
  }
  // A schedule given without the tables it comes from is kept.
  if (tables) SelfEducationSchedule();
  // Category 1000 deductible with 100 in category 5 gives 150 not deductible and D4 850; 100
  // deductible with category 5 at 0 gives 100 and D4 0. std::max keeps the upper bound at 0 or
  // more, since std::clamp needs lo ≤ hi.
  const long double notDeductible =
      std::clamp(kSelfEducationThreshold - v(SelfEducationAmount(kNonDeductibleCategory)), 0.0L,
                 std::max(deductible, 0.0L));
  explain::Set(kSelfEducationReduction, notDeductible);
  // While recording only, the four amounts and the reduction (passed with -1) are listed as parts
  // of D4, matching the subtraction below.
  if (explain::Recording()) {
    for (int category = 1; category < kNonDeductibleCategory; ++category)
      explain::Part(SelfEducationAmount(category));
    explain::Part(kSelfEducationReduction, -1);
  }
  explain::Set(kSelfEducationClaim, deductible - notDeductible);
}

// --- superannuation ------------------------------------------------------------------

long double SuperannuationDeduction(long double paid, int age) {
  // Limits by age: under 35, 35 to 49, 50 and over. Up to 3000 counts in full and 75 % above it,
  // so 20000 paid at 30 gives 15750, capped at 11912. Zero or negative payments give 0.
  const long double limit = age < 35 ? 11912.0L : age < 50 ? 33087.0L : 82054.0L;
  if (paid <= 0.0L) return 0.0L;
  const long double claim = paid <= 3000.0L ? paid : 3000.0L + 0.75L * (paid - 3000.0L);
  return std::min(claim, limit);
}

// Car, self-education, other work, superannuation, then losses; each group writes only its own
// fields.
void DeductionFigures() {
  CarTotals();
  SelfEducationTotals();
  OtherWorkExpenses();
  SuperannuationClaim();
  TaxLossesApplied();
}

}  // namespace qelt
