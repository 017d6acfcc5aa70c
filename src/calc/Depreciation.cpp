/*
 * Works out the depreciation of one asset from the answers on a scratch worksheet, and writes the
 * results back. ReadAssetAnswers collects the inputs, and DepreciateAsset turns them into
 * AssetFigures without touching the store. WriteAssetFigures then puts those figures into the
 * worksheet's fields. UpdateAssetInScratch runs these steps, indexing the cost base first because
 * its result is read back as an answer. DepreciationWorksheetTotals loads each worksheet of each
 * depreciation kind into scratch, updates it, stores it through a WorksheetRewrite and commits,
 * then totals the kind and the low-value pool, all under one ScratchGuard.
 */
#include "calc/Depreciation.h"
#include "calc/WorksheetTotals.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "calc/CalcRounding.h"
#include "calc/ExplainHooks.h"
#include "calc/LowValuePool.h"
#include "calc/TableTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

constexpr Date kLastDayOfOldRules{1999, 9, 20};  // effective life typed only for later assets
constexpr Date kOldBalancingRules{1999, 9, 21};  // assets bought before it: further adjustments
constexpr long double kYearDays = 365.0L;

// A missing date never counts as before the limit.
bool Before(const std::optional<Date>& d, const Date& limit) { return d && *d < limit; }

// Day numbers: Y1 + 1 and end + 1 stay plain numbers, never dates to print.
long Serial(const Date& d) { return DaySerial(d); }

// Counts the days held within the year, 0 to 365. A disposal counts only inside the year and not
// before acquisition. Start is the year start with no acquisition date or an earlier one, the
// acquisition day in the year, or one past year end when bought later. Acquired on y1 − 10 and
// kept gives 11 days.
int DaysHeld(const AssetAnswers& a, bool& disposed) {
  const long y0 = Serial(kYearStart);
  const long y1 = Serial(kYearEnd);
  disposed = a.disposal && *a.disposal >= kYearStart && *a.disposal <= kYearEnd &&
             !(a.acquired && *a.disposal < *a.acquired);
  const long end = disposed ? Serial(*a.disposal) : y1;
  long start = y1 + 1;
  if (!a.acquired || *a.acquired < kYearStart)
    start = y0;
  else if (*a.acquired <= kYearEnd)
    start = Serial(*a.acquired);
  // When start passes end, start becomes end + 1 so the count is 0 rather than negative.
  if (start > end) start = end + 1;
  return static_cast<int>(std::clamp<long>(end - start + 1, 0, static_cast<long>(kYearDays)));
}

long double AtLeastZero(long double x) { return std::max(x, 0.0L); }

// A proportion with four decimals, "." whatever the locale ("0.8000").
std::string ProportionText(long double p) {
  const std::int64_t scaled = SaturatingToInt64(Round(p * 10000.0L));
  const std::int64_t whole = (scaled < 0 ? -scaled : scaled) / 10000;
  const std::string fraction = std::to_string((scaled < 0 ? -scaled : scaled) % 10000 + 10000).substr(1);
  return (scaled < 0 ? "-" : "") + std::to_string(whole) + "." + fraction;
}

}  // namespace

AssetFigures DepreciateAsset(const AssetAnswers& a) {
  AssetFigures f;
  // A private-use figure at or below kZeroMarker counts as none; any private use turns off the
  // adjustment cost and date.
  const long double privateUse = a.privateUse > kZeroMarker ? a.privateUse : 0.0L;
  f.adjustmentEnabled = privateUse == 0.0L;
  const long double adjustmentCost = f.adjustmentEnabled ? a.adjustmentCost : 0.0L;
  const std::optional<Date> adjustmentDate = f.adjustmentEnabled ? a.adjustmentDate : std::nullopt;

  // Life and rate. A small asset with neither is written off at once, as
  // with a life of 1; the life box keeps what was typed (nothing).
  f.effectiveLife = a.effectiveLife;
  f.rate = a.rate;
  // An asset acquired on or before kLastDayOfOldRules takes no effective life; one with no
  // acquisition date keeps it.
  f.lifeEnabled = !(a.acquired && *a.acquired <= kLastDayOfOldRules);
  if (!f.lifeEnabled) f.effectiveLife = 0.0L;
  // A cost above 0 and below 301 with neither life nor rate typed takes life 1 and so rate 100, by
  // either method.
  f.writeOff = f.lifeEnabled && a.originalCost > 0.0L && a.originalCost < 301.0L &&
               std::abs(f.effectiveLife) < 0.001L && std::abs(f.rate) < 0.001L;
  const long double life = f.writeOff ? 1.0L : f.effectiveLife;
  // The rate counts as typed only without a positive life. Otherwise it is 150 / life for
  // diminishing value (at most 100) or 100 / life, to two decimals, so life 8 gives 18.75 or 12.5.
  f.rateTyped = !(life > 0.0L);
  if (!f.rateTyped) {
    const long double years = life <= kZeroMarker ? 1.0L : life;
    if (a.diminishingValue)
      f.rate = std::min(RoundDecimals(150.0L / years, 2), 100.0L);
    else
      f.rate = RoundDecimals(100.0L / years, 2);
  }
  f.rate = std::min(f.rate, 100.0L);
  f.lifeRecalculatedEnabled = Before(a.acquired, kYearStart) && life > 0.0L;
  f.selfAssessedEnabled = a.acquired && *a.acquired >= kYearStart;

  // Cost for depreciation, opening values and the adjustment in the year.
  const bool adjustmentCounts = !(adjustmentDate && *adjustmentDate > kYearEnd);
  f.cost = AtLeastZero(a.originalCost - (adjustmentCounts ? adjustmentCost : 0.0L));
  // For an asset bought in the year both opening values equal the cost and are written out, not
  // typed.
  const bool boughtInYear = a.acquired && *a.acquired >= kYearStart && *a.acquired <= kYearEnd;
  f.openingTyped = !boughtInYear;
  f.openingAdjustable = boughtInYear ? f.cost : a.openingAdjustable;
  f.openingUndeducted = boughtInYear ? f.cost : a.openingUndeducted;
  // The adjustment is taken within the year only for an asset held from before the year, with the
  // adjustment dated after the year start.
  const long double adjustment =
      adjustmentDate && *adjustmentDate > kYearStart && Before(a.acquired, kYearStart) ? adjustmentCost
                                                                                       : 0.0L;

  f.days = DaysHeld(a, f.disposed);
  const long double held = static_cast<long double>(f.days) / kYearDays;
  const long double used = (100.0L - privateUse) / 100.0L;
  const long double u = f.openingUndeducted;
  const long double v = f.openingAdjustable;
  // A rate that rounds to 100 takes the whole base at once, without prorating by days.
  const bool fullRate = Round(f.rate) == 100.0L;
  f.closingAdjustable = v;
  f.closingUndeducted = u;
  // Both opening values must be above 0 for any decline; otherwise the closing values stay equal
  // to the opening ones.
  if (u > 0.0L && v > 0.0L) {
    if (a.primeCost) {
      // Cost 10000 at 20 % for 365 days with 25 % private use: decline 2000, capped at the
      // undeducted value, and deduction 0.75 × 2000 = 1500, capped at the adjustable value.
      f.decline = std::min(fullRate ? f.cost : Round(f.rate * f.cost / 100.0L * held), u);
      f.deduction = std::min(Round(used * f.decline), v);
      f.closingAdjustable = AtLeastZero(v - f.deduction);
      f.closingUndeducted = AtLeastZero(u - f.decline);
    } else if (a.diminishingValue) {
      // Diminishing value works from the undeducted value less the adjustment, with no caps; both
      // closing values also lose the adjustment.
      const long double base = u - adjustment;
      f.decline = fullRate ? base : Round(base * f.rate / 100.0L * held);
      f.deduction = Round(used * f.decline);
      f.closingAdjustable = AtLeastZero(v - adjustment - f.deduction);
      f.closingUndeducted = AtLeastZero(u - adjustment - f.decline);
    }
  }

  // With O the cost, Q and R the closing values and H the termination value, P = (O − Q)/(O − R).
  // Above cost J stops at P × (O − R), and the rest is further: O 10000, Q 6000, R 5000, H 12000
  // give P 0.8, J 4000 and further 5600 − 4000 = 1600.
  if (f.disposed) {
    const long double o = a.originalCost;
    const long double q = f.closingAdjustable;
    const long double r = f.closingUndeducted;
    const long double h = a.terminationValue;
    f.capitalGainsNote = q != r;
    // Nothing was ever deducted (O = R): the taxable-use share of a decline
    // that never happened is not defined, and there is nothing to balance.
    long double j = 0.0L;
    if (o - r != 0.0L) {
      const long double p = (o - q) / (o - r);
      f.proportion = p;
      if (h <= o) {
        j = Round(p * (h - r));
      } else {
        j = Round(p * (o - r));
        f.further = Round(p * (h - r) - j);
      }
    }
    // A positive J is assessable and allows only a typed offset; zero or negative J is deductible
    // as −J and allows only a typed balancing deduction.
    f.balancingOffsetEnabled = j > 0.0L;
    f.balancingDeductionEnabled = !f.balancingOffsetEnabled;
    if (j > 0.0L)
      f.assessableAdjustment = j;
    else
      f.deductibleAdjustment = -j;
    if (f.further > 0.0L) {
      f.excludedChoiceEnabled = true;
      // Indexation comes off the further amount, and a result below 0 falls to kZeroMarker
      // instead.
      f.furtherAssessable = f.further - a.indexationAmount;
      if (f.furtherAssessable < 0.0L) f.furtherAssessable = kZeroMarker;
      if (a.excludedNo) f.furtherAdjustment = f.further;
    }
  }
  const long double offset = f.balancingOffsetEnabled ? a.balancingOffset : 0.0L;
  const long double deduction = f.balancingDeductionEnabled ? a.balancingDeduction : 0.0L;
  // The further adjustment and indexation enter the total only when further assessable is above
  // kZeroMarker, "No" is ticked, the choice is enabled and the asset was bought before
  // kOldBalancingRules.
  f.furtherCounts = f.furtherAssessable > kZeroMarker && a.excludedNo && f.excludedChoiceEnabled &&
                    Before(a.acquired, kOldBalancingRules);
  if (f.furtherCounts)
    f.totalAssessable = f.assessableAdjustment + f.furtherAdjustment - offset - a.indexationAmount;
  else
    f.totalAssessable = f.assessableAdjustment - offset;
  f.totalDeductible = f.deductibleAdjustment + deduction;
  return f;
}

// ---------------------------------------------------------------------------
// The scratch tags

namespace {

long double Net(int tag) { return explain::Get(tag, true); }

std::optional<Date> DateIn(int tag) {
  const std::string text = GetFieldStr(tag);
  // Text that fails the date check gives no date without being parsed.
  if (DateTextInvalid(text)) return std::nullopt;
  return ParseDate(text);
}

// An amount worked out: nothing is stored for nothing.
void Put(int tag, long double value) {
  // Values within 0.001 of zero clear the field, so a worked-out nothing leaves the box empty.
  if (std::abs(value) < 0.001L)
    ClearField(tag);
  else
    explain::Set(tag, value);
}

// A closing value or a cost that came to nothing still shows as a given zero.
void PutShown(int tag, long double value) { explain::Set(tag, value > 0.0L ? value : kZeroMarker); }

// Clears both the yes and the no tick of one question.
void Untick(int yes, int no) {
  SetFieldUnchecked(yes);
  SetFieldUnchecked(no);
}

// The indexed cost base: the cost for depreciation by its index factor, and
// the further cost base items of the table (item, amount, index factor) by
// theirs. A factor left empty leaves its amount as it is.
long double Indexed(long double amount, long double factor) {
  // 1000 at a factor of 1.123 gives 1123.
  return factor > 0.0L ? RoundDecimals(amount * factor, 2) : amount;
}

void IndexCostBase(long double cost) {
  // With neither a cost factor nor an indexation table, both indexation results are cleared.
  if (FieldEmpty(asset::kCostIndexFactor) && FieldEmpty(asset::kIndexation)) {
    ClearField(asset::kIndexationAmount);
    ClearField(asset::kIndexedCostBase);
    return;
  }
  long double plain = cost;
  long double indexed = Indexed(cost, Net(asset::kCostIndexFactor));
  ForEachTableRow(asset::kIndexation, [&](const ListRow& row) {
    plain += row.Amount(1);
    indexed += Indexed(row.Amount(1), row.Amount(2));
  });
  Put(asset::kIndexedCostBase, indexed);
  // Floored at 0: cost 1000 at 1.1 plus a row of 200 at 1.5 gives 1400 against 1200, so 200.
  Put(asset::kIndexationAmount, AtLeastZero(indexed - plain));
}

}  // namespace

AssetAnswers ReadAssetAnswers() {
  using namespace asset;
  AssetAnswers a;
  a.acquired = DateIn(kAcquired);
  a.originalCost = Net(kOriginalCost);
  a.costGiven = FieldNotEmpty(kOriginalCost) || FieldNotEmpty(kAdjustmentCost);
  a.adjustmentDate = DateIn(kAdjustmentDate);
  a.adjustmentCost = Net(kAdjustmentCost);
  a.privateUse = explain::Get(kPrivateUse);
  a.effectiveLife = explain::Get(kEffectiveLife);
  a.rate = Net(kRate);
  a.primeCost = FieldChecked(kPrimeCost);
  // Diminishing value counts only when prime cost is not ticked, so the two never both hold.
  a.diminishingValue = !a.primeCost && FieldChecked(kDiminishingValue);
  a.openingAdjustable = Net(kOpeningAdjustable);
  a.openingUndeducted = Net(kOpeningUndeducted);
  a.disposal = DateIn(kDisposalDate);
  a.terminationValue = Net(kTerminationValue);
  a.balancingOffset = Net(kBalancingOffset);
  a.balancingDeduction = Net(kBalancingDeduction);
  a.indexationAmount = Net(kIndexationAmount);
  a.excludedYes = FieldChecked(kExcludedYes);
  a.excludedNo = FieldChecked(kExcludedNo);
  return a;
}

void WriteAssetFigures(int kind, const AssetFigures& f, AssetEntry entry) {
  using namespace asset;
  // Disabled answers are cleared only for a finished entry, so they stay while the worksheet is
  // being filled in; worked-out figures are written every time.
  const bool finished = entry == AssetEntry::Finished;
  if (finished && !f.adjustmentEnabled) {
    ClearField(kAdjustmentDetails);
    ClearField(kAdjustmentDate);
    ClearField(kAdjustmentCost);
  }
  if (finished && !f.lifeEnabled) ClearField(kEffectiveLife);
  // A worked-out rate is shown in its (read-only) box; a typed one is only
  // brought down to 100 once it is finished.
  if (!f.rateTyped || (finished && f.rate != Net(kRate))) Put(kRate, f.rate);
  if (finished && !f.lifeRecalculatedEnabled) Untick(kLifeRecalculatedYes, kLifeRecalculatedNo);
  if (finished && !f.selfAssessedEnabled) Untick(kSelfAssessedYes, kSelfAssessedNo);
  if (finished && !f.excludedChoiceEnabled) Untick(kExcludedYes, kExcludedNo);
  // A cost that works out to 0 while a cost was typed still shows as a given zero rather than an
  // empty box.
  if (f.cost == 0.0L && (FieldNotEmpty(kOriginalCost) || FieldNotEmpty(kAdjustmentCost)))
    PutShown(kCostForDepreciation, 0.0L);
  else
    Put(kCostForDepreciation, f.cost);
  if (!f.openingTyped) {
    Put(kOpeningAdjustable, f.openingAdjustable);
    Put(kOpeningUndeducted, f.openingUndeducted);
  }
  // The decline goes to the box of the ticked method, and Put with 0 clears the other.
  Put(kDeclinePrimeCost, FieldChecked(kPrimeCost) ? f.decline : 0.0L);
  Put(kDeclineDiminishing, FieldChecked(kPrimeCost) ? 0.0L : f.decline);
  Put(kDeduction, f.deduction);
  // A disposed asset has no closing values.
  if (f.disposed) {
    ClearField(kClosingAdjustable);
    ClearField(kClosingUndeducted);
  } else {
    PutShown(kClosingAdjustable, f.closingAdjustable);
    PutShown(kClosingUndeducted, f.closingUndeducted);
  }
  // A proportion exists only after a disposal where O differs from R.
  if (f.proportion)
    SetFieldStr(kTaxableUseProportion, ProportionText(*f.proportion));
  else
    ClearField(kTaxableUseProportion);
  Put(kAssessableAdjustment, f.assessableAdjustment);
  Put(kDeductibleAdjustment, f.deductibleAdjustment);
  if (finished && !f.balancingOffsetEnabled) ClearField(kBalancingOffset);
  if (finished && !f.balancingDeductionEnabled) ClearField(kBalancingDeduction);
  Put(kFurtherAssessable, f.furtherAssessable);
  Put(kFurtherAdjustment, f.furtherAdjustment);
  Put(kTotalAssessable, f.totalAssessable);
  Put(kTotalDeductible, f.totalDeductible);
  // The title is set only once a description is given.
  if (FieldNotEmpty(kDescription)) SetFieldStr(kTitle, DepreciationTitle(kind));
}

namespace {

// Nothing of the asset given yet: a new worksheet stays empty, so that
// leaving it keeps nothing.
bool AssetBlank() {
  using namespace asset;
  for (int tag : {kDescription, kAcquired, kOriginalCost, kAdjustmentDetails, kAdjustmentDate,
                  kAdjustmentCost, kPrivateUse, kEffectiveLife, kRate, kOpeningAdjustable, kOpeningUndeducted,
                  kDisposalDate, kTerminationValue, kAssetType, kBalancingOffset, kBalancingDeduction})
    if (FieldNotEmpty(tag)) return false;
  // A tick on either method also counts as an answer.
  return !FieldChecked(kPrimeCost) && !FieldChecked(kDiminishingValue);
}

}  // namespace

AssetFigures UpdateAssetInScratch(int kind, AssetEntry entry, const AssetFigures* before) {
  using namespace asset;
  // With before given, a figure that has switched from worked out to typed is cleared, so an old
  // worked value is not taken as typed.
  if (before) {
    // What was shown as worked out and is now the taxpayer's to type starts empty.
    const AssetFigures now = DepreciateAsset(ReadAssetAnswers());
    if (!before->rateTyped && now.rateTyped) ClearField(kRate);
    if (!before->openingTyped && now.openingTyped) {
      ClearField(kOpeningAdjustable);
      ClearField(kOpeningUndeducted);
    }
  }
  // A blank worksheet is left unwritten, but its figures are still returned.
  if (AssetBlank()) return DepreciateAsset(ReadAssetAnswers());
  // The indexation's result feeds the further adjustment, so it comes first.
  IndexCostBase(DepreciateAsset(ReadAssetAnswers()).cost);
  // Answers are read again after IndexCostBase so the indexation amount just stored reaches the
  // further and total figures.
  const AssetFigures figures = DepreciateAsset(ReadAssetAnswers());
  WriteAssetFigures(kind, figures, entry);
  return figures;
}

// Kinds 10 to 12 and 180 to 199, the ranges IsDepreciationKind accepts; any other kind gets the
// plain title.
std::string DepreciationTitle(int kind) {
  if (kind == 10) return "Depreciation - Other Work Related Deductions";
  if (kind == 11) return "Depreciation - Business - Primary Production";
  if (kind == 12) return "Depreciation - Business - Non-Primary Production";
  if (kind >= 180 && kind <= 199) return "Depreciation - Rental Property";
  return "Depreciation";
}

bool IsDepreciationKind(int kind) { return (kind >= 10 && kind <= 12) || (kind >= 180 && kind <= 199); }

// Each worksheet is updated with the default entry and stored back in its place. The rewrite is
// committed before the kind's totals are taken, and a kind with no worksheets is skipped.
void DepreciationWorksheetTotals() {
  ScratchGuard keep;
  auto visit = [](int kind) {
    const int last = LastWorksheetNumber(kind);
    if (last == 0) return;
    WorksheetRewrite rewrite(kind);
    for (int w = 1; w <= last; ++w) {
      PeekWorksheet(kind, w);
      UpdateAssetInScratch(kind);
      rewrite.Store(w);
    }
    rewrite.Commit();
    WorksheetTotals(kind);
  };
  for (int kind = 10; kind <= 12; ++kind) visit(kind);
  for (int kind = 180; kind <= 199; ++kind) visit(kind);
  // The low-value pool is totalled last, after every kind is rewritten.
  LowValuePoolTotals();
}

}  // namespace qelt
