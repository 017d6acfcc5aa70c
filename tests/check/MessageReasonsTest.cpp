// Why a message fired: the boxes its rule read, with what they held, for a
// rule of each group of the checks; and nothing is kept unless asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "check/Audit.h"
#include "check/MessageReasons.h"
#include "check/RuleCases.h"
#include "explain/MessageWords.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Adds nothing to CheckTest; each test here sets up its own return, and the last test runs with no
// return filled at all.
class MessageReasonsTest : public CheckTest {};

// The index of the first message of `code`, or -1.
int FindMessage(const std::string& code) {
  // Scans in list order and returns the first match, so a code that fires twice is found at its
  // earlier message; the trailing space keeps "V17" from matching a message whose code is "V170"
  // or "V17A".
  for (int i = 0; i < ValidationMessageCount(); ++i)
    if (ValidationMessageText(i).starts_with(code + " ")) return i;
  return -1;
}

// Keeps the order of the lines and any repeated tag, so the tests can use Contains on box numbers.
std::vector<int> Tags(const std::vector<ReasonLine>& lines) {
  std::vector<int> tags;
  for (const ReasonLine& l : lines) tags.push_back(l.tag);
  return tags;
}

TEST_F(MessageReasonsTest, EachMessageNamesTheBoxesItsRuleRead) {
  struct Case {
    const char* group;
    std::function<void()> change;
    bool audit;
    const char* code;
    std::vector<int> read;
    const char* words;  // in the line of the first box read
  };
  const Case cases[] = {
      {"identity", [] { ClearField(7); }, false, "V17", {7}, ": blank"},
      {"income", [] { ClearField(38); }, false, "V45A", {38}, ": blank"},
      {"deductions", [] { Dollars(81, 500); }, false, "V149B", {81, 82}, ": 500"},
      {"offsets", [] { Dollars(211, 50); }, false, "V181", {211}, ": 50"},
      {"business", [] { ClearField(1079); }, false, "V17", {1079}, ": not ticked"},
      {"audit",
       [] {
         // The change sets only boxes 81, 82, 84 and 85, yet the reasons must also name 83, 86 and
         // 88, which the audit rule reads without this change touching them.
         Dollars(81, 200);
         Text(82, "S");
         Dollars(84, 150);
         Text(85, "C");
       },
       true,
       "TE5002",
       {81, 83, 84, 86, 88},
       ": 200"},
  };
  // Each case starts over, with a fresh return and a fresh ReasonRecording inside the loop, so the
  // reasons found belong to this case's run only.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ClearAllFields();
    FillCleanReturn();
    const ReasonRecording recording;
    // The audit path applies the change directly and clears earlier messages itself; unlike
    // ValidateCase, it does not recompute box 96 from the income items.
    if (c.audit) {
      c.change();
      ClearValidationMessages();
      AuditReturn();
    } else {
      ValidateCase(c.change);
    }
    const int index = FindMessage(c.code);
    // On failure, the printed RuleSummary shows which messages did fire instead.
    ASSERT_GE(index, 0) << ::testing::PrintToString(RuleSummary());
    const std::vector<ReasonLine> lines = MessageReasonLines(index);
    for (int tag : c.read) EXPECT_THAT(Tags(lines), Contains(tag)) << "box " << tag;
    // This is an ASSERT because a failed Contains above does not stop the loop, and `first` would
    // otherwise be dereferenced at end().
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const ReasonLine& l) { return l.tag == c.read.front(); });
    ASSERT_NE(first, lines.end());
    EXPECT_THAT(first->words, HasSubstr(c.words));
    EXPECT_GT(first->screen, 0) << "the box's screen is linked";
  }
}

// A rule's boxes are its own: the rules before it in the group read theirs.
TEST_F(MessageReasonsTest, ARuleIsNotBlamedForTheBoxesOfTheRuleBeforeIt) {
  // Box 81 keeps its clean value here, so if it turned up among V150B's reasons, it would mean the
  // reads of earlier rules in the group had been charged to this one.
  FillCleanReturn();
  const ReasonRecording recording;
  ValidateCase([] { Dollars(84, 300); });  // D3 without its code
  const int index = FindMessage("V150B");
  ASSERT_GE(index, 0);
  const std::vector<int> tags = Tags(MessageReasonLines(index));
  EXPECT_THAT(tags, Contains(84));
  EXPECT_THAT(tags, ::testing::Not(Contains(81))) << "D1 is read by the rules before";
}

// What a group or a record works out before its rules (a sum, a code, the
// figures a claim lodges, a number padded) is no reason of the rule that
// happens to come first: each message names the boxes its own rule read.
TEST_F(MessageReasonsTest, EachMessageNamesOnlyWhatItsRuleRead) {
  // Appends one worksheet of `kind`; both LastWorksheetNumber calls run before the store, so
  // `fill` edits, and the store keeps, the same new number.
  const auto sheet = [](int kind, const std::function<void()>& fill) {
    LoadWorksheet(kind, LastWorksheetNumber(kind) + 1);
    fill();
    StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
  };
  // Cases that type this 80-character text expect V7, the maximum-length message.
  const std::string tooLong(80, 'X');
  struct Case {
    const char* group;
    std::function<void()> change;
    const char* code;
    int screen;
    // A set compared for equality, so unlike the first test, an extra box among the reasons fails
    // the case as surely as a missing one.
    std::set<int> read;
  };
  const Case cases[] = {
      {"identity: the title is compared by the last of its rules", [] { ClearField(2); }, "V17", 201, {2, 3}},
      {"identity: the account number padded before the bank rules",
       [] {
         // Box 36 changes too, but only box 35 may be named by the V7 on screen 224.
         Text(35, "1234567");
         Text(36, "123");
       },
       "V7",
       224,
       {35}},
      {"income: the payment summaries rebuilt before the list is read",
       [] { Dollars(386, 1000); },
       "V1581",
       801,
       {386, 600}},
      {"business: the personal services tests answered",
       [] { Check(172); },
       "V1386A",
       2501,
       {172, 1335, 1336}},
      {"business: whether there is business income", [&] { Text(274, tooLong); }, "V7", 2601, {274}},
      {"deductions: the loss worked out for D9", [] { Dollars(1304, 100000000); }, "V7", 4101, {1304}},
      {"offsets: the spouse's income for the housekeeper offset",
       [] { Dollars(99, 20000); },
       "V7",
       5501,
       {99}},
      {"offsets: the super contributions limit", [] { Dollars(108, 1000000); }, "V7", 5901, {108}},
      {"medicare: the date of birth and the months of study",
       [] { Dollars(121, 1000000000); },
       "V7",
       7001,
       {121}},
      {"work expenses: the car's claim code and evidence",
       [&] {
         Check(275);
         sheet(7, [&] {
           Text(710, tooLong);
           Text(741, "S");
           Text(733, "OT");
         });
       },
       "V7",
       3601,
       {710}},
      {"schedule BJ: the investment code",
       [&] {
         sheet(8, [&] {
           Text(710, tooLong);
           Text(717, "MA");
         });
       },
       "V7",
       4401,
       {710}},
      {"family benefit: the spouses' dates of birth",
       [&] {
         sheet(20, [] { Text(710, "1 High St"); });
         sheet(19, [] { Text(715, "01/01/1970"); });
         sheet(22, [] { Text(1107, "123"); });
       },
       "V7",
       7801,
       {1107}},
      {"family benefit: a profile's dates, for the rows of its dependants",
       [&] {
         sheet(20, [] { Text(710, "1 High St"); });
         sheet(26, [] {
           Text(710, "1");
           Text(711, "01/08/2001");
           Text(712, "30/06/2002");
           SetFieldLst(715, {"1", "01/07/2001", "30/06/2002", "", ""});
         });
       },
       "V1552A",
       7801,
       {711}},
      {"baby bonus: the figures the claim lodges",
       [&] {
         sheet(kBabyBonusKind, [] {
           Text(719, "20011");
           Text(714, "01/01/2002");
         });
       },
       "V7",
       7910,
       {719}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ClearAllFields();
    FillCleanReturn();
    const ReasonRecording recording;
    ValidateCase(c.change);
    // Both code and screen must match, because V7 can fire on many screens in one run; `index < 0`
    // in the condition stops the scan at the first match.
    int index = -1;
    for (int i = 0; i < ValidationMessageCount() && index < 0; ++i)
      if (ValidationMessageText(i).starts_with(std::string(c.code) + " ") &&
          ValidationMessageScreen(i) == c.screen)
        index = i;
    ASSERT_GE(index, 0) << ::testing::PrintToString(RuleSummary());
    const std::vector<int> tags = Tags(MessageReasonLines(index));
    // Turning the tags into a set ignores their order and repeats but demands exactly the listed
    // boxes.
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()), c.read) << ValidationMessageText(index);
  }
}

TEST_F(MessageReasonsTest, NothingIsKeptUnlessAskedForAndAClearedListForgets) {
  FillCleanReturn();
  ValidateCase([] { ClearField(7); });
  ASSERT_GE(FindMessage("V17"), 0);
  // With no ReasonRecording alive, the message still fires, but its reason is marked unrecorded
  // and has no lines.
  EXPECT_FALSE(ValidationMessageReason(FindMessage("V17")).recorded);
  EXPECT_TRUE(MessageReasonLines(FindMessage("V17")).empty());
  {
    const ReasonRecording recording;
    ValidateReturn();
  }
  // The recording object was destroyed at the closing brace, yet the reasons gathered while it
  // lived stay with their messages.
  ASSERT_TRUE(ValidationMessageReason(FindMessage("V17")).recorded) << "kept after the recording ends";
  ClearValidationMessages();
  // Clearing the list drops the reasons with the messages, so index 0 no longer reports a recorded
  // reason.
  EXPECT_FALSE(ValidationMessageReason(0).recorded);
}

// The address rules read a copy of the address: the reason names the box the taxpayer typed.
TEST_F(MessageReasonsTest, AnAddressRuleNamesTheTypedBoxNotItsCopy) {
  FillCleanReturn();
  const ReasonRecording recording;
  // Typing into box 14 fires V35, and its rule reads kAddressState, yet the reason must name box
  // 14 and not the copy.
  ValidateCase([] { Text(14, "XYZ"); });
  const int index = FindMessage("V35");
  ASSERT_GE(index, 0) << ::testing::PrintToString(RuleSummary());
  const std::vector<ReasonLine> lines = MessageReasonLines(index);
  EXPECT_THAT(Tags(lines), Contains(14));
  EXPECT_THAT(Tags(lines), ::testing::Not(Contains(kAddressState)));
}

// A part copied from nothing (the business address has no country) is no
// longer named by the box an earlier address copied into it.
TEST_F(MessageReasonsTest, AScratchPartCopiedFromNothingForgetsItsEarlierSource) {
  // No return is filled: kAddressCountry is copied from box 26 and then from 0, and one rule on
  // its emptiness is run directly, so the only message is at index 0.
  const ReasonRecording recording;
  ClearValidationMessages();
  reasons::CopiedFor(kAddressCountry, 26);
  reasons::CopiedFor(kAddressCountry, 0);
  Rule(FieldEmpty(kAddressCountry), 5115, 2601);
  ASSERT_EQ(ValidationMessageCount(), 1);
  const std::vector<int> tags = Tags(MessageReasonLines(0));
  EXPECT_THAT(tags, Contains(kAddressCountry));
  EXPECT_THAT(tags, ::testing::Not(Contains(26)));
}

}  // namespace
}  // namespace qelt::test
