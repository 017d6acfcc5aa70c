// Walks through the superannuation, annuity and pension offsets: the income
// test at its limit, the pension proportions and what No removes from the
// annuities table.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using OffsetSuperannuation = AfreshWalk;

// An annuity row of item 7: payer, received, withheld, unused, deductible
// amount, death or disability, proportion, three unused.
TextList AnnuityRow(const std::string& payer, const std::string& received, const std::string& deductible,
                    const std::string& death, const std::string& proportion) {
  return {payer, received, "", "", deductible, death, proportion, "", "", ""};
}

TEST_F(OffsetSuperannuation, QuestionsLeadWhereTheirAnswersSay) {
  Steps({
      {5901, 'Y', 5902},
      {5901, 'N', 5906},
      {5902, 'X', 5903},
      {5904, 'X', 5906},
      {5905, 'X', 5906},
      {5906, 'N', 6001},
      {5906, 'Y', 5908},
      {5908, 'X', 6001},
  });
}

TEST_F(OffsetSuperannuation, IncomeTestAtItsLimit) {
  struct Case {
    const char* income;  // an allowance at item 5, the only income
    int next;
  };
  const Case cases[] = {{"31000", 5904}, {"31001", 5905}, {"20000", 5904}};
  for (const Case& c : cases) {
    ClearAllFields();
    DeclareFieldTypes();
    SetFieldLst(401, {"Newstart", c.income, ""});
    SetFieldVal(460, 1000);
    StartAfresh(5903);
    Next();
    EXPECT_EQ(At(), c.next) << c.income;
  }
  // 1000 contributed, income 20000: the full 100.
  EXPECT_EQ(GetFieldVal(484), 100.0L);
}

TEST_F(OffsetSuperannuation, NoRemovesTheOffsetButKeepsTheDeductibleAmounts) {
  for (bool confirm : {false, true}) {
    TextList rows = AnnuityRow("Fund A", "10000", "1200", "N", "0.5");
    SetFieldLst(408, rows);
    SetFieldVal(499, 660);
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(5906);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(At(), 6001);
    const TextList* kept = GetFieldLst(408);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ((*kept)[4], "1200") << "the deductible amount belongs to the deductions";
    EXPECT_EQ((*kept)[1], "10000");
    EXPECT_EQ((*kept)[6], confirm ? "" : "0.5");
    EXPECT_EQ((*kept)[5], confirm ? "" : "N");
    EXPECT_EQ(FieldEmpty(499), confirm);
  }
}

TEST_F(OffsetSuperannuation, NoWithoutOffsetDataAsksNothing) {
  SetFieldLst(408, AnnuityRow("Fund A", "10000", "1200", "", ""));
  StartAfresh(5906);
  No();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ((*GetFieldLst(408))[4], "1200");
}

TEST_F(OffsetSuperannuation, PensionTableNeedsAProportionForEachPension) {
  SetFieldLst(408, AnnuityRow("Fund A", "10000", "2000", "", ""));
  SetFieldVal(71, 10000);
  StartAfresh(5906);
  Yes();
  ASSERT_EQ(At(), 5907);
  const std::string message =
      "You must enter a value between 0 and 1 in the column headed \"Proportion of pension taxed\"";
  for (const char* typed : {"", "1.5"}) {
    Table(408).SetCell(6, 1, typed);
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{message}) << typed;
    EXPECT_EQ(At(), 5907);
  }
  Table(408).SetCell(6, 1, "0.5");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 6001);
  // 15% of the taxed part (10000 less 2000) by the proportion.
  EXPECT_EQ(GetFieldVal(499), 600.0L);
  EXPECT_EQ((*GetFieldLst(408))[4], "2000");
}

}  // namespace
}  // namespace qelt::test
