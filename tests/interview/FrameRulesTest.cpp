/*
 * Tests the frame window's fixed rules: the look chosen for a section and screen, the tree of
 * navigator nodes and which node a screen marks, and the fraction by which a screen is scaled to
 * fit. The tests call these directly with numbers, needing no store or window. Navigator checks
 * find nodes by caption through NodeNamed, so they follow the captions rather than node positions.
 */
#include "interview/FrameRules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace qelt {
namespace {

using IB = InterviewButton;

// One row: a section and screen with the picture, title colour and interview button state expected
// for them.
struct LookCase {
  int section;
  int screen;
  SectionLook look;
};

class SectionLookTest : public ::testing::TestWithParam<LookCase> {};

// Each row runs as its own test, and a failure prints its section and screen.
TEST_P(SectionLookTest, PictureTitleColourAndInterviewButton) {
  const LookCase& c = GetParam();
  EXPECT_EQ(LookFor(c.section, c.screen), c.look) << c.section << "/" << c.screen;
}

// Within a section only certain screens carry a picture; others give picture 0, often with the
// button disabled, as 54/1 against 54/2 shows.
INSTANTIATE_TEST_SUITE_P(
    Sections, SectionLookTest,
    ::testing::Values(
        LookCase{0, 0, {0, kTitleRed, IB::EnabledWhenVisible}},
        LookCase{0, 2, {2, kTitleRed, IB::EnabledWhenVisible}},
        LookCase{0, 3, {1, kTitleRed, IB::EnabledWhenVisible}},
        LookCase{0, 7, {0, kTitleRed, IB::EnabledWhenVisible}},
        LookCase{0, 8, {3, kTitleRed, IB::EnabledWhenVisible}}, LookCase{1, 1, {0, kTitleNavy, IB::Enabled}},
        LookCase{1, 2, {4, kTitleNavy, IB::Enabled}}, LookCase{2, 5, {5, kTitleNavy, IB::Enabled}},
        LookCase{2, 6, {0, kTitleNavy, IB::Enabled}}, LookCase{2, 16, {0, kTitleNavy, IB::Enabled}},
        LookCase{2, 17, {5, kTitleNavy, IB::Enabled}}, LookCase{3, 1, {4, kTitleNavy, IB::Enabled}},
        LookCase{23, 24, {0, kTitleOrange, IB::Disabled}}, LookCase{35, 1, {7, kTitleGreen, IB::Enabled}},
        LookCase{53, 2, {0, kTitleGreen, IB::Disabled}}, LookCase{52, 1, {7, kTitleLightBlue, IB::Enabled}},
        LookCase{54, 1, {8, kTitleBlue, IB::Enabled}}, LookCase{54, 2, {0, kTitleBlue, IB::Disabled}},
        LookCase{67, 3, {0, kTitleBlue, IB::Disabled}}, LookCase{68, 1, {9, kTitlePurple, IB::Enabled}},
        LookCase{79, 10, {3, kTitlePurple, IB::Disabled}}, LookCase{80, 1, {9, kTitlePurple, IB::Enabled}},
        LookCase{73, 4, {9, kTitlePurple, IB::Enabled}}, LookCase{73, 2, {0, kTitlePurple, IB::Disabled}},
        LookCase{78, 2, {0, kTitlePurple, IB::Unchanged}}, LookCase{78, 1, {9, kTitlePurple, IB::Unchanged}},
        LookCase{81, 3, {10, kTitleTeal, IB::Enabled}}, LookCase{82, 5, {11, kTitleTeal, IB::Enabled}},
        LookCase{5, 1, {6, kTitleOrange, IB::Enabled}}, LookCase{5, 2, {0, kTitleOrange, IB::Disabled}},
        LookCase{22, 0, {0, kTitleOrange, IB::Unchanged}}));

// Returns the index of the node with exactly this caption, or -2 when none has it, so a missing
// caption never equals the -1 meaning no parent or no mark.
int NodeNamed(const char* caption) {
  const auto& nodes = NavigatorNodes();
  for (size_t i = 0; i < nodes.size(); ++i)
    if (std::strcmp(nodes[i].caption, caption) == 0) return static_cast<int>(i);
  return -2;
}

// Fifteen nodes sit at depth 0; nested captions must resolve to their headings, and a top node
// such as Lodgment has parent -1.
TEST(NavigatorTest, NodesAreATreeOfNinetyThreeWithTheirNumbers) {
  const auto& nodes = NavigatorNodes();
  ASSERT_EQ(nodes.size(), 93u);
  int top = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].depth == 0) ++top;
    // A child is never more than one level below the node before it.
    if (i > 0) {
      EXPECT_LE(nodes[i].depth, nodes[i - 1].depth + 1) << nodes[i].caption;
    }
  }
  EXPECT_EQ(top, 15);
  EXPECT_EQ(NavigatorParent(NodeNamed(" - Annuity or Pension")),
            NodeNamed("T3   - Superannuation Contributions"));
  EXPECT_EQ(NavigatorParent(NodeNamed("T4   - 30% private health insurance rebate")),
            NodeNamed("Tax offsets"));
  EXPECT_EQ(NavigatorParent(NodeNamed("Lodgment")), -1);
}

// A screen marks the node with the largest number not beyond it within its section; when two nodes
// share 501, the one marked before keeps the mark.
TEST(NavigatorTest, MarkIsTheLargestNumberNotBeyondTheScreenWithinItsSection) {
  struct Case {
    int screen;
    int previous;
    const char* marked;  // nullptr: nothing marked
  };
  const Case cases[] = {
      {501, -1, "1   - Salary and wages"},                                     // first of two nodes at 501
      {501, NodeNamed("3   - Lump sum payments"), "3   - Lump sum payments"},  // the marked one keeps it
      {504, -1, "1   - Salary and wages"},
      {5906, -1, " - Annuity or Pension"},
      {6603, -1,
       " - Interest from the land transport facilities tax rebate scheme or infrastructure borrowings"},
      {2250, -1, "17 - Capital gains"},
      {1000, -1, nullptr},  // the best node, 901, lies in section 9
      {3, -1, "Welcome"},
      {7, -1, "Qelt 2002 Overview"},
      {0, -1, nullptr},
      {8207, -1, "Lodgment"},
  };
  for (const Case& c : cases) {
    // The section passed is screen / 100, so 1000 searches section 10 and finds nothing, its best
    // node 901 lying in section 9.
    const int got = NavigatorNodeFor(c.screen, c.screen / 100, c.previous);
    EXPECT_EQ(got, c.marked ? NodeNamed(c.marked) : -1) << c.screen;
  }
}

// The fraction is the smaller of the width and height ratios to the 625 by 477 base: 1250 by 600
// gives 600/477 because that is below 1250/625. At 1250/625, Scale(14) gives 28; equal fractions
// such as 625/625 and 477/477 are not larger; a zero size gives the default fraction.
TEST(ScaleFractionTest, TheLimitingDirectionGivesTheFraction) {
  EXPECT_EQ(FractionFor(625, 477, 625, 477), (ScaleFraction{625, 625}));
  EXPECT_EQ(FractionFor(1250, 954, 625, 477), (ScaleFraction{1250, 625}));
  EXPECT_EQ(FractionFor(1250, 600, 625, 477), (ScaleFraction{600, 477}));  // height limits
  EXPECT_EQ(FractionFor(700, 954, 625, 477), (ScaleFraction{700, 625}));
  EXPECT_TRUE((ScaleFraction{1250, 625}).LargerThan({700, 625}));
  EXPECT_FALSE((ScaleFraction{625, 625}).LargerThan({477, 477}));
  EXPECT_EQ((ScaleFraction{1250, 625}).Scale(14), 28);
  EXPECT_EQ(FractionFor(0, 0, 625, 477), ScaleFraction{});
}

}  // namespace
}  // namespace qelt
