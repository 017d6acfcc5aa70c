/*
 * Pins down the free check functions: identifier check-digit rules and their display forms, the
 * test-number lists, the title and health-fund tables, postcode, state and amount-text checks,
 * word and character-class tests, and state-key completion. Most tests are table-driven. They walk
 * a case array, compare each result with its expected flag, and stream the case's text into the
 * failure message so a failing row can be found. Only the final fixture tests touch stored fields.
 * They set fields by numeric tag just before calling a field-level check, so each check reads the
 * values written right above it.
 */
#include "check/FormatChecks.h"

#include <gtest/gtest.h>

#include <set>

#include "support/StoreFixture.h"

namespace qelt {
namespace {

// One row of the identifier table. The kind selects the rule, the text is passed exactly as
// written (blanks included), and acceptable is what that rule's check must return.
struct IdCase {
  NumericIdentifier type;
  const char* text;
  bool acceptable;
};

// Valid numbers are worked from the weights; each invalid one differs from a
// valid one in its check digit, length or a rule of its own.
const IdCase kIdentifierCases[] = {
    {NumericIdentifier::ntTFN, "123 456 782", true},  // 165 = 15 x 11
    {NumericIdentifier::ntTFN, "123456783", false},
    {NumericIdentifier::ntTFN, "12345677", true},
    {NumericIdentifier::ntTFN, "12345678", false},
    {NumericIdentifier::ntTFN, "1234569", true},
    {NumericIdentifier::ntTFN, "0", false},
    {NumericIdentifier::ntTFN, "123456", false},
    {NumericIdentifier::ntTFN, "1234567820", false},  // ten digits are never cut to nine
    {NumericIdentifier::ntTFN, "   ", true},
    {NumericIdentifier::ntABN, "84 111 122 223", true},
    {NumericIdentifier::ntABN, "51824753556", true},
    {NumericIdentifier::ntABN, "51824753557", false},
    {NumericIdentifier::ntABN, "01234567890", true},  // a leading 0 is not tested
    {NumericIdentifier::ntABN, "1234", true},         // nor is a short number
    {NumericIdentifier::ntABN, "518247535560", false},
    {NumericIdentifier::ntACN, "004 085 616", true},
    {NumericIdentifier::ntACN, "004085617", false},
    {NumericIdentifier::ntACN, "000000500", true},  // weighted sum exactly 10, check digit 0
    {NumericIdentifier::ntACN, "000000000", false},
    {NumericIdentifier::ntACN, "0", false},
    {NumericIdentifier::ntACN, "04085616", false},
    {NumericIdentifier::ntSFN, "123456704", true},
    {NumericIdentifier::ntSFN, "123456705", false},
    {NumericIdentifier::ntSFN, "100000000", true},  // remainder 10 takes check digit 0 only
    {NumericIdentifier::ntSFN, "100000001", false},
    {NumericIdentifier::ntSFN, "1234567040", false},
    {NumericIdentifier::ntDIN, "123456735", true},  // padded to 00123456735, rotated to 35001234567
    {NumericIdentifier::ntDIN, "12345678918", true},
    {NumericIdentifier::ntDIN, "12345678919", false},
    {NumericIdentifier::ntDIN, "12345678901", false},  // rotated first digit 0
    {NumericIdentifier::ntDIN, "12345678", false},
    {NumericIdentifier::ntDIN, "123456789180", false},
    {NumericIdentifier::ntEGN, "12345677", true},
    {NumericIdentifier::ntEGN, "12345678", false},
    {NumericIdentifier::ntEGN, "00000000", false},
    {NumericIdentifier::ntEGN, "1234567", false},
    {NumericIdentifier::ntEGN, "", true},
};

// Reaches each rule through IdentifierRuleFor rather than calling CheckTFN and its siblings, so
// the table also proves each kind maps to its own rule. Rows such as the blank TFN and the empty
// EGN show that empty input is accepted by the checks. The kind is cast to int only to print it.
TEST(IdentifierChecks, AcceptWhatTheWeightsAllow) {
  for (const IdCase& c : kIdentifierCases) {
    EXPECT_EQ(IdentifierRuleFor(c.type).check(c.text), c.acceptable)
        << "type " << static_cast<int>(c.type) << " text '" << c.text << "'";
  }
}

TEST(IdentifierChecks, NonDigitCountsAsZeroButNeverReadsPastTheText) {
  // 12345678X: the X weighs 0, so it passes exactly when ...780 would.
  EXPECT_EQ(CheckTFN("12345678X"), CheckTFN("123456780"));
  // Unlike the DIN rule, which pads nine digits to eleven, the ACN and SFN checks give false for
  // text shorter than their length.
  EXPECT_FALSE(CheckACN("12"));
  EXPECT_FALSE(CheckSFN("1"));
}

// BadTaxAgentNo returns true for a bad number. Shorter texts are padded with leading zeros, so
// 13000 is read as 00013000. An empty text, a lone 0 and any nine-digit text are refused.
TEST(IdentifierChecks, TaxAgentNumbers) {
  EXPECT_FALSE(BadTaxAgentNo("13000"));  // 00013000, weighted sum 22
  EXPECT_FALSE(BadTaxAgentNo("00013016"));
  EXPECT_TRUE(BadTaxAgentNo("00013001"));
  EXPECT_TRUE(BadTaxAgentNo(""));
  EXPECT_TRUE(BadTaxAgentNo("0"));
  EXPECT_TRUE(BadTaxAgentNo("100013000"));  // nine digits are refused, not cut
}

// Blanks are dropped before grouping, and most forms group from the right in threes. ABN and ACN
// are zero-padded to full length, while TFNs of seven or eight digits are grouped as they stand. A
// five-digit TFN comes back unspaced, blank input gives an empty string, and SFN and EGN use their
// own groupings.
TEST(IdentifierChecks, DisplayForms) {
  EXPECT_EQ(FormatTFN("123456782"), "123 456 782");
  EXPECT_EQ(FormatTFN("1234 5677"), "12 345 677");
  EXPECT_EQ(FormatTFN("1234569"), "1 234 569");
  EXPECT_EQ(FormatTFN("12 345"), "12345");
  EXPECT_EQ(FormatABN("123"), "00 000 000 123");
  EXPECT_EQ(FormatDIN("12345678918"), "12 345 678 918");
  EXPECT_EQ(FormatACN("4085616"), "004 085 616");
  EXPECT_EQ(FormatSFN("123456704"), "1234 567 04");
  EXPECT_EQ(FormatEGN("12345677"), "123 456 77");
  EXPECT_EQ(FormatABN("   "), "");
  EXPECT_EQ(FormatEGN("123456789"), "123456789");  // too long: left unregrouped
}

// The messages are compared character for character, so any change to their wording must be
// repeated here. The rule's format member gives the same result as the matching Format function.
TEST(IdentifierChecks, ControlMessages) {
  EXPECT_STREQ(IdentifierRuleFor(NumericIdentifier::ntTFN).message, "Invalid Tax File Number (TFN)");
  EXPECT_STREQ(IdentifierRuleFor(NumericIdentifier::ntDIN).message,
               "Invalid Document Indentification Number (DIN)");
  EXPECT_EQ(IdentifierRuleFor(NumericIdentifier::ntSFN).format("123456704"), "1234 567 04");
}

// The generated TFN list must hold 164 numbers, all different and all passing CheckTFN. IsTestTFN
// accepts spaced text and the eight-digit form. The 80317681 pair shows that a valid TFN is not
// thereby a test one.
TEST(TestNumbers, TfnListFollowsItsRule) {
  const auto list = TestTFNs();
  EXPECT_EQ(list.size(), 164u);
  // A set drops duplicates, so equal sizes prove the list has none.
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size());
  for (const std::string& tfn : list) EXPECT_TRUE(CheckTFN(tfn)) << tfn;
  EXPECT_TRUE(IsTestTFN("999 999 507"));
  EXPECT_TRUE(IsTestTFN("999999992"));
  EXPECT_TRUE(IsTestTFN("500000005"));
  EXPECT_TRUE(IsTestTFN("50000005"));
  EXPECT_TRUE(CheckTFN("80317681"));
  EXPECT_FALSE(IsTestTFN("80317681"));
  EXPECT_FALSE(IsTestTFN("123456782"));
}

// The 28 test agent numbers are eight-digit strings from 00013000 to 00013294. IsTestTaxAgentNo
// compares text exactly, so it does not find the unpadded form that BadTaxAgentNo would pad.
TEST(TestNumbers, AgentAndAbnLists) {
  const auto agents = TestTaxAgentNos();
  ASSERT_EQ(agents.size(), 28u);
  EXPECT_EQ(agents.front(), "00013000");
  EXPECT_EQ(agents.back(), "00013294");
  EXPECT_TRUE(IsTestTaxAgentNo("00013155"));
  EXPECT_FALSE(IsTestTaxAgentNo("13155"));  // the leading zeros are compared
  EXPECT_TRUE(IsTestABN("55 222 288 889"));
  EXPECT_FALSE(IsTestABN("51824753556"));
}

// FillTitleList replaces the list rather than appending to it: the stale entry is gone and the
// size is 117. With true it yields display names from Abbot to Wing Commander; with false it
// yields the codes TitleIndex looks up. TitleIndex is case-sensitive and returns -1 for an unknown
// code. A code with a leading blank is not a health-fund code, and neither is an empty one.
TEST(Tables, TitlesAndHealthFunds) {
  ASSERT_EQ(TitleTable().size(), 117u);
  std::vector<std::string> list{"stale"};
  FillTitleList(list, true);
  ASSERT_EQ(list.size(), 117u);
  EXPECT_EQ(list.front(), "Abbot");
  EXPECT_EQ(list.back(), "Wing Commander");
  FillTitleList(list, false);
  // Codes and TitleIndex share one order, so a code's index selects that same code in the list.
  EXPECT_EQ(list[static_cast<size_t>(TitleIndex("MR"))], "MR");
  EXPECT_EQ(TitleIndex("ABBOT"), 0);
  EXPECT_EQ(TitleIndex("WG CDR"), 116);
  EXPECT_EQ(TitleIndex("mr"), -1);
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), 117u);
  EXPECT_EQ(HealthFundCodes().size(), 48u);
  EXPECT_TRUE(IsHealthFundCode("nib"));
  EXPECT_FALSE(IsHealthFundCode(" NIB"));
  EXPECT_FALSE(IsHealthFundCode(""));
}

// A postcode must be exactly four digits from 0200 to 9999, with no blank or sign. A state code
// may carry outer blanks and lower case, but not blanks between its letters.
TEST(CodesAndPostcodes, Boundaries) {
  EXPECT_TRUE(IsValidPostcode("0200"));
  EXPECT_FALSE(IsValidPostcode("0199"));
  EXPECT_FALSE(IsValidPostcode(" 0200"));
  EXPECT_FALSE(IsValidPostcode("200"));
  EXPECT_TRUE(IsValidPostcode("9999"));
  EXPECT_FALSE(IsValidPostcode("+200"));
  EXPECT_TRUE(IsStateCode(" nsw "));
  EXPECT_FALSE(IsStateCode("N S W"));
}

// True means the text is refused. Empty text passes all three checks. Only the signed check takes
// a minus sign. The dollar check alone refuses a plus sign and any fraction. The cents check takes
// two decimals but refuses 100000000. The 64-bit rows fix the range: 9223372036854775807 passes
// the dollar and signed checks, -9223372036854775808 passes the signed check, and one past the
// maximum fails all three.
TEST(AmountTexts, DollarsCentsAndSigned) {
  struct Case {
    const char* text;
    bool badDollar, badCents, badSigned;
  };
  const Case cases[] = {
      {"", false, false, false},
      {"123", false, false, false},
      {"  123", false, false, false},
      {"-1", true, true, false},
      {"+5", true, false, false},
      {"12.99", true, false, true},
      {"12.995", true, true, true},
      {"99999999.99", true, false, true},
      {"100000000", false, true, false},
      {"abc", true, false, true},  // not a number: cents read it as 0
      {"9223372036854775807", false, true, false},
      {"9223372036854775808", true, true, true},
      {"-9223372036854775808", true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BadDollarText(c.text), c.badDollar) << c.text;
    EXPECT_EQ(BadCentsText(c.text), c.badCents) << c.text;
    EXPECT_EQ(BadSignedText(c.text), c.badSigned) << c.text;
  }
}

TEST(WordTests, NamesAndPatterns) {
  EXPECT_FALSE(HasTitleWord("Smithers"));
  EXPECT_TRUE(HasTitleWord("Mr Smith"));
  EXPECT_TRUE(HasNameSuffix("John Smith Jnr"));
  EXPECT_TRUE(HasExecRepTrusteeFor("Smith exec for Jones"));
  EXPECT_TRUE(HasTrusteeExecWords("EXEC OF SMITH"));
  // HasRepeatedAlphas needs the same letter three times running, ignores case, and does not count
  // digits.
  EXPECT_TRUE(HasRepeatedAlphas("AAAB"));
  EXPECT_FALSE(HasRepeatedAlphas("AAB"));
  EXPECT_FALSE(HasRepeatedAlphas("111"));
  EXPECT_TRUE(HasRepeatedAlphas("aAa"));
  EXPECT_TRUE(HasRepeatedPunctuation("O''Brien"));
  EXPECT_TRUE(HasRepeatedPunctuation("Smith--Jones"));
  // The punctuation check looks for a doubled mark, and trailing blanks are trimmed before that
  // search.
  EXPECT_FALSE(HasRepeatedPunctuation("Smith-Jones  "));  // trailing blanks are trimmed
  EXPECT_TRUE(HasSpaceHyphenSpace("Smith - Jones"));
  EXPECT_TRUE(HasAccountNameSymbol("J, Smith"));
  EXPECT_FALSE(HasAccountNameSymbol("J & M Smith"));
  // EndsWithText takes the ending first and the text second, and compares without regard to case.
  // Swapping the arguments gives false.
  EXPECT_TRUE(EndsWithText("p/l", "ACME P/L"));
  EXPECT_FALSE(EndsWithText("ACME P/L", "P/L"));
  EXPECT_TRUE(EndsWithTradingAs("Smith t/a partnership "));
  EXPECT_TRUE(EndsWithPartnership("Smith P'SHIP"));
  // IsAllDigits skips blanks but needs at least one digit, so all-blank text fails.
  EXPECT_TRUE(IsAllDigits(" 12 34 "));
  EXPECT_FALSE(IsAllDigits("  "));
  EXPECT_TRUE(IsDigitsAndSpaces("12 34"));
  EXPECT_FALSE(IsDigitsAndSpaces("12A"));
}

// A state code is found whether it is spelled with spaced letters, in lower case, standing alone,
// or after doubled blanks. Empty text has none.
TEST(WordTests, SuburbStateCodes) {
  EXPECT_TRUE(SuburbHasStateCode("PARRAMATTA N S W"));
  EXPECT_TRUE(SuburbHasStateCode("Sydney nsw"));
  EXPECT_TRUE(SuburbHasStateCode("SA"));
  EXPECT_TRUE(SuburbHasStateCode("PERTH  WA"));
  EXPECT_FALSE(SuburbHasStateCode("NEWTOWN"));
  EXPECT_FALSE(SuburbHasStateCode(""));
}

// Each class is its own set. Names allow letters, digits, apostrophe, hyphen and blank, but not a
// full stop or tab. Addresses add slash, ampersand and brackets, but not #. The text class takes
// quotes, comma, %, @, $ and brackets, but not + or _. Free text takes _, braces, # and backslash,
// but refuses comma, < and DEL.
TEST(CharacterClasses, EachClassAllowsItsOwnSet) {
  EXPECT_FALSE(BadNameChars("O'Brien-Smith 3"));
  EXPECT_TRUE(BadNameChars("Smith."));
  EXPECT_FALSE(BadAddressChars("1/2 Smith & Co (rear)"));
  EXPECT_TRUE(BadAddressChars("Unit #2"));
  EXPECT_FALSE(BadTextChars("A \"quote\", 50% @ $3.00; ok? [x] *=:"));
  EXPECT_TRUE(BadTextChars("a+b"));
  EXPECT_TRUE(BadTextChars("under_score"));
  EXPECT_FALSE(BadFreeTextChars("under_score {x} #1 a\\b"));
  EXPECT_TRUE(BadFreeTextChars("a,b"));
  EXPECT_TRUE(BadFreeTextChars("a<b"));
  EXPECT_TRUE(BadFreeTextChars("\x7f"));
  EXPECT_TRUE(BadTextChars("caf\xe9"));  // Latin-1 letters are outside every class
  EXPECT_TRUE(BadNameChars("a\tb"));
}

// With N before the cursor, or N alone selected, s keeps NSW and t gives NT. With the cursor after
// two characters, or the whole text selected, the letter starts afresh: s gives SA and t gives
// TAS. An unknown key leaves the text unchanged, and backspace at the end clears it.
TEST(StateKeys, Completion) {
  struct Case {
    char key;
    const char* text;
    int selStart, selLength;
    const char* result;
  };
  const Case cases[] = {
      {'a', "", 0, 0, "ACT"},    {'w', "QLD", 0, 0, "WA"},  {'Q', "", 0, 0, "QLD"},
      {'v', "", 0, 0, "VIC"},    {'\b', "NSW", 3, 0, ""},   {'x', "VIC", 1, 0, "VIC"},
      {'s', "NSW", 0, 1, "NSW"}, {'s', "NSW", 1, 0, "NSW"}, {'s', "NSW", 0, 3, "SA"},
      {'s', "VIC", 1, 0, "SA"},  {'t', "NSW", 1, 0, "NT"},  {'t', "NSW", 2, 0, "TAS"},
      {'t', "NSW", 0, 1, "NT"},  {'t', "NSW", 0, 3, "TAS"}, {'t', "", 0, 0, "TAS"},
      {'t', "ACT", 1, 0, "TAS"},
  };
  for (const Case& c : cases) {
    const StateKeyResult r = StateCodeKey(c.key, c.text, c.selStart, c.selLength);
    EXPECT_EQ(r.text, c.result) << c.key << " on " << c.text << " at " << c.selStart << "/" << c.selLength;
    EXPECT_FALSE(r.setSelection);
  }
  // Only n sets a selection here. It types NSW and selects the N, which is the 0/1 selection the s
  // and t rows start from.
  const StateKeyResult n = StateCodeKey('n', "", 0, 0);
  EXPECT_EQ(n.text, "NSW");
  EXPECT_TRUE(n.setSelection);
  EXPECT_EQ(n.selectionStart, 0);
  EXPECT_EQ(n.selectionLength, 1);
}

class FieldChecksTest : public test::StoreTest {};

TEST_F(FieldChecksTest, AddressFieldChecks) {
  SetFieldStr(11, "c/- J Smith");
  EXPECT_TRUE(CareOfWithoutLine2(11, 12));
  EXPECT_TRUE(CareOfOnLine2(11));
  EXPECT_FALSE(BadCareOfLine1(11));
  SetFieldStr(12, "1 High St");
  EXPECT_FALSE(CareOfWithoutLine2(11, 12));
  SetFieldStr(21, "CO");
  EXPECT_TRUE(BadCareOfLine1(21));
  SetFieldStr(21, "Care of Mum");
  EXPECT_TRUE(BadCareOfLine1(21));
  SetFieldStr(21, "Coral St");
  EXPECT_FALSE(BadCareOfLine1(21));
  SetFieldStr(22, "as above");
  EXPECT_TRUE(HasAsAbove(22));

  // The country tag comes first. An empty country or kNoCountryTag lets the suburb checks run,
  // while an overseas country switches them off. IsAustralia compares exactly, so a trailing blank
  // makes it false.
  SetFieldStr(13, "PARRAMATTA NSW");
  EXPECT_TRUE(SuburbStateCheck(16, 13));
  EXPECT_TRUE(SuburbStateCheck(kNoCountryTag, 13));
  SetFieldStr(16, "New Zealand");
  EXPECT_FALSE(SuburbStateCheck(16, 13));
  SetFieldStr(13, "Sector 7");
  EXPECT_FALSE(SuburbDigitCheck(16, 13));
  EXPECT_TRUE(SuburbDigitCheck(kNoCountryTag, 13));
  SetFieldStr(16, "Australia");
  EXPECT_TRUE(IsAustralia(16));
  SetFieldStr(16, "Australia ");
  EXPECT_FALSE(IsAustralia(16));

  // An unknown stored code is bad, but tag 24, never set in this test, is not flagged.
  SetFieldStr(14, "QLX");
  EXPECT_TRUE(BadStateField(14));
  EXPECT_FALSE(BadStateField(24));
  SetFieldStr(15, "199");
  EXPECT_TRUE(BadPostcodeField(15));
}

// The third argument leaves blanks uncounted, so the 14 characters here count as 11 digits. Tags 0
// and 2000 give false. A number is measured by its digits, so 123456789 exceeds 8.
TEST_F(FieldChecksTest, LengthsAndDigits) {
  SetFieldStr(382, "51 824 753 556");
  EXPECT_TRUE(FieldTooLong(382, 11));
  EXPECT_FALSE(FieldTooLong(382, 11, true));
  EXPECT_FALSE(FieldTooLong(0, 0));
  EXPECT_FALSE(FieldTooLong(2000, 0));
  SetFieldVal(42, 123456789);
  EXPECT_TRUE(FieldTooLong(42, 8));
  // With kNoFieldTag the given text is checked; with a tag, the stored field is checked. Blanks
  // are allowed, and an unset field is not flagged.
  EXPECT_TRUE(NonDigitText(kNoFieldTag, "12a"));
  EXPECT_FALSE(NonDigitText(kNoFieldTag, " 1 2 "));
  SetFieldStr(38, "12-3");
  EXPECT_TRUE(NonDigitText(38));
  EXPECT_FALSE(NonDigitText(39));
}

TEST_F(FieldChecksTest, EmptinessCombinations) {
  // tags 1..5 filled as the mask says
  const auto fill = [](unsigned mask) {
    for (int t = 1; t <= 5; ++t) {
      ClearField(t + 10);
      if (mask & (1u << (t - 1))) SetFieldStr(t + 10, "x");
    }
  };
  // Only tag 11 is filled, so each partly-filled and pair-missing check fires, but PairWithThird
  // does not.
  fill(0b00001);
  EXPECT_TRUE(FilledWithoutOther(11, 12));
  EXPECT_TRUE(PartlyFilled4(11, 12, 13, 14));
  EXPECT_TRUE(FilledPairMissing(11, 12, 13));
  EXPECT_TRUE(PairOrAllFour(11, 12, 13, 14));
  EXPECT_TRUE(PairWithoutThree(11, 12, 13, 14, 15));
  EXPECT_FALSE(PairWithThird(11, 12, 13));
  // Tags 11 to 14 are filled, so four of four counts as complete and the partial checks stay
  // quiet.
  fill(0b01111);
  EXPECT_FALSE(PartlyFilled4(11, 12, 13, 14));
  EXPECT_FALSE(PairOrAllFour(11, 12, 13, 14));
  EXPECT_TRUE(PairWithThird(11, 12, 13));
  EXPECT_FALSE(FilledPairMissing(11, 12, 13));
  // With every tag cleared, nothing filled is not partly filled.
  fill(0);
  EXPECT_TRUE(AllEmpty3(11, 12, 13));
  EXPECT_FALSE(PartlyFilled4(11, 12, 13, 14));
  EXPECT_FALSE(PairOrAllFour(11, 12, 13, 14));
}

}  // namespace
}  // namespace qelt
