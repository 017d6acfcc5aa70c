#include "calc/TableTotals.h"

#include <algorithm>
#include <cmath>

#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/Text.h"

namespace qelt {

namespace {

using enum TotalRounding;

// Columns are counted from 0; the first is the row's description.

// Salary and wages (504): ABN, payer, gross, lump sum A, lump sum B, tax
// withheld, unused. Each payer is spread into the return's boxes on its own
// (SpreadPayerList); lump sum A is summed as it stands.
constexpr TotalField kSalary[] = {{.column = 3, .field = 58, .zeroMarker = false}};
// Allowances and earnings (602): description, gross, tax withheld.
constexpr TotalField kAllowances[] = {{.column = 1, .field = 56}, {.column = 2, .field = 55}};
// Attributed personal services income (802): ABN, entity, attributed income,
// tax withheld, which the table takes in whole dollars.
constexpr TotalField kPersonalServices[] = {{.column = 2, .field = 386},
                                            {.column = 3, .field = 385, .fieldType = kTypeWhole}};
// Reportable fringe benefits (902): employer, amount.
constexpr TotalField kFringeBenefits[] = {{.column = 1, .field = 126}};
// Commonwealth allowances (1102): description, gross, tax withheld.
constexpr TotalField kCommonwealthAllowances[] = {{.column = 1, .field = 65}, {.column = 2, .field = 64}};
// Commonwealth pensions (1202): description, amount received, tax withheld.
constexpr TotalField kCommonwealthPensions[] = {{.column = 1, .field = 67}, {.column = 2, .field = 66}};
// Other pensions and annuities (1302): description, amount received, tax
// withheld, and the columns the deduction screens fill: column 4 is the
// deductible amount of an annuity, which the user does not type here.
constexpr TotalField kAnnuities[] = {
    {.column = 1, .field = 71}, {.column = 2, .field = 70}, {.column = 4, .field = 92, .zeroMarker = false}};
// Interest (1502): account, gross interest (the return shows whole dollars),
// tax file number amounts.
constexpr TotalField kInterest[] = {{.column = 1, .field = 73, .rounding = WholeDollars},
                                    {.column = 2, .field = 74}};
// Dividends (1602): company, unfranked, franked, imputation credit, tax file
// number amounts.
constexpr TotalField kDividends[] = {{.column = 1, .field = 75},
                                     {.column = 2, .field = 76},
                                     {.column = 3, .field = 77},
                                     {.column = 4, .field = 78}};

// Early payments (C1, 509): what was paid, amount, date paid, date due,
// interest credit.
constexpr TotalField kEarlyPayments[] = {{.column = 4, .field = 226}};

// Partnerships (item 12, 894): name, primary and non-primary production
// amounts, then the deductions of each (landcare, last year's
// non-commercial losses, other), the credits for amounts withheld where no
// ABN was quoted, an unused column, the share of imputation credits and of
// tax file number amounts, and another unused column. Sums over two columns
// are in DistributionTotals.
constexpr TotalField kPartnerships[] = {
    {.column = 1, .field = 146},  {.column = 2, .field = 151},  {.column = 3, .field = 820},
    {.column = 4, .field = 1226}, {.column = 6, .field = 821},  {.column = 7, .field = 1228},
    {.column = 9, .field = 896},  {.column = 11, .field = 898}, {.column = 12, .field = 899}};
// Trusts (item 12, 895): name, primary and non-primary production amounts,
// landcare and other deductions of each, the credits for amounts withheld
// where no ABN was quoted, an unused column, the share of imputation
// credits, of tax file number amounts and of tax paid by the trustee, and an
// unused column.
constexpr TotalField kTrusts[] = {{.column = 1, .field = 147},  {.column = 2, .field = 152},
                                  {.column = 3, .field = 822},  {.column = 4, .field = 421},
                                  {.column = 5, .field = 823},  {.column = 6, .field = 422},
                                  {.column = 7, .field = 903},  {.column = 9, .field = 905},
                                  {.column = 10, .field = 906}, {.column = 11, .field = 907}};
// Bonuses (item 21, 429): description, life insurance companies, friendly
// societies.
constexpr TotalField kBonuses[] = {{.column = 1, .field = 428}, {.column = 2, .field = 431}};
// Work-related travel (D2) and clothing (D3): description, category, other
// category, evidence codes, other evidence, amount; whole dollars.
constexpr TotalField kTravel[] = {{.column = 5, .field = 83, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kClothing[] = {
    {.column = 5, .field = 84, .rounding = NearestDollar, .zeroMarker = false}};
// Self-education (D4), one table a category: description, amount.
constexpr TotalField kSelfEducation1[] = {
    {.column = 1, .field = 565, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kSelfEducation2[] = {
    {.column = 1, .field = 567, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kSelfEducation3[] = {
    {.column = 1, .field = 569, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kSelfEducation4[] = {
    {.column = 1, .field = 571, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kSelfEducation5[] = {
    {.column = 1, .field = 573, .rounding = NearestDollar, .zeroMarker = false}};
// Bank fees and other D5 claims: description, category, other category,
// business percentage, evidence codes, other evidence, amount (two more
// cells kept).
constexpr TotalField kWorkExpenses[] = {{.column = 6, .field = 590, .zeroMarker = false}};
// Interest and dividend deductions (D8), gifts (D9), the cost of managing tax
// affairs (D11) and film incentives (D12): description, amount.
constexpr TotalField kInterestDeductions[] = {{.column = 1, .field = 89, .rounding = NearestDollar}};
constexpr TotalField kGifts[] = {{.column = 1, .field = 90, .rounding = NearestDollar}};
constexpr TotalField kTaxAffairs[] = {
    {.column = 1, .field = 93, .rounding = NearestDollar, .zeroMarker = false}};
constexpr TotalField kFilmIncentives[] = {{.column = 1, .field = 210}};

// Other deductions (D15): description, amount.
constexpr TotalField kOtherDeductions[] = {{.column = 1, .field = 217, .zeroMarker = false}};

// Business other income (425) and other expenses (426): description and
// amount for primary production, then for non-primary production.
constexpr TotalField kBusinessOtherIncome[] = {{.column = 1, .field = 497}, {.column = 3, .field = 498}};
constexpr TotalField kBusinessOtherExpenses[] = {{.column = 1, .field = 1435}, {.column = 3, .field = 1436}};
// Personal services income payment summaries (466): ABN, payer's name,
// payment type (V voluntary agreement, N no ABN quoted, S labour hire or
// other specified payments), gross payment, tax withheld. Each type has its
// own gross and tax boxes.
constexpr TotalField kPsiPaymentSummaries[] = {{.column = 3, .field = 131, .keyColumn = 2, .key = 'V'},
                                               {.column = 3, .field = 157, .keyColumn = 2, .key = 'N'},
                                               {.column = 3, .field = 261, .keyColumn = 2, .key = 'S'},
                                               {.column = 4, .field = 388, .keyColumn = 2, .key = 'V'},
                                               {.column = 4, .field = 389, .keyColumn = 2, .key = 'N'},
                                               {.column = 4, .field = 390, .keyColumn = 2, .key = 'S'}};
// Personal services income without a payment summary (474): payer, gross.
constexpr TotalField kPsiOtherPayments[] = {{.column = 1, .field = 264}};
// Personal services deductions (380): description, category (A payments
// to associates, O other deductions), amount.
constexpr TotalField kPsiDeductions[] = {{.column = 2, .field = 284, .keyColumn = 1, .key = 'A'},
                                         {.column = 2, .field = 372, .keyColumn = 1, .key = 'O'}};
// Foreign entities: controlled foreign companies (839: name, income),
// non-resident trusts (840: trust, trustee, income), FIFs and FLPs (841:
// name, income, foreign tax credits).
constexpr TotalField kControlledForeignCompanies[] = {{.column = 1, .field = 180}};
constexpr TotalField kNonResidentTrusts[] = {{.column = 2, .field = 183}};
constexpr TotalField kForeignInvestmentFunds[] = {
    {.column = 1, .field = 186}, {.column = 1, .field = 1434}, {.column = 2, .field = 1330}};
// Foreign pensions and annuities without (441) and with (442) an undeducted
// purchase price: description, annuity or pension, amount, deductions,
// foreign tax withheld, and for 442 the undeducted purchase price.
constexpr TotalField kForeignPensions[] = {
    {.column = 2, .field = 434}, {.column = 4, .field = 435}, {.column = 3, .field = 436}};
constexpr TotalField kForeignPensionsWithPrice[] = {{.column = 2, .field = 835},
                                                    {.column = 4, .field = 836},
                                                    {.column = 3, .field = 837},
                                                    {.column = 5, .field = 211}};
// Foreign employment income (444): employer, income, deductions, tax
// withheld. The exempt income (1394) is worked out row by row (ForeignIncomeFigures).
constexpr TotalField kForeignEmployment[] = {
    {.column = 1, .field = 437}, {.column = 3, .field = 439}, {.column = 2, .field = 964}};
// Exempt foreign lump sums (807): description, amount.
constexpr TotalField kForeignLumpSumsExempt[] = {{.column = 1, .field = 417}};
// Foreign lump sums (844): description, gross, foreign tax paid.
constexpr TotalField kForeignLumpSums[] = {{.column = 1, .field = 865}, {.column = 2, .field = 866}};
// The four classes of other foreign income: description, gross,
// deductions, foreign tax paid.
constexpr TotalField kForeignInterest[] = {
    {.column = 1, .field = 861}, {.column = 2, .field = 965}, {.column = 3, .field = 862}};
constexpr TotalField kModifiedPassiveIncome[] = {
    {.column = 1, .field = 863}, {.column = 2, .field = 966}, {.column = 3, .field = 864}};
constexpr TotalField kOffshoreBanking[] = {
    {.column = 1, .field = 494}, {.column = 2, .field = 967}, {.column = 3, .field = 495}};
constexpr TotalField kOtherForeignIncome[] = {
    {.column = 1, .field = 867}, {.column = 2, .field = 968}, {.column = 3, .field = 868}};
// Other income, categories 1 to 4: lump sums in arrears (447, 846:
// description, payment, tax withheld, unused) and other amounts (448, 847:
// description, amount, unused).
constexpr TotalField kCategory1Arrears[] = {{.column = 2, .field = 848}, {.column = 1, .field = 849}};
constexpr TotalField kCategory1Other[] = {{.column = 1, .field = 852}};
constexpr TotalField kCategory2Arrears[] = {{.column = 1, .field = 851}, {.column = 2, .field = 850}};
constexpr TotalField kCategory2Other[] = {{.column = 1, .field = 542}};

constexpr TableTotals kTables[] = {
    {.list = 404, .columns = 7, .fields = kSalary},
    {.list = 405, .columns = 3, .fields = kAllowances},
    {.list = 102, .columns = 4, .fields = kPersonalServices},
    {.list = 403, .columns = 2, .fields = kFringeBenefits},
    {.list = 401, .columns = 3, .fields = kCommonwealthAllowances},
    {.list = 402, .columns = 3, .fields = kCommonwealthPensions},
    {.list = 408, .columns = 10, .fields = kAnnuities},
    {.list = 409, .columns = 3, .fields = kInterest},
    {.list = 508, .columns = 5, .fields = kDividends},
    {.list = 462, .columns = 2, .fields = kOtherDeductions},
    {.list = 894, .columns = 14, .fields = kPartnerships},
    {.list = 895, .columns = 13, .fields = kTrusts},
    {.list = 429, .columns = 3, .fields = kBonuses},
    // Read row by row in DistributionTotals: the trust situations (410) and
    // the bonus information built from the bonuses (540).
    {.list = 410, .columns = 4},
    {.list = 540, .columns = 3},
    {.list = 449, .columns = 6, .fields = kTravel},
    {.list = 450, .columns = 6, .fields = kClothing},
    {.list = 564, .columns = 5, .fields = kSelfEducation1},
    {.list = 566, .columns = 5, .fields = kSelfEducation2},
    {.list = 568, .columns = 5, .fields = kSelfEducation3},
    {.list = 570, .columns = 5, .fields = kSelfEducation4},
    {.list = 572, .columns = 2, .fields = kSelfEducation5},
    {.list = 452, .columns = 9, .fields = kWorkExpenses},
    {.list = 830, .columns = 2, .fields = kInterestDeductions},
    {.list = 459, .columns = 2, .fields = kGifts},
    {.list = 461, .columns = 2, .fields = kTaxAffairs},
    {.list = 510, .columns = 2, .fields = kFilmIncentives},
    // Deduction tables whose figures are worked out row by row
    // (DeductionFigures): the four car methods, D5's other work-related
    // expenses, superannuation funds, and the losses brought forward and applied.
    {.list = 554, .columns = 4},
    {.list = 453, .columns = 2},
    {.list = 556, .columns = 4},
    {.list = 558, .columns = 6},
    {.list = 560, .columns = 3},
    {.list = 574, .columns = 5},
    {.list = 516, .columns = 3},
    {.list = 1313, .columns = 7},
    {.list = 466, .columns = 5, .fields = kPsiPaymentSummaries},
    {.list = 474, .columns = 2, .fields = kPsiOtherPayments},
    {.list = 380, .columns = 3, .fields = kPsiDeductions},
    {.list = 839, .columns = 2, .fields = kControlledForeignCompanies},
    {.list = 840, .columns = 3, .fields = kNonResidentTrusts},
    {.list = 841, .columns = 3, .fields = kForeignInvestmentFunds},
    {.list = 441, .columns = 5, .fields = kForeignPensions},
    {.list = 442, .columns = 6, .fields = kForeignPensionsWithPrice},
    {.list = 444, .columns = 4, .fields = kForeignEmployment},
    {.list = 807, .columns = 2, .fields = kForeignLumpSumsExempt},
    {.list = 844, .columns = 3, .fields = kForeignLumpSums},
    {.list = 443, .columns = 4, .fields = kForeignInterest},
    {.list = 843, .columns = 4, .fields = kModifiedPassiveIncome},
    {.list = 493, .columns = 4, .fields = kOffshoreBanking},
    {.list = 845, .columns = 4, .fields = kOtherForeignIncome},
    {.list = 447, .columns = 4, .fields = kCategory1Arrears},
    {.list = 448, .columns = 3, .fields = kCategory1Other},
    {.list = 846, .columns = 4, .fields = kCategory2Arrears},
    {.list = 847, .columns = 3, .fields = kCategory2Other},
    // Read row by row (SupplementItemFigures): farm management deposits,
    // exempt foreign employment income, the foreign capital gain note and
    // the deferred non-commercial losses.
    {.list = 433, .columns = 3},
    {.list = 1394, .columns = 4},
    {.list = 1398, .columns = 3},
    {.list = 582, .columns = 8},
    // Tables read row by row whose columns have no total field: health funds
    // (T4, PrivateHealthTotals), cover periods (M2, SurchargeDays) and
    // notional dependants (ZoneOffset).
    {.list = 813, .columns = 13},
    {.list = 972, .columns = 6},
    {.list = 492, .columns = 2},
    // The housekeeper's special circumstances (T1): lines of text.
    {.list = 553, .columns = 1},
    // Medical expenses (T7, OffsetTotals): description, paid, refunded.
    {.list = 500, .columns = 3},
    // Parents and invalid relatives (T8, OffsetTotals): name, type, separate
    // net income, days; and the shares: name, yours, others'.
    {.list = 480, .columns = 4},
    {.list = 481, .columns = 3},
    // The further cost base items of a depreciating asset (item, amount,
    // index factor), in its worksheet; indexed asset by asset.
    {.list = 1118, .columns = 3},
    {.list = 425, .columns = 4, .fields = kBusinessOtherIncome},
    {.list = 426, .columns = 4, .fields = kBusinessOtherExpenses},
    // Business payment summaries, spread by type (BusinessPaymentSummaries).
    {.list = 592, .columns = 6},
    // The assets of the low-value pool (description, L for a low-cost or V
    // for a low-value asset, cost or value, taxable use %, termination
    // value), in the pool's worksheet.
    {.list = 711, .columns = 5},
    // The simplified tax system's write-off and pools (asset, date acquired,
    // cost, taxable use %, opening pool balance, termination value).
    {.list = 714, .columns = 6},
    {.list = 715, .columns = 6},
    {.list = 716, .columns = 6},
    {.list = 509, .columns = 5, .fields = kEarlyPayments},
};

long double Rounded(long double total, TotalRounding rounding) {
  if (rounding == None || total == kZeroMarker) return total;
  if (rounding == NearestDollar) return Round(total);
  const long double whole = std::trunc(total);
  return whole == 0.0L && total > 0.0L ? kZeroMarker : whole;
}

ColumnSum SumOf(int list, int column, int keyColumn = -1, char key = 0) {
  ColumnSum sum;
  int rowNumber = 0;
  ForEachTableRow(list, [&](const ListRow& row) {
    ++rowNumber;
    if (keyColumn >= 0 && !TrimText(row.Text(static_cast<size_t>(keyColumn))).starts_with(key)) return;
    sum.Add(row.Text(static_cast<size_t>(column)));
    explain::Cell(list, rowNumber, row.Text(static_cast<size_t>(column)));
  });
  return sum;
}

}  // namespace

std::span<const TableTotals> AllTableTotals() { return kTables; }

const TableTotals* FindTableTotals(int list) {
  const auto* found = std::find_if(std::begin(kTables), std::end(kTables),
                                   [list](const TableTotals& t) { return t.list == list; });
  return found == std::end(kTables) ? nullptr : found;
}

int TableColumns(int list) {
  const TableTotals* table = FindTableTotals(list);
  return table ? table->columns : 0;
}

void ForEachTableRow(int list, const std::function<void(const ListRow&)>& visit) {
  ForEachListRow(list, static_cast<size_t>(TableColumns(list)), visit);
}

long double TableColumnTotal(int list, int column) { return SumOf(list, column).Total(); }

void ApplyTableTotals(const TableTotals& table) {
  // A total given without its table (an answers file may give only the
  // item's figure) is kept: figures are worked out from a table that is there.
  if (FieldType(table.list) != kTypeTextList) return;
  for (const TotalField& f : table.fields) {
    if (f.fieldType != kTypeUnset && FieldType(f.field) != f.fieldType) SetFieldType(f.field, f.fieldType);
    const ColumnSum sum = SumOf(table.list, f.column, f.keyColumn, f.key);
    explain::Words(explain::kTableColumnWords, f.rounding != TotalRounding::None);
    explain::Set(f.field, Rounded(f.zeroMarker ? sum.Total() : sum.Sum(), f.rounding));
  }
}

void ApplyTableTotals(int list) {
  if (const TableTotals* table = FindTableTotals(list)) ApplyTableTotals(*table);
}

void ApplyAllTableTotals() {
  for (const TableTotals& table : kTables) ApplyTableTotals(table);
}

}  // namespace qelt
