/*
 * Works out the STS write-off, general and long-life pools from the worksheet held in the scratch
 * tags. WorkOutStsPool sums one pool's rows, rounds its deduction and splits it into primary and
 * non-primary shares. StsPoolTotals needs the 1083 tick and a worksheet. It loads worksheet 1,
 * works out all three pools, stores the worksheet back and copies the shares of pools that have
 * rows to the summaries.
 */
#include "calc/StsPools.h"

#include <algorithm>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

long double Net(int tag) { return explain::Get(tag, true); }

void Put(int tag, long double value) {
  if (std::abs(value) < 0.001L)
    ClearField(tag);
  else
    explain::Set(tag, value);
}

}  // namespace

long double WorkOutStsPool(const sts::Pool& pool) {
  long double opening = 0.0L, added = 0.0L, terminations = 0.0L;
  ForEachTableRow(pool.table, [&](const ListRow& row) {
    long double use = row.Amount(3);
    // A blank use cell means full taxable use; a typed figure is clamped to 0–100.
    if (TrimText(row.Text(3)).empty()) use = 100.0L;
    added += row.Amount(2) * std::clamp(use, 0.0L, 100.0L) / 100.0L;
    opening += row.Amount(4);
    terminations += row.Amount(5);
  });
  // Terminations come off the opening balance first; what is left of them
  // comes off the assets added.
  const long double fromOpening = std::min(terminations, opening);
  // For the general pool with opening 1000, added 400 and terminations 1200: all 1000 of the
  // opening is used up, and 200 of terminations remain. The deduction is round(0.15 × 200) = 30,
  // and it is never below 0.
  const long double deduction =
      std::max(Round(pool.openingRate * (opening - fromOpening) +
                     pool.additionRate * std::max(added - (terminations - fromOpening), 0.0L)),
               0.0L);
  // The non-primary share is the remainder, so the two shares always add to the deduction.
  const long double primary = Round(deduction * Net(pool.primaryPercent) / 100.0L);
  Put(pool.primaryShare, primary);
  Put(pool.nonPrimaryShare, deduction - primary);
  Put(pool.total, deduction);
  return deduction;
}

void StsPoolTotals() {
  if (!FieldChecked(1083) || LastWorksheetNumber(sts::kKind) == 0) return;
  struct Shares {
    long double primary = 0.0L, nonPrimary = 0.0L;
    bool used = false;
  } shares[3];
  const sts::Pool pools[3] = {sts::kWriteOff, sts::kGeneral, sts::kLongLife};
  {
    ScratchGuard keep;
    PeekWorksheet(sts::kKind, 1);
    for (size_t i = 0; i < 3; ++i) {
      const TextList* rows = GetFieldLst(pools[i].table);
      // Whether a pool has rows is checked before it is worked out. A pool with no rows still gets
      // its fields recomputed, but its shares are not copied.
      shares[i].used = rows && !rows->empty();
      WorkOutStsPool(pools[i]);
      shares[i].primary = Net(pools[i].primaryShare);
      shares[i].nonPrimary = Net(pools[i].nonPrimaryShare);
    }
    StoreWorksheet(sts::kKind, 1);
  }
  // A pool without assets leaves what was typed on the summaries.
  for (size_t i = 0; i < 3; ++i) {
    if (!shares[i].used) continue;
    // Pool i writes to tags 1379 + 2i and 1380 + 2i: 1379/1380 for the write-off, 1381/1382 for
    // the general pool and 1383/1384 for the long-life pool.
    explain::Set(1379 + 2 * static_cast<int>(i), shares[i].primary);
    explain::Set(1380 + 2 * static_cast<int>(i), shares[i].nonPrimary);
  }
}

}  // namespace qelt
