// The decline in value of one asset and its balancing adjustment, worked by
// hand; then the same figures reached through stored worksheets and the
// return's recalculation.

#include "calc/Depreciation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/AssessmentFixture.h"

namespace qelt {
namespace {

Date D(int day, int month, int year) { return Date{year, month, day}; }

AssetAnswers Bought(Date acquired, long double cost) {
  AssetAnswers a;
  a.acquired = acquired;
  a.originalCost = cost;
  a.costGiven = true;
  return a;
}

AssetAnswers PrimeCost(AssetAnswers a, long double life) {
  a.primeCost = true;
  a.effectiveLife = life;
  return a;
}

AssetAnswers Diminishing(AssetAnswers a, long double life) {
  a.diminishingValue = true;
  a.effectiveLife = life;
  return a;
}

AssetAnswers Opening(AssetAnswers a, long double adjustable, long double undeducted) {
  a.openingAdjustable = adjustable;
  a.openingUndeducted = undeducted;
  return a;
}

struct DeclineCase {
  const char* name;
  AssetAnswers answers;
  long double rate, cost, decline, deduction, closingAdjustable, closingUndeducted;
  int days;
};

TEST(DepreciateAsset, DeclineInValueForTheYear) {
  AssetAnswers privateUse = Opening(PrimeCost(Bought(D(1, 1, 2001), 10000), 5), 10000, 10000);
  privateUse.privateUse = 25;
  AssetAnswers adjusted = Opening(Diminishing(Bought(D(1, 1, 2001), 10000), 5), 9500, 9500);
  adjusted.adjustmentDate = D(1, 3, 2002);
  adjusted.adjustmentCost = 1000;
  AssetAnswers lateAdjustment = Opening(PrimeCost(Bought(D(1, 1, 2001), 10000), 5), 10000, 10000);
  lateAdjustment.adjustmentDate = D(1, 7, 2002);  // after the year: not in the cost
  lateAdjustment.adjustmentCost = 1000;
  AssetAnswers adjustmentUnderPrivateUse = adjusted;
  adjustmentUnderPrivateUse.privateUse = 10;
  AssetAnswers oldRate = Opening(Bought(D(1, 8, 1998), 10000), 6000, 6000);
  oldRate.primeCost = true;
  oldRate.rate = 10;
  oldRate.effectiveLife = 8;  // not asked for so old an asset: ignored
  AssetAnswers tool = Bought(D(1, 3, 2002), 250);
  tool.primeCost = true;
  AssetAnswers givenZeroLife = PrimeCost(Bought(D(1, 7, 2001), 900), kZeroMarker);
  AssetAnswers capped = Opening(PrimeCost(Bought(D(1, 1, 2001), 10000), 5), 10000, 1500);
  AssetAnswers noMethod = Opening(Bought(D(1, 1, 2001), 10000), 8000, 8000);
  noMethod.effectiveLife = 5;

  const DeclineCase cases[] = {
      // 20 x 10000 / 100 x 181 / 365 = 991.78.
      {"bought mid-year, prime cost", PrimeCost(Bought(D(1, 1, 2002), 10000), 5), 20, 10000, 992, 992, 9008,
       9008, 181},
      // 10000 x 30 / 100 x 181 / 365 = 1487.67.
      {"bought mid-year, diminishing value", Diminishing(Bought(D(1, 1, 2002), 10000), 5), 30, 10000, 1488,
       1488, 8512, 8512, 181},
      {"held all year", Opening(PrimeCost(Bought(D(1, 1, 2001), 10000), 5), 8000, 8000), 20, 10000, 2000,
       2000, 6000, 6000, 365},
      // A quarter private: 75% of 2000 claimed; the undeducted cost falls by all of it.
      {"private use", privateUse, 20, 10000, 2000, 1500, 8500, 8000, 365},
      // C = 9000; the adjustment of 1000 in the year comes off first:
      // (9500 - 1000) x 30% = 2550; 9500 - 1000 - 2550 = 5950.
      {"adjustment in the year, diminishing", adjusted, 30, 9000, 2550, 2550, 5950, 5950, 365},
      {"adjustment after the year", lateAdjustment, 20, 10000, 2000, 2000, 8000, 8000, 365},
      // Private use empties the adjustment: C is the whole cost, no A.
      // 9500 x 30% = 2850, 90% claimed = 2565.
      {"no adjustment under private use", adjustmentUnderPrivateUse, 30, 10000, 2850, 2565, 6935, 6650, 365},
      {"bought before 21/09/1999: rate typed", oldRate, 10, 10000, 1000, 1000, 5000, 5000, 365},
      // Life 1: the rate is 100 and the whole cost goes at once.
      {"small tool written off", tool, 100, 250, 250, 250, 0, 0, 122},
      {"a given zero life counts as one year", givenZeroLife, 100, 900, 900, 900, 0, 0, 365},
      // 2000 is more than the 1500 left undeducted.
      {"decline at most the undeducted cost", capped, 20, 10000, 1500, 1500, 8500, 0, 365},
      {"no method chosen", noMethod, 20, 10000, 0, 0, 8000, 8000, 365},
      {"bought after the year", PrimeCost(Bought(D(1, 8, 2002), 10000), 5), 20, 10000, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetFigures f = DepreciateAsset(c.answers);
    EXPECT_EQ(f.rate, c.rate);
    EXPECT_EQ(f.cost, c.cost);
    EXPECT_EQ(f.decline, c.decline);
    EXPECT_EQ(f.deduction, c.deduction);
    EXPECT_EQ(f.closingAdjustable, c.closingAdjustable);
    EXPECT_EQ(f.closingUndeducted, c.closingUndeducted);
    EXPECT_EQ(f.days, c.days);
    EXPECT_FALSE(f.disposed);
  }
}

TEST(DepreciateAsset, DaysHeldAndDisposal) {
  struct Case {
    const char* name;
    std::optional<Date> acquired, disposal;
    int days;
    bool disposed;
  };
  const Case cases[] = {
      {"no acquisition date", std::nullopt, std::nullopt, 365, false},
      {"bought on the first day", D(1, 7, 2001), std::nullopt, 365, false},
      {"bought on the last day", D(30, 6, 2002), std::nullopt, 1, false},
      {"sold half way", D(1, 1, 2000), D(31, 12, 2001), 184, true},
      {"bought and sold in the year", D(1, 1, 2002), D(31, 1, 2002), 31, true},
      {"sold before it was bought: ignored", D(1, 1, 2002), D(1, 12, 2001), 181, false},
      {"sold after the year: held all year", D(1, 1, 2000), D(1, 7, 2002), 365, false},
      {"sold before the year", D(1, 1, 2000), D(30, 6, 2001), 365, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AssetAnswers a = PrimeCost(Bought(D(1, 1, 2000), 1000), 5);
    a.acquired = c.acquired;
    a.disposal = c.disposal;
    const AssetFigures f = DepreciateAsset(a);
    EXPECT_EQ(f.days, c.days);
    EXPECT_EQ(f.disposed, c.disposed);
  }
}

TEST(DepreciateAsset, WhichAnswersTheScreenTakes) {
  // On or before 20/09/1999 the rate is typed and the life is not asked.
  const AssetFigures old = DepreciateAsset(PrimeCost(Bought(D(20, 9, 1999), 1000), 5));
  EXPECT_FALSE(old.lifeEnabled);
  EXPECT_EQ(old.effectiveLife, 0);
  EXPECT_TRUE(old.rateTyped);
  const AssetFigures later = DepreciateAsset(PrimeCost(Bought(D(21, 9, 1999), 1000), 5));
  EXPECT_TRUE(later.lifeEnabled);
  EXPECT_FALSE(later.rateTyped);
  EXPECT_TRUE(later.lifeRecalculatedEnabled);  // bought before the year, with a life
  EXPECT_FALSE(later.selfAssessedEnabled);
  EXPECT_TRUE(later.openingTyped);
  const AssetFigures bought = DepreciateAsset(PrimeCost(Bought(D(2, 7, 2001), 1000), 5));
  EXPECT_FALSE(bought.lifeRecalculatedEnabled);
  EXPECT_TRUE(bought.selfAssessedEnabled);
  EXPECT_FALSE(bought.openingTyped);
  // 150 / 1 is more than a whole year's decline: 100.
  EXPECT_EQ(DepreciateAsset(Diminishing(Bought(D(2, 7, 2001), 1000), 1)).rate, 100);
  // 100 / 3 and 150 / 7 to two decimals.
  EXPECT_EQ(DepreciateAsset(PrimeCost(Bought(D(2, 7, 2001), 1000), 3)).rate, 33.33L);
  EXPECT_EQ(DepreciateAsset(Diminishing(Bought(D(2, 7, 2001), 1000), 7)).rate, 21.43L);
  AssetAnswers typed = Bought(D(1, 1, 1990), 1000);
  typed.rate = 120;
  EXPECT_EQ(DepreciateAsset(typed).rate, 100);
  AssetAnswers privateUse = Bought(D(1, 1, 2001), 1000);
  privateUse.privateUse = kZeroMarker;  // a given zero is no private use
  EXPECT_TRUE(DepreciateAsset(privateUse).adjustmentEnabled);
  privateUse.privateUse = 5;
  EXPECT_FALSE(DepreciateAsset(privateUse).adjustmentEnabled);
}

// Sold on 31/12/2001 after a quarter private use: 184 days, decline
// round(2000 x 184 / 365) = 1008, claimed round(0.75 x 1008) = 756. Q = 8500 -
// 756 = 7744, R = 8000 - 1008 = 6992; (O - Q) / (O - R) = 2256 / 3008 = 0.75.
AssetAnswers SoldWithPrivateUse(long double termination) {
  AssetAnswers a = Opening(PrimeCost(Bought(D(1, 1, 2001), 10000), 5), 8500, 8000);
  a.privateUse = 25;
  a.disposal = D(31, 12, 2001);
  a.terminationValue = termination;
  return a;
}

// Bought 1998, 10% prime cost typed, 7000 left: 1000 claimed in the year of
// sale, Q = R = 6000 and the proportion is 1.
AssetAnswers SoldOldAsset(long double termination) {
  AssetAnswers a = Opening(Bought(D(1, 8, 1998), 10000), 7000, 7000);
  a.primeCost = true;
  a.rate = 10;
  a.disposal = D(30, 6, 2002);
  a.terminationValue = termination;
  return a;
}

// The immediate write-off is worked out, not typed: the figures give the
// rate of a life of one year while the life itself stays as given (none),
// and only an asset with neither life nor rate, under 301 and young enough
// to be asked its life, gets it.
TEST(DepreciateAsset, TheWriteOffIsWorkedOutWithoutALifeOfItsOwn) {
  struct Case {
    const char* name;
    AssetAnswers answers;
    bool writeOff;
    long double rate;
  };
  AssetAnswers rateTyped = Bought(D(1, 3, 2002), 250);
  rateTyped.rate = 20;
  const Case cases[] = {
      {"a $250 tool", Bought(D(1, 3, 2002), 250), true, 100},
      {"$300.99", Bought(D(1, 3, 2002), 300.99L), true, 100},
      {"$301", Bought(D(1, 3, 2002), 301), false, 0},
      {"a life typed", PrimeCost(Bought(D(1, 3, 2002), 250), 4), false, 25},
      {"a rate typed", rateTyped, false, 20},
      {"bought under the old rules: the rate is typed", Bought(D(1, 8, 1998), 250), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetFigures f = DepreciateAsset(c.answers);
    EXPECT_EQ(f.writeOff, c.writeOff);
    EXPECT_EQ(f.rate, c.rate);
    EXPECT_EQ(f.effectiveLife, c.answers.effectiveLife) << "the life stays as given";
    EXPECT_EQ(f.rateTyped, !c.writeOff && c.answers.effectiveLife == 0);
  }
}

TEST(DepreciateAsset, BalancingAdjustments) {
  struct Case {
    const char* name;
    AssetAnswers answers;
    std::optional<long double> proportion;
    long double assessable, deductible, further, furtherAssessable, furtherAdjustment, totalAssessable,
        totalDeductible;
    bool note;
  };
  AssetAnswers offset = SoldWithPrivateUse(7000);
  offset.balancingOffset = 2;
  AssetAnswers loss = SoldWithPrivateUse(5000);
  loss.balancingDeduction = 100;
  loss.balancingOffset = 50;  // not open to a loss: ignored
  AssetAnswers gainNotExcluded = SoldOldAsset(12000);
  gainNotExcluded.excludedNo = true;
  AssetAnswers gainExcluded = SoldOldAsset(12000);
  gainExcluded.excludedYes = true;
  AssetAnswers indexed = gainNotExcluded;
  indexed.indexationAmount = 300;
  AssetAnswers allIndexed = gainNotExcluded;
  allIndexed.indexationAmount = 2500;
  // Never deducted: rate 0, so R stays at the cost and O - R is 0.
  AssetAnswers neverDeducted = SoldOldAsset(3000);
  neverDeducted.rate = 0;
  neverDeducted.openingAdjustable = neverDeducted.openingUndeducted = 10000;

  const Case cases[] = {
      // 0.75 x (7000 - 6992) = 6.
      {"sold for more than R", SoldWithPrivateUse(7000), 0.75L, 6, 0, 0, 0, 0, 6, 0, true},
      {"balancing offset taken off", offset, 0.75L, 6, 0, 0, 0, 0, 4, 0, true},
      // 0.75 x (5000 - 6992) = -1494.
      {"sold for less than R", loss, 0.75L, 0, 1494, 0, 0, 0, 0, 1594, true},
      // H > O: J = 1 x (10000 - 6000) = 4000, S = 1 x (12000 - 6000) - 4000 = 2000.
      {"sold for more than cost", SoldOldAsset(12000), 1.0L, 4000, 0, 2000, 2000, 0, 4000, 0, false},
      {"not excluded from further adjustments", gainNotExcluded, 1.0L, 4000, 0, 2000, 2000, 2000, 6000, 0,
       false},
      {"excluded from further adjustments", gainExcluded, 1.0L, 4000, 0, 2000, 2000, 0, 4000, 0, false},
      {"indexed cost base", indexed, 1.0L, 4000, 0, 2000, 1700, 2000, 5700, 0, false},
      // 2000 - 2500 is below nothing: shown as a given zero, and it no longer counts.
      {"indexation above the gain", allIndexed, 1.0L, 4000, 0, 2000, kZeroMarker, 2000, 4000, 0, false},
      {"nothing ever deducted", neverDeducted, std::nullopt, 0, 0, 0, 0, 0, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AssetFigures f = DepreciateAsset(c.answers);
    ASSERT_TRUE(f.disposed);
    EXPECT_EQ(f.proportion, c.proportion);
    EXPECT_EQ(f.assessableAdjustment, c.assessable);
    EXPECT_EQ(f.deductibleAdjustment, c.deductible);
    EXPECT_EQ(f.further, c.further);
    EXPECT_EQ(f.furtherAssessable, c.furtherAssessable);
    EXPECT_EQ(f.furtherAdjustment, c.furtherAdjustment);
    EXPECT_EQ(f.totalAssessable, c.totalAssessable);
    EXPECT_EQ(f.totalDeductible, c.totalDeductible);
    EXPECT_EQ(f.capitalGainsNote, c.note);
    EXPECT_EQ(f.excludedChoiceEnabled, c.further > 0);
    EXPECT_EQ(f.balancingOffsetEnabled, c.assessable > 0);
    EXPECT_EQ(f.balancingDeductionEnabled, c.assessable <= 0);
  }
}

// ---------------------------------------------------------------------------
// Worksheets and the return

class DepreciationTotalsTest : public test::AssessmentTest {
 protected:
  void SetUp() override {
    AssessmentTest::SetUp();
    SetIncomeTotalsRecalculation(&RecalculateIncomeTotals);
  }
  static std::function<void()> Asset(const char* bought, long double cost, long double life,
                                     const char* sold = "", long double termination = 0) {
    return [=] {
      SetFieldStr(asset::kDescription, "Utility");
      SetFieldStr(asset::kAcquired, bought);
      SetFieldVal(asset::kOriginalCost, cost);
      SetFieldVal(asset::kEffectiveLife, life);
      SetFieldChecked(asset::kPrimeCost);
      SetFieldVal(asset::kOpeningAdjustable, cost);
      SetFieldVal(asset::kOpeningUndeducted, cost);
      SetFieldStr(asset::kDisposalDate, sold);
      if (termination != 0) SetFieldVal(asset::kTerminationValue, termination);
    };
  }
};

TEST_F(DepreciationTotalsTest, BusinessAssetsFillTheSummaryAndIncome) {
  SetFieldVal(285, 50000);                          // primary production business income
  AddRecord(11, 1, Asset("01/01/2002", 10000, 5));  // 992, as worked above
  // Held from 1/1/2001, sold 31/12/2001 for 9000: 184 days of 20% of 10000
  // = 1008; R = 8992; J = 9000 - 8992 = 8 assessable.
  AddRecord(11, 2, Asset("01/01/2001", 10000, 5, "31/12/2001", 9000));
  RecalculateTotals();
  EXPECT_TRUE(Amount(1363, 2000));  // tax depreciation: 992 + 1008
  EXPECT_TRUE(Amount(952, 8));      // tax profit on disposal
  EXPECT_TRUE(Amount(1369, -2000));
  EXPECT_TRUE(Amount(1367, 8));
  EXPECT_TRUE(Amount(1236, 50000 - 2000 + 8));
  // The worked figures are kept in the worksheets themselves.
  PeekWorksheet(11, 1);
  EXPECT_TRUE(Amount(asset::kDeduction, 992));
  EXPECT_TRUE(Amount(asset::kClosingAdjustable, 9008));
  EXPECT_EQ(GetFieldStr(asset::kTitle), "Depreciation - Business - Primary Production");
  PeekWorksheet(11, 2);
  EXPECT_TRUE(Amount(asset::kTotalAssessable, 8));
  EXPECT_EQ(GetFieldStr(asset::kTaxableUseProportion), "1.0000");
}

TEST_F(DepreciationTotalsTest, SecondRunChangesNothingAndOpenWorksheetStays) {
  AddRecord(12, 1, Asset("01/01/2002", 10000, 5));
  AddRecord(180, 1, Asset("01/07/2001", 3000, 3));
  RecalculateTotals();
  EXPECT_TRUE(Amount(1364, 992));
  EXPECT_TRUE(Amount(929, 1000));  // the last kind visited: the rental property's
  // An asset being typed on the screen is left alone.
  LoadWorksheet(12, 2);
  Worksheets().number = 2;
  SetFieldStr(asset::kDescription, "Half typed");
  SetReturnChanged(false);
  RecalculateTotals();
  EXPECT_FALSE(ReturnChanged());
  EXPECT_EQ(GetFieldStr(asset::kDescription), "Half typed");
  EXPECT_EQ(WorksheetKind(), 12);
  EXPECT_EQ(LastWorksheetNumber(12), 1);
}

TEST_F(DepreciationTotalsTest, TypedSummaryFiguresStayWithoutWorksheets) {
  SetFieldVal(1363, 750);
  SetFieldVal(952, 20);
  RecalculateTotals();
  EXPECT_TRUE(Amount(1363, 750));
  EXPECT_TRUE(Amount(952, 20));
}

// While a box is being typed in only what is worked out is written; the
// rules that change an answer (a rate above 100, the life of an old asset,
// the adjustment under private use) wait for the finished entry. The
// figures shown are the same either way: 10000 at a rate of 100 is the
// whole 6000 left undeducted, 90% of it claimed.
TEST_F(DepreciationTotalsTest, RulesThatChangeAnAnswerWaitForTheFinishedEntry) {
  for (AssetEntry entry : {AssetEntry::Typing, AssetEntry::Finished}) {
    const bool finished = entry == AssetEntry::Finished;
    SCOPED_TRACE(finished ? "finished" : "typing");
    WipeScratchTags();
    SetFieldStr(asset::kDescription, "Shed");
    SetFieldStr(asset::kAcquired, "01/08/1998");
    SetFieldVal(asset::kOriginalCost, 10000);
    SetFieldVal(asset::kEffectiveLife, 8);
    SetFieldVal(asset::kRate, 150);
    SetFieldChecked(asset::kPrimeCost);
    SetFieldVal(asset::kPrivateUse, 10);
    SetFieldStr(asset::kAdjustmentDetails, "Roof");
    SetFieldVal(asset::kAdjustmentCost, 500);
    SetFieldVal(asset::kOpeningAdjustable, 6000);
    SetFieldVal(asset::kOpeningUndeducted, 6000);
    const AssetFigures f = UpdateAssetInScratch(11, entry);
    EXPECT_EQ(f.rate, 100);
    EXPECT_EQ(GetFieldVal(asset::kRate), finished ? 100 : 150);
    EXPECT_EQ(GetFieldVal(asset::kEffectiveLife), finished ? 0 : 8);
    EXPECT_EQ(FieldEmpty(asset::kAdjustmentCost), finished);
    EXPECT_EQ(FieldEmpty(asset::kAdjustmentDetails), finished);
    EXPECT_TRUE(Amount(asset::kCostForDepreciation, 10000));
    EXPECT_TRUE(Amount(asset::kDeduction, 5400));
  }
}

// A rate or opening values the screen showed as worked out, which the
// answers now leave to the taxpayer, start empty rather than pass for typed.
TEST_F(DepreciationTotalsTest, WhatWasWorkedOutIsNotKeptAsTyped) {
  WipeScratchTags();
  SetFieldStr(asset::kDescription, "Desk");
  SetFieldStr(asset::kAcquired, "01/01/2002");
  SetFieldVal(asset::kOriginalCost, 2000);
  SetFieldVal(asset::kEffectiveLife, 5);
  SetFieldChecked(asset::kPrimeCost);
  const AssetFigures shown = UpdateAssetInScratch(11);
  EXPECT_TRUE(Amount(asset::kRate, 20));
  EXPECT_TRUE(Amount(asset::kOpeningAdjustable, 2000));
  // The life rubbed out and the date moved before the year.
  ClearField(asset::kEffectiveLife);
  SetFieldStr(asset::kAcquired, "01/01/2001");
  const AssetFigures now = UpdateAssetInScratch(11, AssetEntry::Typing, &shown);
  EXPECT_TRUE(now.rateTyped);
  EXPECT_TRUE(now.openingTyped);
  EXPECT_TRUE(FieldEmpty(asset::kRate));
  EXPECT_TRUE(FieldEmpty(asset::kOpeningAdjustable));
  EXPECT_TRUE(FieldEmpty(asset::kOpeningUndeducted));
  EXPECT_TRUE(FieldEmpty(asset::kDeduction));
}

TEST_F(DepreciationTotalsTest, IndexedCostBaseReducesTheFurtherAdjustment) {
  // Sold for more than cost, bought in 1998: 1000 claimed, R = 6000.
  WipeScratchTags();
  SetFieldStr(asset::kAcquired, "01/08/1998");
  SetFieldVal(asset::kOriginalCost, 10000);
  SetFieldVal(asset::kRate, 10);
  SetFieldChecked(asset::kPrimeCost);
  SetFieldVal(asset::kOpeningAdjustable, 7000);
  SetFieldVal(asset::kOpeningUndeducted, 7000);
  SetFieldStr(asset::kDisposalDate, "30/06/2002");
  SetFieldVal(asset::kTerminationValue, 12000);
  SetFieldChecked(asset::kExcludedNo);
  SetFieldVal(asset::kCostIndexFactor, 1.03L);
  SetFieldLst(asset::kIndexation, {"Stamp duty", "400", "1.5", "Survey", "100", ""});
  const AssetFigures f = UpdateAssetInScratch(11);
  // 10000 x 1.03 + 400 x 1.5 + 100 = 11000 against 10500: 500 of
  // indexation off the further 2000.
  EXPECT_TRUE(Amount(asset::kIndexedCostBase, 11000));
  EXPECT_TRUE(Amount(asset::kIndexationAmount, 500));
  EXPECT_TRUE(Amount(asset::kFurtherAssessable, 1500));
  EXPECT_TRUE(Amount(asset::kTotalAssessable, 4000 + 2000 - 500));
  EXPECT_TRUE(f.furtherCounts);
}

}  // namespace
}  // namespace qelt
