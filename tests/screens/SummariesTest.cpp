// The summary screens: each row's value, colour and links, and where the
// screens lead.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "interview/FrameRules.h"
#include "screens/ScreenWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

class Summaries : public ScreenWalk {
 protected:
  // The text that lists the items: the one that asks for values.
  TaggedText& List() {
    for (const auto& c : Shown().Controls())
      if (c->Label() && c->Label()->OnColorTag) return *c->Label();
    ADD_FAILURE() << "no item list";
    static TaggedText none;
    return none;
  }
  TextColor ColourOf(int tag) {
    TextColor colour = 0x123456;
    List().OnColorTag(tag, colour);
    return colour;
  }
};

TEST_F(Summaries, EachSummaryLeadsToTheNextPart) {
  ExpectSteps({{3401, 'X', 3501}, {5301, 'X', 5401}, {6701, 'X', 6801}, {7303, 'X', 7304}});
  Start(7601);
  Next();
  EXPECT_EQ(At() / 100, 77);
}

TEST_F(Summaries, TheDescriptionJumpsToTheItemAndTheAmountIsTheFieldsText) {
  Start(3401);
  List().OnScreenClick(2601);
  platform.DeliverPosted();
  EXPECT_EQ(At(), 2601);

  SetFieldVal(81, 2950);
  Start(5301);
  std::string text;
  List().OnScreenTag(81, text);
  EXPECT_EQ(text, FieldText(81));
  EXPECT_FALSE(text.empty());
}

TEST_F(Summaries, ARowIsColouredWhenItsItemHoldsData) {
  struct Case {
    const char* what;
    int tag;     // the row's colour request
    int filled;  // the field given (0: none)
    bool coloured;
  };
  const Case cases[] = {
      {"empty item", 81, 0, false},
      {"filled item", 81, 81, true},
      {"capital gains by a part of the gain", 174, 169, true},
      {"capital gains, nothing given", 174, 0, false},
      {"business by its expenses", 364, 370, true},
      {"farm management deposits by their worksheet field", 392, 757, true},
      {"farm management deposits alone do not count", 392, 392, false},
      {"lump sums", 395, 395, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllFields();
    DeclareFieldTypes();
    if (c.filled == 757)
      SetFieldStr(757, "x");
    else if (c.filled != 0)
      SetFieldVal(c.filled, 10);
    Start(3401);
    EXPECT_EQ(ColourOf(c.tag), c.coloured ? kTitleOrange : TextColor{0});
  }
  // Salary payers kept on worksheets colour item 1 while no lump sum B is given.
  ClearAllFields();
  DeclareFieldTypes();
  WipeScratchTags();
  SetFieldStr(710, "Payer");
  StoreWorksheet(9, 1);
  Start(3401);
  EXPECT_EQ(ColourOf(394), kTitleOrange);
}

// Every character 6 pixels wide, so that positions can be compared.
class FixedMeasurer : public TextMeasurer {
 public:
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    return {static_cast<int>(text.size()) * 6, font.size + 6};
  }
};

TEST_F(Summaries, ItemNumbersLineUpAndAmountsEndAtOnePoint) {
  for (int tag : {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 98, 378})
    SetFieldVal(tag, 1234);
  Start(5301);
  FixedMeasurer measurer;
  LabelPlacement placement;
  placement.height = 400;
  const TextPaint paint = List().Paint({0, 0, 590, 400}, measurer, placement);
  std::set<int> numberX, amountEnds;
  int numbers = 0;
  for (const TextRun& run : paint.runs) {
    if ((run.text[0] == 'D' || run.text[0] == 'L') && run.text.size() <= 3) {
      numberX.insert(run.x);
      ++numbers;
    }
    if (run.text == FieldText(81)) amountEnds.insert(run.x + run.width);
  }
  EXPECT_EQ(numbers, 16);
  EXPECT_EQ(numberX.size(), 1u) << "every row starts at the margin";
  EXPECT_EQ(amountEnds.size(), 1u) << "amounts are right-aligned at one point";
}

}  // namespace
}  // namespace qelt::test
