// Item 13, personal services income: the tests that decide whether the
// rules apply, the three tables and the totals the engine makes of them by
// payment type and deduction category.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/IncomeRules.h"
#include "screens/ScreenWalk.h"
#include "store/FieldTags.h"

namespace qelt::test {
namespace {

using namespace fields;

// SetUp ticks kStsNotEligible after the base setup, so Yes on 2501 goes straight into the item
// rather than through the STS election.
class PersonalServices : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    SetFieldChecked(kStsNotEligible);  // the election was made
  }
};

// The triples give a screen, the button pressed on it and the screen expected next. Every branch
// ends at 2601, through 2511 when the rules are not met or through the tables 2512 to 2516.
TEST_F(PersonalServices, EachAnswerLeadsToItsScreen) {
  ExpectSteps({{2501, 'Y', 2502}, {2501, 'N', 2601}, {2502, 'X', 2503}, {2503, 'Y', 2511}, {2503, 'N', 2504},
               {2504, 'Y', 2511}, {2504, 'N', 2505}, {2505, 'Y', 2511}, {2505, 'N', 2506}, {2506, 'Y', 2512},
               {2506, 'N', 2507}, {2507, 'X', 2508}, {2508, 'Y', 2511}, {2508, 'N', 2509}, {2509, 'Y', 2511},
               {2509, 'N', 2510}, {2510, 'Y', 2511}, {2511, 'X', 2601}, {2512, 'X', 2513}, {2513, 'X', 2514},
               {2514, 'X', 2515}, {2515, 'X', 2516}, {2516, 'X', 2601}});
}

// Every box is ticked before each case, so an untick shows. Yes on 2508 or 2509 also unticks the
// later tests' boxes, while No only unticks its own.
TEST_F(PersonalServices, EachTestTicksItsAnswerAndUnticksTheOthers) {
  struct Case {
    int screen;
    char press;
    std::vector<int> ticked;
    std::vector<int> unticked;
  };
  const Case cases[] = {
      {2503, 'Y', {kPsiPpsPayee}, {kPsiNotPpsPayee}},
      {2503, 'N', {kPsiNotPpsPayee}, {kPsiPpsPayee}},
      {2504, 'Y', {kPsiResultsTestMet}, {kPsiResultsTestNotMet}},
      {2504, 'N', {kPsiResultsTestNotMet}, {kPsiResultsTestMet}},
      {2505, 'Y', {kPsiDetermined}, {kPsiNotDetermined}},
      {2505, 'N', {kPsiNotDetermined}, {kPsiDetermined}},
      {2506, 'Y', {kPsiOneSource}, {kPsiNotOneSource}},
      {2506, 'N', {kPsiNotOneSource}, {kPsiOneSource}},
      {2508, 'Y', {kPsiUnrelatedClients}, {kPsiEmploymentTest, kPsiBusinessPremises}},
      {2508, 'N', {}, {kPsiUnrelatedClients}},
      {2509, 'Y', {kPsiEmploymentTest}, {kPsiBusinessPremises}},
      {2509, 'N', {}, {kPsiEmploymentTest}},
      {2510, 'Y', {kPsiBusinessPremises}, {}},
      {2510, 'N', {}, {kPsiBusinessPremises}},
  };
  for (const Case& c : cases) {
    // Every box ticked before, so that an untick shows.
    for (int tag : {kPsiPpsPayee, kPsiNotPpsPayee, kPsiResultsTestMet, kPsiResultsTestNotMet, kPsiDetermined,
                    kPsiNotDetermined, kPsiOneSource, kPsiNotOneSource, kPsiUnrelatedClients,
                    kPsiEmploymentTest, kPsiBusinessPremises})
      SetFieldChecked(tag);
    Start(c.screen);
    PressButton(c.press);
    for (int tag : c.ticked) EXPECT_TRUE(FieldChecked(tag)) << c.screen << c.press << " " << tag;
    for (int tag : c.unticked) EXPECT_FALSE(FieldChecked(tag)) << c.screen << c.press << " " << tag;
  }
}

// No on 2510 goes to 2511 when an earlier test box (unrelated clients or employment) is ticked,
// and otherwise to 2512.
TEST_F(PersonalServices, NoOnTheLastTestLeadsByTheTestsPassedBefore) {
  for (const int passed : {0, kPsiUnrelatedClients, kPsiEmploymentTest}) {
    for (int tag : {kPsiUnrelatedClients, kPsiEmploymentTest, kPsiBusinessPremises}) SetFieldUnchecked(tag);
    if (passed) SetFieldChecked(passed);
    Start(2510);
    No();
    EXPECT_EQ(At(), passed ? 2511 : 2512) << passed;
  }
}

// Without the election, Yes on 2501 shows one message and detours to 219. No there ends the STS
// questions, ticks kStsNotEligible and returns to 2502.
TEST_F(PersonalServices, YesBeforeTheStsElectionDetoursAndComesBack) {
  SetFieldUnchecked(kStsNotEligible);
  Start(2501);
  Yes();
  const std::vector<std::string> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].rfind("You must make your Simplified Tax System (STS) election", 0), 0u);
  EXPECT_EQ(At(), 219);
  No();  // not carrying on a business: the STS questions end there
  EXPECT_EQ(At(), 2502);
  EXPECT_TRUE(FieldChecked(kStsNotEligible));
}

// Fills all three tables and two answers, then RecalculateTotals, so the totals exist before No is
// tested.
void FillItem() {
  SetFieldLst(kPsiPaymentSummaryList, {"51824753556", "", "V", "1000", "100"});
  SetFieldLst(kPsiOtherPaymentList, {"Client", "500"});
  SetFieldLst(kPsiDeductionList, {"Phone", "O", "50"});
  SetFieldChecked(kPsiNotPpsPayee);
  SetFieldChecked(kPsiResultsTestNotMet);
  RecalculateTotals();
}

// 73 belongs to another item, and it must keep its value whether or not this item is cleared.
TEST_F(PersonalServices, NoClearsTheItemOnlyWhenTheWarningIsAnsweredYes) {
  SetFieldVal(73, 250);  // another item's answer
  for (const bool clear : {true, false}) {
    FillItem();
    Start(2501);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(At(), 2601) << "the item is left either way";
    for (int tag : {kPsiPaymentSummaryList, kPsiOtherPaymentList, kPsiDeductionList, kPsiNotPpsPayee,
                    kPsiResultsTestNotMet, kPsiVoluntaryGross, kPsiNet})
      EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    EXPECT_EQ(GetFieldVal(73), 250.0L);
  }
}

// Leaving from 2511 silently clears every list and total of the item but keeps the test answers
// such as kPsiNotPpsPayee.
TEST_F(PersonalServices, BeingOutsideTheRulesRemovesTheAmountsButKeepsTheAnswers) {
  FillItem();
  Start(2511);
  Next();
  EXPECT_TRUE(TakeMessages().empty()) << "nothing is asked";
  EXPECT_EQ(At(), 2601);
  for (int tag : {kPsiPaymentSummaryList, kPsiOtherPaymentList, kPsiDeductionList, kPsiVoluntaryGross,
                  kPsiVoluntaryTax, kPsiOtherGross, kPsiOtherDeductions, kPsiNet})
    EXPECT_TRUE(FieldEmpty(tag)) << tag;
  EXPECT_TRUE(FieldChecked(kPsiNotPpsPayee));
}

// Payment summary rows are refused without the last column, without the ABN, or with only the last
// column; "0" in it counts as filled. The other tables refuse any blank column, and an accepted
// row moves to screen + 1.
TEST_F(PersonalServices, IncompleteRowsKeepTheUserOnTheTable) {
  struct Case {
    int screen;
    int list;
    std::vector<std::string> row;
    const char* refusal;  // null: accepted
  };
  // The payment summary table refuses with the first message, while the other two tables use the
  // second.
  const char* const complete = "You must complete the table. Otherwise, click 'prev'.";
  const char* const columns = "All columns must be completed";
  const Case cases[] = {
      {2513, kPsiPaymentSummaryList, {"51824753556", "", "V", "1000", ""}, complete},
      {2513, kPsiPaymentSummaryList, {"", "", "N", "1000", "300"}, complete},
      {2513, kPsiPaymentSummaryList, {"", "", "", "", "20"}, complete},
      {2513, kPsiPaymentSummaryList, {"51824753556", "", "S", "1000", "0"}, nullptr},
      {2514, kPsiOtherPaymentList, {"Client", ""}, columns},
      {2514, kPsiOtherPaymentList, {"Client", "0"}, nullptr},
      {2515, kPsiDeductionList, {"Phone", "", "50"}, columns},
      {2515, kPsiDeductionList, {"Phone", "O", ""}, columns},
      {2515, kPsiDeductionList, {"Phone", "A", "50"}, nullptr},
  };
  for (const Case& c : cases) {
    // Each case's list is cleared first, so the typed row is the only one.
    ClearField(c.list);
    Start(c.screen);
    Row(c.list, 1, c.row);
    Next();
    if (c.refusal) {
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.refusal}) << c.screen << " " << c.row[0];
      EXPECT_EQ(At(), c.screen);
      Prev();
      EXPECT_TRUE(TakeMessages().empty()) << "going back is never checked";
    } else {
      EXPECT_TRUE(TakeMessages().empty()) << c.screen;
      EXPECT_EQ(At(), c.screen + 1);
    }
  }
}

// Traced from the rows: V gives 1000 + 500 = 1500 with tax 100 + 50 = 150, and O deductions give
// 150 + 50 = 200. Net is the gross 1500 + 2000 + 3000 + 400 = 6900 less 700 + 200 = 900, and no
// tax withheld is taken off.
TEST_F(PersonalServices, TotalsGoByPaymentTypeAndDeductionCategory) {
  Start(2513);
  Type(kMainBusinessActivity, "IT consulting");
  Row(kPsiPaymentSummaryList, 1, {"51824753556", "", "V", "1000", "100"});
  Row(kPsiPaymentSummaryList, 2, {"53004085616", "", "N", "2000", "940"});
  Row(kPsiPaymentSummaryList, 3, {"51824753556", "", "S", "3000", "600"});
  Row(kPsiPaymentSummaryList, 4, {"53004085616", "", "V", "500", "50"});
  Next();
  Row(kPsiOtherPaymentList, 1, {"Cash client", "400"});
  Next();
  Row(kPsiDeductionList, 1, {"Wages to spouse", "A", "700"});
  Row(kPsiDeductionList, 2, {"Phone", "O", "150"});
  Row(kPsiDeductionList, 3, {"Stationery", "O", "50"});
  Next();
  ASSERT_EQ(At(), 2516);
  const struct {
    int tag;
    long double value;
    bool summarised;
  } expected[] = {{kPsiVoluntaryGross, 1500, true},  {kPsiNoAbnGross, 2000, true},
                  {kPsiLabourHireGross, 3000, true}, {kPsiVoluntaryTax, 150, false},
                  {kPsiNoAbnTax, 940, false},        {kPsiLabourHireTax, 600, false},
                  {kPsiOtherGross, 400, true},       {kPsiAssociatePayments, 700, true},
                  {kPsiOtherDeductions, 200, true},  {kPsiNet, 6900 - 900, true}};
  for (const auto& e : expected) {
    EXPECT_EQ(GetFieldVal(e.tag), e.value) << e.tag;
    // Summarised totals are also read through their bound controls on 2516, where they are shown.
    if (e.summarised) {
      EXPECT_EQ(Bound(e.tag).Value(), e.value) << "the summary shows " << e.tag;
    }
  }
  EXPECT_EQ(GetFieldStr(kMainBusinessActivity), "IT consulting");
  // Leaving the summary keeps 6000, so its shown figures are not written back over the totals.
  Next();
  EXPECT_EQ(At(), 2601);
  EXPECT_EQ(GetFieldVal(kPsiNet), 6000.0L) << "the summary's figures are not typed over";
}

// The list lodges the payer's name between the ABN and the type, which the
// screen does not ask for: what is typed must reach the payment summaries
// that are lodged in the right places.
TEST_F(PersonalServices, PaymentSummariesReachTheLodgedListColumnForColumn) {
  Start(2513);
  Row(kPsiPaymentSummaryList, 1, {"51 824 753 556", "", "N", "2000", "940"});
  Next();
  ASSERT_NE(GetFieldLst(kPsiPaymentSummaryList), nullptr);
  EXPECT_EQ(*GetFieldLst(kPsiPaymentSummaryList), (TextList{"51 824 753 556", "", "N", "2000", "940"}));
  // The rebuild copies the typed list into 600 in another column order: "P" first, the ABN with
  // its spaces removed, tax, gross, type, and an empty payer.
  RebuildPsiSummaryList();
  ASSERT_NE(GetFieldLst(600), nullptr);
  // Nature, ABN, tax, gross, type, payer.
  EXPECT_EQ(*GetFieldLst(600), (TextList{"P", "51824753556", "940", "2000", "N", ""}));
}

}  // namespace
}  // namespace qelt::test
