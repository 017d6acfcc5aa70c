// Walks through the private health insurance offset, the chooser of the
// other offsets and the short items it leads through.

#include <gtest/gtest.h>

#include <set>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

// Adds two helpers to the AfreshWalk fixture for the chooser of offsets: one finds the chooser's
// button for an offset value, and the other fires that button's click handler the way the frame
// would.
class OffsetOther : public AfreshWalk {
 protected:
  // The chooser's button for the offset of value 1, 2, 4 ... 128.
  ScreenControl& Button(int value) {
    // The value must be one of 1, 2, 4 ... 128. The loop climbs n until 1 << (n - 1) equals the
    // value, so 1 gives ColorButton1, 16 gives ColorButton5 and 128 gives ColorButton8.
    int n = 1;
    while ((1 << (n - 1)) != value) ++n;
    return Named("ColorButton" + std::to_string(n));
  }
  // A press of the button, as the frame passes it on.
  void Press(int value) {
    ScreenControl& button = Button(value);
    // The assertion is inside a helper, so a button without a handler ends only Press. The calling
    // test goes on, with the failure recorded.
    ASSERT_TRUE(button.OnClick);
    button.OnClick();
  }
};

TEST_F(OffsetOther, PrivateHealthQuestionsLeadWhereTheirAnswersSay) {
  // Each entry reads as screen, button pressed and the screen expected next. A Yes at 6002 goes
  // straight to the chooser, and a No leads to the policy table at 6003.
  Steps({{6001, 'Y', 6002}, {6001, 'N', 6101}, {6002, 'Y', 6101}, {6002, 'N', 6003}});
}

// One policy: code, membership, cover, from, to, premiums, rebate received,
// four unused, name.
TextList Policy(const std::string& code, const std::string& from, const std::string& to,
                const std::string& premiums, const std::string& received, const std::string& name = "") {
  // Each row has thirteen cells. The dates sit at 3 and 4 and the name at 12; the tests reach
  // these same columns with SetCell(4, ...) and SetCell(12, ...).
  return {code, "12345", "H", from, to, premiums, received, "", "", "", "", "", name};
}

TEST_F(OffsetOther, PolicyTableChecksItsPeriodsAndWorksOutTheOffset) {
  StartAfresh(6003);
  const TextList backwards = Policy("MBF", "01/01/2002", "31/12/2001", "1000", "0");
  // Row 1 of table 813 gets an end date a day before its start date, so Next must refuse it and
  // stay on 6003.
  Row(813, 1, backwards);
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                "End Date entered is before Start Date, please correct before proceeding"});
  EXPECT_EQ(At(), 6003);

  // Only column 4, the end date of row 1, is replaced. The start 01/01/2002 stays, so the period
  // now runs forward.
  Table(813).SetCell(4, 1, "30/06/2002");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 6101);
  // 30% of 1000, nothing received through the fund.
  EXPECT_EQ(GetFieldVal(106), 300.0L);
  // The list at 973 holds four entries: the fund code, the membership and the cover from the row,
  // then an empty one.
  const TextList* funds = GetFieldLst(973);
  ASSERT_NE(funds, nullptr);
  EXPECT_EQ(*funds, (TextList{"MBF", "12345", "H", ""}));
}

TEST_F(OffsetOther, OffsetIsThePremiumsShareLessTheRebateReceived) {
  struct Case {
    std::vector<TextList> policies;
    long double offset;  // 0: none
  };
  // Each policy gives 30% of its premiums less what it received, never below zero. For 1000
  // premiums that is 300 - 300 = 0, or 300 - 100 = 200. For 501 premiums it is 150.30, and the
  // expected total of 350 drops the cents. In the last case, 300 - 400 counts as 0, not -100.
  const Case cases[] = {
      {{Policy("MBF", "", "", "1000", "300")}, 0},
      {{Policy("MBF", "", "", "1000", "100")}, 200},
      {{Policy("MBF", "", "", "1000", "100"), Policy("HCF", "", "", "501", "0")}, 350},  // 200 + 150.30
      {{Policy("MBF", "", "", "1000", "400")}, 0},  // more received than due takes nothing off the others
  };
  for (const Case& c : cases) {
    TextList lines;
    // The policies are laid end to end in one flat list, so a new row starts every thirteen cells.
    for (const TextList& p : c.policies) lines.insert(lines.end(), p.begin(), p.end());
    SetFieldLst(813, lines);
    // The list is set directly, without a screen walk, so the offset at 106 is read only after the
    // totals are worked out again.
    RecalculateTotals();
    EXPECT_EQ(GetFieldVal(106), c.offset) << c.policies.size();
  }
}

TEST_F(OffsetOther, OtherFundNeedsItsName) {
  SetFieldLst(813, Policy("OTH", "", "", "1000", "0"));
  StartAfresh(6003);
  Next();
  // An "OTH" fund code leads to 6004 for the fund's name, where an "MBF" row goes straight on to
  // 6101.
  ASSERT_EQ(At(), 6004);
  EXPECT_TRUE(FieldChecked(962));
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Please enter the Name of the private health fund "
                                     "insurance fund\rin the Other Fund Details column in the table."});
  EXPECT_EQ(At(), 6004);
  // Column 12 is the name cell of the row. Filling it is what lets Next pass 6004.
  Table(813).SetCell(12, 1, "Small Town Health");
  Next();
  EXPECT_EQ(At(), 6101);
  EXPECT_EQ(*GetFieldLst(974), (TextList{"OTH", "Small Town Health"}));
}

TEST_F(OffsetOther, ChosenOffsetsAreVisitedInOrder) {
  struct Case {
    std::vector<int> chosen;
    std::vector<int> visits;  // from the chooser on, ending at the summary
  };
  const Case cases[] = {
      {{}, {6101, 6701}},
      {{16, 32}, {6101, 6501, 6503, 6601, 6701}},
      {{1, 128}, {6101, 6201, 6603, 6701}},
      {{8, 64}, {6101, 6402, 6602, 6701}},
  };
  for (const Case& c : cases) {
    // Fields are cleared and their types declared again, so buttons pressed in one case don't
    // carry over into the next.
    ClearAllFields();
    DeclareFieldTypes();
    StartAfresh(6101);
    for (int value : c.chosen) Press(value);
    std::vector<int> visited = {At()};
    // The guard stops the walk after ten steps. A route that never reaches the summary then fails
    // the comparison instead of looping forever.
    for (int guard = 0; guard < 10 && At() != 6701; ++guard) {
      // Each item answered as briefly as it allows: No, or Next.
      if (Shown().ShowNoButton)
        No();
      else
        Next();
      visited.push_back(At());
    }
    EXPECT_EQ(visited, c.visits) << c.chosen.size();
  }
}

TEST_F(OffsetOther, TurningAnOffsetOffAsksBeforeItsDataGoes) {
  for (bool confirm : {false, true}) {
    SetFieldVal(485, 16);
    SetFieldVal(887, 500);
    StartAfresh(6101);
    EXPECT_TRUE(Button(16).Checked());
    // The answer is queued before the press, because the confirmation dialog takes its answer from
    // the queue when the press shows it.
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    Press(16);
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                  "Data exists for T9 - Tax Offsets - Landcare and Water Facility\r\rAre you "
                                  "sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
                                  "will be lost"});
    // Answering No keeps the button down, keeps 16 in 485 and keeps the amount in 887. Answering
    // Yes clears all three.
    EXPECT_EQ(Button(16).Checked(), !confirm);
    EXPECT_EQ(GetFieldInt(485), confirm ? 0 : 16);
    EXPECT_EQ(FieldEmpty(887), confirm);
  }
}

TEST_F(OffsetOther, SpouseContributionsOffsetAgainstTheSpousesIncome) {
  struct Case {
    long double income, contributions, offset;
    int next;
  };
  // The cases fit a limit of 3000 less each dollar of spouse income above 10800. At 12800 that
  // leaves 1000, which gives 180. At 13800 it leaves 0, yet the walk still goes to 6205. One
  // dollar more sends it to 6206.
  const Case cases[] = {
      {10800, 3000, 540, 6205},  // 18% of 3000
      {12800, 3000, 180, 6205},  // limit 1000
      {10000, 1000, 180, 6205}, {13800, 3000, 0, 6205}, {13801, 3000, 0, 6206},
  };
  for (const Case& c : cases) {
    SetFieldVal(856, c.income);
    StartAfresh(6204);
    // The contributions are given as though the user had entered them, so the screen's own Next
    // handling works out the offset.
    Bound(218).UserSetValue(c.contributions);
    Next();
    EXPECT_EQ(At(), c.next) << static_cast<double>(c.income);
    EXPECT_EQ(GetFieldVal(219), c.offset) << static_cast<double>(c.income);
  }
}

TEST_F(OffsetOther, LandcareCodeFollowsTheOffset) {
  StartAfresh(6502);
  Type(887, "120");
  Next();
  EXPECT_EQ(GetFieldStr(884), "W");
  EXPECT_EQ(At(), 6503);
  StartAfresh(6502);
  // A zero offset leaves the code at 884 empty rather than "W".
  Bound(887).UserSetValue(0);
  Next();
  EXPECT_TRUE(FieldEmpty(884));
}

TEST_F(OffsetOther, MedicalExpensesAboveTheThreshold) {
  SetFieldChecked(2);
  // 8 in 485 marks the medical expenses offset as chosen, so Next on the chooser leads to 6401.
  SetFieldVal(485, 8);
  StartAfresh(6101);
  Next();
  ASSERT_EQ(At(), 6401);
  // Each row is an item, its expenses and the amount paid back. 3000 less 500 plus 1000 gives the
  // net of 3500.
  Row(500, 1, {"Surgery", "3000", "500"});
  Row(500, 2, {"Dentist", "1000", ""});
  Next();
  EXPECT_EQ(At(), 6701);
  // Net 3500, 2250 above the threshold.
  EXPECT_EQ(GetFieldVal(221), 450.0L);
}

}  // namespace
}  // namespace qelt::test
