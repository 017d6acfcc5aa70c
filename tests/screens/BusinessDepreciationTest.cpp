// The depreciation sub-flows walked as a user would: from a rental property
// and from the business summaries to the asset screens and back, the figures
// shown as they are typed, the leave checks, the indexation detour and where
// a return reopened inside a sub-flow resumes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "calc/Depreciation.h"
#include "calc/LowValuePool.h"
#include "screens/ScreenWalk.h"
#include "screens/business/BusinessFlow.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

using namespace asset;

class DepreciationWalk : public ScreenWalk {
 protected:
  // The computer of the examples: bought 01/01/2002 for 10000, five years,
  // prime cost: 992 for the 181 days held.
  void TypeComputer() {
    Type(kDescription, "Computer");
    Type(kAcquired, "01/01/2002");
    Type(kOriginalCost, "10000");
    Tick(kPrimeCost);
    Type(kEffectiveLife, "5");
  }
};

TEST_F(DepreciationWalk, RentalPropertyHandsOverAndGetsItsAssetsBack) {
  Interview().depreciationContext = 185;
  Start(kRentalDepreciationScreen);
  EXPECT_EQ(Named("Title").Label()->text, std::vector<std::string>{"<T1>Depreciation - Rental Property<.>"});
  EXPECT_EQ(WorksheetKind(), 185);
  TypeComputer();
  // The figures follow the typing, before the screen is left.
  EXPECT_EQ(Bound(kRate).Value(), 20);
  EXPECT_EQ(Bound(kDeduction).Value(), 992);
  EXPECT_EQ(Bound(kClosingAdjustable).Value(), 9008);
  EXPECT_FALSE(Bound(kOpeningAdjustable).Enabled());  // bought in the year: its cost
  Next();
  ASSERT_EQ(At(), 1706);  // no indexation
  No();
  EXPECT_EQ(At(), kRentalPropertyScreen);
  EXPECT_TRUE(Interview().depreciationEdited);
  ASSERT_EQ(LastWorksheetNumber(185), 1);
  PeekWorksheet(185, 1);
  EXPECT_EQ(GetFieldVal(kDeduction), 992);
  EXPECT_EQ(GetFieldStr(kTitle), "Depreciation - Rental Property");
  EXPECT_EQ(GetFieldVal(929), 992);  // the kind's totals for the property
}

// The boxes of an asset typed one keystroke at a time, in every order: the
// cost passes through 9 and 90 (small enough to be written off at once) on
// its way to 900, and nothing worked out on the way lands in the life or the
// rate box. A computer bought 01/01/2002 for 900 with a life of ten years,
// prime cost: 10% of 900 for 181 of 365 days is 44.63, so 45.
TEST_F(DepreciationWalk, TypingInAnyOrderNeverWritesOverTheLifeOrTheRate) {
  struct Entry {
    int tag;
    const char* text;
  };
  std::array<Entry, 3> entries = {
      {{kAcquired, "01/01/2002"}, {kEffectiveLife, "10"}, {kOriginalCost, "900"}}};
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
  int kind = kFirstRentalDepreciationKind;
  do {
    std::string order;
    for (const Entry& e : entries) order += std::to_string(e.tag) + " ";
    SCOPED_TRACE(order);
    Interview().depreciationContext = kind++;  // a fresh worksheet list each time
    StartAfresh(kRentalDepreciationScreen);
    Type(kDescription, "Computer");
    Tick(kPrimeCost);
    bool lifeTyped = false;
    for (const Entry& e : entries) {
      TypeKeys(e.tag, e.text);
      lifeTyped = lifeTyped || e.tag == kEffectiveLife;
      // The life box holds what was typed into it, and nothing else.
      EXPECT_EQ(Bound(kEffectiveLife).Value(), lifeTyped ? 10 : 0) << "after " << e.tag;
      EXPECT_TRUE(Bound(kEffectiveLife).Enabled());
      EXPECT_EQ(GetFieldVal(kEffectiveLife), lifeTyped ? 10 : 0);
      // Without a life the rate is the taxpayer's to type: nothing is left in it.
      if (!lifeTyped) {
        EXPECT_EQ(Bound(kRate).Value(), 0) << "after " << e.tag;
      }
      EXPECT_EQ(Bound(kRate).Enabled(), !lifeTyped);
    }
    EXPECT_EQ(Bound(kRate).Value(), 10);
    EXPECT_EQ(Bound(kDeduction).Value(), 45);
    EXPECT_EQ(Bound(kDeclinePrimeCost).Value(), 45);
    EXPECT_EQ(Bound(kClosingAdjustable).Value(), 855);
  } while (std::next_permutation(entries.begin(), entries.end(),
                                 [](const Entry& a, const Entry& b) { return a.tag < b.tag; }));
}

// A $250 tool with neither life nor rate is written off: the rate box shows
// the 100 worked out, read-only, and the life box stays as typed (empty).
// Typed up to 2500 the tool is no longer written off, and what was worked
// out for it goes with it: the rate is the taxpayer's to type again.
TEST_F(DepreciationWalk, TheImmediateWriteOffIsShownAndGoesWithTheCost) {
  Interview().depreciationContext = kFirstRentalDepreciationKind;
  Start(kRentalDepreciationScreen);
  Type(kDescription, "Drill");
  Type(kAcquired, "01/01/2002");
  Tick(kPrimeCost);
  TypeKeys(kOriginalCost, "250");
  EXPECT_EQ(Bound(kEffectiveLife).Value(), 0);
  EXPECT_TRUE(Bound(kEffectiveLife).Enabled());
  EXPECT_EQ(Bound(kRate).Value(), 100);
  EXPECT_FALSE(Bound(kRate).Enabled());
  EXPECT_EQ(Bound(kDeduction).Value(), 250);
  TypeKeys(kOriginalCost, "2500");
  EXPECT_EQ(Bound(kEffectiveLife).Value(), 0);
  EXPECT_EQ(Bound(kRate).Value(), 0);
  EXPECT_TRUE(Bound(kRate).Enabled());
  EXPECT_EQ(Bound(kDeduction).Value(), 0);
  // Five years: 20% of 2500 for 181 days is 247.95.
  TypeKeys(kEffectiveLife, "5");
  EXPECT_EQ(Bound(kRate).Value(), 20);
  EXPECT_EQ(Bound(kDeduction).Value(), 248);
  // The engine alone, on the stored worksheet, gives the same.
  Next();
  ASSERT_EQ(At(), 1706);
  RecalculateTotals();
  PeekWorksheet(kFirstRentalDepreciationKind, 1);
  EXPECT_EQ(GetFieldVal(kEffectiveLife), 5);
  EXPECT_EQ(GetFieldVal(kDeduction), 248);
  WipeScratchTags();
}

// A rule that changes an answer waits for the box to be left: a rate of
// 150 typed for an old asset reads 150 while it is typed (passing 1 and
// 15 on the way), and becomes 100 once the box is left.
TEST_F(DepreciationWalk, ARateAboveAHundredIsBroughtDownWhenTheBoxIsLeft) {
  Interview().depreciationContext = kFirstRentalDepreciationKind;
  Start(kRentalDepreciationScreen);
  Type(kDescription, "Shed");
  Type(kAcquired, "01/01/1999");
  Tick(kDiminishingValue);
  ScreenControl& rate = Bound(kRate);
  for (long double typed : {1.0L, 15.0L, 150.0L}) {
    rate.UserSetValue(typed);
    rate.OnChange();
    EXPECT_EQ(rate.Value(), typed);
  }
  rate.OnExit();
  EXPECT_EQ(rate.Value(), 100);
  EXPECT_EQ(GetFieldVal(kRate), 100);
}

TEST_F(DepreciationWalk, BusinessSummaryToItsAssetsAndBack) {
  Interview().subflowReturn = 2607;
  Start(kPrimaryDepreciationSummary);
  Click(Named("ColorButton1"));  // Use Depreciation Worksheet
  platform.DeliverPosted();
  ASSERT_EQ(At(), 2610);
  EXPECT_EQ(Named("Title").Label()->text,
            std::vector<std::string>{"<T1>Depreciation - Business - Primary Production<.>"});
  TypeComputer();
  Next();
  ASSERT_EQ(At(), 2612);
  Yes();
  ASSERT_EQ(At(), 2610);  // a new asset
  EXPECT_EQ(Bound(kDescription).Text(), "");
  Next();  // left empty: not kept
  ASSERT_EQ(At(), 2612);
  No();
  ASSERT_EQ(At(), kPrimaryDepreciationSummary);
  EXPECT_EQ(LastWorksheetNumber(kPrimaryDepreciationKind), 1);
  EXPECT_EQ(Bound(1363).Value(), 992);
  // The worksheet's figure cannot be typed over.
  ASSERT_TRUE(Bound(1363).OnKey);
  EXPECT_TRUE(Bound(1363).OnKey('5'));
  ASSERT_EQ(TakeMessages().size(), 1u);
  EXPECT_FALSE(Bound(336).OnKey && Bound(336).OnKey('5'));  // the accounts' figure can
  Type(336, "1500");
  Next();
  EXPECT_EQ(At(), 2607);
  // Accounting depreciation 1500 replaced by the tax figure 992.
  EXPECT_EQ(GetFieldVal(1369), 1500 - 992);
}

// The asset screen reached again (Prev from "another asset?", the summary's
// button) opens on the asset last left rather than on a blank form; Yes to
// "another asset?" is what starts a new one.
TEST_F(DepreciationWalk, TheAssetScreenReachedAgainShowsTheAssetLastLeft) {
  Interview().subflowReturn = 2607;
  Start(kPrimaryDepreciationSummary);
  Click(Named("ColorButton1"));
  platform.DeliverPosted();
  ASSERT_EQ(At(), 2610);
  TypeComputer();
  Next();
  Yes();
  ASSERT_EQ(At(), 2610);
  EXPECT_EQ(Bound(kDescription).Text(), "");
  Type(kDescription, "Printer");
  Type(kAcquired, "01/01/2002");
  Type(kOriginalCost, "600");
  Tick(kPrimeCost);
  Type(kEffectiveLife, "3");
  Next();
  ASSERT_EQ(At(), 2612);
  Prev();
  ASSERT_EQ(At(), 2610);
  EXPECT_EQ(Bound(kDescription).Text(), "Printer");
  EXPECT_EQ(Bound(kEffectiveLife).Value(), 3);
  Next();
  No();
  ASSERT_EQ(At(), kPrimaryDepreciationSummary);
  Click(Named("ColorButton1"));
  platform.DeliverPosted();
  ASSERT_EQ(At(), 2610);
  EXPECT_EQ(Bound(kDescription).Text(), "Printer");
  EXPECT_EQ(LastWorksheetNumber(kPrimaryDepreciationKind), 2);
}

TEST_F(DepreciationWalk, SummaryWithoutReturnPointGoesToTheExpenses) {
  Start(kNonPrimaryDepreciationSummary);
  Next();
  EXPECT_EQ(At(), kBusinessExpensesScreen);
  EXPECT_EQ(Interview().subflowReturn, kBusinessExpensesScreen);
}

TEST_F(DepreciationWalk, AnotherAssetNoReturnsByContext) {
  struct Case {
    int context;
    bool sts;
    int screen, back;
  };
  const Case cases[] = {
      {kPrimaryDepreciationKind, false, 2612, 2609},    {kPrimaryDepreciationKind, true, 2612, 2617},
      {kNonPrimaryDepreciationKind, false, 2616, 2613}, {kNonPrimaryDepreciationKind, true, 2616, 2621},
      {kWorkDepreciationKind, false, 4007, 4004},       {199, false, 1706, 1703},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.context);
    if (c.sts)
      SetFieldChecked(1083);
    else
      SetFieldUnchecked(1083);
    Interview().depreciationContext = c.context;
    StartAfresh(c.screen);
    No();
    EXPECT_EQ(At(), c.back);
  }
}

TEST_F(DepreciationWalk, AnswersTheAssetNoLongerTakesAreEmptiedOrDisabled) {
  Interview().depreciationContext = kPrimaryDepreciationKind;
  Start(2610);
  Type(kDescription, "Ute");
  Type(kAcquired, "01/01/2001");
  Type(kAdjustmentDetails, "Canopy");
  Type(kAdjustmentDate, "01/03/2002");
  Type(kAdjustmentCost, "500");
  EXPECT_TRUE(Bound(kOpeningAdjustable).Enabled());
  EXPECT_TRUE(Bound(kLifeRecalculatedYes).Enabled() == false);  // no life yet
  Type(kEffectiveLife, "8");
  EXPECT_TRUE(Bound(kLifeRecalculatedYes).Enabled());
  EXPECT_FALSE(Bound(kSelfAssessedYes).Enabled());
  Type(kPrivateUse, "20");
  EXPECT_FALSE(Bound(kAdjustmentCost).Enabled());
  EXPECT_EQ(Bound(kAdjustmentCost).Value(), 0);
  EXPECT_EQ(Bound(kAdjustmentDetails).Text(), "");
  // Bought before 21/09/1999: the life is not asked and the rate is typed.
  Type(kAcquired, "01/01/1999");
  EXPECT_FALSE(Bound(kEffectiveLife).Enabled());
  EXPECT_TRUE(Bound(kRate).Enabled());
  // Leaving without the opening values is refused, one at a time.
  Next();
  EXPECT_EQ(At(), 2610);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Opening Written Down Value is mandatory."});
  Type(kOpeningAdjustable, "4000");
  Next();
  EXPECT_EQ(At(), 2610);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Opening Undeducted Cost is mandatory"});
  Type(kOpeningUndeducted, "4000");
  Next();
  EXPECT_EQ(At(), 2612);
}

TEST_F(DepreciationWalk, GainOnAnOldAssetGoesThroughTheIndexation) {
  Interview().depreciationContext = kNonPrimaryDepreciationKind;
  Start(2614);
  Type(kDescription, "Tractor");
  Type(kAcquired, "01/08/1998");
  Type(kOriginalCost, "10000");
  Tick(kPrimeCost);
  Type(kRate, "10");
  Type(kOpeningAdjustable, "7000");
  Type(kOpeningUndeducted, "7000");
  Type(kDisposalDate, "30/06/2002");
  Type(kTerminationValue, "12000");
  EXPECT_TRUE(Bound(kExcludedNo).Enabled());
  EXPECT_EQ(Bound(kFurtherAssessable).Value(), 2000);
  Tick(kExcludedNo);
  EXPECT_EQ(Bound(kTotalAssessable).Value(), 6000);
  Next();
  ASSERT_EQ(At(), 2615);
  EXPECT_EQ(Bound(kCostForDepreciation).Value(), 10000);
  Type(kCostIndexFactor, "1.05");
  Next();
  ASSERT_EQ(At(), 2616);
  PeekWorksheet(kNonPrimaryDepreciationKind, 1);
  EXPECT_EQ(GetFieldVal(kIndexationAmount), 500);
  EXPECT_EQ(GetFieldVal(kTotalAssessable), 5500);
}

TEST_F(DepreciationWalk, OpeningTheSubflowRemembersWhereFrom) {
  Start(401);
  OpenBusinessDepreciation(false);
  platform.DeliverPosted();
  EXPECT_EQ(At(), kNonPrimaryDepreciationSummary);
  EXPECT_EQ(Interview().subflowReturn, 401);
  EXPECT_EQ(Interview().depreciationContext, kNonPrimaryDepreciationKind);
}

TEST_F(DepreciationWalk, SummaryHandsOverToTheLowValuePoolAndBack) {
  Start(kPrimaryDepreciationSummary);
  Click(Named("ColorButton2"));  // Use Low-value pool Worksheet
  platform.DeliverPosted();
  ASSERT_EQ(At(), kLowValuePoolScreen);
  EXPECT_EQ(Interview().poolReturn, kPrimaryDepreciationSummary);
  Type(pool::kOpeningBalance, "2000");
  Row(pool::kAssets, 1, {"Laptop", "L", "900", "", ""});
  Tick(pool::kBusinessPool);
  Tick(pool::kApportioned);
  Next();
  ASSERT_EQ(At(), 2626);
  // 0.375 x 2000 + 0.1875 x 900 = 918.75.
  EXPECT_EQ(Bound(pool::kDecline).Value(), 919);
  Type(pool::kPrimaryPercent, "70");
  Type(pool::kNonPrimaryPercent, "20");
  Next();
  EXPECT_EQ(At(), 2626);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Total apportioned (PP % + NPP %) must equal 100 %."});
  Type(pool::kNonPrimaryPercent, "30");
  Next();
  ASSERT_EQ(At(), kPrimaryDepreciationSummary);
  EXPECT_EQ(GetFieldVal(1377), 643);  // 70% of 919 = 643.3
  EXPECT_EQ(GetFieldVal(1378), 276);
  EXPECT_TRUE(Named("ColorButton2").Checked());
}

TEST_F(DepreciationWalk, LowValuePoolFromD7AndAnEmptyPoolRemoved) {
  Start(kLowValuePoolDeductionScreen);
  Row(pool::kAssets, 1, {"Drill", "L", "400", "100", ""});
  Next();
  ASSERT_EQ(At(), 4203);
  Next();
  EXPECT_GE(At(), 4301);             // no return point: on to the next section shown
  EXPECT_EQ(GetFieldVal(1334), 75);  // 0.1875 x 400
  // Emptied and left: the pool goes with its deduction.
  Interview().poolReturn = kNonPrimaryDepreciationSummary;
  Start(kLowValuePoolScreen);
  Table(pool::kAssets).DeleteRowKeepingOne(1);
  Next();
  EXPECT_EQ(At(), kNonPrimaryDepreciationSummary);
  EXPECT_TRUE(WorksheetKindEmpty(pool::kKind));
  EXPECT_TRUE(FieldEmpty(1334));
}

TEST(SubflowResumePoint, ReopensAtTheSubflowsFirstScreen) {
  struct Case {
    int saved, resumed;
  };
  const Case cases[] = {
      {1704, 1701}, {1706, 1701}, {1707, 1707}, {2609, 2609}, {2611, 2609}, {2616, 2613}, {2619, 2617},
      {2624, 2621}, {2626, 2625}, {2636, 2634}, {2643, 2639}, {2644, 2644}, {4006, 4004}, {4203, 4201},
  };
  for (const Case& c : cases) {
    int section = c.saved / 100, screen = c.saved % 100;
    NormaliseResumePoint(section, screen);
    EXPECT_EQ(section * 100 + screen, c.resumed) << c.saved;
  }
  InterviewPosition pos;
  pos.depreciationContext = 11;
  pos.subflowReturn = 2607;
  pos.poolReturn = 2609;
  pos.ClearReturnPoints();
  EXPECT_EQ(pos.depreciationContext, 0);
  EXPECT_EQ(pos.subflowReturn, 0);
  EXPECT_EQ(pos.poolReturn, 0);
}

}  // namespace
}  // namespace qelt::test
