#include "calc/SupplementItems.h"

#include <algorithm>
#include <string>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

bool HasList(int tag) { return FieldType(tag) == kTypeTextList; }

long double PlainSum(int list, int column) {
  long double sum = 0.0L;
  ForEachTableRow(list, [&](const ListRow& row) { sum += row.Amount(static_cast<size_t>(column)); });
  return sum;
}

// Item 16: withdrawals (column 2) less deposits (column 1); a net of
// nothing is left empty.
void NetFarmManagementDeposits() {
  if (!HasList(433)) return;
  explain::Column(433, 2, 1, "withdrawals");
  explain::Column(433, 1, -1, "deposits");
  explain::Set(167, PlainSum(433, 2) - PlainSum(433, 1));
}

// Item 19: exempt foreign employment income is the income less its
// deductions, never below nothing.
void ExemptForeignEmploymentIncome() {
  if (!HasList(1394)) return;
  explain::Column(1394, 1, 0, "income");
  explain::Column(1394, 2, 0, "deductions");
  explain::Set(1395, std::max(0.0L, PlainSum(1394, 1) - PlainSum(1394, 2)));
}

// Item 19: the assessable foreign source income is the gross of every
// assessable kind (the item's net amounts come from it, so it is never
// less than they are); worked out when one of the item's tables is there.
void AssessableForeignSourceIncome() {
  constexpr int kTables[] = {441, 442, 444, 844, 443, 843, 493, 845};
  constexpr int kGross[] = {434, 835, 437, 865, 861, 863, 494, 867};
  if (std::none_of(std::begin(kTables), std::end(kTables), HasList)) return;
  long double gross = 0.0L;
  for (int tag : kGross) gross += explain::Get(tag, true);
  explain::Set(970, gross);
}

// A net foreign capital gain with foreign tax paid on it is explained on
// the additional information.
void ForeignCapitalGainNote() {
  const long double gain = explain::Get(1396, true);
  const long double tax = explain::Get(1397, true);
  if (gain > 0.0L && tax > 0.0L)
    SetFieldLst(1398, {kForeignCapitalGainNote, FormatWhole(gain), FormatCents(tax)});
  else
    ClearField(1398);
}

// The first description of the first of `lists` that has one.
std::string FirstDescription(std::initializer_list<int> lists) {
  for (int list : lists) {
    std::string found;
    ForEachTableRow(list, [&](const ListRow& row) {
      if (found.empty()) found = std::string(TrimText(row.Text(0)));
    });
    if (!found.empty()) return found;
  }
  return {};
}

void SetDescription(int tag, const std::string& text) {
  if (text.empty())
    ClearField(tag);
  else
    SetFieldStr(tag, text);
}

// Item 22: each label of other income is described by its tables' first
// row, the other amounts' table before the lump sums in arrears.
void OtherIncomeDescriptions() {
  if (HasList(447) || HasList(448)) SetDescription(202, FirstDescription({448, 447}));
  if (HasList(846) || HasList(847)) SetDescription(204, FirstDescription({847, 846}));
}

// Item 15: each business activity's worksheet gives a row of the losses
// table (582: description, P partnership or S sole trader, type of loss,
// When explaining: the deferred losses of the partnership activities, or of
// the sole trader's, as the parts of their total.
void ExplainDeferredLosses(bool partnership) {
  explain::Drop();
  const int last = LastWorksheetNumber(kLossActivityKind);
  for (int w = 1; w <= last; ++w) {
    PeekWorksheet(kLossActivityKind, w);
    if (TrimText(FieldType(710) == kTypeCheck ? "" : GetFieldStr(710)).empty()) continue;
    if (LossActivityCode() != "8" || FieldChecked(711) != partnership) continue;
    explain::Part(713);
    explain::Part(725);
  }
  WipeScratchTags();
}

// deferred from a prior year, loss this year, used at item 12, used at item
// 14, net deferred loss) and the first three give the return's activity
// boxes. A loss that meets none of the tests (type 8) is deferred; any
// other is used against the partnership or business income of the year.
void DeferredLossFigures() {
  if (!WorksheetItems(kLossActivityKind)) return;
  ScratchGuard keep;
  constexpr int kActivityBoxes[3][5] = {
      {227, 228, 229, 230, 1339}, {233, 234, 235, 236, 1340}, {239, 240, 241, 242, 1341}};
  for (const auto& boxes : kActivityBoxes)
    for (int tag : boxes) ClearField(tag);
  TextList rows;
  long double partnership = 0.0L, soleTrader = 0.0L;
  int activity = 0;
  const int last = LastWorksheetNumber(kLossActivityKind);
  for (int w = 1; w <= last; ++w) {
    PeekWorksheet(kLossActivityKind, w);
    const std::string description(TrimText(FieldType(710) == kTypeCheck ? "" : GetFieldStr(710)));
    if (description.empty()) continue;
    const bool partner = FieldChecked(711);
    const std::string type = partner ? "P" : FieldChecked(712) ? "S" : "";
    const std::string code = LossActivityCode();
    const long double prior = explain::Get(713, true);
    const long double loss = prior + explain::Get(725, true);
    const bool deferred = code == "8";
    const long double used = deferred ? 0.0L : loss;
    rows.insert(rows.end(), {description, type, code, FormatWhole(prior),
                             FormatWhole(explain::Get(725, true)), FormatWhole(partner ? used : 0.0L),
                             FormatWhole(partner ? 0.0L : used), FormatWhole(deferred ? loss : 0.0L)});
    if (deferred) (partner ? partnership : soleTrader) += loss;
    if (activity < 3) {
      const int* box = kActivityBoxes[activity];
      SetFieldStr(box[0], description);
      if (!type.empty()) SetFieldStr(box[1], type);
      if (!code.empty()) SetFieldStr(box[2], code);
      explain::Set(box[3], prior);
      explain::InputsOf(box[3]);
      explain::Set(box[4], loss);
      if (FieldEmpty(box[4])) explain::Set(box[4], kZeroMarker);
    }
    ++activity;
  }
  WipeScratchTags();
  if (rows.empty())
    ClearField(582);
  else
    SetFieldLst(582, std::move(rows));
  if (explain::Recording()) ExplainDeferredLosses(true);
  explain::Set(383, partnership);
  if (explain::Recording()) ExplainDeferredLosses(false);
  explain::Set(391, soleTrader);
}

}  // namespace

std::string LossActivityCode() {
  if (FieldChecked(723)) return "0";  // a partnership's passive investment
  for (int test = 0; test < 4; ++test)
    if (FieldChecked(716 + test)) return std::to_string(test + 1);
  if (FieldChecked(720)) return "5";  // the Commissioner's discretion
  if (FieldChecked(714)) return "6";  // primary production
  if (FieldChecked(715)) return "7";  // professional arts
  if (FieldChecked(721)) return "8";
  return {};
}

void SupplementItemFigures() {
  NetFarmManagementDeposits();
  ExemptForeignEmploymentIncome();
  AssessableForeignSourceIncome();
  ForeignCapitalGainNote();
  OtherIncomeDescriptions();
  DeferredLossFigures();
}

}  // namespace qelt
