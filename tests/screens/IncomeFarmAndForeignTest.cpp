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

// 2801 only leads to the deposits table when primary production income is present.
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

// A value in any of 163, 146 or 147, even the loss of -50, leads to 2802 and keeps the deposits.
// With none of them, Yes goes to 2803 and the deposits are cleared.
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
  // Withdrawals less deposits: 2000 - 5000 gives -3000, 2500 - 0 gives 2500, and 1000 - 1000 gives
  // 0.
  const Case cases[] = {
      {{{"Deposit", "5000", ""}, {"Withdrawal", "", "2000"}}, -3000},
      {{{"Withdrawal", "", "2500"}}, 2500},
      {{{"Deposit", "1000", ""}, {"Withdrawal", "", "1000"}}, 0},
  };
  // Primary production income is set once for every case, as in the step test.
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
  // Per kind, the tags of its No tick, its Yes tick, its income total and its list, a sample row,
  // and the screen after No.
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
      // Going back from the empty table raises no message, so this path is not checked.
      Prev();  // from the table, left empty
      EXPECT_TRUE(TakeMessages().empty());
      SetFieldLst(k.list, k.row);
      // The list is set directly, and RecalculateTotals must run before its Yes tick can be
      // checked.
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
    // Once everything is cleared, all three entity kinds are ticked No.
    if (clear) {
      for (int tag : {kNoControlledForeignCompany, kNoTransferorTrust, kNoForeignInvestmentFund})
        EXPECT_TRUE(FieldChecked(tag)) << tag;
    }
  }
}

// 300 + 200 gives 500 in the income tags, and 25.50 + 4.50 gives 30 in 1330.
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

TEST_F(FarmAndForeign, ForeignSourceAnswersLeadToTheirScreens) {
  ExpectSteps({{3101, 'Y', 3102}, {3101, 'N', 3301}, {3102, 'Y', 3103}, {3102, 'N', 3104}, {3103, 'X', 3104},
               {3104, 'Y', 3105}, {3104, 'N', 3106}, {3105, 'X', 3106}, {3106, 'Y', 3107}, {3106, 'N', 3109},
               {3107, 'X', 3108}, {3108, 'X', 3109}, {3109, 'Y', 3110}, {3109, 'N', 3111}, {3110, 'X', 3111},
               {3111, 'Y', 3112}, {3111, 'N', 3117}, {3112, 'X', 3113}, {3113, 'X', 3114}, {3114, 'X', 3115},
               {3115, 'X', 3116}, {3116, 'X', 3117}, {3117, 'X', 3119}, {3118, 'X', 3119}, {3119, 'X', 3120},
               {3120, 'Y', 3301}, {3120, 'N', 3301}});
  // With fund income present, 3117 goes on to 3118 instead of 3119.
  SetFieldVal(kForeignInvestmentFundIncome, 100);
  ExpectSteps({{3117, 'X', 3118}});
}

// Each press ticks exactly one of the two answers and unticks the other.
TEST_F(FarmAndForeign, TheForeignAssetsAnswerIsRecorded) {
  for (const char press : {'Y', 'N'}) {
    Start(3120);
    PressButton(press);
    EXPECT_EQ(FieldChecked(kForeignAssetsOver50000), press == 'Y');
    EXPECT_EQ(FieldChecked(kForeignAssetsUnder50000), press == 'N');
  }
}

// Each class of other foreign income has its own table on the one screen
// class, and the engine nets them into other net foreign source income.
TEST_F(FarmAndForeign, EachClassOfOtherForeignIncomeHasItsTableAndTotals) {
  // Per class, the screen, its list, and the tags of its gross, deductions and foreign tax totals.
  struct Class {
    int screen, list, gross, deductions, tax;
  };
  const Class classes[] = {{3113, 443, 861, 965, 862},
                           {3114, 843, 863, 966, 864},
                           {3115, 493, 494, 967, 495},
                           {3116, 845, 867, 968, 868}};
  long double net = 0.0L;
  for (const Class& c : classes) {
    Start(c.screen);
    EXPECT_EQ(Table(c.list).ColCount(), 4) << c.screen;
    // The help section number is the screen less 3112, so it runs from 1 to 4.
    EXPECT_EQ(HelpBoxOf(Shown())->Label()->currentSection, c.screen - 3112);
    Row(c.list, 1, {"Income", "1000", "300", "45.50"});
    Next();
    EXPECT_EQ(At(), c.screen + 1);
    EXPECT_EQ(GetFieldVal(c.gross), 1000.0L) << c.screen;
    EXPECT_EQ(GetFieldVal(c.deductions), 300.0L) << c.screen;
    EXPECT_EQ(GetFieldVal(c.tax), 45.5L) << c.screen;
    // Each class adds 1000 - 300 = 700 to the running net.
    net += 700.0L;
    EXPECT_EQ(GetFieldVal(190), net) << "other net foreign source income after " << c.screen;
    // After class k, 970 is the net plus k × 300. For example, after 3114 it is 1400 + 600 = 2000,
    // the gross of both classes.
    EXPECT_EQ(GetFieldVal(970), net + 300.0L * (c.screen - 3112)) << "the gross is the assessable income";
  }
}

TEST_F(FarmAndForeign, DeductionsCannotExceedTheIncomeOfTheirRow) {
  for (const auto& [screen, list] :
       {std::pair{3107, 1394}, std::pair{3108, 444}, std::pair{3113, 443}, std::pair{3116, 845}}) {
    ClearField(list);
    Start(screen);
    // A deduction one cent over the row's income is refused; an equal deduction is accepted.
    Row(list, 1, {"Employer", "1000", "1000.01"});
    Next();
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{"Deductions claimed cannot be greater than income received."})
        << screen;
    EXPECT_EQ(At(), screen);
    Row(list, 1, {"Employer", "1000", "1000"});
    Next();
    EXPECT_TRUE(TakeMessages().empty()) << screen;
    EXPECT_EQ(At(), screen + 1);
  }
}

TEST_F(FarmAndForeign, ExemptEmploymentIncomeIsNetOfItsExpensesAndNeverBelowNothing) {
  struct Case {
    const char* income;
    const char* expenses;
    long double exempt;
  };
  // 5000 - 1200 gives 3800, and 500 - 500 gives 0.
  for (const Case& c : {Case{"5000", "1200", 3800}, Case{"500", "500", 0}}) {
    Start(3107);
    Row(1394, 1, {"Overseas Co", c.income, c.expenses});
    Next();
    EXPECT_EQ(GetFieldVal(1395), c.exempt) << c.income;
    EXPECT_EQ(GetFieldVal(191), c.exempt) << "shown at the exempt foreign employment income label";
  }
}

TEST_F(FarmAndForeign, AForeignCapitalGainNeedsItsTaxAndGivesTheAdditionalInformation) {
  const char* const taxAboveGain =
      "Check net foreign capital gain amount. Foreign tax paid on\r\nnet foreign capital gain amount cannot "
      "be "
      "greater than the\r\nnet foreign capital gain amount.";
  const char* const noTax =
      "Check foreign tax paid on net foreign capital gain.\r\nNet foreign capital gain amount is not "
      "required "
      "if\r\nthere is no foreign tax paid on that amount.";
  struct Case {
    const char* gain;
    const char* tax;
    const char* refusal;
    int next;
  };
  // A tax above the gain is refused, and so is a gain without tax. Both left empty goes to 3119; a
  // gain of 1000 with tax of 120 goes to 3118.
  const Case cases[] = {
      {"100", "150", taxAboveGain, 0},
      {"100", "", noTax, 0},
      {"", "", nullptr, 3119},
      {"1000", "120", nullptr, 3118},
  };
  for (const Case& c : cases) {
    Start(3117);
    Type(kNetForeignCapitalGain, c.gain);
    Type(kForeignCapitalGainTax, c.tax);
    Next();
    if (c.refusal) {
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.refusal}) << c.gain << "/" << c.tax;
      EXPECT_EQ(At(), 3117);
      Prev();
      // A refused case is left with Prev and checks nothing more.
      continue;
    }
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(At(), c.next);
  }
  // The note comes from the last accepted case. The gain stays as typed, while the tax is written
  // with two decimals.
  ASSERT_NE(GetFieldLst(1398), nullptr);
  const TextList& note = *GetFieldLst(1398);
  ASSERT_EQ(note.size(), 3u);
  EXPECT_EQ(note[0].rfind("Amount of net foreign capital gain on which foreign tax has been paid.", 0), 0u);
  EXPECT_EQ(note[1], "1000");
  EXPECT_EQ(note[2], "120.00");
}

TEST_F(FarmAndForeign, NoOnAForeignQuestionClearsItsPartOnlyWhenAgreed) {
  for (const bool clear : {false, true}) {
    SetFieldLst(kForeignPensionList, {"UK pension", "P", "9000", "500", "100.00"});
    SetFieldLst(kForeignEmploymentList, {"Overseas Co", "1000", "0", "0"});
    RecalculateTotals();
    // The pension row's 9000 must be in 434 before No, so the clearing can be seen.
    ASSERT_EQ(GetFieldVal(434), 9000.0L);
    Start(3102);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u);
    EXPECT_EQ(At(), 3104);
    EXPECT_EQ(FieldEmpty(kForeignPensionList), clear);
    EXPECT_EQ(FieldEmpty(434), clear);
    // Kept, the item nets 9000 - 500 = 8500.
    EXPECT_EQ(GetFieldVal(187), clear ? 0.0L : 8500.0L) << "the item's net amount follows";
    EXPECT_FALSE(FieldEmpty(kForeignEmploymentList)) << "another part stays";
  }
}

}  // namespace
}  // namespace qelt::test
