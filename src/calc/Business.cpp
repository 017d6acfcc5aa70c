#include "calc/Business.h"

#include "calc/Depreciation.h"
#include "calc/DerivedTotals.h"
#include "calc/ExplainHooks.h"
#include "calc/ProjectPool.h"
#include "calc/StsPools.h"
#include "calc/TableTotals.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

long double Net(int tag) { return explain::Get(tag, true); }

// Gross payments (primary, non-primary production) and tax withheld of each
// type of payment summary.
struct PaymentBoxes {
  char type;
  int primary, nonPrimary, withheld;
};
constexpr PaymentBoxes kPaymentBoxes[] = {
    {'N', 285, 286, 165},  // no ABN quoted
    {'V', 288, 289, 166},  // voluntary agreement
    {'S', 593, 594, 168},  // labour hire and other specified payments
};

}  // namespace

void BusinessPaymentSummaries() {
  if (FieldType(592) != kTypeTextList) return;
  long double sums[std::size(kPaymentBoxes)][3] = {};
  ForEachTableRow(592, [&](const ListRow& row) {
    const std::string_view type = TrimText(row.Text(2));
    for (size_t i = 0; i < std::size(kPaymentBoxes); ++i) {
      if (type.empty() || UpperAscii(type[0]) != kPaymentBoxes[i].type) continue;
      sums[i][0] += row.Amount(3);
      sums[i][1] += row.Amount(4);
      sums[i][2] += row.Amount(5);
    }
  });
  for (size_t i = 0; i < std::size(kPaymentBoxes); ++i) {
    explain::Set(kPaymentBoxes[i].primary, sums[i][0]);
    explain::Set(kPaymentBoxes[i].nonPrimary, sums[i][1]);
    explain::Set(kPaymentBoxes[i].withheld, sums[i][2]);
  }
}

void StsDepreciationTotals() {
  // Only under an election; the recalculation clears them otherwise.
  if (!FieldChecked(1083)) return;
  explain::Set(1342, Net(1379) + Net(1380));
  explain::Set(1343, Net(1381) + Net(1382));
  explain::Set(1344, Net(1383) + Net(1384));
}

void BusinessTotals() {
  BusinessPaymentSummaries();
  DepreciationWorksheetTotals();
  // Business assets on worksheets make the capital allowances schedule, and
  // its totals are the return's depreciating asset items.
  if (WorksheetKindHasItems(11) || WorksheetKindHasItems(12)) CapitalAllowancesSchedule();
  StsPoolTotals();
  StsDepreciationTotals();
  ProjectPoolTotals();
}

}  // namespace qelt
