// Item 12 (partnerships and trusts) and item 21 (bonuses from life
// insurance): the walk, the tables' totals and the trusts' situations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

class Distributions : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    Fresh();
  }
  // The items end on the capital gains options, which are not left
  // without a choice.
  static void Fresh() {
    ClearAllFields();
    SetFieldVal(1071, 2);
  }
  // Two partnerships and two trusts, their amounts, deductions and credits.
  void Partnerships() {
    Start(2003);
    Row(894, 1, {"Smith & Jones", "1000", "2000"});
    Row(894, 2, {"Farm partners", "-300", "500"});
    Next();
    Row(894, 1, {"Smith & Jones", "1000", "2000", "10", "20", "30", "40", "50", "60"});
    Row(894, 2, {"Farm partners", "-300", "500", "1", "2", "3", "4", "5", "6"});
    Next();
    Row(894, 1,
        {"Smith & Jones", "1000", "2000", "10", "20", "30", "40", "50", "60", "11.50", "", "22.25", "33.00"});
    Next();
  }
  void Trusts(const std::string& trusteeCredit) {
    Start(2007);
    Row(895, 1, {"Family Trust", "100", "4000"});
    Row(895, 2, {"Unit Trust", "", "700"});
    Next();
    Row(895, 1, {"Family Trust", "100", "4000", "5", "6", "7", "8"});
    Next();
    Row(895, 1,
        {"Family Trust", "100", "4000", "5", "6", "7", "8", "1.10", "", "2.20", "3.30", trusteeCredit});
    Next();
  }
};

TEST_F(Distributions, EachScreenLeadsToItsSuccessor) {
  ExpectSteps({{1801, 'Y', 1802},
               {1801, 'N', 2001},
               {1802, 'X', 2001},  // no bonus: nothing to tell the office
               {1803, 'X', 2001},
               {2001, 'Y', 2002},
               {2001, 'N', 2201},
               {2002, 'Y', 2003},
               {2002, 'N', 2006},
               {2003, 'X', 2004},
               {2004, 'X', 2005},
               {2005, 'X', 2006},
               {2006, 'Y', 2007},
               {2006, 'N', 2201},
               {2007, 'X', 2008},
               {2008, 'X', 2009},
               {2009, 'X', 2201},  // no credit for tax paid by a trustee
               {2010, 'X', 2201}});
}

// A distribution's capital gain is easy to type in with the trust's income:
// each trust screen says where it goes instead.
TEST_F(Distributions, TheTrustScreensSendACapitalGainToItem17) {
  for (int screen : {2007, 2008, 2009}) {
    SCOPED_TRACE(screen);
    Start(screen);
    ScreenControl* help = HelpBoxOf(Shown());
    ASSERT_NE(help, nullptr);
    std::string text;
    for (const std::string& line : help->Label()->text) text += line + " ";
    EXPECT_NE(text.find("capital gain"), std::string::npos) << text;
    EXPECT_NE(text.find("item 17"), std::string::npos) << text;
  }
}

TEST_F(Distributions, BonusesGiveTheirTotalTheirCodeAndTheInformationLines) {
  struct Case {
    const char* life;
    const char* friendly;
    const char* code;
    TextList information;
  };
  const std::string d = "Bonus received from life assurance policy";
  const Case cases[] = {
      {"1000", "500", "C", {d, "1000.00", "A", d, "500.00", "F"}},
      {"1000", "", "A", {d, "1000.00", "A"}},
      {"", "250.50", "F", {d, "250.50", "F"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ClearField(429);
    Start(1802);
    Row(429, 1, {"Policy one", c.life, ""});
    Row(429, 2, {"Policy two", "", c.friendly});
    Next();
    ASSERT_EQ(At(), 1803);
    EXPECT_EQ(GetFieldStr(201), c.code);
    ASSERT_NE(GetFieldLst(540), nullptr);
    EXPECT_EQ(*GetFieldLst(540), c.information);
    const long double total = GetFieldVal(200);
    EXPECT_EQ(total, GetFieldVal(428) + GetFieldVal(431));
    Next();
    EXPECT_EQ(At(), 2001);
    EXPECT_EQ(GetFieldVal(200), total);
  }
  // Bonuses taken out again take their information with them.
  Start(1802);
  Table(429).SetRowCount(1);
  Next();
  EXPECT_EQ(At(), 2001);
  EXPECT_EQ(GetFieldLst(540), nullptr);
  EXPECT_EQ(GetFieldStr(201), "");
}

TEST_F(Distributions, PartnershipScreensFillOneTableAndItsTotals) {
  Partnerships();
  EXPECT_EQ(At(), 2006);
  struct Total {
    int tag;
    long double value;
  };
  for (const Total& t :
       {Total{146, 700}, Total{151, 2500}, Total{820, 11}, Total{1226, 22}, Total{419, 55}, Total{821, 44},
        Total{1228, 55}, Total{420, 121}, Total{896, 11.5L}, Total{898, 22.25L}, Total{899, 33},
        Total{150, 700 - 11 - 55}, Total{155, 2500 - 44 - 121}}) {
    EXPECT_EQ(GetFieldVal(t.tag), t.value) << t.tag;
  }
  // The three screens share the list: names and amounts are still there.
  const TextList* list = GetFieldLst(894);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 28u);
  EXPECT_EQ((*list)[14], "Farm partners");
  EXPECT_EQ((*list)[15], "-300");
}

TEST_F(Distributions, ATrusteeCreditLeadsToTheTrustsSituations) {
  struct Case {
    const char* credit;
    int next;
  };
  for (const Case& c : {Case{"", 2201}, Case{"0", 2201}, Case{"12.00", 2010}}) {
    SCOPED_TRACE(c.credit);
    // Situations left from an earlier answer go when no credit needs them.
    SetFieldLst(410, {"Family Trust", "Legal disability", "100", "5"});
    SetFieldVal(160, 5);
    Trusts(c.credit);
    EXPECT_EQ(At(), c.next);
    EXPECT_TRUE(TakeMessages().empty()) << "cleared without asking";
    EXPECT_EQ(FieldEmpty(410), c.next != 2010);
    EXPECT_EQ(FieldEmpty(160), c.next != 2010);
  }
  EXPECT_EQ(GetFieldVal(147), 100.0L);
  EXPECT_EQ(GetFieldVal(152), 4700.0L);
  EXPECT_EQ(GetFieldVal(421), 6.0L);
  EXPECT_EQ(GetFieldVal(422), 8.0L);
  EXPECT_EQ(GetFieldVal(907), 12.0L);
}

TEST_F(Distributions, TheSituationsAreOnePerNamedTrustAndMustBeComplete) {
  Trusts("12.00");
  ASSERT_EQ(At(), 2010);
  GridCore& grid = Table(410);
  EXPECT_EQ(grid.Cell(0, 1), "Family Trust");
  EXPECT_EQ(grid.Cell(0, 2), "Unit Trust");
  EXPECT_EQ(grid.Cell(0, 3), "") << "one row for each named trust";
  Row(410, 1, {"Family Trust", "Legal disability", "1000", "40.50"});
  Row(410, 2, {"Unit Trust", "Non-resident beneficiary", "", "9.50"});
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"All columns must be completed "});
  EXPECT_EQ(At(), 2010);
  Row(410, 2, {"Unit Trust", "Non-resident beneficiary", "500", "9.50"});
  Next();
  EXPECT_EQ(At(), 2201);
  EXPECT_EQ(GetFieldVal(1391), 40.5L);
  EXPECT_EQ(GetFieldVal(1392), 9.5L);
  EXPECT_EQ(GetFieldVal(160), 50.0L);

  // A trust renamed or removed takes its row with it; the others keep theirs.
  Start(2007);
  Row(895, 1, {"Other Trust", "100", "4000"});
  Next();
  Start(2010);
  EXPECT_EQ(Table(410).Cell(0, 1), "Other Trust");
  EXPECT_EQ(Table(410).Cell(1, 1), "");
  EXPECT_EQ(Table(410).Cell(0, 2), "Unit Trust");
  EXPECT_EQ(Table(410).Cell(1, 2), "Non-resident beneficiary");
  // Going back does not check.
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
}

// As qelt-cli works them out from an answers file that gives only the lists.
TEST_F(Distributions, TheEngineWorksOutTheSituationsAndTheBonusFromTheListsAlone) {
  SetFieldLst(410,
              {"Overseas Trust", "Non-resident trust", "100", "10.00", "Minor's Trust", "Legal disability",
               "100", "20.00", "Expat Trust", "Non-resident beneficiary", "100", "30.50"});
  SetFieldLst(540, {"Bonus received from life assurance policy", "700.00", "A"});
  RecalculateTotals();
  EXPECT_EQ(GetFieldVal(1391), 20.0L);
  EXPECT_EQ(GetFieldVal(1392), 30.5L);
  EXPECT_EQ(GetFieldVal(160), 50.5L) << "a non-resident trust's credits are not the taxpayer's";
  EXPECT_EQ(GetFieldVal(200), 700.0L);
}

TEST_F(Distributions, NoClearsItsPartOnlyWhenTheUserAgrees) {
  struct Case {
    int screen;
    std::vector<int> cleared;  // by this No when the user agrees
    std::vector<int> kept;     // whatever the answer
    int next;
  };
  const Case cases[] = {
      {1801, {429, 428, 200, 201, 540}, {146}, 2001},
      {2001, {894, 895, 146, 147, 410, 160, 1391, 1392, 907}, {429}, 2201},
      {2002, {894, 146, 419, 896}, {895, 147, 410, 160, 1391}, 2006},
      {2006, {895, 147, 410, 160, 1391, 1392, 907}, {894, 146, 896}, 2201},
  };
  for (const bool agree : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.screen) + (agree ? " agreed" : " declined"));
      Fresh();
      Start(1802);
      Row(429, 1, {"Policy", "1000", ""});
      Next();
      Partnerships();
      Trusts("12.00");
      Row(410, 1, {"Family Trust", "Legal disability", "1000", "40.50"});
      Row(410, 2, {"Unit Trust", "Non-resident beneficiary", "500", "9.50"});
      Next();
      ASSERT_EQ(At(), 2201);
      Start(c.screen);
      dialogs.QueueAnswer(agree ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      EXPECT_EQ(TakeMessages().size(), 1u);
      EXPECT_EQ(At(), c.next);
      RecalculateTotals();
      for (int tag : c.cleared) EXPECT_EQ(FieldEmpty(tag), agree) << tag;
      for (int tag : c.kept) EXPECT_FALSE(FieldEmpty(tag)) << tag;
    }
  }
}

}  // namespace
}  // namespace qelt::test
