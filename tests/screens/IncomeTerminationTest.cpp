// Item 4: eligible termination payments, one worksheet per payment.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

// The fixture types, ticks and enters zeros on the item 4 worksheet, screen 702, through the bound
// edits and boxes.
class Termination : public ScreenWalk {
 protected:
  // A zero typed into a whole-number edit: the edit keeps it as the zero marker.
  void TypeZero(int tag) { Bound(tag).UserSetValue(kZeroMarker); }

  // One complete payment on the shown worksheet.
  void CompletePayment(const std::string& payer, const std::string& taxed) {
    // Fills everything the checks of TheWorksheetIsCheckedInOrderBeforeItIsLeft ask for, with days
    // in 719 and 720 and the taxed amount in 728.
    Type(710, payer);
    Type(713, "15/03/2002");
    Type(714, "1000");
    Tick(730);
    Tick(715);
    TypeZero(719);
    Type(720, "1200");
    Type(728, taxed);
  }
};

TEST_F(Termination, EachScreenLeadsToItsSuccessor) {
  // On 703, Yes asks for another payment back on 702 and No leaves the item for 801.
  ExpectSteps({{701, 'Y', 702}, {701, 'N', 801}, {702, 'X', 703}, {703, 'Y', 702}, {703, 'N', 801}});
}

// Each step fills one more field, and Next must then name exactly the next missing one and stay on
// 702. This shows the checks run in this order and stop at the first failure. Once complete, the
// worksheet is kept as number 1, with 727's 5000 in field 61 and 714's 1000 in field 63.
TEST_F(Termination, TheWorksheetIsCheckedInOrderBeforeItIsLeft) {
  Start(702);
  ASSERT_EQ(WorksheetKind(), 2);
  // Each step completes what the message before it asked for.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[&] { Type(714, "1000"); }, "You must enter the Payer name."},
      {[&] { Type(710, "Acme Pty Ltd"); }, "You must enter the date paid."},
      {[&] { Type(713, "15/03/2002"); },
       "You must advise the Payer type. \rClick either \"Payer ETP payment summary\" or \r"
       "\"Superannuation ETP payment summary\"."},
      {[&] { Tick(731); },
       "You must advise the Type of ETP.\rClick either \"Employer payments excluding death benefits "
       "payments\" "
       "or\r\"Death Benefit\" or \"Superannuation fund - no untaxed element\" or \r\"Superannuation fund - "
       "with untaxed element\"."},
      {[&] { Tick(718); },
       "You must advise the number of days of eligible service period before 01/07/1983.\rIf no eligible "
       "service days before 01/07/1983 then enter \"0\"."},
      {[&] { TypeZero(719); },
       "You must advise the number of days of eligible service period after 30/06/1983.\rIf no eligible "
       "service days after 30/06/1983 then enter \"0\"."},
  };
  for (const auto& [fill, message] : steps) {
    fill();
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{message});
    EXPECT_EQ(At(), 702);
  }
  Type(720, "6941");
  Type(727, "5000");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 703);
  EXPECT_EQ(LastWorksheetNumber(2), 1);
  EXPECT_EQ(GetFieldVal(61), 5000.0L);
  EXPECT_EQ(GetFieldVal(63), 1000.0L);
}

// Next on an untouched worksheet runs no checks and keeps no worksheet of kind 2.
TEST_F(Termination, AnEmptyWorksheetIsNotCheckedAndNotKept) {
  Start(702);
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 703);
  EXPECT_TRUE(WorksheetKindEmpty(2));
}

// Prev runs none of Next's checks, even on a half-filled worksheet.
TEST_F(Termination, PrevLeavesAnUnfinishedWorksheetWithoutAsking) {
  Start(701);
  Yes();
  Type(714, "1000");
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 701);
}

// 730 and 731 exclude each other, and so do 715 to 718. Box 712 is enabled only while 711 is
// ticked; unticking 711 also unticks 712.
TEST_F(Termination, BoxesOfAGroupExcludeEachOtherAndTheDependantBoxFollowsTheDeathBenefit) {
  Start(702);
  Tick(730);
  Tick(731);
  EXPECT_FALSE(Bound(730).Checked());
  for (int first : {715, 716, 717, 718}) {
    Tick(first);
    for (int other : {715, 716, 717, 718}) EXPECT_EQ(Bound(other).Checked(), other == first) << first;
  }
  EXPECT_FALSE(Bound(712).Enabled());
  Tick(711);
  EXPECT_TRUE(Bound(712).Enabled());
  Tick(712);
  Tick(711, false);
  EXPECT_FALSE(Bound(712).Checked());
  EXPECT_FALSE(Bound(712).Enabled());
}

// Yes on 703 gives a blank worksheet numbered 2. The totals cover both payments: 20000 + 3000 =
// 23000 in 61 and 1000 + 1000 in 63.
TEST_F(Termination, AnotherPaymentStartsANewWorksheetAndTheTotalsCoverBoth) {
  Start(702);
  CompletePayment("Acme Pty Ltd", "20000");
  Next();
  ASSERT_EQ(At(), 703);
  Yes();
  ASSERT_EQ(At(), 702);
  EXPECT_EQ(WorksheetNumber(), 2);
  EXPECT_EQ(Bound(710).Text(), "");
  CompletePayment("Super Fund", "3000");
  Next();
  EXPECT_EQ(At(), 703);
  EXPECT_EQ(LastWorksheetNumber(2), 2);
  EXPECT_EQ(GetFieldVal(61), 23000.0L);
  EXPECT_EQ(GetFieldVal(63), 2000.0L);
}

// Field 61 is set to 99 after saving, so the totals that follow must have been recomputed from the
// worksheets. Yes empties the worksheets and gives 0. No keeps them and gives back 20000 and 1000.
TEST_F(Termination, NoClearsThePaymentsOrKeepsThemAndRecomputesTheTotals) {
  for (const bool clear : {true, false}) {
    ClearField(753);
    Start(702);
    CompletePayment("Acme Pty Ltd", "20000");
    Next();
    SetFieldVal(61, 99);  // out of step with the worksheets
    Start(701);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(At(), 801);
    EXPECT_EQ(WorksheetKindEmpty(2), clear);
    EXPECT_EQ(GetFieldVal(61), clear ? 0.0L : 20000.0L);
    EXPECT_EQ(GetFieldVal(63), clear ? 0.0L : 1000.0L);
  }
}

}  // namespace
}  // namespace qelt::test
