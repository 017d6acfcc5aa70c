/*
 * Checks the validation messages raised by the work-related expense schedule and by the interest
 * and dividend deduction schedule. Each test starts from a fixture helper that calls
 * FillCleanReturn and adds one stored worksheet: the car as worksheet 7 number 1, or the margin
 * loan as worksheet 8 number 1. The helper then passes a list of RuleCase entries to RunCases.
 * Each entry gives a case name, the change to make, and the message summaries expected, where an
 * empty list means no message. ChangeCar and ChangeLoan edit those stored worksheets, so Car or
 * MarginLoan must run first. The totals outside the worksheets, at tags 81 and 89, are kept equal
 * to the worksheet amounts so that only the rule under test fires.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/CheckFixture.h"
#include "check/RuleCases.h"
#include "check/Validation.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

using test::Check;
using test::Dollars;
using test::RuleCase;
using test::Text;
using test::Typed;
using test::Whole;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One car at the set rate: 5000 km in a 1.6 litre car, 2950 claimed.
void Car() {
  // The scratch tags are wiped before the answers are written and again after storing. Nothing set
  // earlier ends up in the car, and none of the car's answers stays set for later steps.
  WipeScratchTags();
  Text(710, "Falcon");
  Text(742, "B");
  Text(741, "S");
  // The case that raises nothing is 5000 km with 2950 claimed. The cases 'above 5000 km' and 'one
  // dollar above the set rate' each move one of these figures by one.
  Whole(721, 5000);
  Dollars(740, 2950);
  StoreWorksheet(7, 1);
  WipeScratchTags();
}

// Changes one answer of the stored car.
void ChangeCar(const std::function<void()>& change) {
  // Needs Car to have stored worksheet 7 number 1 first. Its answers are brought back, changed and
  // stored again, so every other answer of the clean car stays as it was.
  PeekWorksheet(7, 1);
  change();
  StoreWorksheet(7, 1);
  WipeScratchTags();
}

// Sets the schedule total and the car's claim to the same amount, so a case raises only the rule
// it aims at. The 'D1 not the schedule's total' case shows what one side alone does: changing tag
// 81 by itself gives V172A.
void CarClaim(long double amount) {
  Dollars(81, amount);
  ChangeCar([amount] { Dollars(740, amount); });
}

// One margin loan from a company, 6000 of interest claimed at D8.
void MarginLoan() {
  WipeScratchTags();
  Text(710, "Margin loan interest");
  Text(711, "Shares in listed companies");
  Text(712, "Acme Finance Ltd");
  Text(717, "MA");
  Text(718, "N");
  Dollars(719, 6000);
  StoreWorksheet(8, 1);
  WipeScratchTags();
  // D8 is set only after the loan worksheet is stored and the tags are wiped, so it stays outside
  // the worksheet. It matches the 6000 at tag 719, and 'D8 above the schedule' moves it to 7000 to
  // raise V106.
  Dollars(89, 6000);
}

// Works like ChangeCar, for the loan. MarginLoan must have stored worksheet 8 number 1 first.
void ChangeLoan(const std::function<void()>& change) {
  PeekWorksheet(8, 1);
  change();
  StoreWorksheet(8, 1);
  WipeScratchTags();
}

class ExpenseScheduleRulesTest : public test::CheckTest {
 protected:
  // The clean return with a car claim on the work-related expense schedule.
  static void FillWorkExpenses() {
    FillCleanReturn();
    // Tag 275 turns the schedule's rules on. 'schedule not answered' unchecks it, and a mismatched
    // D1 then raises nothing.
    Check(275);
    Dollars(81, 2950);
    Text(82, "S");
    // The memo is required: clearing it gives V182A. The name 'Worksheet No 1' is treated the same
    // way.
    SetFieldLst(1010, {"Visits to clients"});
    Car();
  }

  // Forwards to ExpectRuleCases. fill builds the return the cases start from, and each RuleCase's
  // change is made on top of it before its messages are compared.
  static void RunCases(void (*fill)(), const std::vector<RuleCase>& cases) {
    test::ExpectRuleCases(fill, cases);
  }

  // The clean return plus one margin loan, with D8 already equal to the loan's 6000.
  static void FillLoan() {
    FillCleanReturn();
    MarginLoan();
  }
};

// A claim of 2951 at 5000 km is one dollar over the 2950 set-rate amount, so it gives V196 showing
// both figures. The car costs 55135 and 55134 bracket the point where V204 starts.
TEST_F(ExpenseScheduleRulesTest, CarExpenses) {
  // An unusable engine code or kilometre figure makes the expected set-rate amount 0, so those
  // cases also report V196 with Edit 0. A claim typed as 2950.5 reads as Actual 0, which also
  // breaks the D1 total and adds V172A.
  RunCases(
      FillWorkExpenses,
      {
          {"set rate claim", [] {}, {}},
          {"one dollar above the set rate", [] { CarClaim(2951); }, {"3601 V196 (Edit: 2950  Actual: 2951)"}},
          {"above 5000 km",
           [] {
             // Even with the claim still at 2951, moving to 5001 km replaces V196 with V195 in the
             // expected messages.
             CarClaim(2951);
             ChangeCar([] { Whole(721, 5001); });
           },
           {"3601 V195 (D1 - WRE)"}},
          {"kilometres typed as text", [] { ChangeCar([] { Typed(721, "5000"); }); }, {}},
          {"car costing 55135", [] { ChangeCar([] { Dollars(711, 55135); }); }, {"3601 V204 (D1 - WRE)"}},
          {"car costing 55134", [] { ChangeCar([] { Dollars(711, 55134); }); }, {}},
          {"12 per cent of cost exceeded",
           [] {
             // With evidence T and a 20000 car, 12 per cent of the cost is 2400. A 2401 claim is
             // one dollar over and raises V205.
             ChangeCar([] {
               Text(741, "T");
               Dollars(711, 20000);
             });
             CarClaim(2401);
           },
           {"3601 V205 (D1 - WRE)"}},
          {"log book without odometer", [] { ChangeCar([] { Text(741, "B"); }); }, {"3601 V1374 (D1 - WRE)"}},
          {"odometer start without end",
           [] {
             // A start odometer reading of 100 with the log book but no end reading gives V198A.
             // The evidence-letter case below adds 900 as the end and no longer gets it.
             ChangeCar([] {
               Text(741, "B");
               Whole(717, 100);
             });
           },
           {"3601 V198A (D1 - WRE)"}},
          {"unknown evidence letter", [] { ChangeCar([] { Text(733, "X"); }); }, {"3601 V232A (D1 - WRE)"}},
          {"evidence letter S with the log book",
           [] {
             // With start 100 and end 900 the odometer rules pass. The only message left is the
             // clash between evidence letter S and the log book.
             ChangeCar([] {
               Text(741, "B");
               Whole(717, 100);
               Whole(720, 900);
               Text(733, "S");
             });
           },
           {"3601 V231 (D1 - WRE)"}},
          {"other evidence without narrative",
           [] { ChangeCar([] { Text(733, "OD"); }); },
           {"3601 V249 (D1 - WRE)"}},
          {"unknown engine",
           [] { ChangeCar([] { Text(742, "D"); }); },
           {"3601 V35 (D1 - Engine Capacity - D)", "3601 V196 (Edit: 0  Actual: 2950)"}},
          {"D1 not the schedule's total", [] { Dollars(81, 3000); }, {"3601 V172A (D1 - WRE)"}},
          {"no memo", [] { ClearField(1010); }, {"3601 V182A (D1 - WRE)"}},
          {"bad character in the memo", [] { SetFieldLst(1010, {"a+b"}); }, {"3601 V9 (D1 - WRE - Memo)"}},
          {"default worksheet name",
           [] { ChangeCar([] { Text(710, "Worksheet No 1"); }); },
           {"3601 V182A (D1 - WRE)"}},
          {"car name too long",
           [] { ChangeCar([] { Text(710, std::string(21, 'x')); }); },
           {"3601 V7 (D1 - WRE - CEZ - xxxxxxxxxxxxxxxxxxxxx)"}},
          {"kilometres with a letter",
           [] { ChangeCar([] { Typed(721, "50O0"); }); },
           {"3601 V44 (D1 - WRE - CNT - 50O0)", "3601 V196 (Edit: 0  Actual: 2950)"}},
          {"claim with cents",
           [] { ChangeCar([] { Typed(740, "2950.5"); }); },
           {"3601 V7 (D1 - WRE - CFA - 2950.5)", "3601 V23 (D1 - WRE - CFA - 2950.5)",
            "3601 V196 (Edit: 2950  Actual: 0)", "3601 V172A (D1 - WRE)"}},
          {"schedule not answered",
           [] {
             // With tag 275 unchecked, the 3000 D1 that raises V172A in 'D1 not the schedule's
             // total' raises nothing here.
             SetFieldUnchecked(275);
             Dollars(81, 3000);
           },
           {}},
      });
}

// Each table is flattened into one list. Travel (449) and clothing (450) take six cells per row,
// self-education (548) seven, and computer (452) nine. The row amount is in the last cell, and the
// travel rows must add up to D2 at tag 83.
TEST_F(ExpenseScheduleRulesTest, OtherWorkExpenseRows) {
  RunCases(FillWorkExpenses,
           {
               {"travel with written evidence",
                [] {
                  // D2 of 300 matches the single 300 row, and category O with evidence D raises
                  // nothing.
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  SetFieldLst(449, {"", "O", "", "D", "", "300"});
                },
                {}},
               {"unknown travel category",
                [] {
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  SetFieldLst(449, {"", "Z", "", "D", "", "300"});
                },
                {"3701 V35 (D2 - WRE)"}},
               {"travel allowance not declared",
                [] {
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  SetFieldLst(449, {"", "A", "", "D", "", "300"});
                },
                {"3701 V211 (D2 - WRE)"}},
               {"evidence letter twice",
                [] {
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  // The evidence cell DD repeats its letter and gives V232B.
                  SetFieldLst(449, {"", "O", "", "DD", "", "300"});
                },
                {"3701 V232B (D2 - WRE - Evidence Code)"}},
               {"travel row amount above 99999",
                [] {
                  // The row's 100000 is one past 99999. D2 is raised to match, so only V7 is
                  // reported.
                  Dollars(83, 100000);
                  SetFieldLst(1011, {"Conference"});
                  SetFieldLst(449, {"", "O", "", "D", "", "100000"});
                },
                {"3701 V7 (D2 - WRE - Amount - 100000)"}},
               {"travel row with a long other category",
                [] {
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  // A 41-character other category gives V7, with the text echoed in the message.
                  SetFieldLst(449, {"", "O", std::string(41, 'x'), "D", "", "300"});
                },
                {"3701 V7 (D2 - WRE - Other Category - xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx)"}},
               {"travel row amount with cents",
                [] {
                  Dollars(83, 300);
                  SetFieldLst(1011, {"Conference"});
                  // Beside V23, the 300.50 row no longer adds up to D2, so V172B follows.
                  SetFieldLst(449, {"", "O", "", "D", "", "300.50"});
                },
                {"3701 V23 (D2 - WRE - Amount - 300.50)", "3701 V172B (D2 - WRE)"}},
               {"travel not the rows' total",
                [] {
                  // D2 of 400 against one 300 row gives V172B.
                  Dollars(83, 400);
                  SetFieldLst(1011, {"Conference"});
                  SetFieldLst(449, {"", "O", "", "D", "", "300"});
                },
                {"3701 V172B (D2 - WRE)"}},
               {"clothing without written evidence",
                [] {
                  // A clothing row of category C with evidence R gives V244, and the message names
                  // both letters.
                  Dollars(84, 200);
                  Text(85, "C");
                  SetFieldLst(1012, {"Uniform"});
                  SetFieldLst(450, {"", "C", "", "R", "", "200"});
                },
                {"3801 V244 (D3 - WRE - Category = C   Evidence = R)"}},
               {"self-education fees less the first 250",
                [] {
                  // The 1500 row less the 250 at tag 1015 leaves 1250, which is the D4 amount
                  // here, so nothing is raised.
                  Dollars(86, 1250);
                  Text(87, "O");
                  Dollars(1015, 250);
                  SetFieldLst(1013, {"Part-time degree"});
                  SetFieldLst(548, {"Bachelor of Commerce", "UNSW", "F", "", "R", "", "1500"});
                },
                {}},
               {"self-education reduction above 250",
                [] {
                  // The figures still add up, since 1500 - 251 = 1249. But the 251 reduction is
                  // over 250 and gives V247B.
                  Dollars(86, 1249);
                  Text(87, "O");
                  Dollars(1015, 251);
                  SetFieldLst(1013, {"Part-time degree"});
                  SetFieldLst(548, {"Bachelor of Commerce", "UNSW", "F", "", "R", "", "1500"});
                },
                {"3901 V247B (D4 - WRE - s82A reduction amount)"}},
               {"self-education row without evidence or institution",
                [] {
                  // The blank institution and evidence cells give V182D and V221. There is no
                  // reduction, so D4 equals the row's 1500.
                  Dollars(86, 1500);
                  Text(87, "O");
                  SetFieldLst(1013, {"Part-time degree"});
                  SetFieldLst(548, {"Bachelor of Commerce", "", "F", "", "", "", "1500"});
                },
                {"3901 V182D (D4 - WRE)", "3901 V221 (D4 - WRE)"}},
               {"computer without a business share",
                [] {
                  // The fourth cell is the business share. 0 gives V1543, while 50, half for work
                  // in the next case, raises nothing.
                  Dollars(88, 100);
                  SetFieldLst(1014, {"Laptop"});
                  SetFieldLst(452, {"", "C", "", "0", "D", "", "100", "", ""});
                },
                {"4001 V1543 (D5 - WRE)"}},
               {"computer used half for work",
                [] {
                  Dollars(88, 100);
                  SetFieldLst(1014, {"Laptop"});
                  SetFieldLst(452, {"", "C", "", "50", "D", "", "100", "", ""});
                },
                {}},
           });
}

// A memo list holding only an empty string and a carriage return, with no D2 amount, raises no
// message.
TEST_F(ExpenseScheduleRulesTest, MemoOfLineBreaksIsRemoved) {
  FillWorkExpenses();
  SetFieldLst(1011, {"", "\r"});
  test::ValidateCase([] {});
  EXPECT_THAT(test::RuleSummary(), IsEmpty());
  // A nullptr list shows the memo was dropped altogether, not kept with blank entries.
  EXPECT_EQ(GetFieldLst(1011), nullptr);
}

// FillLoan gives a 6000 D8 and a matching loan worksheet, and each case changes one answer.
TEST_F(ExpenseScheduleRulesTest, InterestAndDividendDeductions) {
  RunCases(FillLoan,
           {
               {"margin loan", [] {}, {}},
               {"D8 above the schedule", [] { Dollars(89, 7000); }, {"4401 V106 (D8 = 7000  BJ = 6000)"}},
               {"small D8 without a schedule",
                [] {
                  // RemoveWorksheet(1) followed by a 4999 D8 raises nothing.
                  RemoveWorksheet(1);
                  Dollars(89, 4999);
                },
                {}},
               {"no payee", [] { ChangeLoan([] { ClearField(712); }); }, {"4401 V303A"}},
               {"company and person", [] { ChangeLoan([] { Text(714, "Smith"); }); }, {"4401 V303B"}},
               {"first name without family name",
                [] {
                  // With no company name, a given name alone gives V303A for the missing payee and
                  // V303C for the missing family name.
                  ChangeLoan([] {
                    ClearField(712);
                    Text(715, "John");
                  });
                },
                {"4401 V303A", "4401 V303C"}},
               {"unknown investment code",
                [] { ChangeLoan([] { Text(717, "XX"); }); },
                {"4401 V35 (Schedule BJ - Investment Type - XX)"}},
               {"payment in advance not Y or N",
                [] { ChangeLoan([] { Text(718, "Q"); }); },
                {"4401 V43 (Schedule BJ - Payment in advance)"}},
               {"P/L in the company name",
                [] { ChangeLoan([] { Text(712, "Acme Finance P/L"); }); },
                {"4401 V137E (Schedule BJ - Non-individual name)"}},
               {"nothing claimed",
                [] {
                  // The worksheet amount and D8 get the same value, so V106 stays quiet and only
                  // V17 remains.
                  ChangeLoan([] { Dollars(719, 0.0011L); });
                  Dollars(89, 0.0011L);
                },
                {"4401 V17 (Schedule BJ - Value must be greater than zero)"}},
               {"investment code too long",
                [] { ChangeLoan([] { Text(717, "MAX"); }); },
                {"4401 V7 (Schedule BJ - Investment code - MAX)",
                 "4401 V35 (Schedule BJ - Investment Type - MAX)"}},
               {"family name with a symbol",
                [] {
                  // With the company cleared, the @ in the family name gives V15.
                  ChangeLoan([] {
                    ClearField(712);
                    Text(714, "Smith@");
                  });
                },
                {"4401 V15 (Schedule BJ - Family name - Smith@)"}},
               {"default description",
                [] { ChangeLoan([] { Text(710, "Worksheet No 1"); }); },
                {"4401 V17 (Schedule BJ - Description)"}},
           });
}

}  // namespace
}  // namespace qelt
