/*
 * Table-driven tests of the income validation rules. Each case starts from the clean return that
 * FillCleanReturn builds, applies one small change through the test helpers, and lists the exact
 * messages the validation must record. Four case tables cover the main income items, business and
 * personal services income, field sizes and formats, and the worksheet schedules; each table is
 * handed to test::ExpectRuleCases together with FillCleanReturn. Shared helpers build larger
 * starting states, such as a complete business or a complete worksheet, and the schedule factories
 * run a change lambda last so it overrides one base value. Two direct tests validate the return
 * themselves and inspect a field and the message details.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "check/CheckFixture.h"
#include "check/RuleCases.h"
#include "check/Validation.h"
#include "store/Predicates.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Fixture whose tests all begin on a filled clean return, so each case adds only the one change
// that should break a rule.
class IncomeRulesTest : public test::CheckTest {
 protected:
  void SetUp() override {
    // The base SetUp runs first so the clean return is written on top of whatever state CheckTest
    // prepares, not the other way round.
    CheckTest::SetUp();
    FillCleanReturn();
  }
};

using Case = test::RuleCase;
using test::Cents;
using test::Check;
using test::Dollars;
using test::Text;
using test::Typed;
using test::Whole;

// The occupation code as typed text instead of a number.
void OccupationText(const char* text) {
  // The field is cleared and its type reset before the string goes in, so the rule meets typed
  // text rather than a stored number.
  ClearField(38);
  SetFieldType(38, kTypeUnset);
  SetFieldStr(38, text);
}
// Fills the worksheet fields with `fill` and stores them as the next
// worksheet of `kind`.
void AddWorksheet(int kind, const std::function<void()>& fill) {
  // Wiping scratch tags on both sides of fill keeps values of an earlier worksheet out of this one
  // and keeps this worksheet's values from staying behind after it is stored.
  WipeScratchTags();
  fill();
  // The new worksheet is numbered one past the last stored worksheet of the same kind, so repeated
  // calls append rather than overwrite.
  StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  WipeScratchTags();
}

// Each case is a name, a change applied to the clean return, and the messages expected in that
// order; an empty list means the change must record none. The static vector is built once, on the
// first call, and returned by reference.
const std::vector<Case>& IncomeCases() {
  static const std::vector<Case> cases = {
      // item 1 and the totals
      {"occupation code with a letter", [] { OccupationText("91A1"); }, {"501 V44 (ABO - Occupation code)"}},
      {"salary without an occupation code", [] { ClearField(38); }, {"501 V45A (Occupation code)"}},
      {"occupation without a payment summary", [] { ClearField(404); }, {"501 V45B"}},
      {"payment summary ABN with a letter",
       [] {
         // Payment summary rows hold seven entries, with ABN first, payer second, gross third and
         // tax sixth, as the neighbouring cases vary them one at a time.
         SetFieldLst(404, {"5182475355X", "Acme", "40000", "", "", "8000", ""});
       },
       {"501 V44 (GFA - ABN number)"}},
      {"payment summary tax of a tenth of a cent",
       [] {
         // Tax with three decimals breaks the cents format while every other entry in the row
         // stays clean.
         SetFieldLst(404, {"", "Acme", "40000", "", "", "8000.995", ""});
       },
       {"501 V38 (AQB - Tax withhheld)"}},
      {"payment summary gross with cents",
       [] {
         SetFieldLst(404, {"", "Acme", "40000.50", "", "", "8000", ""});
       },
       {"501 V23 (AQE - Gross payment)"}},
      {"tax withheld without its total",
       [] { ClearField(72); },
       {"501 V49", "3401 V87 (Total = 0   Items = 8000)"}},
      {"total of tax withheld below a dollar counts as none",
       [] {
         // With tag 41 cleared and the total at half a dollar, the case expects no message, so a
         // total below a dollar is taken as zero.
         ClearField(41);
         Cents(72, 0.5L);
       },
       {}},
      {"total of tax withheld off by a cent",
       [] { Cents(72, 8000.01L); },
       {"3401 V87 (Total = 8000.01   Items = 8000)"}},
      {"total of tax withheld with noise below a cent", [] { Cents(72, 8000.004L); }, {}},
      {"taxable income differs", [] { Dollars(96, 40000); }, {"3401 V95 (Calc = 40120  Form = 40000)"}},
      {"taxable income missing",
       [] { ClearField(96); },
       {"3401 V95 (Calc = 40120  Form = )", "3401 V17 (Taxable income)"}},
      // items 2 to 11
      {"allowance tax equal to the allowance",
       [] {
         // The total at tag 72 rises from 8000 to 8100 to take in the 100 of tag 55, so only V86
         // fires and not the total check V87.
         Cents(55, 100);
         Dollars(56, 100);
         Cents(72, 8100);
       },
       {"601 V86"}},
      {"pension without its offset code", [] { Dollars(67, 5000); }, {"1201 V67A"}},
      {"pension offset code without a pension", [] { Text(68, "I"); }, {"1201 V67B"}},
      {"pension offset code unknown",
       [] {
         // Both a pension amount and a code are set so that only the code's value, not its
         // absence, can fire.
         Dollars(67, 5000);
         Text(68, "Z");
       },
       {"1201 V35 (Item 6 tax offset code)"}},
      {"veteran code without a pension", [] { Text(1311, "V"); }, {"1201 V1676"}},
      {"annuity without an amount",
       [] {
         // Annuity rows hold ten entries; these three cases fill description and amount, amount
         // only, and equal amount and tax.
         SetFieldLst(408, {"Annuity", "", "", "", "", "", "", "", "", ""});
       },
       {"1301 V52A"}},
      {"annuity amount without a description",
       [] {
         SetFieldLst(408, {"", "500", "", "", "", "", "", "", "", ""});
       },
       {"1301 V52B"}},
      {"annuity tax equal to the amount",
       [] {
         SetFieldLst(408, {"Annuity", "500", "500", "", "", "", "", "", "", ""});
       },
       {"1301 V52C"}},
      {"attributed income without its payment summary",
       [] { Dollars(386, 1000); },
       {"801 V1581", "2501 V1612B"}},
      {"attributed income with its payment summary",
       [] {
         // As with the allowance case, tag 72 becomes 8100 to include the 100 at tag 385, and the
         // list at tag 102 supplies the matching payment summary, so nothing fires.
         Dollars(386, 1000);
         Cents(385, 100);
         Cents(72, 8100);
         SetFieldLst(102, {"51824753556", "Acme", "1000", "100"});
       },
       {}},
      {"interest TFN amounts of half the interest", [] { Cents(74, 60); }, {"1501 V118"}},
      {"imputation credit of 481 on 1000 franked",
       [] {
         // The next two cases bracket the limit on the credit: 481 on 1000 franked fires V46A,
         // while 480 records nothing.
         Dollars(76, 1000);
         Dollars(77, 481);
       },
       {"1601 V46A"}},
      {"imputation credit of 480 on 1000 franked",
       [] {
         Dollars(76, 1000);
         Dollars(77, 480);
       },
       {}},
      {"franked dividend without a credit", [] { Dollars(76, 1000); }, {"1601 V46B"}},
      // items 12 to 16
      {"trust credit without a non-primary-production share", [] { Cents(158, 100); }, {"2001 V47A"}},
      {"trust code unknown",
       [] {
         // A distribution at tag 152 is set so the only fault left is the unknown code.
         Dollars(152, 1000);
         Text(986, "Z");
       },
       {"2001 V35 (12 - NPP Trust Code)"}},
      {"trust distribution loss", [] { Dollars(152, -500); }, {"2001 V311"}},
      {"other deduction code without a deduction", [] { Text(1229, "D"); }, {"2001 V1688"}},
      // items 17 to 22
      {"capital gain without the schedule question",
       [] {
         // Gains are entered with tag 170 left unchecked, so both schedule-question rules fire;
         // the next case checks tag 170 to isolate V1434.
         Dollars(174, 1000);
         Dollars(169, 2000);
       },
       {"2201 V1182B", "2201 V1182C"}},
      {"net capital gain above the gains",
       [] {
         SetFieldChecked(170);
         // A net gain of 2000 at tag 174 above the 1000 at tag 169 is the only fault here.
         Dollars(174, 2000);
         Dollars(169, 1000);
       },
       {"2201 V1434"}},
      {"foreign trust question unanswered",
       [] { ClearField(178); },
       {"3001 V17 (Item 18 - Did you have interest in a foreign trust)"}},
      {"foreign investment fund without income",
       [] {
         // Tag 184 is cleared while tag 185 is checked, leaving a fund marked without any income.
         ClearField(184);
         SetFieldChecked(185);
       },
       {"3001 V309B"}},
      {"foreign employment code without income", [] { Text(188, "P"); }, {"3101 V135"}},
      {"foreign income total below its parts",
       [] {
         // The total at tag 970 is 100 while one part at tag 187 is 500, so the total falls below
         // its parts.
         Dollars(970, 100);
         Dollars(187, 500);
       },
       {"3101 V1005"}},
      {"rental interest without rent", [] { Dollars(196, 100); }, {"1701 V91A", "1701 V91C"}},
      {"life assurance bonus without its code", [] { Dollars(200, 50); }, {"1801 V68A"}},
      {"life assurance code C without the attachment",
       [] {
         Dollars(200, 50);
         Text(201, "C");
       },
       {"1801 V73"}},
      {"other income without an amount",
       [] {
         // Other income rows hold three entries: description, amount and a third left empty in
         // these cases.
         SetFieldLst(448, {"Prize", "", ""});
       },
       {"3301 V290 (Item 22 - Category 1 - Other income)"}},
      {"other income with cents",
       [] {
         // An amount of 12.50 breaks the whole-dollar format and is echoed in the message.
         SetFieldLst(448, {"Prize", "12.50", ""});
       },
       {"3301 V23 (Item 22 - Cat 1 other - 12.50)"}},
      {"category 2 lump sum without a description",
       [] {
         SetFieldLst(846, {"", "300", "", ""});
       },
       {"3301 V289 (Item 22 - Category 2 - LSPA)"}},
  };
  return cases;
}

// Each case of the table must fire exactly its listed messages on the clean return.
TEST_F(IncomeRulesTest, EachRuleFiresOnTheSmallestReturnThatBreaksIt) {
  test::ExpectRuleCases(FillCleanReturn, IncomeCases());
}

// The business details every business needs, so that a case about its
// income meets only the income rules.
void BusinessDetails() {
  // Tag 381 is set to 1 and the text tags carry the description, name and address of the business.
  Whole(381, 1);
  Text(274, "Plumbing services");
  Text(278, "J Smith Plumbing");
  Text(279, "5 Trade St");
  Text(281, "Newtown");
  Text(282, "NSW");
  Text(283, "2042");
}

// A non-primary production business: 60000 of other income, 20000 of
// expenses.
void Business() {
  // Worked sums: 60000 of income at tag 297, 20000 of expenses at tags 348 and 350, leaving 60000
  // - 20000 = 40000, which is written to both tags 1237 and 164. The case with 39000 at tag 164
  // breaks that match.
  BusinessDetails();
  Dollars(297, 60000);
  Dollars(348, 20000);
  Dollars(350, 20000);
  Dollars(1237, 40000);
  Dollars(164, 40000);
}

// Business income moved from other income to a payment summary kind.
void BusinessPayment(int tag, long double amount) {
  // Example: amount 1000 goes to `tag` and tag 297 drops to 59000, so the business income still
  // totals 60000 and the 40000 net stays right.
  Business();
  Dollars(tag, amount);
  Dollars(297, 60000 - amount);
}

// A business payment summary: type, gross and tax.
void BusinessSummary(const char* type, const char* gross, const char* tax) {
  // The row has seven entries, with the fixed ABN and payer, `type` third, `gross` sixth and `tax`
  // seventh; empty strings leave an entry blank.
  SetFieldLst(592, {"51824753556", "Acme", type, "", "", gross, tax});
}

// A personal services payment summary of item 13: type, gross and tax.
void ServicesSummary(const char* type, const char* gross, const char* tax) {
  // The total at tag 387 is set from the same gross so the item matches its list. std::stold
  // throws std::invalid_argument on text that is not a number, so `gross` must never be empty.
  Dollars(387, std::stold(gross));
  SetFieldLst(466, {"51824753556", "Acme", type, gross, tax});
}

// Sets up one deferred loss activity of kind `kind` and type `type`, with 1000 at tag 1339; cases
// then add or omit the amounts at tags 383 and 392 to reach each rule.
void LossActivity(const char* kind, const char* type) {
  Text(227, "Hobby farm");
  Text(228, kind);
  Text(229, type);
  Dollars(1339, 1000);
}

// Same shape as IncomeCases, for items 13 to 16.
const std::vector<Case>& BusinessIncomeCases() {
  static const std::vector<Case> cases = {
      // item 13
      {"no-ABN services payment without tax",
       [] {
         // A no-ABN summary of type N with an empty tax entry fires V1383B; psi in ScheduleCases
         // covers the same type with tax.
         Dollars(157, 1000);
         ServicesSummary("N", "1000", "");
       },
       {"2501 V1383B"}},
      {"labour hire services payment with tax above half",
       [] {
         // Tax of 600 on a gross of 1000 is above half, so this and the voluntary case with 501
         // both fire, whereas psi with 500 records nothing.
         Dollars(261, 1000);
         Cents(390, 600);
         ServicesSummary("S", "1000", "600");
       },
       {"2501 V1397A", "2601 V1410C (- entered at Item 8, 13 or 14)"}},
      {"labour hire services payment without tax",
       [] {
         Dollars(261, 1000);
         ServicesSummary("S", "1000", "");
       },
       {"2501 V1397B"}},
      {"services tax without a payment summary",
       [] {
         // Tax at tag 389 with no list at tag 466 fires the missing-summary rule and both grid
         // checks, the message showing Form = 100.00 against Grid = 0.
         Dollars(157, 1000);
         Cents(389, 100);
       },
       {"2501 V1582", "2501 V1609B (Form = 100.00  Grid = 0)", "2501 V1611B"}},
      {"voluntary agreement services tax above half",
       [] {
         Dollars(131, 1000);
         Text(274, "Consulting");
         Cents(388, 501);
         ServicesSummary("V", "1000", "501");
       },
       {"2501 V1391A", "2601 V1410B (- entered at Item 8, 13 or 14)"}},
      // item 14
      {"business", Business, {}},
      {"net primary production income without its income",
       [] { Dollars(163, 100); },
       {"2601 V61A", "2601 V1673A"}},
      {"primary production income without its net income",
       [] {
         // Business details are added so that only the rules on income without its net income
         // fire, not the business-details rule V105.
         BusinessDetails();
         Dollars(296, 100);
       },
       {"2601 V61B", "2601 V128"}},
      {"business details without business income", [] { Dollars(365, 100); }, {"2601 V105"}},
      {"business tax withheld without business income",
       [] { Cents(166, 100); },
       {"2601 V1370", "2601 V1491B", "2601 V1561", "2601 V1563B (Schedule: 0   Form:100)"}},
      {"net non-primary income not the business income",
       [] {
         Business();
         Dollars(164, 39000);
       },
       {"2601 V1673B"}},
      {"non-primary income without its net income",
       [] {
         // Clearing tag 164 after Business fires V63B and also V1673B, because the net no longer
         // equals the business income.
         Business();
         ClearField(164);
       },
       {"2601 V1673B", "2601 V63B"}},
      {"no-ABN business payments without tax",
       [] { BusinessPayment(286, 1000); },
       {"2601 V1384B", "2601 V1372A", "2601 V1560A"}},
      {"no-ABN business tax above half",
       [] {
         // On top of BusinessPayment, tax of 600 on 1000 is above half, matching the 600 at tag
         // 165.
         BusinessPayment(286, 1000);
         Cents(165, 600);
         BusinessSummary("N", "1000", "600");
       },
       {"2601 V1384A", "2601 V1410A (- entered at Item 8, 13 or 14)"}},
      {"voluntary agreement business payments without tax",
       [] {
         BusinessPayment(289, 1000);
         BusinessSummary("V", "1000", "");
       },
       {"2601 V1491A"}},
      {"labour hire business payments without tax",
       [] {
         BusinessPayment(594, 1000);
         BusinessSummary("S", "1000", "");
       },
       {"2601 V1493A"}},
      {"labour hire business tax without payments",
       [] {
         // A labour hire row with tax 100 and an empty gross fires the rules on tax without
         // payments.
         Business();
         Cents(168, 100);
         BusinessSummary("S", "", "100");
       },
       {"2601 V1493B", "2601 V1494", "2601 V1410C (- entered at Item 8, 13 or 14)"}},
      // items 15 and 16
      {"deferred losses complete",
       [] {
         LossActivity("P", "8");
         // Tags 383 and 392 both at 1000 complete the activity; raising tag 392 to 1200 in the
         // next case breaks the total and fires V1375 and V1381.
         Dollars(383, 1000);
         Dollars(392, 1000);
       },
       {}},
      {"deferred losses total not the sum",
       [] {
         LossActivity("P", "8");
         Dollars(383, 1000);
         Dollars(392, 1200);
       },
       {"2701 V1375", "2701 V1381"}},
      {"partnership code 8 without partnership losses",
       [] { LossActivity("P", "8"); },
       {"2701 V1376", "2701 V1381", "2701 V1382"}},
      {"sole trader code 8 without sole trader losses",
       [] {
         // The same amounts under kind S instead of P fire V1377, the sole trader rule.
         LossActivity("S", "8");
         Dollars(383, 1000);
         Dollars(392, 1000);
       },
       {"2701 V1377"}},
      {"deferred losses without an activity",
       [] {
         // Amounts without LossActivity leave no activity described, so V1378 fires.
         Dollars(391, 1000);
         Dollars(392, 1000);
       },
       {"2701 V1378"}},
      {"loss of another year above the income", [] { Dollars(167, -500); }, {"2801 V234A"}},
  };
  return cases;
}

TEST_F(IncomeRulesTest, BusinessAndPersonalServicesIncome) {
  test::ExpectRuleCases(FillCleanReturn, BusinessIncomeCases());
}

// Sizes and formats of the fields, lists and worksheets: one case per kind
// of check, each reaching the label its message names.
const std::vector<Case>& FormatCases() {
  // Each case reaches a length, format or size limit and checks that the message names the label
  // it reaches.
  static const std::vector<Case> cases = {
      {"partnership income with cents",
       [] { Typed(146, "10.5"); },
       {"2001 V40 (Item 12 - PP Partnership income)"}},
      {"trust code too long",
       [] {
         // Tag 152 gets a distribution so that only the two-letter code, and not a missing amount,
         // can fire.
         Dollars(152, 1000);
         Text(986, "TT");
       },
       {"2001 V7 (Item 12 - Distribution from NPP Trust code)"}},
      {"annuity description too long",
       [] {
         SetFieldLst(408, {std::string(37, 'x'), "500", "", "", "", "", "", "", "", ""});
       },
       {"1301 V7 (Item 7 - description)"}},
      {"other income description too long",
       [] {
         // The message echoes the whole 37-character description after the label.
         SetFieldLst(447, {std::string(37, 'x'), "300", "", ""});
       },
       {"3301 V7 (Item 22 - Ccat 1 LSPA - xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx)"}},
      {"foreign income code too long",
       [] {
         Dollars(187, 100);
         Dollars(970, 100);
         Text(188, "PP");
       },
       {"3101 V7 (Item 19 - Net foreign employment & pension no upp action code)"}},
      {"payment summary gross above the limit",
       [] {
         // A gross of 100000000 fires the size rule V7, not the cents rule V23.
         SetFieldLst(404, {"", "Acme", "100000000", "", "", "8000", ""});
       },
       {"501 V7 (AQE - Gross payment)"}},
  };
  return cases;
}

TEST_F(IncomeRulesTest, FieldSizesAndFormats) { test::ExpectRuleCases(FillCleanReturn, FormatCases()); }

// Validation reads the typed occupation text and leaves it unchanged. The recorded message has the
// long form, with the code, a padded rule id and its text, unlike the short form listed in the
// case tables.
TEST_F(IncomeRulesTest, AnOccupationCodeIsReadNeverChanged) {
  OccupationText("91A1");
  ValidateReturn();
  EXPECT_EQ(GetFieldStr(38), "91A1");
  EXPECT_THAT(Recorded(), ElementsAre("501|V44    - Invalid integer field (ABO - Occupation code)"));
}

// The schedules: each case adds worksheets to the clean return.
const std::vector<Case>& ScheduleCases() {
  // Each factory takes a change and returns a case setup that writes the return fields and then
  // one complete worksheet; `change` runs last inside the worksheet so it can overwrite any base
  // value. The inner lambdas capture by reference, which holds because AddWorksheet calls fill
  // before it returns.
  static const auto etp = [](const std::function<void()>& change) {
    return [change] {
      // Tag 61 at 10000 matches tag 728 in the worksheet; the case that sets tag 728 to 9000 fires
      // V146.
      Dollars(61, 10000);
      AddWorksheet(2, [&] {
        Text(710, "Acme Pty Ltd");
        Text(713, "30/06/2002");
        SetFieldChecked(715);
        SetFieldChecked(730);
        Whole(719, 100);
        Whole(720, 2000);
        Dollars(728, 10000);
        change();
      });
    };
  };
  static const auto rental = [](const std::function<void()>& change) {
    return [change] {
      // Worked sums: 15600 of rent less 1200 gives 14400 at tag 740, and the return holds the same
      // 15600 and 1200; setting tag 740 to 14000 fires V170.
      Dollars(195, 15600);
      Dollars(198, 1200);
      AddWorksheet(4, [&] {
        Text(710, "1 Beach Rd");
        Text(712, "Bondi");
        Text(713, "NSW");
        Text(714, "2026");
        Text(715, "01/07/1998");
        Whole(716, 52);
        Dollars(717, 15600);
        Dollars(720, 1200);
        Dollars(740, 14400);
        change();
      });
    };
  };
  static const auto missing = [](const std::function<void()>& change) {
    return [change] {
      AddWorksheet(9, [&] {
        Text(710, "Worksheet No 1");
        Text(711, "Acme Pty Ltd");
        Text(729, "01/07/2001");
        Text(730, "30/06/2002");
        // Tag 732 at 40000 equals the gross of the clean return's payment summary; 40000.01 fires
        // V179.
        Dollars(732, 40000);
        Cents(739, 8000);
        change();
      });
    };
  };
  static const auto cgt = [](const std::function<void()>& change) {
    return [change] {
      // Tag 170 is checked so the schedule question is answered. Tag 169 at 10000 and tag 174 at
      // 5000 match the worksheet's 10000 of gains, 5000 of discount and 5000 left over.
      SetFieldChecked(170);
      Dollars(169, 10000);
      Dollars(174, 5000);
      AddWorksheet(469, [&] {
        Dollars(730, 10000);
        Dollars(1109, 10000);
        Dollars(1115, 5000);
        Dollars(1126, 5000);
        Dollars(1129, 5000);
        change();
      });
    };
  };
  // Builds a no-ABN personal services summary of 1000 with tax `tax`; "600" fires the above-half
  // rules while "500" records nothing, so exactly half passes.
  static const auto psi = [](const char* tax) {
    return [tax] {
      Dollars(157, 1000);
      Dollars(387, 1000);
      Cents(389, std::stold(tax));
      SetFieldLst(466, {"51824753556", "Acme", "N", "1000", tax});
    };
  };
  static const std::vector<Case> cases = {
      {"termination payment", etp([] {}), {}},
      {"termination payment without its date",
       etp([] { ClearField(713); }),
       {"701 V17 (ETP Worksheet - Acme Pty Ltd)"}},
      {"termination payment excluded with a concessional part",
       etp([] {
         SetFieldChecked(711);
         SetFieldChecked(712);
         Dollars(725, 100);
       }),
       {"701 V27 (ETP Worksheet - Acme Pty Ltd)", "701 V146"}},
      {"termination payment days after the limit",
       etp([] { Whole(720, 6942); }),
       {"701 V157 (ETP Worksheet - Acme Pty Ltd)"}},
      {"termination payment days typed as text", etp([] { Typed(720, "2000"); }), {}},
      {"termination payment days typed as text after the limit",
       etp([] { Typed(720, "6942"); }),
       {"701 V157 (ETP Worksheet - Acme Pty Ltd)"}},
      {"termination payment not matching item 4", etp([] { Dollars(728, 9000); }), {"701 V146"}},
      {"rental property", rental([] {}), {}},
      {"rental property with a bad postcode",
       rental([] { Text(714, "0100"); }),
       {"1701 V35 (Rental Address Postcode)"}},
      {"rental property net rent off", rental([] { Dollars(740, 14000); }), {"1701 V170"}},
      {"rental property without its suburb",
       rental([] { ClearField(712); }),
       {"1701 V17 (Rental w/s - suburb)"}},
      {"two rental properties with a bad postcode",
       [] {
         // The factory's closure is called at once to store the first property, then a second
         // worksheet is appended; V35 is expected twice, once for each worksheet.
         rental([] { Text(714, "0100"); })();
         AddWorksheet(4, [] {
           Text(710, "2 Beach Rd");
           Text(712, "Bondi");
           Text(713, "NSW");
           Text(714, "0100");
           Text(715, "01/07/1998");
           Whole(716, 52);
           Dollars(717, 1);
           Dollars(740, 1);
         });
       },
       {"1701 V35 (Rental Address Postcode)", "1701 V35 (Rental Address Postcode)"}},
      {"rental worksheet holding only its name",
       [] { AddWorksheet(4, [] { Text(710, "Worksheet No 1"); }); },
       {"1701 V91D"}},
      {"missing payment summary matching item 1", missing([] {}), {}},
      {"missing payment summary a cent off item 1", missing([] { Dollars(732, 40000.01L); }), {"501 V179"}},
      {"missing payment summary without its employer",
       missing([] { ClearField(711); }),
       {"501 V17 (Missing PAYG Schedule - Name taxpayer employed under)"}},
      {"missing payment summary with half a date",
       missing([] { ClearField(729); }),
       {"501 V11 (Missing PAYG Schedule - Date from/To)", "501 V34A"}},
      {"capital gains schedule", cgt([] {}), {}},
      {"capital gains discount not half",
       cgt([] { Dollars(1115, 4000); }),
       {"2201 V1317B", "2201 V1328", "2201 V1369"}},
      {"capital gains schedule part L", cgt([] { Whole(1142, 5); }), {"2201 V1437", "2201 V1439"}},
      {"capital gains schedule part O",
       cgt([] { SetFieldChecked(1155); }),
       {"2201 V1449", "2201 V1453B", "2201 V1529"}},
      // the capital gains schedule's own sums
      {"discount losses applied without losses",
       cgt([] { Dollars(740, 100); }),
       {"2201 V1465", "2201 V1471"}},
      {"indexation losses above the gains",
       cgt([] { Dollars(739, 1); }),
       {"2201 V1310", "2201 V1465", "2201 V1470"}},
      {"other losses above the gains",
       cgt([] {
         // Tags 741 and 737 are both set to 1, so the other losses exceed the gains and fire V1312
         // and V1472.
         Dollars(741, 1);
         Dollars(737, 1);
       }),
       {"2201 V1312", "2201 V1472"}},
      {"losses of another kind of taxpayer",
       cgt([] { Dollars(747, 1); }),
       {"2201 V1310", "2201 V1464", "2201 V1470"}},
      {"discount not half the gain after losses",
       cgt([] { Dollars(1114, 100); }),
       {"2201 V1317A", "2201 V1328", "2201 V1369"}},
      {"indexed gain reduced by more than half",
       cgt([] {
         // Worked sums: a 1000 gain at tag 1108 is cut by 600 at tag 1116, leaving 400 at tag
         // 1128, which is more than half removed; the next case does the same on tags 1110, 1118
         // and 1130.
         Dollars(723, 1000);
         Dollars(1108, 1000);
         Dollars(1116, 600);
         Dollars(1125, 600);
         Dollars(1128, 400);
       }),
       {"2201 V1320A", "2201 V1369", "2201 V1466"}},
      {"other gain reduced by more than half",
       cgt([] {
         Dollars(725, 1000);
         Dollars(1110, 1000);
         Dollars(1118, 600);
         Dollars(1127, 600);
         Dollars(1130, 400);
       }),
       {"2201 V1320B", "2201 V1369", "2201 V1466"}},
      {"discount gain reductions above the gain",
       cgt([] { Dollars(1117, 2600); }),
       {"2201 V1321", "2201 V1328", "2201 V1369"}},
      {"gains after losses not the schedule's", cgt([] { Dollars(1129, 4000); }), {"2201 V1334"}},
      {"gains from assets of another year",
       cgt([] { Dollars(1108, 100); }),
       {"2201 V1333", "2201 V1369", "2201 V1467", "2201 V1470"}},
      {"current year gains not the schedule's",
       [] {
         // The schedule is stored clean first and the return is changed afterwards, so the
         // mismatch lies on the return side and fires V1466 alone.
         cgt([] {})();
         Dollars(169, 9000);
       },
       {"2201 V1466"}},
      {"net capital gain not the schedule's",
       [] {
         cgt([] {})();
         Dollars(174, 4000);
       },
       {"2201 V1369"}},
      {"losses carried forward not the schedule's", cgt([] { Dollars(1132, 100); }), {"2201 V1435"}},
      {"losses of earlier years with collectables",
       [] {
         // The gain of 100 added in the worksheet is carried to the return as 10100 at tag 169,
         // 5100 at tag 174 and 100 at tag 175, so only V1337 remains.
         cgt([] {
           Dollars(720, 100);
           Dollars(1132, 100);
           Dollars(1105, 100);
           Dollars(1128, 100);
         })();
         Dollars(169, 10100);
         Dollars(174, 5100);
         Dollars(175, 100);
       },
       {"2201 V1337"}},
      {"net capital losses with gains",
       cgt([] { Dollars(1133, 100); }),
       {"2201 V1338A", "2201 V1338B", "2201 V1435"}},
      {"reduction amount without its code", cgt([] { Dollars(1134, 100); }), {"2201 V1339A"}},
      {"reduction code unknown",
       cgt([] {
         Dollars(1134, 100);
         Text(1135, "X");
       }),
       {"2201 V35 (CGT Schedule Part J - Label K)"}},
      {"rollover without its amounts", cgt([] { Check(1136); }), {"2201 V1341A"}},
      {"rollover amounts without the rollover", cgt([] { Dollars(1139, 100); }), {"2201 V1341B"}},
      {"part L tax file number",
       cgt([] { Text(1143, "123456789"); }),
       {"2201 V20 (CGT Schedule Part L - Tax File Number)", "2201 V1437", "2201 V1439"}},
      {"part P entered", cgt([] { Check(1161); }), {"2201 V1458B", "2201 V1455"}},
      {"schedule amount with cents",
       cgt([] { Typed(1106, "10.5"); }),
       {"2201 V23 (CGT Schedule Part E 10.5)"}},
      {"schedule amount above the limit",
       cgt([] { Dollars(711, 1000000000000.0L); }),
       {"2201 V7 (CGT Schedule Part A 1000000000000)", "2201 V1466", "2201 V1470"}},
      // sizes and formats of the other schedules
      {"termination payment payer name too long",
       etp([] { Text(710, std::string(48, 'x')); }),
       {"701 V7 (ETP Worksheet xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx Payer name)"}},
      {"termination payment tax with a tenth of a cent",
       etp([] { Typed(714, "1.995"); }),
       {"701 V38 (ETP Worksheet - Acme Pty Ltd - Tax withheld)"}},
      {"rental weeks above 99",
       rental([] { Whole(716, 100); }),
       {"1701 V7 (Rental w/s - weeks rented  - 100)"}},
      {"rental amount with cents", rental([] { Typed(730, "10.5"); }), {"1701 V23 (Rental w/s - 10.5)"}},
      {"missing payment summary nature too long",
       missing([] { Text(720, std::string(45, 'x')); }),
       {"501 V7 (Missing PAYG Schedule - Nature)"}},
      {"personal services payer name cut to fit",
       [] {
         // The 39-character payer name must record no message at all.
         Dollars(157, 1000);
         Dollars(387, 1000);
         Cents(389, 100);
         SetFieldLst(466, {"51824753556", std::string(39, 'x'), "N", "1000", "100"});
       },
       {}},
      {"personal services payment summary with tax above half",
       psi("600"),
       {"2501 V1383A", "2601 V1410A (- entered at Item 8, 13 or 14)"}},
      {"personal services payment summary with tax of half", psi("500"), {}},
  };
  return cases;
}

// Each schedule case must fire its listed messages once its worksheets are stored.
TEST_F(IncomeRulesTest, ScheduleRulesFireOnTheWorksheetThatBreaksThem) {
  test::ExpectRuleCases(FillCleanReturn, ScheduleCases());
}

TEST_F(IncomeRulesTest, ScheduleMessagesCarryTheirOwnHelpTopic) {
  // A capital gains worksheet with only tag 1155 checked is stored on the clean return, which
  // matches the part O case, whose first message is V1449.
  AddWorksheet(469, [] { SetFieldChecked(1155); });
  ValidateReturn();
  ASSERT_GE(ValidationMessageCount(), 1);
  // The message text begins with the rule id padded to seven characters, and its help topic is
  // checked alongside it.
  EXPECT_EQ(ValidationMessageText(0).substr(0, 7), "V1449  ");
  EXPECT_EQ(ValidationMessageHelp(0), 1079);
}

}  // namespace
}  // namespace qelt
