/*
 * Covers the message catalogue with its code format and help topics, the bounded message list that
 * rules add to, field-line checks, ValidateReturn, and copying an address for checks. It also
 * covers walking list rows and stored worksheets. The catalogue tests read fixed data only. The
 * other tests run on the CheckTest fixture and read messages back through Recorded() and the
 * ValidationMessage accessors, which take an index in the order the messages were added.
 */
#include "check/Validation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check/CheckFixture.h"
#include "check/MessageCatalogue.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(MessageCatalogue, EveryTextStartsWithItsPaddedCode) {
  int previous = 0;
  // Each text is its code padded with spaces to column 7, then "- "; for example "V17    - …" has
  // code "V17", spaces up to index 7, and "- " at 7 and 8.
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const std::string_view text = e.text;
    EXPECT_GT(e.number, previous) << "numbers ascend without repeats";
    previous = e.number;
    EXPECT_GE(e.number, kFirstCatalogueNumber) << "column hints keep their numbers";
    ASSERT_GE(text.size(), 10u) << e.number;
    const std::string_view code = text.substr(0, text.find(' '));
    EXPECT_LE(code.size(), 6u) << e.number;
    EXPECT_EQ(text.substr(7, 2), "- ") << e.number;
    EXPECT_EQ(text.find_first_not_of(' ', code.size()), 7u) << e.number;
    EXPECT_NE(HelpTopicForCode(code), 0) << e.number;
    // The generic ranges hold their own kind of code.
    const char* family = e.number <= 5018 ? "TE" : e.number <= 6999 ? "V" : e.number <= 8001 ? "W" : "";
    EXPECT_TRUE(code.starts_with(family)) << e.number;
  }
  EXPECT_EQ(CatalogueText(15240), "V17    - Mandatory field missing - Current Postal Address");
  EXPECT_EQ(CatalogueText(5107), "V7     - Maximum field length [nnn] exceeded");
  // Numbers with no entry give an empty text, whether above the catalogue (9999) or below its
  // first number (1500).
  EXPECT_EQ(CatalogueText(9999), "");
  EXPECT_EQ(CatalogueText(1500), "");
}

TEST(HelpTopics, FollowTheCode) {
  // The topic is a family prefix (99 for V, 98 for W, 97 for TE), then the number padded to four
  // digits, then the letter's place in the alphabet: V41A gives 99 0041 01, and V1482G gives 99
  // 1482 07; a bare family, two letters or an unknown family give 0.
  EXPECT_EQ(HelpTopicForCode("V7"), 99000700);
  EXPECT_EQ(HelpTopicForCode("V41A"), 99004101);
  EXPECT_EQ(HelpTopicForCode("V1482G"), 99148207);
  EXPECT_EQ(HelpTopicForCode("V9999"), 99999900);
  EXPECT_EQ(HelpTopicForCode("W501"), 98050100);
  EXPECT_EQ(HelpTopicForCode("W9999"), 98999900);
  EXPECT_EQ(HelpTopicForCode("TE5013"), 97501300);
  EXPECT_EQ(HelpTopicForCode("Res"), 0);
  EXPECT_EQ(HelpTopicForCode("V"), 0);
  EXPECT_EQ(HelpTopicForCode("V12ab"), 0);
  EXPECT_EQ(HelpTopicForMessage(15134), 98099900);
  EXPECT_EQ(HelpTopicForMessage(9999), 0);
}

class MessageListTest : public test::CheckTest {};

TEST_F(MessageListTest, OverrideDetailAndFallback) {
  // Message 5115 takes the text of override 15240, with the detail added in brackets; an empty
  // detail adds nothing, and an unknown number (9999) falls back to a "Res ID" line.
  AddValidationMessage(5115, 203, 99001700, 15240, " - Postal address line 1");
  AddValidationMessage(5107, 101, 99000700, 0, "");
  AddValidationMessage(9999, 2601, 1301);
  EXPECT_THAT(
      test::CheckTest::Recorded(),
      ElementsAre("203|V17    - Mandatory field missing - Current Postal Address ( - Postal address line 1)",
                  "101|V7     - Maximum field length [nnn] exceeded", "2601|Res ID: 9999  ScreenID: 2601"));
  EXPECT_EQ(ValidationMessageHelp(2), 1301);
  // Indexes outside the list give an empty text or screen 0.
  EXPECT_EQ(ValidationMessageText(3), "");
  EXPECT_EQ(ValidationMessageScreen(-1), 0);
}

TEST_F(MessageListTest, RuleKeepsTheGenericHelpTopicUnderAnOverride) {
  // Rule returns its condition and adds a message only when it is true; the help stays the topic
  // of the code shown (99003500 for V35) unless WithHelp sets one, as 323 does.
  EXPECT_TRUE(Rule(true, {5133, 15247}, 203, "Postal Address State"));
  EXPECT_FALSE(Rule(false, 5107, 203));
  EXPECT_TRUE(Rule(true, Msg(5133, 15338).WithHelp(323), 2601));
  ASSERT_EQ(ValidationMessageCount(), 2);
  EXPECT_EQ(ValidationMessageText(0),
            "V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA (Postal Address State)");
  EXPECT_EQ(ValidationMessageHelp(0), 99003500);
  EXPECT_EQ(ValidationMessageHelp(1), 323);
}

TEST_F(MessageListTest, KeepsTheFirstHundredEachWithItsOwnScreen) {
  // Of the 150 added, the later ones are dropped and the first are kept, so index 0 still carries
  // screen 1000 and index 99 carries screen 1099 and help 2099.
  for (int i = 0; i < 150; ++i) AddValidationMessage(5107, 1000 + i, 2000 + i, 0, std::to_string(i));
  ASSERT_EQ(ValidationMessageCount(), kMaxValidationMessages);
  EXPECT_EQ(ValidationMessageText(99), "V7     - Maximum field length [nnn] exceeded (99)");
  EXPECT_EQ(ValidationMessageScreen(99), 1099);
  EXPECT_EQ(ValidationMessageHelp(99), 2099);
  EXPECT_EQ(ValidationMessageScreen(0), 1000);
  ClearValidationMessages();
  EXPECT_EQ(ValidationMessageCount(), 0);
}

TEST_F(MessageListTest, FieldLinesRunSizesBeforeFormats) {
  SetFieldType(56, kTypeDollars);
  SetFieldVal(56, 100000000);
  SetFieldType(55, kTypeCents);
  SetFieldVal(55, -1);
  SetFieldStr(68, "P+");
  // All length messages come before all format messages, each pass in the order of the lines
  // given; box 68's "P+" exceeds its width of 1 and so appears in both passes.
  CheckFieldLines(601, {CentsLine(55, "Allowances tax withheld"), DollarLine(56, "Allowances gross"),
                        TextLine(68, 1, "Item 6 tax offset code")});
  EXPECT_THAT(test::CheckTest::Recorded(),
              ElementsAre("601|V7     - Maximum field length [nnn] exceeded (Allowances gross)",
                          "601|V7     - Maximum field length [nnn] exceeded (Item 6 tax offset code)",
                          "601|V38    - Invalid dollars and cents amount (Allowances tax withheld)",
                          "601|V9     - Invalid Text field (Item 6 tax offset code)"));
}

TEST_F(MessageListTest, ValidateReturnStartsFromScratch) {
  FillCleanReturn();
  // A stale message is added first to show that ValidateReturn clears the list and returns true
  // only when no message fires.
  AddValidationMessage(5107, 1, 1);
  EXPECT_TRUE(ValidateReturn());
  EXPECT_THAT(Recorded(), IsEmpty());
  ClearField(7);
  EXPECT_FALSE(ValidateReturn());
  EXPECT_THAT(Recorded(), ElementsAre("201|V17    - Family name must be present"));
  SetFieldStr(7, "Smith");
  EXPECT_TRUE(ValidateReturn());
}

TEST_F(MessageListTest, CopyingAnAddressForChecksLeavesTheReturnUnchanged) {
  SetFieldStr(13, "Newtown");
  SetFieldStr(1500, "stale");
  SetReturnChanged(false);
  // The final 0 leaves kAddressCountry empty even though box 1500 held text; the copy must not set
  // the changed flag, which was reset just above.
  CopyAddressForChecks({11, 12, 13, 14, 15, 0});
  EXPECT_EQ(GetFieldStr(kAddressSuburb), "Newtown");
  EXPECT_TRUE(FieldEmpty(kAddressCountry));
  EXPECT_FALSE(ReturnChanged());
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

class RepeatedRecordsTest : public test::CheckTest {};

// The lodgment file lodges a short last row with empty cells, so the rules
// see it the same way.
TEST_F(RepeatedRecordsTest, ListRowsReadAShortLastRowWithEmptyCells) {
  // With rows of two cells, five cells give three rows: "x" read as an amount gives 0, and the
  // missing second cell of row 3 reads as 0 and as empty text.
  SetFieldLst(404, {"a", "1.5", "b", "x", "c"});
  std::vector<std::string> seen;
  ForEachListRow(404, 2, [&](const ListRow& row) {
    seen.push_back(std::to_string(row.number) + ":" + std::string(row.Text(0)) + "=" +
                   std::to_string(static_cast<double>(row.Amount(1))) + std::string(row.Text(2)));
  });
  EXPECT_THAT(seen, ::testing::ElementsAre("1:a=1.500000", "2:b=0.000000", "3:c=0.000000"));
  ForEachListRow(405, 2, [&](const ListRow&) { ADD_FAILURE() << "a field without a list has no rows"; });
}

TEST_F(RepeatedRecordsTest, WorksheetsAreVisitedInTheScratchTags) {
  SetFieldStr(kWorksheetNameTag, "Worksheet No 1");
  SetFieldStr(711, "first");
  StoreWorksheet(4, 1);
  WipeScratchTags();
  SetFieldStr(kWorksheetNameTag, "Beach house");
  SetFieldStr(711, "second");
  StoreWorksheet(4, 2);
  WipeScratchTags();
  std::vector<std::string> seen;
  // Each worksheet is loaded into the scratch tags before the callback; WipeDefaultWorksheetName
  // clears "Worksheet No 1" but keeps the user's name "Beach house".
  ForEachWorksheet(4, [&](int number) {
    WipeDefaultWorksheetName();
    seen.push_back(std::to_string(number) + ":" + GetFieldStr(kWorksheetNameTag) + "/" + GetFieldStr(711));
  });
  EXPECT_THAT(seen, ::testing::ElementsAre("1:/first", "2:Beach house/second"));
}

}  // namespace
}  // namespace qelt
