/*
 * Checks a label that lays out lines with inline <...> markup into positioned text runs, using a
 * fake measurer so that every expected position is plain arithmetic. Each test sets the label's
 * text and callbacks through the fixture and paints into a rectangle. It then checks the runs, the
 * hot spots that paint recorded, and the mouse and value lookups that read those spots. The
 * callbacks stand in for the host: they supply values, checks, colours and clicks. The last tests
 * cover the colour table and the words read from the same markup without painting.
 */
#include "controls/TaggedText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qelt {
namespace {

// Every character is 6 pixels wide (7 in bold); a line of a 10-point font is
// 16 pixels high.
class FixedMeasurer : public TextMeasurer {
 public:
  // Height is font.size + 6 whatever the text, so a 10-point line is 16 high, and so is a 5-point
  // line scaled by 2.
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    const int per = (font.style & kStyleBold) ? 7 : 6;
    return {static_cast<int>(text.size()) * per, font.size + 6};
  }
};

// Raw TextColor values compared with run colours; <C12> yields kBlue and <C10> yields kRed in the
// tests below.
constexpr TextColor kBlue = 0xFF0000;
constexpr TextColor kRed = 0x0000FF;

class TaggedTextTest : public ::testing::Test {
 protected:
  // The font is set before Loaded, so a bare <c> restores this font's colour 0; every bad item
  // bumps beeps.
  void SetUp() override {
    label.font = TextFont{"Arial", 10, 0, 0};
    label.Loaded();
    label.OnBadItem = [this] { ++beeps; };
  }
  // Each call replaces the whole text and paints from the origin, so hot spots, value spots and
  // hover state come from this paint alone.
  TextPaint Paint(std::vector<std::string> lines, int width = 600, int height = 400) {
    label.text = std::move(lines);
    placement.height = height;
    return label.Paint({0, 0, width, height}, measurer, placement);
  }
  // Runs as "text@x,y" for compact expectations.
  static std::vector<std::string> Where(const TextPaint& paint) {
    std::vector<std::string> out;
    for (const auto& r : paint.runs)
      out.push_back(r.text + "@" + std::to_string(r.x) + "," + std::to_string(r.y));
    return out;
  }

  TaggedText label;
  FixedMeasurer measurer;
  LabelPlacement placement;
  int beeps = 0;
};

using Runs = std::vector<std::string>;

TEST_F(TaggedTextTest, JumpLinkIsBlueWithOneHotSpotAndEndsAtTheBaseFont) {
  // "See " is 4 x 6 = 24 wide, and "the guide" runs from 24 to 24 + 9 x 6 = 78, which gives the
  // hot spot {id 95, left 24, top 0, right 78, bottom 16}.
  const TextPaint p = Paint({"See <C12;J95>the guide<.> for more"});
  EXPECT_EQ(Where(p), (Runs{"See @0,0", "the guide@24,0", " for more@78,0"}));
  EXPECT_EQ(p.runs[1].font.color, kBlue);
  EXPECT_EQ(p.runs[2].font, label.font);
  ASSERT_EQ(label.JumpSpots().size(), 1u);
  EXPECT_EQ(label.JumpSpots()[0], (HotSpot{95, 24, 0, 78, 16}));
  EXPECT_TRUE(label.ScreenSpots().empty());
}

TEST_F(TaggedTextTest, RightAlignedValueEndsAtItsAnchorAndEndsTheScreenLink) {
  label.OnScreenTag = [](int id, std::string& tag) {
    if (id == 1347) tag = "1234";
  };
  // "1234" is 24 wide and right-aligned to X500, so it starts at 476; "next" has the same width
  // and lands at the same x.
  const TextPaint p = Paint({"<G501>Salary<G;AR;X500;V1347>", "next"});
  EXPECT_EQ(Where(p), (Runs{"Salary@0,0", "1234@476,0", "next@476,16"}));  // alignment carries over
  ASSERT_EQ(label.ScreenSpots().size(), 1u);                               // the value is outside the link
  EXPECT_EQ(label.ScreenSpots()[0].id, 501);

  // Scaling x by 2 moves the anchor to 1000, so the value still ends exactly at the scaled anchor.
  label.Scale(2, 1);
  EXPECT_EQ(Paint({"<AR;X500;V1347>"}).runs[0].x + 4 * 6, 1000);
}

TEST_F(TaggedTextTest, ContinuationLineStartsAtTheLastX) {
  // The second line carries no X item and starts at 20, the last x set; <X0> returns to the left
  // edge.
  EXPECT_EQ(Where(Paint({"<X10>-<X20>First point", "goes on here", "<X0>back"})),
            (Runs{"-@10,0", "First point@20,0", "goes on here@20,16", "back@0,32"}));
}

// The spacing change counts from the advance after its own line: c sits 14 below b, and d sits 16
// below c.
TEST_F(TaggedTextTest, LineSpacingItemHoldsUntilTheNextOne) {
  // 16 pixels at 0.9 is 14.4: 14.
  EXPECT_EQ(Where(Paint({"<L9>a", "b", "<L>c", "d"})), (Runs{"a@0,0", "b@0,14", "c@0,28", "d@0,44"}));
}

TEST_F(TaggedTextTest, CommentsTakeNoSpaceEmptyLinesTakeOne) {
  // The comment line is skipped even though it holds a tag; the empty line advances 16, so "text"
  // lands at y 16.
  EXPECT_EQ(Where(Paint({";a note <T1>", "", "text"})), (Runs{"text@0,16"}));
}

TEST_F(TaggedTextTest, OnlyTheCurrentSectionAndSection999AreShown) {
  label.currentSection = 2;
  EXPECT_EQ(Where(Paint({"<s1>one", "more of one", "<s2>two", "<s999>always", "<s1>hidden"})),
            (Runs{"two@0,0", "always@0,16"}));
  EXPECT_EQ(label.section, 1);  // left at the last section read

  label.currentSection = 1;
  EXPECT_EQ(Where(Paint({"<s1>one", "<s2>two"})), (Runs{"one@0,0"}));
}

TEST_F(TaggedTextTest, FailedCheckHidesTheRestOfTheLineAndItsSpace) {
  label.OnCheckTag = [](int id, bool& pass) { pass = id == 7; };
  EXPECT_EQ(Where(Paint({"shown <v5>hidden", "next <v7>kept", "last"})),
            (Runs{"shown @0,0", "next @36,0", "kept@66,0", "last@0,16"}));  // no new line, no return
  label.OnCheckTag = nullptr;  // without a handler every check passes
  EXPECT_EQ(Where(Paint({"a<v5>b"})), (Runs{"a@0,0", "b@6,0"}));
}

TEST_F(TaggedTextTest, EachShownValueMarksItsLineAcrossTheLabel) {
  label.OnScreenTag = [](int id, std::string& tag) { tag = id == 3 ? "" : std::to_string(id); };
  label.OnCheckTag = [](int id, bool& pass) { pass = id != 2; };
  // A hidden line takes no space and has no value; an empty value still marks
  // its line; on a line of two values the last one answers.
  Paint({"one<V1>", "<v2>two<V2>", "three<V3>", "four <V4> of <V5>"}, 300);
  // Spots are {id, left, top, right, bottom} with inclusive edges: right is 300 - 1 and bottom is
  // 16 - 1. Line two takes no row, so "three" is on row 16. V4 and V5 share row 32.
  EXPECT_EQ(label.ValueSpots(),
            (std::vector<HotSpot>{
                {1, 0, 0, 299, 15}, {3, 0, 16, 299, 31}, {4, 0, 32, 299, 47}, {5, 0, 32, 299, 47}}));
  EXPECT_EQ(label.ValueAt(150, 5), 1);
  EXPECT_EQ(label.ValueAt(5, 20), 3);
  EXPECT_EQ(label.ValueAt(5, 40), 5);
  // y 60 is past row 32..47, the last row painted.
  EXPECT_EQ(label.ValueAt(5, 60), 0) << "below the last line";
  Paint({"plain"});
  EXPECT_TRUE(label.ValueSpots().empty()) << "each paint starts afresh";
}

TEST_F(TaggedTextTest, NegativeYPutsTheLineAboveTheBottom) {
  // 400 high: 400 - 10 - 16.
  EXPECT_EQ(Where(Paint({"top", "<Y-10>foot"})), (Runs{"top@0,0", "foot@0,374"}));
  // The lowercase items move relative to the current point: y is 30 - 4 = 26, and x is 5 + 6 ("a")
  // - 2 = 9.
  EXPECT_EQ(Where(Paint({"<Y30;x5>a<y-4;x-2>b"})), (Runs{"a@5,30", "b@9,26"}));
}

TEST_F(TaggedTextTest, BevelsInsetTheText) {
  label.bevelOuter = Bevel::Lowered;
  label.bevelInner = Bevel::Raised;
  label.bevelWidth = 2;
  // Two bevels of width 2 inset by 4: "a" is at 10 + 4 and y 4, and <Y-0> puts "b" at 100 - 4 - 16
  // = 80.
  EXPECT_EQ(Where(Paint({"<X10>a", "<Y-0>b"}, 600, 100)), (Runs{"a@14,4", "b@14,80"}));
}

struct BadItemCase {
  const char* line;
  int beeps;
  TextColor color;
  int style;
};

// Each case paints one line, so the single run shows which colour and style survived the bad
// items.
class BadItemTest : public TaggedTextTest, public ::testing::WithParamInterface<BadItemCase> {};

TEST_P(BadItemTest, IsSkippedWithABeepAndTheRestOfTheTagApplies) {
  const BadItemCase& c = GetParam();
  const TextPaint p = Paint({c.line});
  ASSERT_EQ(p.runs.size(), 1u);
  EXPECT_EQ(beeps, c.beeps);
  EXPECT_EQ(p.runs[0].font.color, c.color);
  EXPECT_EQ(p.runs[0].font.style, c.style);
}

INSTANTIATE_TEST_SUITE_P(
    Items, BadItemTest,
    ::testing::Values(BadItemCase{"<C19;T1>x", 1, 0, kStyleBold}, BadItemCase{"<C0;T1>x", 1, 0, kStyleBold},
                      BadItemCase{"<Tb;C10>x", 1, kRed, 0}, BadItemCase{"<C12;;T2>x", 1, kBlue, kStyleItalic},
                      BadItemCase{"<>x", 1, 0, 0}, BadItemCase{"<Xa;Y;S;C10>x", 3, kRed, 0},
                      BadItemCase{"<T13>x", 0, 0, kStyleBold | kStyleUnderline},  // bit 3 does not count
                      BadItemCase{"<Q5;G;Jx;Lz;V;c;s;v;C10>x", 0, kRed, 0}));     // never fail

TEST_F(TaggedTextTest, HeightFitsTheTextAndTheLabelAnchorsToTheBottom) {
  label.calculateHeight = true;
  label.bottomMargin = 3;
  label.parentBottomMargin = 10;
  placement.hasParent = true;
  placement.parentClientHeight = 954;
  placement.referenceHeight = 482;
  TextPaint p = Paint({"one", "two", "three"}, 200, 40);
  // Three lines of 16 plus bottomMargin 3 give 51, and the top is then referenceHeight - 51 -
  // parentBottomMargin.
  EXPECT_EQ(p.newHeight, 51);
  EXPECT_EQ(p.newTop, 482 - 51 - 10);

  // A scaled screen anchors to its real parent.
  label.Scale(2, 1);
  // S5 at scale 2 is a 10-point font, so the height is again 3 x 16 + 3.
  p = Paint({"<S5>one", "<S5>two", "<S5>three"}, 200, 40);  // 5 x 2 = 10 points
  EXPECT_EQ(p.newHeight, 51);
  EXPECT_EQ(p.newTop, 954 - 51 - 10);

  label.calculateHeight = false;
  // With height fitting off and a negative parent margin, the paint reports neither a height nor a
  // top.
  label.parentBottomMargin = -1;
  p = Paint({"one"});
  EXPECT_FALSE(p.newHeight);
  EXPECT_FALSE(p.newTop);
}

TEST_F(TaggedTextTest, ScreenLinkWinsOverAJumpLinkAtTheSamePoint) {
  std::vector<std::string> clicks;
  label.OnJumpClick = [&](int id) { clicks.push_back("jump " + std::to_string(id)); };
  label.OnScreenClick = [&](int id) { clicks.push_back("screen " + std::to_string(id)); };
  // "help" spans x 0..24 on row 0 and "rent" spans 24..48 on the same row. "both" spans 0..24 on
  // row 16 and carries jump 12 and screen 1501.
  Paint({"<J95>help<J;G1701>rent", "<J12;G1501>both"});
  // Edges count as inside.
  EXPECT_TRUE(label.MouseMove(0, 0));
  EXPECT_EQ(label.CurrentJumpId(), 95);
  // (24,16) touches "help", "rent" and "both"; only screen 1701 is clicked, and no jump fires.
  EXPECT_TRUE(label.MouseDown(24, 16));  // the shared edge of "help" and "rent"
  EXPECT_TRUE(label.MouseDown(3, 20));
  EXPECT_FALSE(label.MouseDown(200, 5));
  EXPECT_FALSE(label.MouseMove(200, 5));
  EXPECT_EQ(clicks, (std::vector<std::string>{"screen 1701", "screen 1501"}));
}

TEST_F(TaggedTextTest, ClickOpensTheLinkUnderThePointerAfterARepaint) {
  int opened = 0;
  label.OnJumpClick = [&](int id) { opened = id; };
  Paint({"<J95>help<J>"});
  label.MouseMove(1, 1);
  // Even with no hover, MouseDown finds the spot at the pointer from the latest paint.
  Paint({"<J95>help<J>"});  // a repaint clears the hover state
  EXPECT_EQ(label.CurrentJumpId(), 0);
  EXPECT_TRUE(label.MouseDown(1, 1));
  EXPECT_EQ(opened, 95);
}

TEST_F(TaggedTextTest, EveryRepaintStartsLeftAligned) {
  const std::vector<std::string> text{"first", "<AR;X100>last"};
  // "last" is 24 wide, right-aligned to 100, so it starts at 76; the second paint matches the
  // first, so no right alignment is left over.
  EXPECT_EQ(Where(Paint(text)), (Runs{"first@0,0", "last@76,16"}));
  EXPECT_EQ(Where(Paint(text)), (Runs{"first@0,0", "last@76,16"}));
  // Centred on 100, "abcd" (24 wide) starts at 88. <Al> goes back to left alignment, and "e"
  // follows at 112.
  EXPECT_EQ(Where(Paint({"<AC;X100>abcd<Al>e"})), (Runs{"abcd@88,0", "e@112,0"}));
}

TEST_F(TaggedTextTest, MalformedTagsDrawAsTextAndEnd) {
  // A lone ">" is text. "<unclosed" has no ">", so it is drawn as text to the end of its line; "c"
  // starts after the 6 characters of "a > b ", at 36.
  EXPECT_EQ(Where(Paint({"a > b <T1>c", "x <unclosed", "<T0>y"})),
            (Runs{"a > b @0,0", "c@36,0", "x <unclosed@0,16", "y@0,32"}));
}

TEST_F(TaggedTextTest, ValuesMayCarryTagsButCannotLoop) {
  int calls = 0;
  label.OnScreenTag = [&](int id, std::string& tag) {
    ++calls;
    // The V1 value names V1 again, so only the insertion bound stops it.
    tag = id == 1 ? "<T1>bold<V1>" : "<C10>red";
  };
  const TextPaint p = Paint({"<V2> and <V1>"});
  ASSERT_GE(p.runs.size(), 2u);
  EXPECT_EQ(p.runs[0].text, "red and ");  // the value goes in front of the rest of the line
  EXPECT_EQ(p.runs[0].font.color, kRed);
  EXPECT_EQ(p.runs[1].text, "bold");
  EXPECT_EQ(p.runs[1].font.style, kStyleBold);
  // Both passes of the paint ask, each stopping at the bound.
  EXPECT_EQ(calls, 2 * TaggedText::kMaxValueInsertions);
}

TEST_F(TaggedTextTest, ColourTagsAskTheScreenAndBareOneRestoresTheLoadedColour) {
  label.OnColorTag = [](int id, TextColor& c) {
    if (id == 171) c = 0x0080FF;
  };
  // The handler leaves id 172 unchanged, so "same" keeps the previous colour; a bare <c> goes back
  // to the loaded colour 0.
  const TextPaint p = Paint({"<c171>item<c172>same<C12>blue<c>plain"});
  EXPECT_EQ(p.runs[0].font.color, 0x0080FFu);
  EXPECT_EQ(p.runs[1].font.color, 0x0080FFu);
  EXPECT_EQ(p.runs[2].font.color, kBlue);
  EXPECT_EQ(p.runs[3].font.color, 0u);
}

TEST_F(TaggedTextTest, FontScaleIsRoundedDownToHundredths) {
  // Font sizes are truncated too: 12 x 0.66 gives 7, and the base 10 gives 6.
  label.Scale(2, 3);  // 0.666.. -> 0.66
  EXPECT_DOUBLE_EQ(label.FontScale(), 0.66);
  const TextPaint p = Paint({"<S12>a<.>b"});
  EXPECT_EQ(p.runs[0].font.size, 7);  // 12 x 0.66 = 7.92
  EXPECT_EQ(p.runs[1].font.size, 6);  // 10 x 0.66 = 6.6
}

TEST_F(TaggedTextTest, EmptyTextShowsTheName) {
  label.name = "TextLbl1";
  // The name is shown in place of any runs.
  const TextPaint p = Paint({});
  EXPECT_TRUE(p.showName);
  EXPECT_TRUE(p.runs.empty());
}

// Table indices run from 1 to 18, with 17 and 18 the system face and window colours; index 19
// gives a false value.
TEST(TagColorTest, TableEnds) {
  EXPECT_EQ(TagColor(1), 0x000000u);
  EXPECT_EQ(TagColor(16), 0x00FFFFu);
  EXPECT_EQ(TagColor(17), kColorButtonFace);
  EXPECT_EQ(TagColor(18), kColorWindow);
  EXPECT_FALSE(TagColor(19));
}

}  // namespace
}  // namespace qelt

namespace qelt {
namespace {

// The words a label shows are what assistive technology reads: the markup
// gone, values put in, hidden lines left out, and its links with their words.
TEST(ShownTextTest, ReadsTheWordsShownAndTheLinks) {
  // Each case uses a fresh label that is never painted. The check handler fails every id, yet
  // "<v0>shown" is read. The space-padded line is trimmed.
  struct Case {
    std::vector<std::string> lines;
    std::string words;
  };
  const std::vector<Case> cases = {
      {{"Plain words"}, "Plain words"},
      {{"<S12;T1>Bold<.> and plain"}, "Bold and plain"},
      {{"first line", "second line"}, "first line second line"},
      {{"Total<X200><V5>"}, "Total $1,234"},
      {{"<v7>a line the check hides", "<v0>shown"}, "shown"},
      {{"", "  spaced  "}, "spaced"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines.back());
    TaggedText text;
    text.text = c.lines;
    text.OnScreenTag = [](int id, std::string& value) { value = id == 5 ? "$1,234" : "?"; };
    text.OnCheckTag = [](int, bool& pass) { pass = false; };
    EXPECT_EQ(ShownTextOf(text).text, c.words);
  }

  TaggedText text;
  // The screen link runs over the line break and ends at <.>, so its words are joined with a
  // single space.
  text.text = {"See <C12;J95>the help<.> page, or the <G1102>payment", "summaries<.> screen."};
  const ShownWords shown = ShownTextOf(text);
  EXPECT_EQ(shown.text, "See the help page, or the payment summaries screen.");
  ASSERT_EQ(shown.links.size(), 2u);
  EXPECT_EQ(shown.links[0].id, 95);
  EXPECT_FALSE(shown.links[0].screen);
  EXPECT_EQ(shown.links[0].text, "the help");
  EXPECT_EQ(shown.links[1].id, 1102);
  EXPECT_TRUE(shown.links[1].screen);
  EXPECT_EQ(shown.links[1].text, "payment summaries");
  // The label's own hot areas are left as they were.
  EXPECT_TRUE(text.JumpSpots().empty());
}

}  // namespace
}  // namespace qelt
