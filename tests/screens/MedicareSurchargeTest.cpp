// Walks through the Medicare levy surcharge: the cover question and the
// surcharge test it sets, the dependent children, the spouse, the cover
// periods and their checks.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

// Fixture that adds only a helper storing one income row in list 404.
class MedicareSurcharge : public AfreshWalk {
 protected:
  // A taxpayer above the single threshold.
  void HighIncome() { SetFieldLst(404, {"", "Employer", "80000", "", "", "20000", ""}); }
};

TEST_F(MedicareSurcharge, CoverQuestionSetsTheSurchargeTest) {
  struct Case {
    char answer;
    bool test;  // 860
    bool allYear;
    int next;
  };
  // 860 is ticked before each case, so Y must untick it while N leaves it ticked. 120 and 585
  // follow Y, and 119 follows N.
  const Case cases[] = {{'Y', false, true, 7502}, {'N', true, false, 7503}};
  for (const Case& c : cases) {
    SetFieldChecked(860);
    StartAfresh(7501);
    PressButton(c.answer);
    EXPECT_EQ(At(), c.next);
    EXPECT_EQ(FieldChecked(860), c.test) << c.answer;
    EXPECT_EQ(FieldChecked(120), c.allYear);
    EXPECT_EQ(FieldChecked(119), !c.allYear);
    EXPECT_EQ(FieldChecked(585), c.allYear);
  }
}

TEST_F(MedicareSurcharge, MovesOfTheItem) {
  // Each entry is a screen, an answer and the screen expected next. Y and N at 7504 both reach
  // 7505.
  Steps({
      {7502, 'X', 7601},
      {7504, 'Y', 7505},
      {7504, 'N', 7505},
      {7507, 'X', 7508},
      {7508, 'X', 7601},
      {7509, 'X', 7601},
      {7510, 'X', 7601},
  });
  // Below the threshold the cover periods are not asked.
  StartAfresh(7505);
  // With no income row in 404, Next at 7505 passes over the cover screens and lands on 7510.
  Next();
  EXPECT_EQ(At(), 7510);
  // Above it they are, with the days typed when an exemption applied.
  HighIncome();
  // The income row stays for both passes and only 585 changes. Ticked, it chooses the typed-days
  // screen 7506; unticked, it chooses the period table 7507.
  for (bool exemption : {false, true}) {
    if (exemption)
      SetFieldChecked(585);
    else
      SetFieldUnchecked(585);
    StartAfresh(7505);
    Next();
    EXPECT_EQ(At(), exemption ? 7506 : 7507);
  }
}

TEST_F(MedicareSurcharge, DependentChildrenMustBeGiven) {
  StartAfresh(7503);
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Dependent children must have a value.\r\rIf you have no "
                                     "dependent children enter a 0"});
  EXPECT_EQ(At(), 7503);
  // The zero marker set through the bound control counts as an answer, unlike an empty field.
  Bound(118).UserSetValue(kZeroMarker);
  Next();
  EXPECT_EQ(At(), 7504);
}

TEST_F(MedicareSurcharge, SpouseDatesComeInPairs) {
  StartAfresh(7505);
  // Only From is given, so Next is refused and the screen stays.
  Type(268, "01/01/2002");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"If date From is entered, then date To must also be "
                                                     "entered.\r\r If date To is the end of the year, enter "
                                                     "30/06/2002."});
  EXPECT_EQ(At(), 7505);
}

TEST_F(MedicareSurcharge, CoverPeriodsNeedKnownFundsAndForwardDates) {
  struct Case {
    std::vector<std::string> row;
    std::string message;
  };
  // The lower-case mbf is accepted, so the fund code is matched without regard to case.
  const Case cases[] = {
      {{"01/07/2001", "30/06/2002", "XYZ", "1"},
       "XYZ is an incorrect Health Fund code.\rPlease check details and correct before proceeding"},
      {{"01/07/2001", "30/06/2001", "MBF", "1"},
       "End Date entered is before Start Date, please correct before proceeding"},
      {{"01/07/2001", "31/12/2001", "mbf", "1"}, ""},
  };
  // The high income and the ticked 860 make 7507 check each row.
  HighIncome();
  SetFieldChecked(860);
  for (const Case& c : cases) {
    // Clearing 972 each pass leaves the case's row as the only row.
    ClearField(972);
    StartAfresh(7507);
    Row(972, 1, c.row);
    Next();
    EXPECT_EQ(TakeMessages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.row[2];
    EXPECT_EQ(At(), c.message.empty() ? 7508 : 7507);
  }
  // Covered 1 July to 31 December: 184 days.
  EXPECT_EQ(GetFieldVal(117), 184.0L);
}

TEST_F(MedicareSurcharge, DaysNotLiableAreTypedWhenAnExemptionApplied) {
  StartAfresh(7506);
  // Next with 117 empty is refused. The 200 typed afterwards is kept as it stands.
  Next();
  EXPECT_EQ(
      TakeMessages(),
      std::vector<std::string>{"You must enter the number of days you were not liable for the surcharge.\nIf "
                               "zero enter zero or if full year enter 365."});
  Type(117, "200");
  Next();
  EXPECT_EQ(At(), 7508);
  EXPECT_EQ(GetFieldVal(117), 200.0L);
}

TEST_F(MedicareSurcharge, OtherFundsAreNamed) {
  HighIncome();
  SetFieldChecked(860);
  StartAfresh(7507);
  // OTH as the fund code ticks 962 and brings 7509 after 7508.
  Row(972, 1, {"01/07/2001", "30/06/2002", "OTH", "9"});
  Next();
  ASSERT_EQ(At(), 7508);
  EXPECT_TRUE(FieldChecked(962));
  Next();
  ASSERT_EQ(At(), 7509);
  // 7509 will not move on until column 4 of row 1 names the fund.
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Please enter the Name of the private health fund "
                                     "insurance fund\rin the Other Fund Details column in the table."});
  Table(972).SetCell(4, 1, "Small Town Health");
  Next();
  EXPECT_EQ(At(), 7601);
  // 974 ends up holding the code and the name taken from that row.
  EXPECT_EQ(*GetFieldLst(974), (TextList{"OTH", "Small Town Health"}));
}

}  // namespace
}  // namespace qelt::test
