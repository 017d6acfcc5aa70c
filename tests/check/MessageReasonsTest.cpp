// Why a message fired: the boxes its rule read, with what they held, for a
// rule of each group of the checks; and nothing is kept unless asked for.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "check/Audit.h"
#include "check/MessageReasons.h"
#include "check/RuleCases.h"
#include "explain/MessageWords.h"

namespace qelt::test {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class MessageReasonsTest : public CheckTest {};

// The index of the first message of `code`, or -1.
int FindMessage(const std::string& code) {
  for (int i = 0; i < ValidationMessageCount(); ++i)
    if (ValidationMessageText(i).starts_with(code + " ")) return i;
  return -1;
}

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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    ClearAllFields();
    FillCleanReturn();
    const ReasonRecording recording;
    if (c.audit) {
      c.change();
      ClearValidationMessages();
      AuditReturn();
    } else {
      ValidateCase(c.change);
    }
    const int index = FindMessage(c.code);
    ASSERT_GE(index, 0) << ::testing::PrintToString(RuleSummary());
    const std::vector<ReasonLine> lines = MessageReasonLines(index);
    for (int tag : c.read) EXPECT_THAT(Tags(lines), Contains(tag)) << "box " << tag;
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [&](const ReasonLine& l) { return l.tag == c.read.front(); });
    ASSERT_NE(first, lines.end());
    EXPECT_THAT(first->words, HasSubstr(c.words));
    EXPECT_GT(first->screen, 0) << "the box's screen is linked";
  }
}

// A rule's boxes are its own: the rules before it in the group read theirs.
TEST_F(MessageReasonsTest, ARuleIsNotBlamedForTheBoxesOfTheRuleBeforeIt) {
  FillCleanReturn();
  const ReasonRecording recording;
  ValidateCase([] { Dollars(84, 300); });  // D3 without its code
  const int index = FindMessage("V150B");
  ASSERT_GE(index, 0);
  const std::vector<int> tags = Tags(MessageReasonLines(index));
  EXPECT_THAT(tags, Contains(84));
  EXPECT_THAT(tags, ::testing::Not(Contains(81))) << "D1 is read by the rules before";
}

TEST_F(MessageReasonsTest, NothingIsKeptUnlessAskedForAndAClearedListForgets) {
  FillCleanReturn();
  ValidateCase([] { ClearField(7); });
  ASSERT_GE(FindMessage("V17"), 0);
  EXPECT_FALSE(ValidationMessageReason(FindMessage("V17")).recorded);
  EXPECT_TRUE(MessageReasonLines(FindMessage("V17")).empty());
  {
    const ReasonRecording recording;
    ValidateReturn();
  }
  ASSERT_TRUE(ValidationMessageReason(FindMessage("V17")).recorded) << "kept after the recording ends";
  ClearValidationMessages();
  EXPECT_FALSE(ValidationMessageReason(0).recorded);
}

// The address rules read a copy of the address: the reason names the box the taxpayer typed.
TEST_F(MessageReasonsTest, AnAddressRuleNamesTheTypedBoxNotItsCopy) {
  FillCleanReturn();
  const ReasonRecording recording;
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
