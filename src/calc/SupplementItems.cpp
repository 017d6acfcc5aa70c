#include "calc/SupplementItems.h"

#include <algorithm>
#include <string>

#include "calc/TableTotals.h"
#include "store/FieldStore.h"
#include "store/Text.h"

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
  SetFieldVal(167, PlainSum(433, 2) - PlainSum(433, 1));
}

// Item 19: exempt foreign employment income is the income less its
// deductions, never below nothing.
void ExemptForeignEmploymentIncome() {
  if (!HasList(1394)) return;
  SetFieldVal(1395, std::max(0.0L, PlainSum(1394, 1) - PlainSum(1394, 2)));
}

// A net foreign capital gain with foreign tax paid on it is explained on
// the additional information.
void ForeignCapitalGainNote() {
  const long double gain = GetFieldVal(1396, true);
  const long double tax = GetFieldVal(1397, true);
  if (gain > 0.0L && tax > 0.0L)
    SetFieldLst(1398, {kForeignCapitalGainNote, FieldText(1396), FieldText(1397)});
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

}  // namespace

void SupplementItemFigures() {
  NetFarmManagementDeposits();
  ExemptForeignEmploymentIncome();
  ForeignCapitalGainNote();
  OtherIncomeDescriptions();
}

}  // namespace qelt
