// Walks through the spouse details of the estimate and the study debts.

#include <gtest/gtest.h>

#include "lodge/LodgmentFile.h"
#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using SpouseAndStudyDebts = AfreshWalk;

// Each entry names a screen, the answer given there and the screen expected next. 7902 and 7904
// branch on Y and N, and the other screens have a single way on.
TEST_F(SpouseAndStudyDebts, MovesOfTheItems) {
  Steps({
      {7701, 'X', 7702},
      {7702, 'X', 7801},
      {7901, 'X', 7902},
      {7902, 'Y', 7903},
      {7902, 'N', 7904},
      {7903, 'X', 7904},
      {7904, 'Y', 7905},
      {7904, 'N', 7910},
      {7905, 'X', 7910},
  });
}

// In the first pass the names 580 and 581 are given but there is no period and no full-year tick,
// so leaving is refused. Ticking 266 is then enough, and the names are joined with one space into
// 263.
TEST_F(SpouseAndStudyDebts, NamedSpouseNeedsAPeriodAndTheBoxSetsTheYearTicks) {
  StartAfresh(7701);
  Type(262, "Citizen");
  Type(580, "Jane");
  Type(581, "Ann");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"No period has been entered."});
  EXPECT_EQ(At(), 7701);
  Tick(266);
  Next();
  EXPECT_EQ(At(), 7702);
  EXPECT_EQ(GetFieldStr(263), "Jane Ann");
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));

  // The second pass states the period by dates instead of the box, which turns the two year ticks
  // round: 266 is off and 267 is on.
  StartAfresh(7701);
  // The first pass left 266 ticked, so it is unticked here before the dates are typed.
  Tick(266, false);
  Type(268, "01/07/2001");
  Type(269, "31/12/2001");
  Next();
  EXPECT_EQ(At(), 7702);
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_TRUE(FieldChecked(267)) << "a period ending on a date";
}

// Only a figure at 546 with nothing at 544 is refused. Both figures, or neither, let the walk go
// on to 7904.
TEST_F(SpouseAndStudyDebts, UpFrontPaymentsAloneAreRefused) {
  struct Case {
    const char* a;
    const char* c;
    bool refused;
  };
  const Case cases[] = {{"", "500", true}, {"1000", "500", false}, {"", "", false}};
  for (const Case& c : cases) {
    // Both boxes are cleared each round so that a figure left by an earlier case cannot satisfy
    // the check.
    ClearField(544);
    ClearField(546);
    StartAfresh(7903);
    // An empty string in a case means the box is left alone rather than typed blank.
    if (*c.a) Type(544, c.a);
    if (*c.c) Type(546, c.c);
    Next();
    EXPECT_EQ(TakeMessages(), c.refused
                                  ? std::vector<std::string>{"A figure must be entered at (a) or (b) or (d)"}
                                  : std::vector<std::string>{})
        << c.a << " " << c.c;
    EXPECT_EQ(At(), c.refused ? 7903 : 7904);
  }
}

// The debt shown follows each keystroke, as the estimate works it out: an
// up-front payment of 1000 takes 1150 off.
TEST_F(SpouseAndStudyDebts, TheHecsDebtShownFollowsTheTyping) {
  StartAfresh(7903);
  ScreenControl* debt = nullptr;
  // The debt label is found by its leading text, because it is not reached through a field number.
  // rfind with position 0 is a starts-with test.
  for (const auto& control : Shown().Controls())
    if (control->Text().rfind("Your HECS debt", 0) == 0) debt = control.get();
  ASSERT_NE(debt, nullptr);
  EXPECT_EQ(debt->Text(), "Your HECS debt: $0.00");
  ScreenControl& accumulated = Bound(544);
  // UserSetValue followed by OnChange changes the box without leaving it. The label must already
  // show the new figure at that point.
  accumulated.UserSetValue(1200);
  accumulated.OnChange();
  EXPECT_EQ(debt->Text(), "Your HECS debt: $1200.00") << "before the box is left";
  accumulated.UserSetValue(12000);
  accumulated.OnChange();
  EXPECT_EQ(debt->Text(), "Your HECS debt: $12000.00");
  // TypeKeys sends the keys one at a time. With 12000 already accumulated, an up-front 1000 takes
  // 1150 off, so 12000 - 1150 = 10850.
  TypeKeys(546, "1000");
  EXPECT_EQ(debt->Text(), "Your HECS debt: $10850.00");
}

// Both answers to the confirmation are tried. No keeps the 4000 at 544 and Yes empties it. Either
// way exactly one message (the question) is shown and the walk reaches 7904.
TEST_F(SpouseAndStudyDebts, NoHecsDebtClearsTheAmountsWhenConfirmed) {
  for (bool confirm : {false, true}) {
    // The amount is set again each round so there is something to clear when the question is
    // answered Yes.
    SetFieldVal(544, 4000);
    // The answer is queued before No() because the question is asked during the move.
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(7902);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(FieldEmpty(544), confirm);
    EXPECT_EQ(At(), 7904);
  }
}

// The spouse's separate net income typed with the spouse's details, or for
// a dependent spouse at T1, reaches the return's spouse box and the
// lodgment file, dependant spouse or not.
TEST_F(SpouseAndStudyDebts, SeparateNetIncomeReachesTheReturnAndTheLodgmentFile) {
  // The two ways in are screen 7702 with 819 set to 6, and screen 5503 with 819 set to 1. Each
  // case gives its typed figure and the line expected in the lodgment file.
  struct Case {
    int screen;
    bool dependant;
    const char* typed;
    const char* lodged;
  };
  const Case cases[] = {
      {7702, false, "4500", "^BYG4500\r\n"},
      {5503, true, "2000", "^BYG2000\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.typed);
    // Both the typed box and the return's box are emptied first, so a match cannot come from the
    // previous case.
    ClearField(464);
    ClearField(273);
    SetFieldVal(819, c.dependant ? 1 : 6);
    StartAfresh(c.screen);
    Type(464, c.typed);
    // Only the 5503 case ticks 266 before leaving.
    if (c.screen == 5503) Tick(266);
    Next();
    // If the move is refused, the streamed count of pending messages helps show why.
    ASSERT_NE(At(), c.screen) << TakeMessages().size();
    // Totals are recalculated before 273 and the lodgment text are read, so both reflect the typed
    // figure.
    RecalculateAllTotals();
    EXPECT_FALSE(FieldEmpty(273));
    EXPECT_EQ(GetFieldVal(273, true), GetFieldVal(464, true));
    EXPECT_NE(LodgmentFileText().find(c.lodged), std::string::npos);
  }
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using Under18 = AfreshWalk;

// The code at 122 and the amount at 121 both come from the age at year end and from income less
// deductions.
TEST_F(Under18, ExceptedPersonAndTheCodeByAge) {
  SetFieldStr(27, "01/01/1986");  // 16 at the end of the year
  // A Yes at 7001 goes straight to 7101, a No goes to 7002, and 7003 moves on to 7101.
  Steps({{7001, 'Y', 7101}, {7001, 'N', 7002}, {7003, 'X', 7101}});
  struct Case {
    const char* born;
    const char* income;
    const char* deductions;
    long double amount;
    const char* code;
  };
  // Income 500 less deductions 600 leaves nothing, so 121 holds kZeroMarker. Income 900 less 600
  // leaves 300. Being 17 gives N and being 16 gives M.
  const Case cases[] = {
      {"01/01/1985", "500", "600", kZeroMarker, "N"},  // 17: nothing left, and N
      {"01/01/1986", "500", "600", kZeroMarker, "M"},  // 16
      {"01/01/1986", "900", "600", 300, "M"},
  };
  for (const Case& c : cases) {
    SetFieldStr(27, c.born);
    StartAfresh(7002);
    Type(511, c.income);
    Type(512, c.deductions);
    Next();
    EXPECT_EQ(At(), 7101);
    EXPECT_EQ(GetFieldVal(121), c.amount) << c.born;
    EXPECT_EQ(GetFieldStr(122), c.code) << c.born;
  }
  // A Yes at 7001 sets code A and resets 121 to kZeroMarker, overriding the 300 and M left by the
  // last loop case.
  StartAfresh(7001);
  Yes();
  EXPECT_EQ(GetFieldStr(122), "A");
  EXPECT_EQ(GetFieldVal(121), kZeroMarker);
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using OtherItems = AfreshWalk;

TEST_F(OtherItems, MovesOfTheItems) {
  Steps({
      {7101, 'Y', 7102},
      {7101, 'N', 7201},
      {7103, 'N', 7105},
      {7105, 'X', 7201},
      {7201, 'Y', 7202},
      {7201, 'N', 7301},
      {7301, 'Y', 7302},
      {7301, 'N', 7303},
  });
}

// Field values outlive StartAfresh: the month chosen in the first half is still set when the
// second half reaches 7103.
TEST_F(OtherItems, PartYearThresholdFollowsTheMonthAndTheDates) {
  // Only the month of ceasing education: the student income is asked.
  StartAfresh(7102);
  // Choosing only a month leads to 7104 and sets 514 to 8.
  ChooseIn(Named("ComboBox1"), "March 2002");
  Next();
  EXPECT_EQ(At(), 7104);
  EXPECT_EQ(GetFieldInt(514), 8);
  // Leaving 7104 without student income is refused. Setting 869 to kZeroMarker answers the message
  // and lets the walk reach 7105.
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Enter Income you earned while you were a full-time "
                                                     "student. If you did not earn any income enter 0."});
  Bound(869).UserSetValue(kZeroMarker);
  Next();
  EXPECT_EQ(At(), 7105);

  StartAfresh(7102);
  // A date outside the year is refused. 01/02/2002 is inside it, so the walk goes to 7103.
  Type(513, "01/07/2002");
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"The date the change in residency status occurred must be "
                                     "betweeen 01/07/2001 and 30/06/2002."});
  Type(513, "01/02/2002");
  Next();
  EXPECT_EQ(At(), 7103);
  Yes();
  EXPECT_TRUE(FieldChecked(458));
  EXPECT_EQ(At(), 7104) << "a month was chosen too";
}

// 5000 typed at 129 reaches 107, and 800 typed at 144 reaches 128. The 2350 at 130 is typed but
// not checked.
TEST_F(OtherItems, TrustAndNonDisclosureAmountsReachTheReturn) {
  StartAfresh(7202);
  Type(129, "5000");
  Type(130, "2350");
  Next();
  EXPECT_EQ(At(), 7301);
  EXPECT_EQ(GetFieldVal(107), 5000.0L);
  StartAfresh(7302);
  Type(144, "800");
  Next();
  EXPECT_EQ(At(), 7303);
  EXPECT_EQ(GetFieldVal(128), 800.0L);
}

}  // namespace
}  // namespace qelt::test
