// Items 2, 8 and 9: questions whose Yes leads to one table, and the totals
// the tables leave in the return.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

// The cases show this for a single 1500 row and for rows of 1000 and 500, but not for 1943, 2000,
// no rows or a lone 0.
const char* const kFringeBenefitsCheck =
    "Please check the amounts you have entered as reportable. Grossed-up taxable values of fringe benefits "
    "less than $1943 from a particular employer are not required to be reported. If the amounts entered are "
    "correct press Yes to continue or else press No to make a correction";

using IncomeEarningsTables = ScreenWalk;

// Each Yes opens its item's table, and the table's Next goes on to the following item's question.
TEST_F(IncomeEarningsTables, EachScreenLeadsToItsSuccessor) {
  ExpectSteps({{601, 'Y', 602},
               {601, 'N', 701},
               {602, 'X', 701},
               {801, 'Y', 802},
               {801, 'N', 901},
               {802, 'X', 901},
               {901, 'Y', 902},
               {901, 'N', 1101},
               {902, 'X', 1101}});
}

// Each item lists its question, its table's tag and column count, the totals it clears, and the
// screen after No.
TEST_F(IncomeEarningsTables, NoClearsEachItemOnlyWhenTheWarningIsAnsweredYes) {
  struct Item {
    int question;
    int list;
    int columns;
    std::vector<int> totals;
    int next;
  };
  const Item items[] = {
      {601, 405, 3, {55, 56}, 701}, {801, 102, 4, {385, 386}, 901}, {901, 403, 2, {126}, 1101}};
  for (const Item& item : items) {
    for (const bool clear : {true, false}) {
      // One row of "1" in each column makes the list non-empty, so No has data to warn about.
      SetFieldLst(item.list, TextList(static_cast<size_t>(item.columns), "1"));
      // Setting the totals to 1500 makes it visible whether No emptied them.
      for (int tag : item.totals) SetFieldVal(tag, 1500);
      Start(item.question);
      dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      const auto shown = TakeMessages();
      ASSERT_EQ(shown.size(), 1u) << item.question;
      EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
      EXPECT_EQ(At(), item.next);
      EXPECT_EQ(FieldEmpty(item.list), clear) << item.question;
      for (int tag : item.totals) EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    }
  }
}

// 1200 + 300 gives 1500 in 56, and 100.50 + 0 gives 100.5 in 55.
TEST_F(IncomeEarningsTables, AllowancesStoreTheirTotals) {
  Start(602);
  Row(405, 1, {"Car allowance", "1200", "100.50"});
  Row(405, 2, {"Tips", "300", "0"});
  Next();
  EXPECT_EQ(At(), 701);
  EXPECT_EQ(GetFieldVal(56), 1500.0L);
  EXPECT_EQ(GetFieldVal(55), 100.5L);
}

TEST_F(IncomeEarningsTables, AttributedIncomeStoresItsTotalsWithTaxInWholeDollars) {
  SetFieldVal(385, 12.75L);  // an older cents amount
  Start(802);
  Row(102, 1, {"", "Smith Consulting Pty Ltd", "40000", "12000"});
  Row(102, 2, {"51824753556", "Jones Family Trust", "5000", "1000"});
  Next();
  EXPECT_EQ(At(), 901);
  // After the table, 385 holds whole dollars: 12000 + 1000 = 13000 replaces the old 12.75.
  EXPECT_EQ(FieldType(385), kTypeWhole);
  EXPECT_EQ(GetFieldVal(385), 13000.0L);
  // 40000 + 5000 gives 45000.
  EXPECT_EQ(GetFieldVal(386), 45000.0L);
  Start(802);
  EXPECT_EQ(Table(102).Cell(1, 2), "Jones Family Trust") << "revisiting keeps the table";
}

// A row holding only the ABN passes, while one holding only a 0 tax is refused. A typed 0 counts
// as filled, as the last case shows.
TEST_F(IncomeEarningsTables, AttributedIncomeRowsMustBeCompleteApartFromTheAbn) {
  struct Case {
    std::vector<std::string> row;
    bool refused;
  };
  const Case cases[] = {
      {{"", "Smith Consulting Pty Ltd", "40000", ""}, true},
      {{"51824753556", "", "40000", "12000"}, true},
      {{"", "", "", "0"}, true},
      {{"51824753556", "", "", ""}, false},  // only the ABN
      {{"", "Smith Consulting Pty Ltd", "40000", "0"}, false},
  };
  for (const Case& c : cases) {
    ClearField(102);
    Start(801);
    Yes();
    Row(102, 1, c.row);
    Next();
    // A refusal keeps the user on 802; an accepted row moves on to 901.
    if (c.refused) {
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{"All columns (other than ABN) must be completed"});
      EXPECT_EQ(At(), 802);
      Prev();  // going back is never checked
      EXPECT_TRUE(TakeMessages().empty());
      EXPECT_EQ(At(), 801);
    } else {
      EXPECT_TRUE(TakeMessages().empty());
      EXPECT_EQ(At(), 901);
    }
  }
}

TEST_F(IncomeEarningsTables, SmallFringeBenefitsAreConfirmedBeforeTheyAreKept) {
  struct Case {
    std::vector<std::string> amounts;
    bool asks;
    MessageAnswer answer;
    int next;
    long double total;
  };
  const Case cases[] = {
      {{"1500"}, true, MessageAnswer::Yes, 1101, 1500.0L},
      {{"1000", "500"}, true, MessageAnswer::No, 902, 1500.0L},
      {{"2000"}, false, MessageAnswer::Yes, 1101, 2000.0L},
      {{"1943"}, false, MessageAnswer::Yes, 1101, 1943.0L},
      {{}, false, MessageAnswer::Yes, 1101, 0.0L},
      {{"0"}, false, MessageAnswer::Yes, 1101, kZeroMarker},  // a given zero is no amount
  };
  for (const Case& c : cases) {
    ClearField(403);
    ClearField(126);
    Start(901);
    Yes();
    for (size_t i = 0; i < c.amounts.size(); ++i)
      Row(403, static_cast<int>(i) + 1, {"Employer " + std::to_string(i), c.amounts[i]});
    // An answer is queued only for cases that expect the check.
    if (c.asks) dialogs.QueueAnswer(c.answer);
    Next();
    const auto shown = TakeMessages();
    if (c.asks)
      EXPECT_EQ(shown, std::vector<std::string>{kFringeBenefitsCheck});
    else
      EXPECT_TRUE(shown.empty());
    EXPECT_EQ(At(), c.next);
    // When No returns to 902, the rows stay and so does their 1500 total.
    EXPECT_EQ(GetFieldVal(126), c.total) << "the total follows the table";
    if (At() == 902) Prev();  // going back is never checked
  }
}

}  // namespace
}  // namespace qelt::test
