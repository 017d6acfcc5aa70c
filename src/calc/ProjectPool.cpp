/*
 * Works out project pools, one worksheet per project. WorkOutProject is a pure calculation over a
 * project's answers. WorkOutProjectInScratch feeds it from the scratch tags and writes the figures
 * back. ProjectPoolTotals loads each worksheet of the three kinds into the scratch tags in turn,
 * works it out and stores it through a WorksheetRewrite. It then builds D6's summary and totals
 * the business kinds.
 */
#include "calc/ProjectPool.h"
#include "calc/WorksheetTotals.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "calc/ExplainHooks.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/ScratchGuard.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr int kDeductionSummary = 1218;
constexpr size_t kSummaryColumns = 3;
const Date kYearEnd{2002, 6, 30};

void Put(int tag, long double value) {
  if (std::abs(value) < 0.001L)
    ClearField(tag);
  else
    explain::Set(tag, value);
}

}  // namespace

ProjectFigures WorkOutProject(long double openingValue, long double spending, long double taxablePercent,
                              const std::string& start, const std::string& end) {
  ProjectFigures f;
  // A negative opening value plus spending floors the pool at 0.
  f.poolValue = std::max(openingValue + spending, 0.0L);
  const std::optional<Date> from = ParseDate(start);
  const std::optional<Date> to = ParseDate(end);
  // The life counts both end days. A 730-day gap gives 731 / 365 ≈ 2.003 years; an end before the
  // start leaves lifeYears at 0.
  if (from && to && DaysBetween(*to, *from) >= 0) f.lifeYears = (DaysBetween(*to, *from) + 1) / 365.0L;
  if (!from || DaysBetween(*from, kYearEnd) > 0) {
    f.decline = 0.0L;  // not started this year
  } else if (to && DaysBetween(*to, kYearEnd) <= 0 && DaysBetween(*to, *from) >= 0) {
    f.decline = f.poolValue;  // the project ended: what is left goes
  } else if (f.lifeYears > 0.0L) {
    f.decline = std::min(f.poolValue, Round(f.poolValue * project::kRate / f.lifeYears));
  }
  // With 60% taxable use, that 4500 decline gives a deduction of 2700.
  f.deduction = Round(f.decline * std::clamp(taxablePercent, 0.0L, 100.0L) / 100.0L);
  f.closingValue = f.poolValue - f.decline;
  return f;
}

ProjectFigures WorkOutProjectInScratch() {
  using namespace project;
  const ProjectFigures f =
      WorkOutProject(explain::Get(kOpeningValue, true), TableColumnTotal(kSpending, kSpendingAmountColumn),
                     explain::Get(kTaxablePercent, true), GetFieldStr(kStart), GetFieldStr(kEnd));
  Put(kPoolValue, f.poolValue);
  Put(kDecline, f.decline);
  Put(kDeduction, f.deduction);
  Put(kClosingValue, f.closingValue);
  return f;
}

void ProjectPoolTotals() {
  using namespace project;
  ScratchGuard keep;
  TextList summary;
  for (const int kind : {kDeductionKind, kPrimaryKind, kNonPrimaryKind}) {
    const int last = LastWorksheetNumber(kind);
    WorksheetRewrite rewrite(kind);
    for (int w = 1; w <= last; ++w) {
      PeekWorksheet(kind, w);
      const ProjectFigures f = WorkOutProjectInScratch();
      // Only D6 projects go into the summary, at three cells a row.
      if (kind == kDeductionKind)
        summary.insert(summary.end(),
                       {GetFieldStr(kName), FormatWhole(f.deduction), FormatWhole(f.closingValue)});
      rewrite.Store(w);
    }
    // Commit runs after every worksheet of the kind is stored, and before the business kinds are
    // totalled from them.
    rewrite.Commit();
    // A business pool's deduction is its projects' deductions and nothing
    // else: with the projects gone, so is the deduction.
    if (kind != kDeductionKind) WorksheetTotals(kind);
  }
  // One project needs no summary.
  if (summary.size() < 2 * kSummaryColumns)
    ClearField(kDeductionSummary);
  else
    SetFieldLst(kDeductionSummary, std::move(summary));
  // The scratch tags are emptied once the last worksheet is stored, so no project's answers are
  // left in them.
  WipeScratchTags();
}

}  // namespace qelt
