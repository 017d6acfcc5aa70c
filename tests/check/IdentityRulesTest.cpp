/*
 * Validates a whole return, starting from a clean return and making one small change at a time,
 * then checks that exactly the expected rule messages appear in order. The fixture fills a return
 * that validates with no message. Each case clears the store, refills the clean return, applies
 * its change through the field setters, validates, and compares the rule summary. Further tests
 * check the full recorded text and help number. They also cover two edits validation makes to the
 * store: padding the account number and removing textless lists.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "check/CheckFixture.h"
#include "check/RuleCases.h"
#include "check/Validation.h"

namespace qelt {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// SetUp fills the clean return after the base setup, so each test begins from a return that
// passes.
class IdentityRulesTest : public test::CheckTest {
 protected:
  void SetUp() override {
    CheckTest::SetUp();
    FillCleanReturn();
  }

  // Shorthand for the fixture's summary: one string per message, with the form and rule first and
  // any field note in brackets, as the case lists show.
  static std::vector<std::string> Summary() { return test::RuleSummary(); }
};

// A named change to the clean return and the summary it must give. An empty expected list means
// the change must pass with no message.
struct Case {
  const char* name;
  std::function<void()> change;
  std::vector<std::string> expected;
};

void Text(int tag, const char* text) { SetFieldStr(tag, text); }
// Sets the type before the value, so the number is stored as a dollar amount.
void Dollars(int tag, long double value) {
  SetFieldType(tag, kTypeDollars);
  SetFieldVal(tag, value);
}

// Built once on first use and shared by every run. Each change writes the store directly, so it
// only makes sense after FillCleanReturn.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // agent number and tax file number
      {"agent too long",
       [] { Text(997, "111100470"); },
       {"101 V7 (AAE - Tax Agent No)", "101 V21 (AAE - Tax Agent No)"}},
      {"agent empty",
       [] { ClearField(997); },
       {"101 V17 (AAE - Tax Agent No)", "101 V21 (AAE - Tax Agent No)"}},
      {"agent with a letter",
       [] { Text(997, "1111004X"); },
       {"101 V21 (AAE - Tax Agent No)", "101 V44 (AAE - Tax Agent No)"}},
      {"agent of another form", [] { Text(997, "11110010"); }, {"101 V85 (AAE - Tax Agent No)"}},
      {"test agent on a production return",
       [] { Text(997, "00013000"); },
       {"101 V1211 (AAE - Tax Agent No)"}},
      {"half a substituted period", [] { Text(1216, "01/07/2001"); }, {"201 V25"}},
      {"ordinary year as substituted period",
       [] {
         // 1 July to 30 June spans an ordinary year and is refused as a substituted period. The
         // next case shifts both ends by six months and passes.
         Text(1216, "01/07/2001");
         Text(1217, "30/06/2002");
       },
       {"201 V1542"}},
      {"substituted period",
       [] {
         Text(1216, "01/01/2001");
         Text(1217, "31/12/2001");
       },
       {}},
      {"wrong check digit", [] { Text(1, "123456783"); }, {"201 V20 (AAD - Tax File Number)"}},
      {"ten digits",
       [] { Text(1, "1234567820"); },
       {"201 V7 (AAD - Tax File Number)", "201 V20 (AAD - Tax File Number)"}},
      {"nine digits with blanks", [] { Text(1, "123 456 782"); }, {}},
      {"test TFN without the marker", [] { Text(1, "999999507"); }, {"201 V1203 (AAD - Tax File Number)"}},
      {"marker without a test TFN",
       [] { SetFieldChecked(870); },
       {"201 V1203 (Test returns should have test tax file numbers)"}},
      {"test TFN with the marker",
       [] {
         // The test TFN and the checked field 870 must go together. Either one alone fires V1203.
         Text(1, "999999507");
         SetFieldChecked(870);
       },
       {}},
      // residency, title and sex
      {"no residency answer", [] { ClearField(2); }, {"201 V17 (Resident)"}},
      {"title with a full stop", [] { Text(6, "M.R"); }, {"201 V15 (Title)"}},
      {"no sex",
       [] { ClearField(4); },
       {"201 V17 (Sex)", "201 V35 (Taxpayer Sex Code)", "201 V41A (Title/Sex)"}},
      {"Ms and male", [] { Text(6, "Ms"); }, {"201 V41B (Title/Sex)"}},
      {"Dr and male", [] { Text(6, "DR"); }, {}},
      {"deceased Mr", [] { Text(31, "01/07/2002"); }, {"201 V143 (Death/Title)", "201 TE5009"}},
      {"deceased with executor",
       [] {
         // With title EF, a death on 30/06/2002 passes, while the next case, one day later, still
         // fires TE5009.
         Text(6, "EF");
         Text(31, "30/06/2002");
       },
       {}},
      {"death after the year",
       [] {
         Text(6, "EF");
         Text(31, "01/07/2002");
       },
       {"201 TE5009"}},
      // names
      {"title in the family name", [] { Text(7, "Mr Smith"); }, {"201 V140"}},
      {"suffix", [] { Text(7, "Smith Jnr"); }, {"201 V141"}},
      {"digits only", [] { Text(7, "12 3"); }, {"201 V138B"}},
      {"space hyphen space", [] { Text(7, "Smith - Jones"); }, {"201 V139"}},
      {"repeated apostrophe", [] { Text(7, "O''Brien"); }, {"201 V138C"}},
      {"executor words", [] { Text(7, "Smith exec for Jones"); }, {"201 V137A"}},
      {"family name of 31", [] { Text(7, "Abcdefghijabcdefghijabcdefghija"); }, {"201 V7 (Family name)"}},
      {"family name of 30", [] { Text(7, "Abcdefghijabcdefghijabcdefghij"); }, {}},
      {"first name of 16", [] { Text(576, "Abcdefghijabcdef"); }, {"201 V7 (First name)"}},
      {"other names without a first name",
       [] {
         // Tag 577 filled with 576 empty fires V301D.
         ClearField(576);
         Text(577, "Paul");
       },
       {"201 V301D"}},
      {"no previous name answer", [] { ClearField(9); }, {"202 V17"}},
      {"previous name missing", [] { SetFieldChecked(10); }, {"202 V471A"}},
      {"previous name not wanted", [] { Text(384, "Jones"); }, {"202 V471B"}},
      {"previous name checked",
       [] {
         // With tag 10 checked a previous name is required. One starting with a title fires V140
         // under 202 instead of V471A.
         SetFieldChecked(10);
         Text(384, "Mrs Jones");
       },
       {"202 V140"}},
      // postal and home address
      {"no postal line 1", [] { ClearField(11); }, {"203 V17 ( - Postal address line 1)"}},
      {"state in the suburb", [] { Text(13, "PARRAMATTA NSW"); }, {"203 V210B (Current postal address)"}},
      {"digit in the suburb", [] { Text(13, "Sector 7"); }, {"203 V210A (Current postal address)"}},
      {"bad state", [] { Text(14, "XX"); }, {"203 V35 (Postal Address State)"}},
      {"postcode too small", [] { Text(15, "0199"); }, {"203 V35 (Postal Address Postcode)"}},
      {"postcode with a letter",
       [] { Text(15, "20a2"); },
       {"203 V35 (Postal Address Postcode)", "203 V44 (Postal Address Postcode)"}},
      {"state without postcode", [] { ClearField(15); }, {"203 V210G (Current postal address)"}},
      {"postcode without state", [] { ClearField(14); }, {"203 V210H (Current postal address)"}},
      {"neither state nor postcode",
       [] {
         // Clearing both fields gives the single V210I rather than V210G plus V210H.
         ClearField(14);
         ClearField(15);
       },
       {"203 V210I (Current postal address)"}},
      {"Australia as country",
       [] { Text(16, "Australia"); },
       {"203 V210E (Current postal address)", "203 V210K (Current postal address)"}},
      {"overseas address",
       [] {
         // An overseas country switches off the state, postcode and suburb-digit rules, so a
         // suburb with digits and no state or postcode passes.
         ClearField(14);
         ClearField(15);
         Text(13, "Auckland 1010");
         Text(16, "New Zealand");
       },
       {}},
      {"care of on line 1", [] { Text(11, "C/O J Smith"); }, {"203 V1213 (Current postal address)"}},
      {"care of without line 2", [] { Text(11, "c/- J Smith"); }, {"203 V1220 (Current postal address)"}},
      {"care of with line 2",
       [] {
         Text(11, "c/- J Smith");
         Text(12, "1 High St");
       },
       {}},
      {"line 1 all digits", [] { Text(11, "12 34"); }, {"203 V138B (Current postal address)"}},
      {"hash in line 1", [] { Text(11, "Unit #2"); }, {"203 V71 ( - Postal address line 1)"}},
      {"postal line 1 of 39",
       [] { Text(11, "1 Abcdefghijabcdefghijabcdefghijabcdefg"); },
       {"203 V7 (Postal address line 1)"}},
      {"home address as above",
       [] { Text(21, "As above"); },
       {"204 V17 ( - Home address suburb)", "204 V210I (Home address)", "204 V1212 (Home address)"}},
      {"home address complete",
       [] {
         Text(21, "2 Low St");
         Text(23, "Enmore");
         Text(24, "NSW");
         Text(25, "2042");
       },
       {}},
      // date of birth and phone
      {"no date of birth", [] { ClearField(27); }, {"201 V17"}},
      // (a child's return answers A1)
      {"born tomorrow",
       [] {
         // The message shows a check date of 15/08/2002. Birth a day later fires V222, while birth
         // on that date passes in the next case.
         Text(27, "16/08/2002");
         Dollars(121, 0.0011L);
       },
       {"201 V222 (DOB = 16/08/2002  Date: 15/08/2002)"}},
      {"born today",
       [] {
         Text(27, "15/08/2002");
         Dollars(121, 0.0011L);
       },
       {}},
      {"area code of one digit", [] { Text(28, "2"); }, {"203 V1577"}},
      {"area code of five", [] { Text(28, "02345"); }, {"203 V7 (Daytime contact area code)"}},
      {"area code with a letter", [] { Text(28, "0a"); }, {"203 V44 (Daytime contact area code)"}},
      {"no area code", [] { ClearField(28); }, {"203 V173B"}},
      {"no phone number", [] { ClearField(29); }, {"203 V173A"}},
      // spouse
      {"spouse name without a spouse", [] { Text(262, "Smith"); }, {"7701 V153A"}},
      {"spouse without a name", [] { SetFieldChecked(266); }, {"7701 V281"}},
      {"spouse first name alone", [] { Text(580, "Jane"); }, {"7701 V126"}},
      {"spouse first name not a letter", [] { Text(580, "1ane"); }, {"7701 V126", "7701 V1217"}},
      {"spouse offset without a name",
       [] {
         Dollars(99, 1437);
         Dollars(112, 1437);
       },
       {"7701 V26B", "5501 V108A"}},
      {"spouse income missing with children",
       [] {
         // Tag 113 is typed as a whole number before its value is set.
         SetFieldChecked(266);
         Text(262, "Smith");
         Text(580, "Jane");
         SetFieldType(113, kTypeWhole);
         SetFieldVal(113, 1);
       },
       {"7701 V131"}},
      {"spouse rebate without names",
       [] {
         Dollars(218, 1000);
         Dollars(219, 100);
         Dollars(112, 100);
       },
       {"7701 V282"}},
      {"surcharge days missing",
       [] {
         SetFieldChecked(266);
         Text(262, "Smith");
         Text(580, "Jane");
         Dollars(270, 20000);
         SetFieldChecked(119);
         // 1943 here fires V408A as well as V117E. The next case, with 1942, fires only V117E, so
         // that rule's limit lies between the two.
         Dollars(126, 1943);
         ClearField(117);
       },
       {"7701 V408A", "7501 V117E"}},
      {"surcharge days missing below the fringe limit",
       [] {
         SetFieldChecked(266);
         Text(262, "Smith");
         Text(580, "Jane");
         Dollars(270, 20000);
         SetFieldChecked(119);
         Dollars(126, 1942);
         ClearField(117);
       },
       {"7501 V117E"}},
      {"spouse title",
       [] {
         SetFieldChecked(266);
         Text(262, "Mrs Smith");
         Text(580, "Jane");
       },
       {"7701 V140"}},
      // refund account
      {"BSB 012000",
       [] {
         SetFieldChecked(34);
         // 012000 is refused and 012001 passes, so the lower bound lies between them. A five-digit
         // BSB is refused too.
         Text(35, "012000");
         Text(36, "12345");
         Text(37, "J Smith");
       },
       {"224 V176"}},
      {"BSB 012001",
       [] {
         SetFieldChecked(34);
         Text(35, "012001");
         Text(36, "12345");
         Text(37, "J Smith");
       },
       {}},
      {"BSB of five",
       [] {
         SetFieldChecked(34);
         Text(35, "12345");
         Text(36, "12345");
         Text(37, "J Smith");
       },
       {"224 V176"}},
      {"account details without EFT", [] { Text(35, "062000"); }, {"224 V178A"}},
      {"EFT without an account",
       [] {
         // EFT checked with a BSB but no account number fires V178B.
         SetFieldChecked(34);
         Text(35, "062000");
       },
       {"224 V178B"}},
      {"no EFT answer", [] { ClearField(33); }, {"224 V17 (EFT details)"}},
      {"symbol in the account name",
       [] {
         SetFieldChecked(34);
         Text(35, "062000");
         Text(36, "12345");
         Text(37, "J, Smith");
       },
       {"224 V197"}},
      {"blank in the account number",
       [] {
         SetFieldChecked(34);
         Text(35, "062000");
         // A blank inside the account number fires V199 rather than being stripped.
         Text(36, "12 345");
         Text(37, "J Smith");
       },
       {"224 V199"}},
      // additional information
      {"bad character in a list",
       [] {
         // One bad entry is enough to flag the whole list.
         SetFieldLst(410, {"fine", "a+b"});
       },
       {"2001 V9"}},
      {"bad character in the notes", [] { SetFieldLst(926, {"~~"}); }, {"201 V9"}},
  };
  return cases;
}

// This is the baseline the boundary test needs: the clean return validates true with an empty
// summary.
TEST_F(IdentityRulesTest, CleanReturnHasNoMessage) {
  EXPECT_TRUE(ValidateReturn());
  EXPECT_THAT(Summary(), IsEmpty());
}

// Clearing and refilling before each change keeps the cases apart, and SCOPED_TRACE names the
// failing one. The result of ValidateReturn is ignored because the summary is what is compared.
TEST_F(IdentityRulesTest, EachRuleFiresAtItsBoundary) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    FillCleanReturn();
    c.change();
    ValidateReturn();
    EXPECT_THAT(Summary(), ElementsAreArray(c.expected));
  }
}

// Recorded keeps the full line: form and rule joined by a bar, the rule padded, then the message
// and the field note. The first message's help number is compared exactly.
TEST_F(IdentityRulesTest, OverrideTextsNameTheField) {
  ClearField(2);
  ClearField(11);
  ValidateReturn();
  EXPECT_THAT(Recorded(),
              ElementsAre("201|V17    - You must answer the residency question (Resident)",
                          "203|V17    - Mandatory field missing - Current Postal Address ( - Postal "
                          "address line 1)"));
  EXPECT_EQ(ValidationMessageHelp(0), 99001700);
}

// Validation rewrites the stored account, padding 12345 with zeros to nine digits, and still
// passes.
TEST_F(IdentityRulesTest, AccountNumberIsPaddedToNineDigits) {
  SetFieldChecked(34);
  SetFieldStr(35, "062000");
  SetFieldStr(36, "12345");
  SetFieldStr(37, "J Smith");
  EXPECT_TRUE(ValidateReturn());
  EXPECT_EQ(GetFieldStr(36), "000012345");
}

// The lists at 926 and 553, holding only empty entries or a tab, are removed. The list of blanks
// at 541 stays.
TEST_F(IdentityRulesTest, TextlessListsAreRemovedTypedTextIsKept) {
  SetFieldLst(926, {"", "\t", ""});
  SetFieldLst(541, {"   "});
  SetFieldLst(553, {});
  EXPECT_TRUE(ValidateReturn());
  EXPECT_EQ(GetFieldLst(926), nullptr);
  EXPECT_EQ(GetFieldLst(553), nullptr);
  ASSERT_NE(GetFieldLst(541), nullptr);
  // Lists that are not explanations are never removed.
  SetFieldLst(410, {""});
  ValidateReturn();
  EXPECT_NE(GetFieldLst(410), nullptr);
}

}  // namespace
}  // namespace qelt
