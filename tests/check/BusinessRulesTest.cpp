/*
 * Exercises the business, loss activity and capital allowance rules of a return. Each test starts
 * from FillCleanReturn or the fixture's FillSoleTrader, and test::ExpectRuleCases pairs each named
 * change with the rule codes it must raise; an empty list means the change must pass. File-local
 * helpers write answers that come in groups. The worksheet helpers fill scratch tags, store them
 * as the next numbered worksheet of a kind and wipe the scratch tags again. Amounts that other
 * fields total are moved in pairs, so the totals rules stay quiet unless a case is about them. The
 * last two tests check full message texts and help numbers, and that totals from RecalculateTotals
 * raise no message on the business screens.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/DerivedTotals.h"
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
using ::testing::ElementsAre;

// Moves expenses to or from the other expenses, leaving the total alone.
void OtherExpenses(long double amount) { Dollars(348, amount); }

// One line of the capital allowance schedule that passes its rules: a
// termination value of 5000, no balancing adjustment, effective life not
// recalculated.
void ScheduleLine(const std::function<void()>& change = [] {}) {
  // Starting from empty scratch tags keeps a value left by an earlier worksheet out of this line.
  WipeScratchTags();
  Text(710, "Motor vehicles");
  Dollars(711, 5000);
  Check(714);
  Check(730);
  // The change runs after the passing answers, so it can overwrite or clear any of them, as
  // ClearField(730) or Dollars(711, ...) do in the schedule test.
  change();
  // Storing under one more than the last number of kind 13 appends a line instead of replacing
  // one; two calls give two worksheets, which is the case that expects V1570.
  StoreWorksheet(13, LastWorksheetNumber(13) + 1);
  // Wiping again leaves nothing of this line in the scratch tags for the steps that follow it.
  WipeScratchTags();
}

// The four answers of a taxpayer who elects to enter the system.
void ElectingSts() {
  // Together with 1079, which FillCleanReturn already checks, these make up the election; cases
  // then overwrite 1080 or 1082 to break one answer at a time.
  Text(1080, "Y");
  Text(1082, "Y");
  Check(1085);
}

// Writes activity 1 of the loss activities: its description, the two codes under test and an
// amount of 1000 at 1339. Kind and type are stored as given, so the cases can pass unknown or
// non-digit codes.
void BusinessLossActivity(const char* kind, const char* type) {
  Text(227, "Hobby farm");
  Text(228, kind);
  Text(229, type);
  Dollars(1339, 1000);
}

// Adds the sole-trader return on top of the clean return, for the cases that need a business
// already in place.
class BusinessRulesTest : public test::CheckTest {
 protected:
  // A plumber on his own account, outside the simplified tax system: 60000 of
  // other non-primary production income, 20000 of other expenses.
  static void FillSoleTrader() {
    // Builds on the clean return, so every rule that passes there must still pass once the
    // business fields are added.
    FillCleanReturn();
    Text(274, "Plumbing services");
    Text(984, "42310");
    Whole(381, 1);
    Text(278, "J Smith Plumbing");
    Text(382, "51 824 753 556");
    Text(279, "5 Trade St");
    Text(281, "Newtown");
    Text(282, "NSW");
    Text(283, "2042");
    // The totals agree: 60000 less the 20000 at 348 and 350 leaves the 40000 written at both 1237
    // and 164. Cases that change one of these figures change its partners too.
    Dollars(297, 60000);
    Dollars(348, 20000);
    Dollars(350, 20000);
    Dollars(1237, 40000);
    Dollars(164, 40000);
  }
};

// Each case starts from the clean return, which already checks 1079, so the first case with no
// change must raise nothing.
TEST_F(BusinessRulesTest, SimplifiedTaxSystemAndPersonalServicesTests) {
  test::ExpectRuleCases(
      FillCleanReturn,
      {
          {"no business", [] {}, {}},
          {"question unanswered",
           [] { ClearField(1079); },
           {"219 V17 (S1 - Are you eligible to enter the STS?)"}},
          {"electing", ElectingSts, {}},
          {"eligibility answered other than yes",
           [] {
             // The full election is written first and 1080 is overwritten afterwards, so only the
             // eligibility answer is out of line.
             ElectingSts();
             Text(1080, "N");
           },
           {"219 V35 (S1 - Are you eligible to enter the STS?)"}},
          {"election answer too long",
           [] {
             // A two-character answer trips the length rule, V7, rather than a value rule.
             ElectingSts();
             Text(1082, "YY");
           },
           {"219 V7 (S1 - Are you electing to enter the STS?)"}},
          {"election without its start", [] { Text(1080, "Y"); }, {"219 V1668"}},
          {"results test without its answer", [] { Check(172); }, {"2501 V1386A"}},
          {"business premises test without its answer", [] { Check(1336); }, {"2501 V1386B"}},
          {"personal services business without its answer", [] { Check(176); }, {"2501 V1386C"}},
          {"tests answered after the results test was met",
           [] {
             Check(173);
             Check(826);
           },
           {"2501 V1532A"}},
          {"amounts after a determination",
           [] {
             // Three answers together: 1338 and 826 checked and 500 at 264, which V1532B rejects.
             Check(1338);
             Check(826);
             Dollars(264, 500);
           },
           {"2501 V1532B"}},
          {"no determination and no amounts", [] { Check(1337); }, {"2501 V1691", "2501 V1532C"}},
          {"personal services amount with cents",
           [] { Typed(264, "12.5"); },
           {"2501 V23 (Item P1 - PSI - other)"}},
      });
}

// All cases but the last run from FillSoleTrader; the last needs a return without business income
// to show a business name on its own.
TEST_F(BusinessRulesTest, BusinessDetailsAndAddress) {
  // Length limits are probed with generated strings of 55 characters for the description and 28
  // for the suburb, and 100 activities breaks both the length and the range rule at once.
  test::ExpectRuleCases(
      FillSoleTrader,
      {
          {"sole trader", [] {}, {}},
          {"description too long",
           [] { Text(274, std::string(55, 'x')); },
           {"2601 V7 (Item P2 - Description of main business)"}},
          {"industry code with a letter", [] { Text(984, "4231A"); }, {"2601 V44 (Item P2 - Industry code)"}},
          {"a hundred activities",
           [] { Whole(381, 100); },
           {"2601 V7 (Item P3 - No. of business activities)",
            "2601 V35 (Item P3 - No. of business activities)"}},
          {"number of activities missing", [] { ClearField(381); }, {"2601 V104C"}},
          {"status of business 2", [] { Whole(393, 2); }, {}},
          {"status of business 4", [] { Whole(393, 4); }, {"2601 V35 (Item P4 - Status of buisness)"}},
          {"business name missing", [] { ClearField(278); }, {"2601 V109A"}},
          {"business name with a spaced hyphen",
           [] { Text(278, "Smith - Plumbing"); },
           {"2601 V139 (Item P5 - Business name)"}},
          {"business ABN with a letter",
           [] { Text(382, "5182475355X"); },
           {"2601 V44 (Item P5 - Business ABN)"}},
          {"business ABN too long", [] { Text(382, "518247535561"); }, {"2601 V7 (Item P5 - Business ABN)"}},
          {"business address without its suburb",
           [] { ClearField(281); },
           {"2601 V210J (Item P6 - Business address)"}},
          {"business address in care of someone",
           [] { Text(279, "C/O J Smith"); },
           {"2601 V1213 (Item P6 - Business address)"}},
          {"business postcode with a letter",
           [] { Text(283, "20A2"); },
           {"2601 V35 (Item P6 - Business Address Postcode)",
            "2601 V44 (Item P6 - Business Address Postcode)"}},
          {"business suburb too long",
           [] { Text(281, std::string(28, 'x')); },
           {"2601 V7 (Item P6 - Business address suburb)"}},
      });
  // The name alone on the clean return, with no business income, raises V109B, while a missing
  // name on the sole trader raises V109A.
  test::ExpectRuleCases(FillCleanReturn,
                        {{"business name without income", [] { Text(278, "Acme"); }, {"2601 V109B"}}});
}

// Cases keep the totals of FillSoleTrader balanced unless the case is about them, so each expected
// list names only the rule under test.
TEST_F(BusinessRulesTest, IncomeAndExpenses) {
  test::ExpectRuleCases(
      FillSoleTrader,
      {
          {"industry payment code unknown",
           [] {
             // Moving 100 from 297 to 293 keeps the income at 60000, so only the code X at 294 is
             // wrong.
             Dollars(293, 100);
             Dollars(297, 59900);
             Text(294, "X");
           },
           {"2601 V35 (P8 - Assessable NPP government industry payments action code)"}},
          {"industry payment code without the payment", [] { Text(294, "D"); }, {"2601 V286"}},
          {"motor vehicle expenses without their code",
           [] {
             // 1000 of motor vehicle expenses plus 19000 of other expenses keeps the 20000 total
             // at 350.
             Dollars(341, 1000);
             OtherExpenses(19000);
           },
           {"2601 V256B"}},
          {"motor vehicle code without expenses", [] { Text(342, "S"); }, {"2601 V256A"}},
          {"motor vehicle code unknown",
           [] {
             Dollars(341, 1000);
             OtherExpenses(19000);
             Text(342, "X");
           },
           {"2601 V35 (P8 - Motor vehicle expenses action code)"}},
          {"closing stock without its code",
           [] {
             // Other expenses rise to 20500 next to 500 at 310 while the total at 350 stays 20000,
             // so the only rule raised is the missing code at 311.
             Dollars(310, 500);
             OtherExpenses(20500);
           },
           {"2601 V257B"}},
          {"closing stock code without stock", [] { Text(311, "C"); }, {"2601 V257A"}},
          {"net income not income less expenses",
           [] {
             // 39000 at both 1237 and 164 leaves the two net figures agreeing with each other but
             // 1000 short of 60000 less 20000, which V128 catches.
             Dollars(1237, 39000);
             Dollars(164, 39000);
           },
           {"2601 V128"}},
          {"total expenses not the sum of the expenses", [] { Dollars(350, 19000); }, {"2601 V370"}},
          {"net income with a zero marker", [] { Dollars(1236, 0.0011L); }, {}},
          {"salary and wages above the expenses",
           [] {
             // 30000 at 367 exceeds the 20000 of total expenses; the code A at 368 goes with that
             // amount, so the wage code rules V255A and V255B stay quiet.
             Dollars(314, 100);
             Dollars(367, 30000);
             Text(368, "A");
           },
           {"2601 V152"}},
          {"depreciation without the schedule",
           [] {
             // Same shift as the motor vehicle case; without a capital allowance schedule the 1000
             // at 338 raises V1658A.
             Dollars(338, 1000);
             OtherExpenses(19000);
           },
           {"2631 V1658A"}},
          {"depreciation inside the simplified tax system",
           [] {
             // The same amounts raise nothing once ElectingSts has been answered.
             ElectingSts();
             Dollars(338, 1000);
             OtherExpenses(19000);
           },
           {}},
          {"project pool deduction without the schedule",
           [] {
             // The net figures drop by the same 1001 to 38999, 40000 less 1001, so only the
             // missing schedule is raised.
             Dollars(1235, 1001);
             Dollars(1237, 38999);
             Dollars(164, 38999);
           },
           {"2631 V1658D"}},
          {"expense text with cents",
           [] { Typed(345, "10.5"); },
           {"2601 V23 (P8 - Repairs and maintenance)"}},
          {"net non-primary income not a whole number",
           [] { Typed(1237, "40000.5"); },
           {"2601 V1673B", "2601 V40 (P8 - Net NPP income or loss from business this year)", "2601 V128"}},
      });
}

// Activity cases start from the clean return, which has no business income; the last case uses
// FillSoleTrader to produce a business loss.
TEST_F(BusinessRulesTest, BusinessLossActivities) {
  test::ExpectRuleCases(
      FillCleanReturn,
      {
          {"activity complete", [] { BusinessLossActivity("P", "2"); }, {}},
          {"activity codes unknown",
           [] { BusinessLossActivity("X", "9"); },
           {"2701 V35 (P9 - Activity 1 - Partnership/Soletrader Code)",
            "2701 V35 (P9 - Activity 1 - Type of Loss)"}},
          {"type of loss not a digit",
           [] { BusinessLossActivity("P", "A"); },
           {"2701 V44 (P9 - Business loss activity 1 - Type of Loss)",
            "2701 V35 (P9 - Activity 1 - Type of Loss)"}},
          {"description only", [] { Text(227, "Hobby farm"); }, {"2701 V1580A"}},
          {"third activity only",
           [] {
             // The third activity's tags start at 239, twelve above the first's 227, and its
             // amount sits at 1341, two above 1339; filling it while the first is empty raises
             // V1539.
             Text(239, "Hobby farm");
             Text(240, "P");
             Text(241, "2");
             Dollars(1341, 1000);
           },
           {"2701 V1539"}},
          {"second activity description too long",
           [] { Text(233, std::string(37, 'x')); },
           {"2701 V7 (P9 - Business loss activity 2 - Description of activity)", "2701 V1539",
            "2701 V1580B"}},
          {"small sole trader exemption without business status",
           [] { BusinessLossActivity("S", "1"); },
           {"2701 V1640A"}},
          {"large income with a type 7 loss", [] { BusinessLossActivity("S", "7"); }, {"2701 V1641A"}},
          {"type 0 loss of a sole trader", [] { BusinessLossActivity("S", "0"); }, {"2701 V1642A"}},
          {"distribution loss without an activity", [] { Dollars(146, -500); }, {"2701 V1541"}},
      });
  // Expenses of 60500 against 60000 of income: total and other expenses are both 60500, so the net
  // at 1237 and 164 becomes -500, a loss with no activity listed.
  test::ExpectRuleCases(FillSoleTrader, {{"business loss without an activity",
                                          [] {
                                            OtherExpenses(60500);
                                            Dollars(350, 60500);
                                            Dollars(1237, -500);
                                            Dollars(164, -500);
                                          },
                                          {"2701 V1380"}}});
}

// Sole-trader cases for the wage codes, the capital allowance schedule and the hours, then consent
// cases on the clean return.
TEST_F(BusinessRulesTest, DepreciationItemsAndConsent) {
  test::ExpectRuleCases(
      FillSoleTrader,
      {
          {"simplified system depreciation without the election", [] { Dollars(1343, 500); }, {"2601 V1678"}},
          {"wage code unknown",
           [] {
             // Each wage case pairs 367 and 368 in one way: the amount with a bad code, the amount
             // alone, the code alone.
             Dollars(367, 100);
             Text(368, "Z");
           },
           {"2601 V35 (P13 - Code)"}},
          {"wages without their code", [] { Dollars(367, 100); }, {"2601 V255A"}},
          {"wage code without wages", [] { Text(368, "A"); }, {"2601 V255B"}},
          {"assets first deducted without the schedule", [] { Dollars(370, 5001); }, {"2631 V1658C"}},
          {"assets first deducted with the schedule",
           [] {
             // A stored schedule line is what clears V1658C for the same 5001 at 370.
             Dollars(370, 5001);
             ScheduleLine();
           },
           {}},
          {"schedule inside the simplified tax system",
           [] {
             // ScheduleLine with no change passes on its own, so V1675 comes from having the
             // schedule while electing the simplified tax system.
             ElectingSts();
             ScheduleLine();
           },
           {"2601 V1675"}},
          {"hours typed as text", [] { Typed(377, "6"); }, {}},
          {"no hours typed as text", [] { Typed(377, "0"); }, {"2601 V35 (Business - Hours Taken)"}},
          {"a thousand hours",
           [] { Whole(377, 1000); },
           {"2601 V7 (Business - Hours taken to prepare and complete this form)",
            "2601 V35 (Business - Hours Taken)"}},
          {"termination value with cents",
           [] { Typed(1346, "10.5"); },
           {"2601 V23 (P17 - Termination value of intangible depreciating assets )"}},
      });
  // The family name alone raises V1528, while the four consent fields together pass.
  test::ExpectRuleCases(FillCleanReturn, {
                                             {"consent started", [] { Text(252, "Smith"); }, {"227 V1528"}},
                                             {"consent complete",
                                              [] {
                                                Text(249, "123456789A");
                                                Check(250);
                                                Text(252, "Smith");
                                                Text(256, "01/01/1970");
                                              },
                                              {}},
                                             {"spouse's first name too long",
                                              [] { Text(253, std::string(16, 'x')); },
                                              {"227 V7 (FTB consent - Spouse's first name)"}},
                                             {"spouse's family name with a digit",
                                              [] {
                                                // Identical to the complete consent except for the
                                                // '@' in the family name, so V15 concerns only that
                                                // name.
                                                Text(249, "123456789A");
                                                Check(250);
                                                Text(252, "Smith@");
                                                Text(256, "01/01/1970");
                                              },
                                              {"227 V15 (FTB consent - Spouse's family name)"}},
                                         });
}

// A pool worksheet of `kind` with the shares `primary` and `nonPrimary`;
// `fill` gives the rest of the record.
void PoolShares(int kind, int primaryTag, long double primary, long double nonPrimary,
                const std::function<void()>& fill) {
  // Wiped first so a field left from another worksheet does not join this record.
  WipeScratchTags();
  // The filler runs before the shares, so it cannot overwrite them.
  fill();
  // The two shares go to adjacent tags: 728 and 729 for the low-value pool, 731 and 732 for the
  // general pool.
  Whole(primaryTag, primary);
  Whole(primaryTag + 1, nonPrimary);
  // Stored as the next worksheet number of this kind, so repeated calls add records instead of
  // replacing one.
  StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  WipeScratchTags();
}

// The shares must add up to 100: 60 and 40, or 100 and 0, pass, while 60 and 30 (90) and 50 and 60
// (110) each raise the V35 of their own screen.
TEST_F(BusinessRulesTest, SharedPoolsAreSharedInFull) {
  const auto lowValue = [](long double primary, long double nonPrimary) {
    PoolShares(5, 728, primary, nonPrimary, [] {
      Text(710, "Low-value Pool Worksheet");
      Check(725);
      Check(726);
    });
  };
  const auto general = [](long double primary, long double nonPrimary) {
    PoolShares(17, 731, primary, nonPrimary, [] {
      // The general pool record is a single list row at 715 with the six columns shown.
      SetFieldLst(715, {"Tools", "01/09/2001", "4000", "100", "", ""});
    });
  };
  test::ExpectRuleCases(FillSoleTrader,
                        {
                            {"low-value pool shared 60 and 40", [&] { lowValue(60, 40); }, {}},
                            {"low-value pool shared 60 and 30",
                             [&] { lowValue(60, 30); },
                             {"2626 V35 (Low-value pool - PP % + NPP % must add up to 100)"}},
                            {"general pool shared 100 and nothing", [&] { general(100, 0); }, {}},
                            {"general pool shared 50 and 60",
                             [&] { general(50, 60); },
                             {"2619 V35 (STS pool - PP % + NPP % must add up to 100)"}},
                        });
}

// Every case but "two lines" is one ScheduleLine with a change applied after its passing answers,
// so each list names only what the change breaks.
TEST_F(BusinessRulesTest, CapitalAllowanceSchedule) {
  // line copies the change into the closure it returns: the parameter refers to a temporary
  // std::function built at the call site, which would be gone by the time the case runs.
  const auto line = [](const std::function<void()>& change) { return [change] { ScheduleLine(change); }; };
  test::ExpectRuleCases(
      FillCleanReturn,
      {
          {"one line", line([] {}), {}},
          {"two lines",
           [] {
             // Two stored lines, each valid alone, raise V1570.
             ScheduleLine();
             ScheduleLine();
           },
           {"2631 V1570"}},
          {"recalculated life unanswered",
           line([] { ClearField(730); }),
           {"2631 V17 (Capital allowance schedule - Part B - R - Did you recalculate effective life )"}},
          {"termination value too large",
           line([] { Dollars(711, 1000000000000.0L); }),
           {"2631 V7 (Capital allowance schedule - Part A - A)"}},
          {"adjustment text with cents",
           line([] { Typed(736, "10.5"); }),
           {"2631 V23 (Capital allowance schedule - Part B - Q)"}},
          {"effective life code with a letter",
           line([] { Typed(737, "12A"); }),
           {"2631 V44 (Capital allowance schedule - Part C - U)"}},
          {"adjustment without its amounts",
           line([] {
             // ScheduleLine checks 714 for no balancing adjustment; clearing it and checking 715
             // answers yes instead, and that answer then lacks the amounts V1158A wants.
             ClearField(714);
             Check(715);
           }),
           {"2631 V1158A"}},
          {"adjustment amounts without the adjustment", line([] { Dollars(716, 100); }), {"2631 V1158B"}},
          {"recalculation without its amounts",
           line([] {
             // The same flip for the effective life, from 730 to 731, leaves the recalculation
             // without its amounts.
             ClearField(730);
             Check(731);
           }),
           {"2631 V1163A"}},
          {"recalculation amounts without the recalculation",
           line([] { Dollars(733, 10); }),
           {"2631 V1163B"}},
          {"termination value without the adjustment question",
           line([] { ClearField(714); }),
           {"2631 V1354A"}},
          {"adjustment question without a termination value", line([] { ClearField(711); }), {"2631 V1354B"}},
          {"adjustment above the termination values",
           line([] {
             // 5001 at both 716 and 713 is one above the line's termination value of 5000 at 711,
             // which V1356 rejects.
             ClearField(714);
             Check(715);
             Dollars(716, 5001);
             Dollars(713, 5001);
           }),
           {"2631 V1356"}},
          {"deductible adjustment above its termination value",
           line([] {
             ClearField(714);
             Check(715);
             Dollars(717, 100);
           }),
           {"2631 V1357"}},
          {"balancing charge above the termination values", line([] { Dollars(727, 5001); }), {"2631 V1366"}},
      });
}

// Checks the stored message list itself rather than rule codes: its order, its full texts and its
// help numbers.
TEST_F(BusinessRulesTest, OddMessagesCarryTheirOwnTextAndTopic) {
  FillSoleTrader();
  // Status 3 is outside 1 and 2; the X at 294 comes with 100 moved from 297 to 293, so income
  // stays at 60000 and only these two rules fire.
  Whole(393, 3);
  Text(294, "X");
  Dollars(293, 100);
  Dollars(297, 59900);
  // An empty change validates the return exactly as built above.
  test::ValidateCase([] {});
  // Each entry is "screen|text" from Recorded; the middle entry carries no V code and sits between
  // the two V35 messages of screen 2601.
  EXPECT_THAT(Recorded(),
              ElementsAre("2601|V35    - Status of business must be 1 or 2 (Item P4 - Status of buisness)",
                          "2601|Res ID: 9999  ScreenID: 2601",
                          "2601|V35    - Government industry payments action code must be D (P8 - "
                          "Assessable NPP government industry payments action code)"));
  // Help numbers are read by list position, so indexes 1 and 2 are the middle entry and the
  // payment code message.
  EXPECT_EQ(ValidationMessageHelp(1), 1301);
  EXPECT_EQ(ValidationMessageHelp(2), 323);
}

// The derived totals mark a business result of nothing with a zero marker;
// the marker must not read as a result without income, nor the totals of a
// trader with income on one side only as figures of the other.
TEST_F(BusinessRulesTest, BusinessTotalsOfTheEngineRaiseNoBusinessMessage) {
  // Each trader names the tag that takes the income and the tag that takes the expenses; an
  // expenses tag of 0 means nothing is written for expenses.
  struct Trader {
    const char* name;
    int income;
    int expenses;
  };
  // Two traders put equal income and expenses, 20000 each, on one side to make a result of
  // nothing; the third has income only.
  for (const Trader& t : {Trader{"primary production, nothing left", 497, 1435},
                          Trader{"non-primary production, nothing left", 498, 1436},
                          Trader{"non-primary production", 498, 0}}) {
    SCOPED_TRACE(t.name);
    // The store is reused across iterations, so it is cleared before each trader; otherwise a tag
    // set for an earlier trader, such as 1435, would stay in the next return.
    ClearAllFields();
    FillSoleTrader();
    // These are the business totals FillSoleTrader writes by hand; clearing them leaves only what
    // RecalculateTotals produces.
    for (int derived : {297, 348, 350, 1237, 164}) ClearField(derived);
    Dollars(t.income, 20000);
    if (t.expenses != 0) Dollars(t.expenses, 20000);
    // Totals are recalculated before validation, since the business figures were cleared above.
    RecalculateTotals();
    ValidateReturn();
    std::vector<std::string> business;
    // Only screens 2601, 2631 and 2701 count; messages from other screens of the return are not
    // part of this check.
    for (const std::string& line : test::RuleSummary())
      if (line.starts_with("2601 ") || line.starts_with("2631 ") || line.starts_with("2701 "))
        business.push_back(line);
    EXPECT_THAT(business, ::testing::IsEmpty());
  }
}

}  // namespace
}  // namespace qelt
