// Item 14 walked as a user would: where each answer leads, the STS detour,
// the deletion warning answered both ways, the business status, the payment
// summaries spread by type, the closing stock check and the capital
// allowances schedule.

#include <gtest/gtest.h>

#include <string_view>

#include "calc/Depreciation.h"
#include "calc/DerivedTotals.h"
#include "screens/ScreenWalk.h"
#include "screens/business/BusinessFlow.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

class BusinessItems : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    SetFieldChecked(1078);  // the STS questions answered: eligible, not electing
    SetFieldChecked(1084);
  }
  static void AddAsset(int kind) {
    WipeScratchTags();
    SetFieldStr(asset::kDescription, "Computer");
    SetFieldStr(asset::kAcquired, "01/01/2002");
    SetFieldVal(asset::kOriginalCost, 3000);
    SetFieldStr(asset::kAssetType, "Other than motor vehicles");
    SetFieldChecked(asset::kPrimeCost);
    SetFieldVal(asset::kEffectiveLife, 3);
    StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  }
};

TEST_F(BusinessItems, EachAnswerLeadsOn) {
  ExpectSteps({
      {2601, 'Y', 2602},
      {2602, 'X', 2603},
      {2603, 'X', 2604},
      {2604, 'X', 2605},
      {2605, 'Y', 2606},
      {2605, 'N', 2606},
      {2606, 'X', 2607},
      {2607, 'X', 2608},
      {2608, 'X', 2627},
      {2627, 'X', 2628},
      {2628, 'X', 2629},
      {2629, 'Y', 2630},
      {2629, 'N', 2630},
      {2630, 'X', 2633},
  });
  EXPECT_FALSE(FieldChecked(529));
  EXPECT_TRUE(FieldChecked(530));
  EXPECT_FALSE(FieldChecked(373));
  // Under an election, no schedule leads to the STS assets.
  SetFieldChecked(1083);
  ExpectSteps({{2630, 'X', 2632}, {2632, 'X', 2644}});
  // The last screens go on to the next section.
  for (int last : {2631, 2644, 2633}) {
    if (last == 2633) SetFieldUnchecked(1083);
    StartAfresh(last);
    Next();
    EXPECT_GT(At(), 2700) << last;
  }
}

TEST_F(BusinessItems, YesWithoutTheStsAnswersTakesTheDetourAndComesBack) {
  SetFieldUnchecked(1078);
  Start(2601);
  Yes();
  EXPECT_EQ(At(), 219);
  EXPECT_EQ(Interview().stsReturnPoint, 2601);
  ASSERT_EQ(TakeMessages().size(), 1u);
}

TEST_F(BusinessItems, NoAsksBeforeDeletingAndKeepsEverythingWhenDeclined) {
  for (const bool clear : {false, true}) {
    SCOPED_TRACE(clear);
    SetFieldStr(278, "Smith Farms");
    SetFieldVal(285, 1200);
    AddAsset(kPrimaryDepreciationKind);
    Start(2601);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(FieldEmpty(278), clear);
    EXPECT_EQ(FieldEmpty(285), clear);
    EXPECT_EQ(WorksheetKindEmpty(kPrimaryDepreciationKind), clear);
  }
}

TEST_F(BusinessItems, StatusTicksAndCode) {
  struct Case {
    const char* radio;
    bool started, ended;
    long double code;
  };
  for (const Case& c : {Case{"Status0", true, false, 1}, Case{"Status1", false, true, 2},
                        Case{"Status2", true, true, 3}, Case{"Status3", false, false, 0}}) {
    SCOPED_TRACE(c.radio);
    Start(2604);
    Click(Named(c.radio));
    Next();
    EXPECT_EQ(FieldChecked(276), c.started);
    EXPECT_EQ(FieldChecked(277), c.ended);
    EXPECT_EQ(GetFieldVal(393), c.code);
  }
  // Shown again, the status chosen before is chosen.
  Start(2604);
  Click(Named("Status1"));
  Next();
  Start(2604);
  EXPECT_TRUE(Named("Status1").Checked());
  EXPECT_FALSE(Named("Status0").Checked());
}

// Each status comes back as chosen, after the return is worked out again too.
TEST_F(BusinessItems, EveryStatusComesBackAsChosen) {
  for (const char* radio : {"Status0", "Status1", "Status2", "Status3", "Status0"}) {
    SCOPED_TRACE(radio);
    Start(2604);
    Click(Named(radio));
    Next();
    RecalculateTotals();
    Start(2604);
    for (const char* other : {"Status0", "Status1", "Status2", "Status3"})
      EXPECT_EQ(Named(other).Checked(), std::string_view(other) == radio) << other;
    // Only a business that started or ended has a status code.
    const bool coded = std::string_view(radio) == "Status0" || std::string_view(radio) == "Status1";
    EXPECT_EQ(FieldNotEmpty(393), coded);
  }
}

TEST_F(BusinessItems, PaymentSummariesAreSpreadByType) {
  Start(2606);
  Row(592, 1, {"", "Coop", "V", "1000", "200", "150.00"});
  Row(592, 2, {"", "Buyer", "N", "", "500", "232.50"});
  Row(592, 3, {"", "Agency", "V", "300", "", "20.00"});
  Next();
  ASSERT_EQ(At(), 2607);
  EXPECT_EQ(GetFieldVal(288), 1300);
  EXPECT_EQ(GetFieldVal(289), 200);
  EXPECT_EQ(GetFieldVal(166), 170);
  EXPECT_EQ(GetFieldVal(286), 500);
  EXPECT_EQ(GetFieldVal(165), 232.5L);
  EXPECT_TRUE(FieldEmpty(593));
  // The spread boxes are not typed over while the summaries are there.
  ASSERT_TRUE(Bound(288).OnKey);
  EXPECT_TRUE(Bound(288).OnKey('1'));
  EXPECT_EQ(TakeMessages().size(), 1u);
  Type(291, "400");  // government payments are typed
  Row(425, 1, {"Rebate", "50", "Interest", "25"});
  Next();
  EXPECT_EQ(GetFieldVal(497), 50);
  EXPECT_EQ(GetFieldVal(498), 25);
  EXPECT_EQ(GetFieldVal(299), 1300 + 400 + 50);
}

TEST_F(BusinessItems, ClosingStockNeedsItsCode) {
  Start(2608);
  Type(308, "5000");
  Next();
  EXPECT_EQ(At(), 2608);
  const auto shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("Closing stock code required.", 0), 0u);
  Type(311, "C");
  Next();
  EXPECT_EQ(At(), 2627);
}

TEST_F(BusinessItems, DepreciationButtonsHandOverAndComeBack) {
  Start(2607);
  Click(Named("ColorButton1"));  // PP
  platform.DeliverPosted();
  ASSERT_EQ(At(), kPrimaryDepreciationSummary);
  Next();
  EXPECT_EQ(At(), 2607);
  // Under an election the STS summary of that side.
  SetFieldChecked(1083);
  Start(2608);
  Click(Named("ColorButton2"));  // NPP
  platform.DeliverPosted();
  EXPECT_EQ(At(), kNonPrimaryStsSummary);
  EXPECT_EQ(Interview().subflowReturn, 2608);
}

TEST_F(BusinessItems, BusinessAssetsMakeTheCapitalAllowancesSchedule) {
  AddAsset(kPrimaryDepreciationKind);
  AddAsset(kNonPrimaryDepreciationKind);
  Start(2630);
  Next();
  ASSERT_EQ(At(), 2631);
  const std::vector<CapitalAllowanceLine> lines = CapitalAllowanceLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].group, "Other than motor vehicles");
  EXPECT_EQ(lines[0].acquired, 6000);
  // 33.33% of 3000 for 181 days: 495.84 each.
  EXPECT_EQ(GetFieldVal(370), 992);
  EXPECT_EQ(Named("Total370").Text(), "$992");
}

TEST_F(BusinessItems, TheScheduleKeepsTheTaxpayersAnswersBesideTheWorkedLines) {
  AddAsset(kPrimaryDepreciationKind);
  Start(2630);
  Next();
  ASSERT_EQ(At(), 2631);
  EXPECT_EQ(Named("Total370").Text(), "$496");
  Type(711, "500");
  Tick(715);
  Tick(714);  // the answers of a question exclude each other
  EXPECT_FALSE(Bound(715).Checked());
  Tick(731);
  Tick(730);
  EXPECT_FALSE(Bound(731).Checked());
  Type(737, "5");
  Type(744, "1234567");
  Next();
  EXPECT_GT(At(), 2700);
  // One schedule, holding what was typed; the worked totals are not in it.
  ASSERT_EQ(LastWorksheetNumber(13), 1);
  PeekWorksheet(13, 1);
  EXPECT_EQ(GetFieldVal(711), 500);
  EXPECT_TRUE(FieldChecked(714));
  EXPECT_FALSE(FieldChecked(715));
  EXPECT_TRUE(FieldChecked(730));
  EXPECT_FALSE(FieldChecked(731));
  EXPECT_EQ(GetFieldVal(737), 5);
  EXPECT_EQ(GetFieldVal(744), 1234567);
  EXPECT_TRUE(FieldEmpty(725));
  WipeScratchTags();
  // Coming back shows the answers again, still beside the worked lines.
  Start(2631);
  EXPECT_EQ(GetFieldVal(711), 500);
  EXPECT_TRUE(Bound(730).Checked());
  EXPECT_EQ(Named("Total370").Text(), "$496");
  Next();
  EXPECT_EQ(LastWorksheetNumber(13), 1);
}

TEST_F(BusinessItems, DepreciationAmountsOfASideWithWorksheetsComeFromItsSummary) {
  AddAsset(kNonPrimaryDepreciationKind);
  struct Case {
    int screen;
    std::vector<int> refused;  // only the non-primary side has a worksheet
    std::vector<int> typed;
  };
  const Case cases[] = {{2607, {1360}, {1359, 291}}, {2608, {337, 1362}, {336, 1361, 305}}};
  for (const Case& c : cases) {
    Start(c.screen);
    for (int tag : c.typed) {
      ScreenControl& edit = Bound(tag);
      EXPECT_FALSE(edit.OnKey && edit.OnKey('5')) << tag;
    }
    EXPECT_TRUE(TakeMessages().empty());
    for (int tag : c.refused) {
      ScreenControl& edit = Bound(tag);
      ASSERT_TRUE(edit.OnKey) << tag;
      EXPECT_TRUE(edit.OnKey('5')) << tag;
      const std::vector<std::string> messages = TakeMessages();
      ASSERT_EQ(messages.size(), 1u) << tag;
      EXPECT_NE(
          messages[0].find("Depreciation amounts can only be entered via the Depreciation Summary.\rClick "
                           "on the \"NPP\" button to access summary."),
          std::string::npos)
          << messages[0];
    }
  }
}

TEST_F(BusinessItems, VisitingTheScheduleWithoutAnswersStoresNoSchedule) {
  AddAsset(kPrimaryDepreciationKind);
  Start(2631);
  Next();
  EXPECT_FALSE(WorksheetKindHasItems(13));
}

TEST_F(BusinessItems, StsSummaryToItsPoolsAndBack) {
  SetFieldChecked(1083);
  Interview().subflowReturn = 2608;
  Start(kPrimaryStsSummary);
  Click(Named("ColorButton2"));  // General pool
  platform.DeliverPosted();
  ASSERT_EQ(At(), 2619);
  Row(715, 1, {"Balance", "", "", "", "10000", ""});
  Type(731, "60");
  Type(732, "30");
  Next();
  EXPECT_EQ(At(), 2619);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Total apportioned (PP % + NPP %) must equal 100 %."});
  Type(732, "40");
  Next();
  ASSERT_EQ(At(), kPrimaryStsSummary);
  EXPECT_EQ(Bound(1381).Value(), 1800);  // 60% of 30% of 10000
  Next();
  EXPECT_EQ(At(), 2608);
  // The other side's summary shows its share; a typed amount keeps its pool closed.
  Start(kNonPrimaryStsSummary);
  EXPECT_EQ(Bound(1382).Value(), 1200);
  Type(1384, "75");
  Click(Named("ColorButton3"));  // Long life pool
  platform.DeliverPosted();
  EXPECT_EQ(At(), kNonPrimaryStsSummary);
  EXPECT_EQ(TakeMessages().size(), 1u);
  // Removing the general pool, asked first, leaves its summary figures empty.
  Start(2623);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  Click(Named("Button1"));
  platform.DeliverPosted();
  EXPECT_EQ(At(), kNonPrimaryStsSummary);
  EXPECT_TRUE(FieldEmpty(1381));
  EXPECT_TRUE(FieldEmpty(1382));
}

}  // namespace
}  // namespace qelt::test
