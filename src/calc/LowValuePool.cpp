/*
 * Works out the low-value pool from the asset rows of the worksheet held in the scratch tags, then
 * copies the result onto the return. WorkOutLowValuePool reads the rows and writes the pool's
 * figures back into the scratch tags. LowValuePoolTotals loads worksheet 1 into the scratch tags
 * under a ScratchGuard and calls it. It reads the decline and the assessable amount, stores the
 * worksheet back, and then writes the deduction either to the business shares or to D7.
 */
#include "calc/LowValuePool.h"

#include <algorithm>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr long double kLowValueRate = 0.375L;
constexpr long double kLowCostRate = 0.1875L;  // half the rate in the year an asset joins

long double Net(int tag) { return explain::Get(tag, true); }

// Amounts under a tenth of a cent clear the field instead of storing a near-zero figure.
void Put(int tag, long double value) {
  if (std::abs(value) < 0.001L)
    ClearField(tag);
  else
    explain::Set(tag, value);
}

}  // namespace

void WorkOutLowValuePool() {
  using namespace pool;
  const long double opening = Net(kOpeningBalance);
  long double lowCost = 0.0L, lowValue = 0.0L, terminations = 0.0L;
  ForEachTableRow(kAssets, [&](const ListRow& row) {
    long double use = row.Amount(3);
    // A blank use cell counts as full taxable use; a typed figure is clamped to 0–100.
    if (TrimText(row.Text(3)).empty()) use = 100.0L;
    const long double share = row.Amount(2) * std::clamp(use, 0.0L, 100.0L) / 100.0L;
    // Only a type that starts with V after trimming and upper-casing is low-value. Anything else,
    // blank included, is treated as low-cost.
    if (UpperAscii(std::string(TrimText(row.Text(1)))).starts_with("V"))
      lowValue += share;
    else
      lowCost += share;
    terminations += row.Amount(4);
  });
  // For example, opening 1000, low-value 200 and low-cost 400 give round(0.375 × 1200 + 0.1875 ×
  // 400) = round(450 + 75) = 525.
  const long double decline = Round(kLowValueRate * (opening + lowValue) + kLowCostRate * lowCost);
  const long double closing = opening + lowCost + lowValue - decline - terminations;
  Put(kShownOpening, opening);
  Put(kReducedCost, lowCost);
  Put(kReducedOpeningValue, lowValue);
  Put(kDecline, decline);
  // A negative closing balance is never shown. With the figures above and terminations of 1200,
  // closing is −125, so the balance shows 0 and 125 goes to the assessable field.
  Put(kClosingBalance, std::max(closing, 0.0L));
  Put(kAssessable, std::max(-closing, 0.0L));
  bool any = false;
  // Only tags 720 to 724 decide whether the worksheet gets its name; the assessable field 727 is
  // not checked.
  for (int tag = kShownOpening; tag <= kClosingBalance; ++tag) any = any || FieldNotEmpty(tag);
  if (any) SetFieldStr(kName, kWorksheetName);
}

void LowValuePoolTotals() {
  using namespace pool;
  // With no pool worksheet the function returns before any return field is touched.
  if (LastWorksheetNumber(kKind) == 0) return;
  long double deduction = 0.0L, assessable = 0.0L, percent = 0.0L;
  bool business = false;
  {
    ScratchGuard keep;
    PeekWorksheet(kKind, 1);
    WorkOutLowValuePool();
    deduction = Net(kDecline);
    assessable = Net(kAssessable);
    business = FieldChecked(kBusinessPool);
    // Without the apportioned tick the percent is 0, so the whole deduction and assessable amount
    // go to the non-primary fields (the +1 tags).
    percent = FieldChecked(kApportioned) ? Net(kPrimaryPercent) : 0.0L;
    StoreWorksheet(kKind, 1);
  }
  using namespace fields;
  explain::Set(kLowValuePoolTotal, deduction);
  if (business) {
    ClearField(kLowValuePoolClaimed);
    // The non-primary share is the remainder, so the two shares add back to the deduction. For
    // example, 525 at 40% gives 210 and 315.
    const long double primary = Round(deduction * percent / 100.0L);
    const long double primaryAssessable = Round(assessable * percent / 100.0L);
    explain::InputsOf(kLowValuePoolTotal);
    explain::Set(kLowValuePoolDeduction, primary);
    explain::InputsOf(kLowValuePoolTotal);
    explain::Set(kLowValuePoolDeduction + 1, Round(deduction - primary));
    explain::InputsOf(kLowValuePoolTotal);
    explain::Set(kLowValuePoolAssessable, primaryAssessable);
    explain::InputsOf(kLowValuePoolTotal);
    explain::Set(kLowValuePoolAssessable + 1, Round(assessable - primaryAssessable));
  } else {
    explain::InputsOf(kLowValuePoolTotal);
    explain::Set(kLowValuePoolClaimed, deduction);
    for (int tag : {kLowValuePoolDeduction, kLowValuePoolDeduction + 1, kLowValuePoolAssessable,
                    kLowValuePoolAssessable + 1})
      ClearField(tag);
  }
}

}  // namespace qelt
