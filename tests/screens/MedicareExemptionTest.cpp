// Walks through the Medicare levy exemption: the children and spouse, the
// category days against the days in the year, the spouse and dependant
// screens chosen by the categories used, and the half-levy days.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

// Fixture helpers that preset the category days and the spouse fields before a screen is opened
// afresh, so each case starts from the values it names.
class MedicareExemption : public AfreshWalk {
 protected:
  // Fills fields 519 to 522 in the order full1, full2, half1, half2. A negative count clears the
  // field rather than storing it, so -1 leaves a category empty while 0 stores a zero.
  void CategoryDays(int full1, int full2, int half1, int half2) {
    const int tags[] = {519, 520, 521, 522};
    const int days[] = {full1, full2, half1, half2};
    for (int i = 0; i < 4; ++i) {
      if (days[i] < 0)
        ClearField(tags[i]);
      else
        SetFieldVal(tags[i], days[i]);
    }
  }
  // Names the spouse in field 262 or clears it, and ticks 266 when fullYear is true or unticks it
  // otherwise.
  void Spouse(bool named, bool fullYear) {
    if (named)
      SetFieldStr(262, "Citizen");
    else
      ClearField(262);
    if (fullYear)
      SetFieldChecked(266);
    else
      SetFieldUnchecked(266);
  }
};

// Each entry opens the first screen afresh, gives the answer and expects the second screen. These
// first moves run with no category days set.
TEST_F(MedicareExemption, MovesOfTheItem) {
  Steps({
      {7401, 'X', 7402},
      {7403, 'X', 7404},
      {7404, 'Y', 7405},
      {7404, 'N', 7501},
      {7406, 'X', 7408},
      {7407, 'X', 7408},
      {7409, 'X', 7411},
      {7410, 'X', 7411},
      {7411, 'X', 7412},
      {7412, 'X', 7413},
      {7413, 'X', 7414},
      {7414, 'X', 7501},
      {7415, 'X', 7416},
      {7416, 'X', 7417},
      {7417, 'X', 7501},
  });
  // With days in the half categories the dependants and the family lead on
  // to the half-levy days.
  CategoryDays(-1, -1, 10, 0);
  // Here 7408 passes over 7409 and 7410, and 7414 goes on to 7415 instead of 7501 as in the first
  // run.
  Steps({{7408, 'X', 7411}, {7414, 'X', 7415}});
  CategoryDays(-1, -1, -1, -1);
  // With every category cleared, 7408 jumps straight to 7414.
  Steps({{7408, 'X', 7414}});
}

TEST_F(MedicareExemption, DependentChildrenMustBeGiven) {
  StartAfresh(7402);
  // An empty children field is refused with the message and the screen stays. Only the zero marker
  // counts as an answer of none.
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Dependent children must have a value.\r\rIf you have no "
                                     "dependent children enter a 0"});
  EXPECT_EQ(At(), 7402);
  Bound(113).UserSetValue(kZeroMarker);
  Next();
  EXPECT_EQ(At(), 7403);
}

TEST_F(MedicareExemption, NamedSpouseNeedsAPeriod) {
  StartAfresh(7403);
  Type(262, "Citizen");
  // A named spouse with neither dates nor the tick in 266 is refused.
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"No period has been entered."});
  EXPECT_EQ(At(), 7403);
  // Ticking 266 supplies the period, and the tick survives the move to 7404.
  Tick(266);
  Next();
  EXPECT_EQ(At(), 7404);
  EXPECT_TRUE(FieldChecked(266));
}

TEST_F(MedicareExemption, NoExemptionClearsTheDaysWhenConfirmed) {
  for (bool confirm : {false, true}) {
    // The days are refilled on each pass, so both answers start from the same values.
    CategoryDays(100, 0, 20, 5);
    SetFieldVal(873, 30);
    SetFieldVal(879, 5);
    // The queued answer replies to the one confirmation that No raises. Yes empties the listed
    // fields, No keeps them, and both move on to 7501.
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(7404);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(At(), 7501);
    for (int tag : {519, 521, 522, 873, 879}) EXPECT_EQ(FieldEmpty(tag), confirm) << tag << " " << confirm;
  }
}

TEST_F(MedicareExemption, CategoryDaysAreAtMostTheDaysInTheYear) {
  struct Case {
    int full1, half1, other;
    bool refused;
  };
  // 300 + 60 + 5 is exactly 365 and passes. One more day, or 366 in a single category, is refused.
  const Case cases[] = {{300, 60, 5, false}, {300, 60, 6, true}, {366, 0, 0, true}};
  for (const Case& c : cases) {
    // With no spouse, the accepted case leaves 7405 for 7408.
    Spouse(false, false);
    StartAfresh(7405);
    Type(519, std::to_string(c.full1));
    Type(521, std::to_string(c.half1));
    Type(517, std::to_string(c.other));
    Next();
    EXPECT_EQ(TakeMessages(), c.refused ? std::vector<std::string>{"Total Days are greater than 365. Please "
                                                                   "correct before continuing"}
                                        : std::vector<std::string>{})
        << c.full1 << " " << c.half1 << " " << c.other;
    EXPECT_EQ(At(), c.refused ? 7405 : 7408);
  }
}

TEST_F(MedicareExemption, CategoriesUsedAndTheSpouseChooseTheNextScreen) {
  struct Case {
    int full, half;  // days in category 1 of each pair; -1 none
    bool spouse, fullYear;
    int next;
  };
  // 0 days route like -1. Full days go to 7406 with a whole-year spouse, 7407 with a part-year
  // spouse and 7408 with none. Half days alone go to 7409, 7410 and 7411 in the same order. No
  // days at all go to 7501.
  const Case cases[] = {
      {-1, -1, true, true, 7501},   {0, 0, true, true, 7501},      {100, -1, true, true, 7406},
      {100, 50, true, false, 7407}, {100, 50, false, false, 7408}, {-1, 50, true, true, 7409},
      {-1, 50, true, false, 7410},  {-1, 50, false, true, 7411},
  };
  for (const Case& c : cases) {
    CategoryDays(c.full, -1, c.half, -1);
    Spouse(c.spouse, c.fullYear);
    // 406 and 880 are filled first so the checks can see which of them leaving 7405 empties. 406
    // goes every time.
    SetFieldStr(406, "Jo");
    SetFieldVal(880, 3);
    StartAfresh(7405);
    Next();
    EXPECT_EQ(At(), c.next) << c.full << " " << c.half << " " << c.spouse << c.fullYear;
    EXPECT_TRUE(FieldEmpty(406));
    // The half-levy days go only when no category holds days.
    EXPECT_EQ(FieldEmpty(880), c.next == 7501);
  }
}

TEST_F(MedicareExemption, SpouseAndDependantDaysAreAtMostTheirPair) {
  struct Case {
    int screen;
    int tag;
    int days;
    bool refused;
  };
  // 100 + 20 days in the full pair, 30 + 10 in the half pair.
  const Case cases[] = {
      {7406, 871, 120, false}, {7406, 871, 121, true}, {7408, 873, 121, true},
      {7409, 874, 40, false},  {7409, 874, 41, true},  {7413, 878, 41, true},
  };
  for (const Case& c : cases) {
    // The days are refilled each case. 871 and 873 are held to the full pair (121 > 120), while
    // 874 and 878 are held to the half pair (41 > 40).
    CategoryDays(100, 20, 30, 10);
    StartAfresh(c.screen);
    Type(c.tag, std::to_string(c.days));
    Next();
    EXPECT_EQ(TakeMessages(),
              c.refused ? std::vector<std::string>{"Days entered are greater than days entered for "
                                                   "Category\r1 and 2. Please correct days entered before "
                                                   "continuing"}
                        : std::vector<std::string>{})
        << c.screen << " " << c.days;
    // A refused entry keeps the screen, and an accepted one leaves it.
    EXPECT_EQ(At() == c.screen, c.refused) << c.screen;
  }
}

TEST_F(MedicareExemption, HalfLevyDaysAboveTheHalfCategoriesAreReset) {
  // The half categories hold 30 + 10 = 40 days.
  CategoryDays(10, 0, 30, 10);
  StartAfresh(7416);
  // The count is read after opening, so only a beep from the refused Next is counted.
  const int beeps = platform.Beeps();
  Type(879, "35");
  Type(880, "6");
  // 35 + 6 = 41 exceeds 40. That gives one message and one beep, and both fields are set back to 0
  // on the same screen.
  Next();
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(platform.Beeps(), beeps + 1);
  EXPECT_EQ(At(), 7416);
  EXPECT_EQ(GetFieldVal(879), 0.0L);
  EXPECT_EQ(GetFieldVal(880), 0.0L);
  // 35 + 5 = 40 is accepted, and 532 then holds 40.
  Type(879, "35");
  Type(880, "5");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 7417);
  EXPECT_EQ(GetFieldVal(532), 40.0L);
}

TEST_F(MedicareExemption, ExemptionDaysAreWorkedOut) {
  // Full: 100 + 20 own days, 15 more for the dependants, 40 half-levy days.
  CategoryDays(100, 20, 30, 10);
  // With no spouse and with half days set, leaving 7408 goes to 7411.
  Spouse(false, false);
  StartAfresh(7408);
  Type(873, "15");
  Next();
  ASSERT_EQ(At(), 7411);
  // The 7 typed in 876 and the 3 typed in 877 on the way to 7414 do not enter 114's total.
  Type(876, "7");
  Next();
  Type(877, "3");
  Next();
  Next();
  ASSERT_EQ(At(), 7414);
  Next();
  Next();
  ASSERT_EQ(At(), 7416);
  // 30 + 10 half-levy days, exactly the half categories, are accepted.
  Type(879, "30");
  Type(880, "10");
  Next();
  ASSERT_EQ(At(), 7417);
  EXPECT_EQ(GetFieldVal(531), 15.0L);
  // 15 + 40 + 100 + 20 = 175.
  EXPECT_EQ(GetFieldVal(114), 15.0L + 40 + 100 + 20);
  EXPECT_EQ(GetFieldVal(116), 10.0L);
  EXPECT_EQ(GetFieldStr(115), "C");
}

}  // namespace
}  // namespace qelt::test
