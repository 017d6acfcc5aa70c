/*
 * Exercises the deduction, tax offset, Medicare, adjustment and credit rules of the clean return.
 * The fixture fills the clean return in SetUp, and RunCases hands FillCleanReturn to
 * test::ExpectRuleCases, so each case is a small change on top of that return together with the
 * rule codes it must raise; an empty list means the change passes. Helpers write answers that come
 * in groups: a list row with its total, a spouse, and hospital cover. Cases keep the offsets total
 * at 112 equal to the offsets they claim, so the totals rule V99 appears only in its own case.
 * Limits are mostly tested in pairs, one value passing and the next failing, and one test compares
 * full message texts and help numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/CheckFixture.h"
#include "check/RuleCases.h"
#include "check/Validation.h"

namespace qelt {
namespace {

using test::Check;
using test::Dollars;
using test::RuleCase;
using test::Text;
using test::Whole;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Fixture that fills the clean return up front and runs rule cases from it.
class DeductionRulesTest : public test::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    // Filling here serves tests that validate directly, such as the message-text test, which add
    // their answers on top of this return.
    FillCleanReturn();
  }

  // Passes FillCleanReturn, so each case has the same starting return that SetUp gives.
  static void RunCases(const std::vector<RuleCase>& cases) { test::ExpectRuleCases(FillCleanReturn, cases); }
};

// A loss for the year from other deductions (D15) larger than the income.
void OtherDeductions(long double amount) {
  // The list row and the total at 217 get the same amount, so only the rules about a loss react;
  // test::Amount turns the number into the row's text cell.
  SetFieldLst(462, {"Loss on an investment", test::Amount(amount)});
  Dollars(217, amount);
}

// Hospital cover all year, instead of the clean return's "no cover".
void Covered() {
  // The clean return checks 119; unchecking it before checking 120 leaves only the cover answer
  // set.
  SetFieldUnchecked(119);
  Check(120);
}

// The offsets total follows whatever offsets a case claims.
void Offsets(long double total) { Dollars(112, total); }

// The D1, D3 and D4 rules pair an amount with a code: amount alone, code alone, unknown code, code
// too long, amount too large.
TEST_F(DeductionRulesTest, Deductions) {
  RunCases({
      {"D1 claimed without a code", [] { Dollars(81, 500); }, {"3601 V149B"}},
      {"D1 code without an amount", [] { Text(82, "S"); }, {"3601 V149A"}},
      {"D1 code given as zero",
       [] {
         // A zero marker still counts as no amount here, so the code lacks one and raises the same
         // V149A as a code alone.
         Dollars(81, 0.0011L);
         Text(82, "S");
       },
       {"3601 V149A"}},
      {"D1 unknown code",
       [] {
         Dollars(81, 500);
         Text(82, "X");
       },
       {"3601 V35 (D1 - Action Code)"}},
      {"D1 with code",
       [] {
         Dollars(81, 500);
         Text(82, "B");
       },
       {}},
      {"D1 amount too large",
       [] {
         Dollars(81, 100000000);
         Text(82, "B");
       },
       {"3601 V7 (D1 - amount)"}},
      {"D3 without code", [] { Dollars(84, 300); }, {"3801 V150B"}},
      {"D3 code without amount", [] { Text(85, "C"); }, {"3801 V150A"}},
      {"D3 unknown code",
       [] {
         Dollars(84, 300);
         Text(85, "B");
       },
       {"3801 V35 (D3 - Action Code)"}},
      {"D4 without code", [] { Dollars(86, 300); }, {"3901 V142A"}},
      {"D4 code without amount", [] { Text(87, "K"); }, {"3901 V142B"}},
      {"D4 code of two letters",
       [] {
         Dollars(86, 300);
         Text(87, "KO");
       },
       {"3901 V7 (D4 - code)"}},
      {"gifts that add to a loss",
       [] {
         // 40420 of other deductions against the clean return's 40120 of income already makes a
         // loss of 300; gifts of 200 would add to it, which V82 rejects, while the same gifts
         // without the loss pass.
         OtherDeductions(40420);
         Dollars(90, 200);
       },
       {"4501 V82"}},
      {"gifts without a loss", [] { Dollars(90, 200); }, {}},
      {"UPP above the annuity",
       [] {
         // 1200 at 92 exceeds the 1000 at 71.
         Dollars(71, 1000);
         Dollars(92, 1200);
       },
       {"4601 V110"}},
      {"foreign UPP above the pension", [] { Dollars(211, 50); }, {"4901 V181"}},
      {"foreign UPP within the pension",
       [] {
         Dollars(189, 800);
         Dollars(970, 800);  // the foreign income total the recalculation keeps
         Dollars(211, 50);
       },
       {}},
      {"personal super with a loss",
       [] {
         // 39620 plus 1000 of super is 40620, 500 above the 40120 of income, so the super
         // deduction is what makes the loss.
         OtherDeductions(39620);
         Dollars(214, 1000);
       },
       {"5001 V82"}},
      {"super deduction with a spouse super offset",
       [] {
         // A super deduction together with a spouse super offset, 108 and 109 with code C at 110
         // and 100 in the offsets total, raises V98.
         Dollars(214, 1000);
         Dollars(108, 1000);
         Dollars(109, 100);
         Text(110, "C");
         Offsets(100);
       },
       {"5001 V98"}},
      {"super deduction over the limit at 49", [] { Dollars(214, 33088); }, {"5001 V154"}},
      {"super deduction at the limit at 49", [] { Dollars(214, 33087); }, {}},
      {"born 1/07/1967",
       [] {
         // A one-day change of birth date moves the limit: 11913 already fails for a birth on
         // 01/07/1967, while 33087 passes for 30/06/1967.
         Text(27, "01/07/1967");
         Dollars(214, 11913);
       },
       {"5001 V154"}},
      {"born 30/06/1967",
       [] {
         Text(27, "30/06/1967");
         Dollars(214, 33087);
       },
       {}},
      {"born 30/06/1952",
       [] {
         // 82055 for a birth on 30/06/1952 is above the limit and, being more than the 40120 of
         // income, also makes a loss, hence V82 as well.
         Text(27, "30/06/1952");
         Dollars(214, 82055);
       },
       {"5001 V82", "5001 V154"}},  // the deduction makes a loss as well
      {"fund row without a policy",
       [] {
         // Rows of 574 have five cells; the third, which holds P1 in the valid rows, is blank
         // here.
         SetFieldLst(574, {"", "Good Super", "", "", "300"});
       },
       {"5001 V119"}},
      {"fund row with a bad amount",
       [] {
         SetFieldLst(574, {"", "Good Super", "P1", "", "3a"});
       },
       {"5001 V23 (D14 Grid Line = 1 [3a])"}},
      {"fund name with space hyphen space",
       [] {
         SetFieldLst(574, {"", "Good - Super", "P1", "", "300"});
       },
       {"5001 V139 (D14 - Name of fund - Good - Super)"}},
      {"fund name too long",
       [] {
         SetFieldLst(574, {"", std::string(45, 'A'), "P1", "", "300"});
       },
       {"5001 V7 (D14 - Name of fund - " + std::string(45, 'A') + ")"}},
      {"other deduction without a name",
       [] {
         SetFieldLst(462, {"", "120"});
       },
       {"5101 V124A (Name  -  Amount - 120)"}},
      {"other deduction without an amount",
       [] {
         SetFieldLst(462, {"Tax agent", ""});
       },
       {"5101 V124B (Name  - Tax agent Amount - )"}},
      {"a short last row is read as a row, as it is lodged",
       [] {
         // Three cells give one full row and a second row holding only the name "Half", which is
         // read as a row without an amount.
         SetFieldLst(462, {"Tax agent", "120", "Half"});
       },
       {"5101 V124B (Name  - Half Amount - )"}},
      {"losses not matching their parts",
       [] {
         // The message carries both figures: 500 at 1324 and 400 calculated from 1325.
         Dollars(1324, 500);
         Dollars(1325, 400);
       },
       {"5201 V9999 (Total per L1 = 500   Calculated Total = 400)"}},
      {"losses claimed after the income changed",
       [] {
         // 3000 claimed at 1323 against 2500 at 127 yields a message with those two figures; with
         // 2500 at both, the next case passes.
         Dollars(208, 1000);
         Dollars(1323, 3000);
         Dollars(127, 2500);
       },
       {"5201 V9999 (Total per L1 = 3000   Calculated Total = 2500)"}},
      {"losses claimed as recorded",
       [] {
         Dollars(208, 1000);
         Dollars(1323, 2500);
         Dollars(127, 2500);
       },
       {}},
  });
}

TEST_F(DeductionRulesTest, DeductionMessagesCarryTheirTextsAndTopics) {
  // The same bad fund row as the V23 case, plus losses of 500 with nothing at 1325, so the
  // calculated total in the message is 0.
  SetFieldLst(574, {"", "Good Super", "P1", "", "3a"});
  Dollars(1324, 500);
  test::ValidateCase([] {});
  // Entries are "screen|text" in list order, with the V23 message first.
  EXPECT_THAT(
      Recorded(),
      ElementsAre("5001|V23    - Invalid whole dollar amount (D14 Grid Line = 1 [3a])",
                  "5201|V9999  - Check tax losses claimed this income year. Since completing item L1 "
                  "you have changed some income and/or deduction items. You will need to revisit item "
                  "L1 to review your losses. (Total per L1 = 500   Calculated Total = 0)"));
  // Help numbers are read by list position.
  EXPECT_EQ(ValidationMessageHelp(0), 305);
  EXPECT_EQ(ValidationMessageHelp(1), 99999900);
}

// A spouse with separate net income who is named on the return.
void Spouse(long double separateNetIncome) {
  // Checks 266, names the spouse and writes the separate net income twice, at 270 and 273; the
  // case that sets only 270 raises V108A.
  Check(266);
  Text(262, "Smith");
  Text(580, "Jane");
  Dollars(270, separateNetIncome);
  Dollars(273, separateNetIncome);
}

// Offset limits are tested in pairs around each edge, with the offsets total following the claimed
// amount wherever one is claimed.
TEST_F(DeductionRulesTest, Offsets) {
  RunCases({
      {"spouse offset at the most",
       [] {
         // 1437 is the largest spouse offset that passes without a code; 1438 raises V96B and
         // V136C.
         Spouse(100);
         Dollars(99, 1437);
         Offsets(1437);
       },
       {}},
      {"spouse offset above 1437 without a code",
       [] {
         Spouse(100);
         Dollars(99, 1438);
         Offsets(1438);
       },
       {"5501 V96B", "5501 V136C"}},
      {"T1 of 1725",
       [] {
         // With code H, 1724 passes and 1725 raises V35.
         Spouse(100);
         Dollars(99, 1725);
         Text(100, "H");
         Offsets(1725);
       },
       {"5501 V35 (T1 - Amount)"}},
      {"T1 of 1724 for a housekeeper",
       [] {
         Spouse(100);
         Dollars(99, 1724);
         Text(100, "H");
         Offsets(1724);
       },
       {}},
      {"housekeeper offset above the reduced amount",
       [] {
         // A separate net income of 1000 instead of 100 lowers the housekeeper limit to 1544,
         // which is 180 below the 1724 allowed at 100.
         Spouse(1000);
         Dollars(99, 1545);
         Text(100, "H");
         Offsets(1545);
       },
       {"5501 V96A"}},
      {"housekeeper offset at the reduced amount",
       [] {
         Spouse(1000);
         Dollars(99, 1544);
         Text(100, "H");
         Offsets(1544);
       },
       {}},
      {"spouse offset without the spouse's income",
       [] {
         // Like Spouse(100) but without 273, which is what V108A catches.
         Check(266);
         Text(262, "Smith");
         Text(580, "Jane");
         Dollars(270, 100);
         Dollars(99, 1000);
         Offsets(1000);
       },
       {"5501 V108A"}},
      {"T1 code without amount",
       [] {
         Spouse(100);
         Text(100, "C");
       },
       {"5501 V171"}},
      {"T1 unknown code",
       [] {
         Spouse(100);
         Dollars(99, 1000);
         Text(100, "X");
         Offsets(1000);
       },
       {"5501 V35 (T1 - Action Code)"}},
      {"senior offset sharing without spouse income", [] { Text(103, "B"); }, {"5801 V30"}},
      {"senior offset unknown code", [] { Text(103, "F"); }, {"5801 V35 (T2 - Action Code)"}},
      {"super offset without code",
       [] {
         Dollars(109, 50);
         Dollars(108, 1000);
         Offsets(50);
       },
       {"5901 V31A"}},
      {"super code without offset", [] { Text(110, "C"); }, {"5901 V31B"}},
      {"super offset without contributions",
       [] {
         Dollars(109, 50);
         Text(110, "C");
         Offsets(50);
       },
       {"5901 V120"}},
      {"spouse super offset above 10 per cent",
       [] {
         // 51 at 109 is more than 10 per cent of the 500 at 108, which is 50.
         Dollars(42, 20000);
         Dollars(108, 500);
         Dollars(109, 51);
         Text(110, "S");
         Offsets(51);
       },
       {"5901 V90"}},
      {"spouse super offset above the income limit",
       [] {
         // Raising 42 from the clean return's 40000 to 60000 is what takes this case over the
         // income limit.
         Dollars(42, 60000);
         Dollars(108, 1000);
         Dollars(109, 100);
         Text(110, "S");
         Offsets(100);
       },
       {"5901 V78B"}},
      {"annuity offset above 15 per cent",
       [] {
         // 151 is above 15 per cent of the 1000 at 71, which is 150.
         Dollars(71, 1000);
         Dollars(109, 151);
         Text(110, "A");
         Offsets(151);
       },
       {"5901 V287"}},
      {"health offset without the fund details",
       [] {
         Dollars(106, 300);
         Offsets(300);
       },
       {"6001 V414"}},
      {"fund row without a member number",
       [] {
         // Rows of 973 have four cells; the second, the member number, is blank here.
         Covered();
         SetFieldLst(973, {"MBF", "", "H", ""});
       },
       {"7501 V117F", "7501 V117I"}},
      {"other fund without a name",
       [] {
         SetFieldLst(973, {"OTH", "1", "H", ""});
       },
       {"7501 V117J"}},
      {"blank fund row",
       [] {
         // Eight cells make two rows, the first all blank and the second complete, and the blank
         // row raises three messages.
         Covered();
         SetFieldLst(973, {"", "", "", "", "MBF", "1", "C", ""});
       },
       {"7501 V35 (T4 - Health Insurance Type)", "7501 V117F", "7501 V334"}},
      {"ancillary cover only",
       [] {
         Covered();
         SetFieldLst(973, {"MBF", "1", "A", ""});
       },
       {"7501 V350"}},
      {"hospital cover",
       [] {
         Covered();
         SetFieldLst(973, {"MBF", "1", "H", ""});
       },
       {}},
      {"unknown fund",
       [] {
         SetFieldLst(973, {"XYZ", "1", "H", ""});
       },
       {"7501 V334"}},
      {"spouse super offset code of contributions",
       [] {
         // The offsets total keeps the clean return's zero marker while 3000 sits at 218, raising
         // V183A.
         Dollars(218, 3000);
         Offsets(0.0049L);
       },
       {"6201 V183A"}},
      {"spouse super offset of 541",
       [] {
         Spouse(100);
         Dollars(218, 3000);
         Dollars(219, 541);
         Offsets(541);
       },
       {"6201 V35 (T5 - Amount)"}},
      {"spouse super offset over 999 is labelled as the offset",
       [] {
         // 1000 breaks both the length limit, labelled as the offset, and the range rule that 541
         // already breaks.
         Spouse(100);
         Dollars(218, 3000);
         Dollars(219, 1000);
         Offsets(1000);
       },
       {"6201 V7 (Item T5 - Tax offset amount)", "6201 V35 (T5 - Amount)"}},
      {"zone offset too large",
       [] {
         Dollars(220, 10000);
         Offsets(10000);
       },
       {"6301 V7 (Item T6 - Tax offset amount)"}},
      {"zone days of a year",
       [] {
         // 300 and 65 make 365 days and pass; 300 and 66 make 366 and raise V35.
         SetFieldVal(486, 300);
         SetFieldVal(487, 65);
       },
       {}},
      {"zone days over a year",
       [] {
         SetFieldVal(486, 300);
         SetFieldVal(487, 66);
       },
       {"6305 V35 (T6 - Zone days)"}},
      {"service days of a year at both rates",
       [] {
         // 200 + 65 + 90 + 10 is 365 across both rates; each of the next two cases reaches 366 on
         // a different pair of tags and is reported on its own screen, 6313 or 6314.
         SetFieldVal(454, 200);
         SetFieldVal(455, 65);
         SetFieldVal(456, 90);
         SetFieldVal(457, 10);
       },
       {}},
      {"service days over a year at the zone A rate",
       [] {
         SetFieldVal(454, 300);
         SetFieldVal(455, 66);
       },
       {"6313 V35 (T6 - Overseas service days)"}},
      {"service days over a year at the two rates",
       [] {
         SetFieldVal(455, 300);
         SetFieldVal(457, 66);
       },
       {"6314 V35 (T6 - Overseas service days)"}},
      {"water facility without code",
       [] {
         Dollars(887, 200);
         Offsets(200);
       },
       {"6501 V433A"}},
      {"water facility code without amount", [] { Text(884, "W"); }, {"6501 V433B"}},
      {"water facility above 1500",
       [] {
         // 1501 is one above the 1500 limit the case names, as 12001 is for the landcare amount.
         Dollars(887, 1501);
         Text(884, "W");
         Offsets(1501);
       },
       {"6501 V35 (T9 - Label M - Amount)"}},
      {"landcare brought forward above 12000",
       [] {
         Dollars(955, 12001);
         Offsets(12001);
       },
       {"6501 V35 (T9 - Label T - Amount)"}},
      {"other offset code without amount", [] { Text(224, "H"); }, {"6601 V151"}},
      {"other offset unknown code",
       [] {
         Dollars(223, 100);
         Text(224, "X");
         Offsets(100);
       },
       {"6601 V35 (T10 - Action Code)"}},
      {"total not the sum of the offsets", [] { Dollars(220, 300); }, {"6701 V99 (Total = 0   Items = 300)"}},
      {"total to the cent",
       [] {
         // 300.004 at 220 differs from the 300 total by less than a cent and passes, while 300
         // with the total left at its zero marker raises V99 showing Total = 0.
         Dollars(220, 300.004L);
         Offsets(300);
       },
       {}},
      {"no total", [] { ClearField(112); }, {"6701 V17 (Total tax offsets)"}},
  });
}

// Medicare exemption and surcharge, adjustment, spouse and credit rules, again from the clean
// return.
TEST_F(DeductionRulesTest, MedicareAdjustmentsSpouseAndCredits) {
  RunCases({
      {"exemption days 200 and 166",
       [] {
         // 200 + 166 is 366 days and raises V100; 200 + 165 is 365 and passes.
         Whole(114, 200);
         Whole(116, 166);
       },
       {"7401 V100"}},
      {"exemption days 200 and 165",
       [] {
         Whole(114, 200);
         Whole(116, 165);
       },
       {}},
      {"exemption code without days", [] { Text(115, "C"); }, {"7401 V372"}},
      {"exemption code not C",
       [] {
         Whole(114, 365);
         Text(115, "D");
       },
       {"7401 V35 (M1 - Action Code)"}},
      {"exemption days of four digits",
       [] { Whole(114, 1000); },
       {"7401 V7 (M1 - no. of days full exemption)", "7401 V100"}},
      {"exemption days not a number", [] { Whole(114, -5); }, {"7401 V44 (M1 - no. of days full exemption)"}},
      {"exempt with a spouse offset and no dependants",
       [] {
         // A full 365-day exemption alongside a housekeeper spouse offset of 1500, with 103
         // cleared, raises V191.
         Spouse(100);
         Dollars(99, 1500);
         Text(100, "H");
         Offsets(1500);
         OtherDeductions(20120);
         ClearField(103);
         Whole(114, 365);
       },
       {"7401 V191"}},
      {"no cover answer", [] { SetFieldUnchecked(119); }, {"7501 V17 (M2 - private health cover)"}},
      {"no cover without days", [] { ClearField(117); }, {"7501 V117E"}},
      {"no cover not liable all year",
       [] {
         // 120 unchecked and 119 checked with 365 days passes; the same answers with 366 days
         // break the range.
         SetFieldUnchecked(120);
         Check(119);
         Whole(117, 365);
       },
       {}},
      {"surcharge days of 366",
       [] {
         SetFieldUnchecked(120);
         Check(119);
         Whole(117, 366);
       },
       {"7501 V35 (M2 - Days)"}},
      {"covered with days short of a year",
       [] {
         Covered();
         Whole(117, 200);
         SetFieldLst(973, {"MBF", "1", "H", ""});
       },
       {"7501 V117G"}},
      {"under 18 without A1", [] { Text(27, "01/07/1984"); }, {"7001 V180"}},
      {"under 18 with a zero A1",
       [] {
         Text(27, "01/07/1984");
         Dollars(121, 0.0011L);
       },
       {}},
      {"A1 amount without code", [] { Dollars(121, 300); }, {"7001 V148A"}},
      {"A1 code without amount", [] { Text(122, "A"); }, {"7001 V148B"}},
      {"A1 unknown code",
       [] {
         Dollars(121, 300);
         Text(122, "X");
       },
       {"7001 V35 (A1 - Action Code)"}},
      {"student months of 13",
       [] {
         Whole(123, 13);
         Dollars(125, 100);
       },
       {"7101 V35 (A2 - Action Code)"}},
      {"student months without income", [] { Whole(123, 3); }, {"7101 V56A"}},
      {"student income without months", [] { Dollars(125, 100); }, {"7101 V56B"}},
      {"spouse income with no spouse answer", [] { Dollars(271, 100); }, {"7701 V153A", "7701 V153W"}},
      {"spouse all year given as dates",
       [] {
         // Dates spanning 01/07/2001 to 30/06/2002 raise V193, while a start date alone raises
         // V270.
         Spouse(100);
         Text(268, "01/07/2001");
         Text(269, "30/06/2002");
       },
       {"7701 V193"}},
      {"spouse period with one date",
       [] {
         Spouse(100);
         Text(268, "01/07/2001");
       },
       {"7701 V270"}},
      {"spouse born tomorrow",
       [] {
         // 16/08/2002 is the day after the 15/08/2002 that CheckTest fixes as today.
         Spouse(100);
         Text(265, "16/08/2002");
       },
       {"7701 V312"}},
      {"spouse born on a bad date",
       [] {
         Spouse(100);
         Text(265, "31/02/1960");
       },
       {}},
      {"spouse income too large",
       [] {
         Spouse(100);
         Dollars(272, 100000000);
       },
       {"7701 V7 (Spouse's Exempt pension income)"}},
      {"credit below 50 cents",
       [] {
         // Typed as cents, 0.49 and 0.5 sit on either side of 50 cents; 0.49 raises V70.
         SetFieldType(226, kTypeCents);
         SetFieldVal(226, 0.49L);
       },
       {"6901 V70"}},
      {"credit of 50 cents",
       [] {
         SetFieldType(226, kTypeCents);
         SetFieldVal(226, 0.5L);
       },
       {}},
  });
}

// Complete returns of the kinds these groups see most, each clean.
TEST_F(DeductionRulesTest, RealisticReturnsPass) {
  // Complete returns that must raise nothing, each adding its answers with their totals kept in
  // step.
  RunCases({
      {"gifts and a prior-year loss",
       [] {
         // 1200 goes to 209, 1323, 127, 1324 and 1325 alike, so both loss totals agree and V9999
         // stays quiet.
         Dollars(90, 250);
         Dollars(209, 1200);
         Dollars(1323, 1200);
         Dollars(127, 1200);
         Dollars(1324, 1200);
         Dollars(1325, 1200);
       },
       {}},
      {"dependants and a spouse for part of the year",
       [] {
         // A spouse for part of the year, from 01/01/2002 to 30/06/2002, with a spouse offset of
         // 700 carried into the offsets total.
         Text(262, "Smith");
         Text(580, "Jane");
         Check(267);
         Text(268, "01/01/2002");
         Text(269, "30/06/2002");
         Dollars(270, 3000);
         Dollars(273, 200);
         Dollars(99, 700);
         Offsets(700);
         Whole(113, 2);
         Whole(118, 2);
       },
       {}},
      {"private health cover for part of the year",
       [] {
         // Not liable for all 365 days, with a 250 health offset in the total and two complete
         // fund rows of four cells each.
         SetFieldUnchecked(120);
         Check(119);
         Whole(117, 365);
         Dollars(106, 250);
         Offsets(250);
         Text(910, "x");
         Text(911, "x");
         Text(912, "x");
         SetFieldLst(973, {"MBF", "12345678", "C", "", "HCF", "998877", "A", ""});
       },
       {}},
      {"personal super, fund rows and other deductions",
       [] {
         // 3000 of personal super at 214 matches the fund row's 3000, and 120 at 93 goes with the
         // other-deductions row of 120.
         Dollars(214, 3000);
         SetFieldLst(574, {"", "Good Super", "P123", "", "3000"});
         Dollars(93, 120);
         SetFieldLst(462, {"Tax agent", "120"});
       },
       {}},
  });
}

}  // namespace
}  // namespace qelt
