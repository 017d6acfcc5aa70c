// Walks through the questions of items 6, 7, 10 and 11 and the tables of
// items 7, 10 and 11.

#include <gtest/gtest.h>

#include <tuple>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

using IncomeTables = ScreenWalk;

// One yes/no question: the screen it is on, where Yes leads (its table), where No leads (the next
// item) and the fields that No's warning empties.
struct Question {
  int screen;
  int yes;
  int no;
  std::vector<int> cleared;
};

// For example, Yes on 1201 opens 1202, while No goes to 1301 after offering to empty eight fields,
// list 402 among them.
const Question kQuestions[] = {
    {1201, 1202, 1301, {66, 67, 68, 271, 272, 402, 411, 1311}},
    {1301, 1302, 1501, {69, 70, 71, 92, 408, 499, 541}},
    {1501, 1502, 1601, {73, 74, 409}},
    {1601, 1602, 1701, {75, 76, 77, 78, 508}},
};

// These tags among the cleared fields are lists, so FillItem gives them a row instead of a value.
bool IsList(int tag) { return tag == 402 || tag == 408 || tag == 409 || tag == 508 || tag == 541; }

// Each field to be cleared gets data of its own type, so the item counts as holding data. Field 65
// lies in none of the cleared sets; it is filled to prove that No leaves other items alone.
void FillItem(const Question& q) {
  for (int tag : q.cleared) {
    if (IsList(tag))
      SetFieldLst(tag, {"Payer", "100", "0"});
    else if (FieldType(tag) == kTypeShortText || FieldType(tag) == kTypeLongText)
      SetFieldStr(tag, "S");
    else
      SetFieldVal(tag, 100);
  }
  SetFieldVal(65, 500);  // another item's answer
}

// On an empty return, Yes opens the table and Prev comes back. No moves on without asking, because
// there is nothing to clear.
TEST_F(IncomeTables, QuestionsLeadToTheirTableOrTheNextItem) {
  for (const Question& q : kQuestions) {
    Start(q.screen);
    Yes();
    EXPECT_EQ(At(), q.yes) << q.screen;
    Prev();
    ASSERT_EQ(At(), q.screen);
    No();
    EXPECT_EQ(At(), q.no) << q.screen;
    EXPECT_TRUE(TakeMessages().empty()) << "nothing to clear, nothing asked: " << q.screen;
  }
}

// Both answers are tried on every question, refilling first. There is always exactly one warning.
// Yes empties every field of the item, No keeps them all, and the item is left in both cases.
TEST_F(IncomeTables, NoClearsTheItemWhenTheWarningIsAnsweredYesAndKeepsItOtherwise) {
  for (const Question& q : kQuestions) {
    for (const bool clear : {true, false}) {
      FillItem(q);
      Start(q.screen);
      dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      const std::vector<std::string> shown = TakeMessages();
      ASSERT_EQ(shown.size(), 1u) << q.screen;
      EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
      for (int tag : q.cleared) EXPECT_EQ(FieldEmpty(tag), clear) << q.screen << " field " << tag;
      EXPECT_EQ(GetFieldVal(65), 500.0L) << "only the item's fields go";
      EXPECT_EQ(At(), q.no) << "the item is left either way";
    }
  }
}

// One row stores its own payer. Two rows store the words "See Attachments" and the sums, 12000 +
// 3000 = 15000 received. An empty first row is skipped, so the payer comes from row 2, and an
// empty withheld cell adds nothing.
TEST_F(IncomeTables, AnnuitiesStoreThePayerAndTotals) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    std::string payer;
    long double received;
    long double withheld;
  };
  const Case cases[] = {
      {{{"Super Fund", "12000", "1500.25"}}, "Super Fund", 12000, 1500.25L},
      {{{"Super Fund", "12000", "1500.25"}, {"Life Co", "3000", "0"}}, "See Attachments", 15000, 1500.25L},
      {{{"", "", ""}, {"Life Co", "3000", ""}}, "Life Co", 3000, 0},
  };
  for (const Case& c : cases) {
    ClearField(408);
    Start(1302);
    for (size_t r = 0; r < c.rows.size(); ++r) Row(408, static_cast<int>(r) + 1, c.rows[r]);
    Next();
    EXPECT_EQ(At(), 1501);
    EXPECT_EQ(GetFieldStr(69), c.payer);
    EXPECT_EQ(GetFieldVal(71), c.received) << c.payer;
    EXPECT_EQ(GetFieldVal(70), c.withheld) << c.payer;
  }
}

// A row of list 408 has ten cells, but this screen types only into the first ones. After the first
// two cells of row 1 are changed, every other stored cell must come back exactly as it was.
TEST_F(IncomeTables, AnnuityColumnsOfTheDeductionScreensSurviveAVisit) {
  TextList stored = {"Life Co", "3000", "100.00", "a", "1500", "c", "d", "e", "f", "g"};
  SetFieldLst(408, stored);
  Start(1302);
  EXPECT_EQ(Table(408).ColCount(), 10);
  EXPECT_TRUE(Table(408).Column(4).readOnly) << "hidden columns are not typed into here";
  Row(408, 1, {"Life Company", "3200"});
  Next();
  stored[0] = "Life Company";
  stored[1] = "3200";
  ASSERT_NE(GetFieldLst(408), nullptr);
  EXPECT_EQ(*GetFieldLst(408), stored);
}

// Entering the description cell, emptying it and leaving it must blank every column of that row.
// Next then stores an empty list.
TEST_F(IncomeTables, EmptyingAnAnnuityDescriptionEmptiesItsRow) {
  SetFieldLst(408, {"Life Co", "3000", "100.00", "a", "1500", "c", "d", "e", "f", "g"});
  Start(1302);
  GridCore& grid = Table(408);
  ASSERT_TRUE(grid.props.OnEnterCell);
  grid.props.OnEnterCell(0, 1);  // the taxpayer enters the description, then empties it
  grid.SetCell(0, 1, "");
  ASSERT_TRUE(grid.props.OnExitCell);
  grid.props.OnExitCell(0, 1, 1, 1);
  for (int col = 0; col < grid.ColCount(); ++col) EXPECT_EQ(grid.Cell(col, 1), "") << col;
  Next();
  EXPECT_TRUE(GetFieldLst(408)->empty());
}

// For each table, a value in the last column is erased on leaving the cell while the row has no
// description. With a description in column 0, the same value stays.
TEST_F(IncomeTables, ValuesNeedADescriptionFirst) {
  // 1202 last: its table must be complete before it may be left.
  for (const auto& [screen, list, lastCol] :
       {std::tuple{1502, 409, 2}, std::tuple{1602, 508, 4}, std::tuple{1202, 402, 2}}) {
    Start(screen);
    GridCore& grid = Table(list);
    ASSERT_TRUE(grid.props.OnExitCell) << screen;
    grid.SetCell(lastCol, 1, "25");
    grid.props.OnExitCell(lastCol, 1, 0, 1);
    EXPECT_EQ(grid.Cell(lastCol, 1), "") << screen;
    grid.SetCell(0, 1, "Bank");
    grid.SetCell(lastCol, 1, "25");
    grid.props.OnExitCell(lastCol, 1, 0, 1);
    EXPECT_EQ(grid.Cell(lastCol, 1), "25") << screen;
  }
}

// The gross is 100.75 + 200.50 = 301.25, stored without its cents as 301. The withheld is 10.25 +
// 5.10 = 15.35, kept with cents and compared within a tolerance.
TEST_F(IncomeTables, InterestDropsTheCentsOfTheGrossButNotOfTheWithheld) {
  Start(1502);
  Row(409, 1, {"Bank", "100.75", "10.25"});
  Row(409, 2, {"Credit union", "200.50", "5.10"});
  Next();
  EXPECT_EQ(At(), 1601);
  EXPECT_EQ(GetFieldVal(73), 301.0L);
  EXPECT_NEAR(static_cast<double>(GetFieldVal(74)), 15.35, 1e-9);
}

// 0.40 loses its cents and becomes 0, and a typed "0" is 0 as well. Both store kZeroMarker rather
// than leaving field 73 empty.
TEST_F(IncomeTables, InterestOfCentsOnlyOrATypedZeroIsStillAnAnswer) {
  for (const char* gross : {"0.40", "0"}) {
    ClearField(409);
    Start(1502);
    Row(409, 1, {"Bank", gross, ""});
    Next();
    EXPECT_EQ(GetFieldVal(73), kZeroMarker) << gross;
  }
}

// Each of the four number columns is summed on its own and an empty cell adds nothing, e.g. 100 +
// 50 = 150 into field 75.
TEST_F(IncomeTables, DividendsStoreEachColumnTotal) {
  Start(1602);
  Row(508, 1, {"Miner Ltd", "100", "700", "300", "12.50"});
  Row(508, 2, {"Bank Ltd", "50", "", "", ""});
  Next();
  EXPECT_EQ(At(), 1701);
  EXPECT_EQ(GetFieldVal(75), 150.0L);
  EXPECT_EQ(GetFieldVal(76), 700.0L);
  EXPECT_EQ(GetFieldVal(77), 300.0L);
  EXPECT_EQ(GetFieldVal(78), 12.5L);
}

// Entering column n shows help section n + 1, so the description in column 0 shows section 1.
TEST_F(IncomeTables, DividendHelpFollowsTheColumn) {
  Start(1602);
  GridCore& grid = Table(508);
  ScreenControl* help = HelpBoxOf(Shown());
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(grid.props.OnEnterCell);
  for (int col = 0; col < grid.ColCount(); ++col) {
    grid.props.OnEnterCell(col, 1);
    EXPECT_EQ(help->Label()->currentSection, col + 1);
  }
}

}  // namespace
}  // namespace qelt::test
