// Items 16, 18 and 19: farm management deposits, foreign entities and
// foreign source income. The walks through their questions and tables, the
// answers each question records, and the checks of the tables.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/FieldTags.h"

namespace qelt::test {
namespace {

using namespace fields;

using FarmAndForeign = ScreenWalk;

TEST_F(FarmAndForeign, EachAnswerLeadsToItsScreen) {
  SetFieldVal(146, 1000);  // a primary producer
  ExpectSteps({{2801, 'N', 3001},
               {2801, 'Y', 2802},
               {2802, 'X', 3001},
               {2803, 'X', 3001},
               {3001, 'Y', 3002},
               {3001, 'N', 3120},
               {3002, 'Y', 3003},
               {3002, 'N', 3004},
               {3003, 'X', 3004},
               {3004, 'Y', 3005},
               {3004, 'N', 3006},
               {3005, 'X', 3006},
               {3006, 'Y', 3007},
               {3006, 'N', 3101},
               {3007, 'X', 3101}});
}

TEST_F(FarmAndForeign, FarmDepositsNeedPrimaryProductionIncome) {
  for (const int field : {0, 163, 146, 147}) {
    for (int tag : {163, 146, 147}) ClearField(tag);
    if (field) SetFieldVal(field, -50);
    SetFieldLst(kFarmDepositList, {"Deposit", "100", ""});
    Start(2801);
    Yes();
    EXPECT_EQ(At(), field ? 2802 : 2803) << field;
    EXPECT_EQ(FieldEmpty(kFarmDepositList), field == 0) << "the deposits go only without primary production";
  }
}

TEST_F(FarmAndForeign, NetDepositsAreWithdrawalsLessDeposits) {
  struct Case {
    std::vector<std::vector<std::string>> rows;
    long double net;
  };
  const Case cases[] = {
      {{{"Deposit", "5000", ""}, {"Withdrawal", "", "2000"}}, -3000},
      {{{"Withdrawal", "", "2500"}}, 2500},
      {{{"Deposit", "1000", ""}, {"Withdrawal", "", "1000"}}, 0},
  };
  SetFieldVal(146, 1000);
  for (const Case& c : cases) {
    ClearField(kFarmDepositList);
    Start(2802);
    for (size_t r = 0; r < c.rows.size(); ++r) Row(kFarmDepositList, static_cast<int>(r) + 1, c.rows[r]);
    Next();
    EXPECT_EQ(At(), 3001);
    EXPECT_EQ(GetFieldVal(kNetFarmDeposits), c.net);
  }
}

// Each question with its table: a No clears the kind, asking first, and
// records No only when the user agreed.
TEST_F(FarmAndForeign, EntityAnswersAreRecordedAndNoClearsOnlyWhenAgreed) {
  struct Kind {
    int question;
    int no, yes, income, list;
    TextList row;
    int nextOnNo;
  };
  const Kind kinds[] = {
      {3002, 178, 179, 180, 839, {"Offshore Co", "1200"}, 3004},
      {3004, 181, 182, 183, 840, {"Island Trust", "Trustee Ltd", "800"}, 3006},
      {3006, 184, 185, 186, 841, {"Global Fund", "300", "25.50"}, 3101},
  };
  for (const Kind& k : kinds) {
    for (const bool clear : {false, true}) {
      Start(k.question);
      Yes();
      Prev();  // from the table, left empty
      EXPECT_TRUE(TakeMessages().empty());
      SetFieldLst(k.list, k.row);
      RecalculateTotals();
      ASSERT_TRUE(FieldChecked(k.yes)) << k.question;
      dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      ASSERT_EQ(TakeMessages().size(), 1u) << k.question;
      EXPECT_EQ(At(), k.nextOnNo);
      EXPECT_EQ(FieldEmpty(k.list), clear) << k.question;
      EXPECT_EQ(FieldEmpty(k.income), clear) << k.question;
      EXPECT_EQ(FieldChecked(k.no), clear) << k.question;
      EXPECT_EQ(FieldChecked(k.yes), !clear) << k.question;
    }
  }
}

TEST_F(FarmAndForeign, NoForeignIncomeClearsBothItemsAndAnswersEveryEntityQuestionNo) {
  for (const bool clear : {false, true}) {
    SetFieldLst(kControlledForeignCompanyList, {"Offshore Co", "1200"});
    SetFieldLst(443, {"Bank account", "100", "", "10.00"});
    SetFieldVal(1396, 500);
    RecalculateTotals();
    Start(3001);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(At(), 3120) << "the foreign assets question is asked either way";
    for (int tag : {kControlledForeignCompanyList, kControlledForeignCompanyIncome, 443, 861, 190, 1396})
      EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    // Kept, the company's income keeps its Yes (the engine ticks No for a
    // kind without income either way).
    EXPECT_EQ(FieldChecked(kNoControlledForeignCompany), clear);
    if (clear) {
      for (int tag : {kNoControlledForeignCompany, kNoTransferorTrust, kNoForeignInvestmentFund})
        EXPECT_TRUE(FieldChecked(tag)) << tag;
    }
  }
}

TEST_F(FarmAndForeign, ForeignInvestmentFundsGiveTheIncomeAndItsCredits) {
  Start(3007);
  Row(kForeignInvestmentFundList, 1, {"Global Fund", "300", "25.50"});
  Row(kForeignInvestmentFundList, 2, {"Life Policy", "200", "4.50"});
  Next();
  EXPECT_EQ(GetFieldVal(kForeignInvestmentFundIncome), 500.0L);
  EXPECT_EQ(GetFieldVal(1434), 500.0L);
  EXPECT_EQ(GetFieldVal(1330), 30.0L);
  EXPECT_EQ(GetFieldVal(416), 500.0L) << "the foreign entities total follows at once";
  EXPECT_TRUE(FieldChecked(kForeignInvestmentFund));
}

}  // namespace
}  // namespace qelt::test
