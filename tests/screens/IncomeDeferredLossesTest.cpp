// Item 15, deferred non-commercial business losses: the business activity
// worksheets, the questions answered for each activity, and the table and
// return boxes the engine makes of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/FieldTags.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

using namespace fields;

// Each test that walks activities more than once clears this tag first. The No-to-the-item test
// expects it emptied along with the table and the return boxes.
constexpr int kActivities = 757;  // the activity worksheets

// Adds one shared walk to ScreenWalk. Its fixed answers give the rows and boxes that later tests
// check.
class DeferredLosses : public ScreenWalk {
 protected:
  // Two activities: a partnership loss that meets no test and is deferred,
  // and a sole trader's loss that the primary production exception lets be
  // used this year.
  void WalkTwoActivities() {
    // A negative amount in 146 makes Yes on 2701 skip the explanation screens and land on 2704, as
    // the Yes test shows for 146 and 151.
    SetFieldVal(146, -5000);
    Start(2701);
    Yes();
    ASSERT_EQ(At(), 2704);
    Next();
    ASSERT_EQ(At(), 2705);
    // Ticking 711 makes this row's type "P" in the loss table; the orchard below ticks 712 and
    // gets "S".
    Type(710, "Horse breeding");
    Tick(711);
    Type(725, "5000");
    Next();
    ASSERT_EQ(At(), 2706);
    // No at 2706 goes to 2708, and each later No moves one step along 2708, 2710, 2712 to 2714, so
    // this loss passes no test and is deferred.
    No();
    No();  // 2708: no exception
    No();  // 2710: no test passed
    No();  // 2712: no discretion
    ASSERT_EQ(At(), 2714);
    Next();
    ASSERT_EQ(At(), 2715);
    // Yes at 2715 opens a fresh activity at 2705, just as the step test's third loop expects.
    Yes();
    ASSERT_EQ(At(), 2705);
    Type(710, "Orchard");
    Tick(712);
    // Tag 713's 1000 and the 3000 loss add up to the 4000 that reaches box 1340 in the table test.
    Type(713, "1000");
    Type(725, "3000");
    Next();
    // Unlike the first activity, Next here lands on 2708 rather than 2706.
    ASSERT_EQ(At(), 2708);
    Yes();
    ASSERT_EQ(At(), 2709);
    // Tick 714 is the exception chosen; it becomes code "6" in the orchard's row.
    Tick(714);
    Next();
    ASSERT_EQ(At(), 2715);
    No();
    ASSERT_EQ(At(), 2716);
  }
};

// Each triple names a start screen, the button pressed and the screen that must follow.
TEST_F(DeferredLosses, EachAnswerLeadsToItsScreen) {
  ExpectSteps({{2701, 'N', 2801},
               {2702, 'X', 2801},
               {2706, 'Y', 2707},
               {2706, 'N', 2708},
               {2707, 'X', 2715},
               {2708, 'Y', 2709},
               {2708, 'N', 2710},
               {2710, 'Y', 2711},
               {2710, 'N', 2712},
               {2711, 'X', 2716},
               {2712, 'Y', 2713},
               {2712, 'N', 2714},
               {2713, 'X', 2716},
               {2714, 'X', 2715},
               {2715, 'N', 2716},
               {2716, 'X', 2801}});
  // A new activity cannot be left empty, so each of these starts afresh.
  for (const auto& [from, press] : {std::pair{2703, 'X'}, std::pair{2704, 'X'}, std::pair{2715, 'Y'}}) {
    StartAfresh(from);
    PressButton(press);
    EXPECT_EQ(At(), 2705) << from;
  }
}

// Without any income, Yes goes to 2702, which leaves the item. A loss in kPsiNet, 163 or 164 goes
// to 2703. A loss in 146 or 151 goes straight to the activities at 2704.
TEST_F(DeferredLosses, YesExplainsWhatIsMissingBeforeTheActivities) {
  struct Case {
    int field;  // 0: no income shown
    int next;
  };
  const Case cases[] = {{0, 2702}, {kPsiNet, 2703}, {163, 2703}, {164, 2703}, {146, 2704}, {151, 2704}};
  for (const Case& c : cases) {
    // All five tags are cleared each round, so only the case's own field holds a loss.
    for (int tag : {146, 151, kPsiNet, 163, 164}) ClearField(tag);
    if (c.field) SetFieldVal(c.field, -2500);
    Start(2701);
    Yes();
    EXPECT_EQ(At(), c.next) << c.field;
  }
}

TEST_F(DeferredLosses, ActivitiesGiveTheTableAndTheReturnsBoxes) {
  WalkTwoActivities();
  // One worksheet per activity walked, so two.
  EXPECT_EQ(LastWorksheetNumber(6), 2);
  ASSERT_NE(GetFieldLst(kDeferredLossList), nullptr);
  // The list is flat, with eight entries per activity. The horse breeding loss of 5000 sits in the
  // last column as deferred, while the orchard's 4000 sits in the seventh.
  EXPECT_EQ(*GetFieldLst(kDeferredLossList),
            (TextList{"Horse breeding", "P", "8", "0", "5000", "0", "0", "5000",  //
                      "Orchard", "S", "6", "1000", "3000", "0", "4000", "0"}));
  EXPECT_EQ(Bound(kDeferredPartnershipLosses).Value(), 5000.0L) << "the screen shows the engine's figures";
  EXPECT_EQ(GetFieldVal(kDeferredSoleTraderLosses), 0.0L);
  // In this walk 392 equals the one deferred partnership loss of 5000.
  EXPECT_EQ(GetFieldVal(392), 5000.0L);
  const struct {
    int tag;
    const char* text;
  } boxes[] = {{227, "Horse breeding"}, {228, "P"}, {229, "8"}, {1339, "5000"},
               {233, "Orchard"},        {234, "S"}, {235, "6"}, {236, "1000"},
               {1340, "4000"}};
  for (const auto& b : boxes) EXPECT_EQ(FieldText(b.tag), b.text) << b.tag;
  EXPECT_TRUE(FieldEmpty(239)) << "no third activity";
  Next();
  EXPECT_EQ(At(), 2801);
}

TEST_F(DeferredLosses, TheTestsOfAnActivityGiveItsTypeOfLoss) {
  struct Answer {
    int tick;  // ticked first (0: none)
    char press;
  };
  struct Case {
    std::vector<Answer> steps;  // from 2706 on
    const char* code;
  };
  // Each path is traced through the step table. For example, N, N, Y reaches 2711, and Next with
  // 718 ticked reaches 2716 as code "3".
  const Case cases[] = {
      {{{0, 'Y'}, {0, 'X'}}, "0"},                                // passive investment
      {{{0, 'N'}, {0, 'N'}, {0, 'Y'}, {718, 'X'}}, "3"},          // the real property test
      {{{0, 'N'}, {0, 'N'}, {0, 'N'}, {0, 'Y'}, {0, 'X'}}, "5"},  // the Commissioner's discretion
      {{{0, 'N'}, {0, 'Y'}, {715, 'X'}}, "7"},                    // professional arts
  };
  for (const Case& c : cases) {
    ClearField(kActivities);
    SetFieldVal(146, -100);
    Start(2705);
    Type(710, "Art studio");
    Tick(711);
    Type(725, "100");
    Next();
    ASSERT_EQ(At(), 2706);
    for (const Answer& step : c.steps) {
      if (step.tick) Tick(step.tick);
      PressButton(step.press);
    }
    EXPECT_TRUE(TakeMessages().empty()) << c.code;
    // Case "0" ends on 2715 and the others on 2716, so each case opens the summary screen before
    // the table is read.
    Start(2716);
    ASSERT_NE(GetFieldLst(kDeferredLossList), nullptr) << c.code;
    // Index 2 is the code column; the table test finds "8" and "6" there.
    EXPECT_EQ(GetFieldLst(kDeferredLossList)->at(2), c.code);
    EXPECT_EQ(GetFieldVal(kDeferredPartnershipLosses), 0.0L) << c.code << " is not deferred";
  }
}

TEST_F(DeferredLosses, IncompleteAnswersKeepTheUserOnTheScreen) {
  struct Case {
    int screen;
    std::vector<std::pair<int, std::string>> typed;  // tag, text ("" ticks)
    const char* refusal;
  };
  const Case cases[] = {
      {2705,
       {{710, "Shop"}},
       "Details entered are incomplete. Either complete the loss amount\rand select the type of loss or "
       "clear "
       "the business activity description entered"},
      {2705, {}, "You must select a curent worksheet or enter a description for business activity."},
      {2709, {}, "Type of exemption business activity must be present"},
      {2711, {}, "Type of business activity test must be present"},
  };
  for (const Case& c : cases) {
    ClearField(kActivities);
    // Screens other than 2705 need an activity already entered, so a bare one is entered first.
    if (c.screen != 2705) {
      Start(2705);
      Type(710, "Shop");
      Tick(712);
      Next();
    }
    Start(c.screen);
    for (const auto& [tag, text] : c.typed) Type(tag, text);
    Next();
    // Exactly one refusal is expected, and its text is compared in full, including the "\r" break.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.refusal}) << c.screen;
    EXPECT_EQ(At(), c.screen);
    Prev();
    EXPECT_TRUE(TakeMessages().empty()) << "going back is never checked";
  }
}

TEST_F(DeferredLosses, NoRemovesTheActivitiesOnlyWhenTheWarningIsAnsweredYes) {
  for (const bool clear : {true, false}) {
    ClearField(kActivities);
    WalkTwoActivities();
    Start(2701);
    // The answer is queued before No, because the warning is raised while No is handled.
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // rfind at position 0 checks only the message's opening words.
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(At(), 2801);
    for (int tag : {kActivities, kDeferredLossList, kDeferredPartnershipLosses, 227, 1339, 392})
      EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    EXPECT_EQ(GetFieldVal(146), -5000.0L) << "the partnership item stays";
  }
}

}  // namespace
}  // namespace qelt::test
