// The screen kinds and the helpers every screen shares.

#include <gtest/gtest.h>

#include "interview/DropDownSearch.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

TEST(DropDownSearch, TypedKeysSelectTheFirstItemBeginningWithThem) {
  const std::vector<std::string> items = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"};
  struct Case {
    std::string keys;
    int selected;        // after the last key
    std::string search;  // what is kept for the next key
  };
  const Case cases[] = {
      {"n", 1, "n"},    // case does not matter
      {"nt", 2, "nt"},  // a longer text narrows the choice
      {"nv", 6, "v"},   // nothing begins with "nv": the key alone starts again
      {"x", -1, ""},    // nothing at all: no selection, search forgotten
      {"xs", 4, "s"},  {"ta", 5, "ta"},
  };
  for (const Case& c : cases) {
    DropDownSearch search;
    int selected = -2;
    for (char k : c.keys) selected = search.Type(k, items);
    EXPECT_EQ(selected, c.selected) << c.keys;
    EXPECT_EQ(search.Text(), c.search) << c.keys;
  }
}

// A question with an item list, an entry screen and a leave check, as the
// screen families declare them.
class Question final : public TQuestionScreen {
 public:
  Question() : TQuestionScreen("TQ01_02", "Question", 1) {
    clearOnNo = {65, 401};
    yesField = 2;
    noField = 3;
  }
};

class Entry final : public TEntryScreen {
 public:
  Entry() : TEntryScreen("TQ01_03", "Entry", 1) {
    ScreenLayout layout(*this);
    amount_ = &layout.Amount("Amount", 65);
  }
  long double seenInNext = -1.0L;
  static inline long double seenInCheck = -1.0L;

 protected:
  void OnNext() override {
    seenInNext = GetFieldVal(65);
    if (seenInNext == 99.0L) SetFieldVal(65, 100);  // a handler's own answer
    GoToScreen(1201);
  }
  bool MayLeave() override {
    seenInCheck = GetFieldVal(65);
    if (GetFieldVal(65) > 100.0L) {
      Refuse("Too much", amount_);
      return false;
    }
    return true;
  }

 private:
  ScreenControl* amount_;
};

class ScreenKinds : public ScreenWalk {
 protected:
  void SetUp() override {
    ScreenWalk::SetUp();
    RegisterScreenClass<Question>("TQ01_02");
    RegisterScreenClass<Entry>("TQ01_03");
  }
};

TEST_F(ScreenKinds, NoWithoutDataClearsNothingAsksNothingAndLeavesTheItem) {
  Start(1101);
  No();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1201);
  EXPECT_TRUE(FieldChecked(3));
  EXPECT_FALSE(FieldChecked(2));
}

TEST_F(ScreenKinds, NoWithDataAsksAndKeepsOrClearsButLeavesEitherWay) {
  for (const bool clear : {true, false}) {
    SetFieldVal(65, 1500);
    Start(1101);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(FieldNotEmpty(65), !clear);
    EXPECT_EQ(At(), 1201);
  }
}

TEST_F(ScreenKinds, YesRecordsTheAnswerAndGoesToTheNextScreen) {
  Start(1101);
  Yes();
  EXPECT_EQ(At(), 1102);
  EXPECT_TRUE(FieldChecked(2));
  EXPECT_FALSE(FieldChecked(3));
}

TEST_F(ScreenKinds, NextHandlerAndLeaveCheckSeeWhatWasJustTyped) {
  Start(1102);
  Type(65, "250");
  Next();
  EXPECT_EQ(Entry::seenInCheck, 250.0L);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Too much"});
  EXPECT_EQ(At(), 1102) << "refused: the screen stays";

  Type(65, "80");
  Next();
  EXPECT_EQ(Entry::seenInCheck, 80.0L);
  EXPECT_EQ(At(), 1201);
  EXPECT_EQ(GetFieldVal(65), 80.0L);
}

TEST_F(ScreenKinds, AFieldTheNextHandlerSetsIsNotOverwrittenByTheScreen) {
  Start(1102);
  Type(65, "99");
  Next();
  EXPECT_EQ(At(), 1201);
  EXPECT_EQ(GetFieldVal(65), 100.0L);
}

TEST_F(ScreenKinds, PrevLeavesWithoutTheCheck) {
  Start(1101);
  Yes();
  Type(65, "250");
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1101);
}

TEST(ModelGrid, ATableWithoutAWindowLoadsStoresAndTotals) {
  TChildForm form("T");
  ScreenLayout layout(form);
  ScreenControl& table =
      layout.Table(401, {TextColumn("What", 30), AmountColumn("Gross", 8), AmountColumn("Tax", 10, 2)}, {});
  GridCore& grid = table.Table();
  ASSERT_EQ(grid.ColCount(), 3);
  grid.SetCell(0, 1, "A");
  grid.SetCell(1, 1, "100");
  grid.SetCell(2, 1, "0");
  grid.AddRow();
  grid.SetCell(0, 2, "B");
  grid.SetCell(1, 2, "50");
  EXPECT_EQ(grid.ColumnTotal(1), 150.0L);
  EXPECT_EQ(grid.ColumnTotal(2), kZeroMarker) << "a typed zero total is the zero marker";
  TextList list;
  table.grid->GridToList(list);
  EXPECT_EQ(list.size(), 6u);
}

TEST(YearValueTags, GiveTheYearsOfTheReturn) {
  struct Case {
    int id;
    const char* text;
  };
  for (const Case& c : {Case{99998, "2001"}, Case{99999, "2002"}, Case{99997, "02"}, Case{9998, "2001"},
                        Case{9999, "2002"}, Case{9997, "1996"}}) {
    std::string text;
    EXPECT_TRUE(YearValueTag(c.id, text));
    EXPECT_EQ(text, c.text);
  }
  std::string other;
  EXPECT_FALSE(YearValueTag(1111, other));
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using SectionScreens = ScreenWalk;

TEST_F(SectionScreens, IntroduceTheirPartWithoutMoreAndMoveOnWithNext) {
  struct Case {
    int number;
    int next;  // a one-screen section goes on to the next section
  };
  for (const Case& c :
       {Case{401, 501}, Case{3501, 3502}, Case{5401, 5501}, Case{6801, 6901}, Case{7304, 7401}}) {
    Start(c.number);
    ASSERT_NE(frame.screen, nullptr) << c.number;
    EXPECT_FALSE(frame.screen->ShowMoreButton) << c.number;
    EXPECT_EQ(frame.screen->HelpContext, 123) << c.number;
    Next();
    EXPECT_EQ(Interview().ScreenNumber(), c.next) << c.number;
  }
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

TEST(WrapTaggedLines, BreaksLongLinesAtBlanksOutsideTagsAndKeepsShortOnes) {
  const std::string longLine =
      "<T1>Answer<.> the question below. Amounts you entered before stay in the return unless you "
      "<C12;J8>remove "
      "them<.> yourself.";
  const std::vector<std::string> out = WrapTaggedLines({"Short line.", longLine, ""}, 300);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out.front(), "Short line.");
  EXPECT_EQ(out.back(), "");
  std::string joined;
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    EXPECT_LE(out[i].size(), 60u) << out[i];
    EXPECT_NE(out[i].back(), ' ');
    joined += (i > 1 ? " " : "") + out[i];
  }
  EXPECT_EQ(joined, longLine) << "nothing is lost or changed but the breaks";
  // A tag is never cut in two.
  for (const std::string& line : out)
    EXPECT_EQ(std::count(line.begin(), line.end(), '<'), std::count(line.begin(), line.end(), '>')) << line;
}

}  // namespace
}  // namespace qelt::test
