/*
 * Checks the audit pass against a return that already passes validation and audit. Each table case
 * clears every field, refills the clean return, applies one change and clears earlier messages. It
 * then expects AuditReturn to succeed exactly when no message is expected, and expects Recorded()
 * to hold the "screen|text" strings in the given order. Constants hold the messages that several
 * cases share. A last test checks the help topic attached to each of three recorded messages.
 */
#include "check/Audit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "check/CheckFixture.h"
#include "check/Validation.h"

namespace qelt {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

class AuditTest : public test::CheckTest {
 protected:
  // Every test starts from the clean return. The table test refills it for each case because each
  // case changes fields.
  void SetUp() override {
    CheckTest::SetUp();
    FillCleanReturn();
  }
};

// ElementsAreArray matches count and order exactly, so expected lists the messages in the order
// the audit records them.
struct Case {
  const char* name;
  std::function<void()> change;
  std::vector<std::string> expected;  // "screen|text"
};

void Text(int tag, const char* text) { SetFieldStr(tag, text); }
// Types the field as dollars and then stores the value. Cases that need a whole number, such as 38
// and 117, set kTypeWhole themselves instead.
void Amount(int tag, long double value) {
  SetFieldType(tag, kTypeDollars);
  SetFieldVal(tag, value);
}

// Has no screen prefix because the cases join it to screens 201, 222 and 2601.
constexpr const char* kW501 = "W501   - Name field contains repeated alphas.";
constexpr const char* kTE5002 =
    "5301|TE5002 - Work deductions exceed $300. Ensure that you have the receipts to substantiate your "
    "expenses.";
constexpr const char* kTE5017 =
    "5801|TE5017 - Check eligibility for T2 - Senior Australian Tax offset. Based on your date of birth you "
    "may be "
    "eligible.";
constexpr const char* kW999 =
    "501|W999   - Check salary and wages tax withheld amounts. Gross amount entered with no tax withheld.";

// The table is a function-local static built on the first call and returned by reference, so later
// calls reuse it.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"repeated alphas in the family name", [] { Text(7, "AAARDVARK"); }, {std::string("201|") + kW501}},
      {"repeated alphas in the spouse names",
       [] {
         // Repeats in any of the three spouse names give a single W501, on screen 222.
         Text(262, "Smitthh");
         Text(580, "Joo");
         Text(581, "Zzzz");
       },
       {std::string("222|") + kW501}},
      {"business name", [] { Text(278, "Acme Holdings"); }, {}},
      {"business name repeated", [] { Text(278, "Zzz Holdings"); }, {std::string("2601|") + kW501}},
      {"given names missing", [] { ClearField(8); }, {"201|W505   - First name field is blank"}},
      // Where the daytime phone is asked, not a screen the interview lacks.
      {"daytime phone area code missing",
       [] { ClearField(28); },
       {"203|W521   - Daytime contact phone number is not present on the return, please check and "
        "continue."}},
      {"spouse first name missing", [] { Text(262, "Smith"); }, {"222|W505   - First name field is blank"}},
      {"date of death",
       [] { Text(31, "01/06/2002"); },
       {"201|W512   - Check that the date of death is not today's date nor the taxpayer's date of birth"}},
      {"early payment credit",
       [] { Amount(226, 100.01L); },
       {"6901|W507   - Early Payment Interest Credit is greater than $100.00, please ensure that the amount "
        "is an "
        "early payment as defined in Almanak or tax technical publications"}},
      {"early payment credit of 100", [] { Amount(226, 100); }, {}},
      {"nil return",
       [] { ClearField(80); },
       {"3401|W510   - No income and deductions are present on the return.  Is this a nil return?"}},
      {"super deduction with wages",
       [] { Amount(214, 1000); },
       {"5001|W513   - Verify the claim for superannuation deductions as the taxpayer has salary and wage "
        "income"}},
      {"no daytime phone",
       [] { ClearField(29); },
       {"203|W521   - Daytime contact phone number is not present on the return, please check and "
        "continue."}},
      {"zero spouse income for a pensioner",
       [] {
         Text(68, "P");
         // With no spouse checked, this amount raises W522 followed by W9999, the same W9999 that
         // 20000 raises below.
         Amount(270, 0.0011L);
       },
       {"7702|W522   - Zero inserted/keyed at Spouse Details Label O or Label Q - you must verify that the "
        "zero "
        "value is not present where the spouse's taxable or exempt income is unknown - only the actual "
        "amount can "
        "be shown",
        "7701|W9999  - Spouse taxable income not required"}},
      {"foreign pension with UPP",
       [] { Amount(189, 5000); },
       {"4901|W553   - You have entered an amount at item 16 Label D and there is no UPP deductible amount "
        "claimed "
        "at item D12 Label Y - please check.",
        "4101|TE5018 - Check eligibility for D13 - Foreign Annuity UPP deduction. Foreign pension with UPP "
        "present "
        "at Item 19 but no UPP deduction claimed at D13"}},
      {"work expenses without wages",
       [] {
         // Work expenses at 81 with 42 and 394 cleared raise W628 on 3401.
         ClearField(42);
         ClearField(394);
         Amount(81, 100);
       },
       {"3401|W628   - Work related expenses have been claimed at D1 or D2 or D3 or D4 or D5 and no gross "
        "payment "
        "is shown at item 1 and no allowances are shown at item 2."}},
      {"work expenses without an occupation",
       [] {
         ClearField(38);
         Amount(394, 40000);
         Amount(83, 100);
       },
       {"501|W629   - Salary and wages are present at item 1 and work related expenses have been claimed at "
        "D1 or "
        "D2 or D3 or D4 or D5 and occupation code is blank or has a value of 9900.  Please select an "
        "appropriate "
        "occupation code."}},
      {"occupation 9900",
       [] {
         Amount(394, 40000);
         Amount(83, 100);
         // Occupation 9900 is stored as a whole number and raises the same W629 as a blank
         // occupation.
         SetFieldType(38, kTypeWhole);
         SetFieldVal(38, 9900);
       },
       {"501|W629   - Salary and wages are present at item 1 and work related expenses have been claimed at "
        "D1 or "
        "D2 or D3 or D4 or D5 and occupation code is blank or has a value of 9900.  Please select an "
        "appropriate "
        "occupation code."}},
      {"clothing over 2000",
       [] {
         Amount(394, 40000);
         SetFieldType(38, kTypeWhole);
         SetFieldVal(38, 2111);
         // 2001 raises W653, and it also exceeds the 300 level of TE5002, so both come out in that
         // order.
         Amount(84, 2001);
       },
       {"3801|W653   - Claim for clothing and/or laundry in excess of $2000 at item D3 (^AMB).  Please check "
        "that "
        "claim is wholly deductible.",
        kTE5002}},
      {"work expenses of 301",
       [] {
         Amount(394, 40000);
         SetFieldType(38, kTypeWhole);
         SetFieldVal(38, 2111);
         Amount(81, 100);
         Amount(83, 100);
         // 100 + 100 + 101 = 301 raises TE5002; the next case's 300 raises nothing, so the test is
         // strictly above 300.
         Amount(84, 101);
       },
       {kTE5002}},
      {"work expenses of 300",
       [] {
         Amount(394, 40000);
         SetFieldType(38, kTypeWhole);
         SetFieldVal(38, 2111);
         Amount(81, 100);
         Amount(83, 100);
         Amount(84, 100);
       },
       {}},
      {"dividend tax above the dividends",
       [] {
         Amount(76, 100);
         // Dividend tax at 78 one dollar above the dividends at 76 is enough.
         Amount(78, 101);
       },
       {"1601|TE5003 - Tax withheld from dividends is greater than dividend income"}},
      {"interest given as zero",
       [] { Amount(73, 0.0011L); },
       {"1501|TE5004 - No interest income is shown. Check bank accounts to ensure any interest is "
        "disclosed"}},
      {"interest blank", [] { ClearField(73); }, {}},
      {"deductions high",
       [] { Amount(95, 10031); },
       {"5301|TE5005 - Deductions are high compared to taxable income. Review deductions and ensure they can "
        "be "
        "substantiated"}},
      {"deductions of a quarter", [] { Amount(95, 10030); }, {}},
      {"surcharge income single",
       [] {
         Amount(96, 50001);
         // With 117 cleared, 50001 at 96 raises TE5013. The later case sets 117 to 365 as a whole
         // number, and the message goes.
         ClearField(117);
       },
       {"7501|TE5013 - Please check Item M2 to determine if any liability exists to pay the Medicare Levy "
        "Surcharge"}},
      {"surcharge income with spouse",
       [] {
         // The spouse case needs spouse income at 270 of 60001, with 266 checked and names given.
         Amount(270, 60001);
         Text(262, "Smith");
         Text(580, "Jane");
         SetFieldChecked(266);
         ClearField(117);
       },
       {"7501|TE5013 - Please check Item M2 to determine if any liability exists to pay the Medicare Levy "
        "Surcharge"}},
      {"surcharge days given",
       [] {
         Amount(96, 50001);
         SetFieldType(117, kTypeWhole);
         SetFieldVal(117, 365);
       },
       {}},
      {"annuity without offset or deduction",
       [] { Amount(71, 5000); },
       {"5906|TE5015 - Check eligibility for T3 - annuity tax offset. Other Annuity present at Item 7 but no "
        "Tax "
        "offset claimed at T3",
        "4601|TE5016 - Check eligibility for D10 - UPP deduction. Other Annuity present at Item 7 but no UPP "
        "deduction claimed at D10"}},
      {"man of 60",
       [] {
         // A birth date of 15/05/1942 raises TE5017, while 01/07/1942 does not. With field 5
         // checked, 30/06/1945 raises it and 01/07/1945 does not.
         Text(27, "15/05/1942");
         ClearField(103);
       },
       {kTE5017}},
      {"man of 59",
       [] {
         Text(27, "01/07/1942");
         ClearField(103);
       },
       {}},
      {"woman of 57",
       [] {
         SetFieldChecked(5);
         Text(6, "MS");
         Text(27, "30/06/1945");
         ClearField(103);
       },
       {kTE5017}},
      {"woman of 56 and 11 months",
       [] {
         SetFieldChecked(5);
         Text(27, "01/07/1945");
         ClearField(103);
       },
       {}},
      {"payment summary without tax",
       [] {
         // The list is read in rows of seven cells. Only one row has a tax cell of "0"; the other
         // row's 50 raises nothing.
         SetFieldLst(404, {"", "A", "500", "", "", "0", "", "", "B", "1000", "", "", "50", ""});
       },
       {kW999}},
      {"two payment summaries without tax give one message",
       [] {
         // Two rows that both lack tax still give just one W999.
         SetFieldLst(404, {"", "A", "500", "", "", "0", "", "", "B", "", "20", "", "", ""});
       },
       {kW999}},
      {"a short last row is read with its missing cells empty, as it is lodged",
       [] {
         // A six-cell row is read with its seventh cell empty and still raises W999.
         SetFieldLst(404, {"", "A", "500", "", "", "0"});
       },
       {kW999}},
      {"spouse income without a spouse",
       [] { Amount(270, 20000); },
       {"7701|W9999  - Spouse taxable income not required"}},
      {"spouse income with a spouse",
       [] {
         Amount(270, 20000);
         // Checking 266 and naming the spouse clears the W9999 that spouse income alone raises.
         SetFieldChecked(266);
         Text(262, "Smith");
         Text(580, "Jane");
       },
       {}},
  };
  return cases;
}

TEST_F(AuditTest, CleanReturnHasNoMessage) {
  // The clean return must pass both checks and record nothing, which every table case depends on.
  EXPECT_TRUE(ValidateReturn());
  EXPECT_TRUE(AuditReturn());
  EXPECT_THAT(Recorded(), IsEmpty());
}

TEST_F(AuditTest, EachRuleFiresWithItsTextAndScreen) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // Starting each case from ClearAllFields and FillCleanReturn keeps one case's changes from
    // leaking into the next.
    ClearAllFields();
    FillCleanReturn();
    c.change();
    // Cleared after the change, so only this audit's messages are compared.
    ClearValidationMessages();
    EXPECT_EQ(AuditReturn(), c.expected.empty());
    EXPECT_THAT(Recorded(), ElementsAreArray(c.expected));
  }
}

TEST_F(AuditTest, HelpTopicsFollowTheCodes) {
  Text(7, "AAARDVARK");
  Amount(270, 20000);
  SetFieldLst(404, {"", "A", "500", "", "", "0", ""});
  ClearValidationMessages();
  AuditReturn();
  // Three triggers give three messages. Each expected topic holds a code's digits between 98 and
  // 00: 0501, 0999 and 9999. So the order recorded is W501, then W999, then W9999.
  ASSERT_EQ(ValidationMessageCount(), 3);
  EXPECT_EQ(ValidationMessageHelp(0), 98050100);
  EXPECT_EQ(ValidationMessageHelp(1), 98099900);
  EXPECT_EQ(ValidationMessageHelp(2), 98999900);
}

}  // namespace
}  // namespace qelt
