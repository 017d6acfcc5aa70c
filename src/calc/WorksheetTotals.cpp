#include "calc/WorksheetTotals.h"

#include <initializer_list>

#include "calc/ExplainHooks.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Reads and writes are reported for explanations of the totals.
long double v(int tag) { return explain::Get(tag, true); }
long double r(int tag) { return explain::Get(tag, false); }
void set(int tag, long double value) { explain::Set(tag, value); }

// The income totals read what some kinds' totals write.
void RecalculateIncomeTotals() {
  if (void (*recalculate)() = IncomeTotalsRecalculation()) recalculate();
}

// Eligible termination payments: taxed elements, and the amounts of the
// payments that are not excluded.
void EtpTotals(int last) {
  long double a = 0.0L, b = 0.0L, c = 0.0L, d = 0.0L;
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(2, w);
    b += v(721);
    c += v(714);
    if (FieldChecked(712)) continue;
    d += v(722);
    a = Int(a + 0.05L * v(725) + 0.05L * v(726) + v(727) + v(728));
  }
  set(61, a);
  explain::InputsOf(61);  // the worksheets' figures, read in one pass
  set(62, b);
  explain::InputsOf(61);
  set(63, c);
  explain::InputsOf(61);
  set(550, d);
  RecalculateIncomeTotals();
}

// A total that came to nothing although its sources were filled shows as a
// given zero.
void MarkGivenZero(int total, std::initializer_list<int> sources) {
  if (!FieldEmpty(total)) return;
  for (int s : sources) {
    if (FieldNotEmpty(s)) {
      set(total, kZeroMarker);
      return;
    }
  }
}

// The sum of one tag over every worksheet of a kind, read from the items
// themselves: the scratch tags hold another worksheet meanwhile.
long double ItemSum(int kind, int tag) {
  const WorksheetList* items = ReadWorksheetItems(kind);
  long double sum = 0.0L;
  if (items)
    for (const WorksheetItem& item : *items)
      if (item.tag == tag) sum += item.record.Value();
  return sum;
}

// A rental property's depreciation worksheets (the kind held in its 744)
// give its capital allowances (decline in value and losses on disposal) and
// the profits on disposal that are rental income; their deduction edit is
// then the worksheets' and cannot be typed into (741).
void RentalDepreciation() {
  const long double held = GetFieldVal(744);
  const int kind = held > kZeroMarker ? static_cast<int>(GetFieldInt(744)) : 0;
  if (kind >= 180 && kind <= 199 && WorksheetKindHasItems(kind)) {
    SetFieldChecked(741);
    set(725, ItemSum(kind, 725) + ItemSum(kind, 720));
    set(742, ItemSum(kind, 719));
  } else if (FieldChecked(741)) {
    // The worksheets are gone, and what they gave goes with them.
    SetFieldUnchecked(741);
    ClearField(725);
    ClearField(742);
  }
}

// Rental properties: per property income, expenses and net rent, and the
// totals of the rent item. Each property keeps its own figures, which the
// validation, the lodgment file and the printed schedule read from it.
void RentalTotals(int last) {
  for (int tag = 195; tag <= 199; ++tag) set(tag, 0.0L);
  WorksheetRewrite rewrite(4);
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(4, w);
    RentalDepreciation();
    set(743, v(718) + v(742));
    set(719, v(717) + v(743));
    if (FieldNotEmpty(717) && FieldEmpty(719)) set(719, kZeroMarker);
    long double expenses = 0.0L;
    for (int tag = 720; tag <= 738; ++tag) expenses += v(tag);
    set(739, expenses);
    set(740, r(719) - r(739));
    if (r(719) > 0.0L && r(740) == 0.0L) set(740, kZeroMarker);
    explain::Drop();  // what the property's own figures read is theirs
    set(195, v(195) + v(719));
    MarkGivenZero(195, {719});
    set(196, v(196) + v(728));
    MarkGivenZero(196, {728});
    set(197, v(197) + v(734));
    MarkGivenZero(197, {734});
    set(198, v(198) + v(739) - v(728) - v(734));
    MarkGivenZero(198, {739, 728, 734});
    SetFieldVal(199, v(195) - (v(198) + v(197) + v(196)), true);
    if (FieldNotEmpty(195) && FieldEmpty(199)) SetFieldVal(199, kZeroMarker, true);
    explain::Drop();  // the net rent is worked out again with the totals
    rewrite.Keep(w, {719, 725, 739, 740, 741, 742, 743});
  }
}

// Whether a depreciation-style worksheet carries any amount.
bool DepreciationAmounts(long double (*get)(int)) {
  for (int tag : {719, 1121, 1123, 728, 1122, 720, 725, 1106, 1103})
    if (get(tag) > 0.0L) return true;
  return false;
}

// The shared loop of the depreciation kinds: costs, values and deductions
// summed into 927 to 929, then the has-amounts test; `afterTest` runs last
// for every worksheet.
template <typename F>
void DepreciationLoop(int kind, int last, bool& flag, long double (*flagGet)(int), F&& afterTest) {
  flag = false;
  set(927, 0.0L);
  set(928, 0.0L);
  set(929, 0.0L);
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    set(927, r(927) + r(719));
    set(928, r(928) + r(720));
    set(929, r(929) + r(725));
    if (!flag) flag = DepreciationAmounts(flagGet);
    afterTest();
  }
}

// Simplified tax system pools: kind 10 feeds the income totals; kinds 11 and
// 12 each fill their own opening value, depreciation and adjustment fields.
void SimplifiedTaxTotals(int kind, int last) {
  WorksheetState& state = Worksheets();
  if (kind == 10) {
    DepreciationLoop(kind, last, state.hasAmounts10, r, [&] {
      set(549, r(927));
      RecalculateIncomeTotals();
      if (state.hasAmounts10) set(951, r(929) + r(928));
    });
    return;
  }
  const int open = kind == 11 ? 952 : 953;
  const int dep = kind == 11 ? 1363 : 1364;
  const int adj = kind == 11 ? 1365 : 1366;
  bool& flag = kind == 11 ? state.hasAmounts11 : state.hasAmounts12;
  DepreciationLoop(kind, last, flag, v, [&] {
    set(open, r(927));
    if (flag) {
      set(dep, r(929));
      set(adj, r(928));
    }
  });
}

// One pass reads the figures of two totals: when explaining, each total is
// given its own parts by reading them again, worksheet by worksheet.
void ExplainSheetParts(int kind, int last, std::initializer_list<int> tags) {
  explain::Drop();
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    for (int tag : tags) explain::Part(tag);
  }
}

void SumOneTag(int kind, int last, int total) {
  ClearField(total);
  long double a = 0.0L;
  for (int w = 1; w <= last; ++w) {
    RestoreWorksheet(kind, w);
    a += v(715);
  }
  if (explain::Recording()) ExplainSheetParts(kind, last, {715});
  set(total, a);
}

}  // namespace

void WorksheetTotals(int kind) {
  const int last = LastWorksheetNumber(kind);
  WorksheetState& state = Worksheets();
  switch (kind) {
    case 2:
      EtpTotals(last);
      break;
    case 4:
      RentalTotals(last);
      break;
    case 10:
    case 11:
    case 12:
      SimplifiedTaxTotals(kind, last);
      break;
    case 16: {
      ClearField(1304);
      ClearField(1375);
      long double a = 0.0L, b = 0.0L;
      for (int w = 1; w <= last; ++w) {
        RestoreWorksheet(16, w);
        a += v(715);
        b += v(718) + v(719);
      }
      if (explain::Recording()) ExplainSheetParts(16, last, {715});
      set(1304, a);
      if (explain::Recording()) ExplainSheetParts(16, last, {718, 719});
      set(1375, b);
      RecalculateIncomeTotals();
      break;
    }
    case 602:
      SumOneTag(602, last, 1233);
      break;
    case 605:
      SumOneTag(605, last, 1234);
      break;
    default:
      if (kind >= 180 && kind <= 199) DepreciationLoop(kind, last, state.hasAmountsDepreciation, r, [] {});
      break;
  }
  WipeScratchTags();
}

namespace {
// Installed before main: whatever links the totals has them run when a kind
// is closed.
[[maybe_unused]] const bool kInstalled = (SetWorksheetTotalsRecalculation(&WorksheetTotals), true);
}  // namespace

}  // namespace qelt
