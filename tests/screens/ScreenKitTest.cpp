// The screen kinds and the helpers every screen shares.

#include <gtest/gtest.h>

#include "interview/DropDownSearch.h"
#include "screens/ScreenKit.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {
namespace {

// Keys accumulate into a search text, and the first item that begins with that text, ignoring
// case, is selected. When nothing matches, the last key alone is tried again. When even that
// fails, the result is -1 and the text is emptied.
TEST(DropDownSearch, TypedKeysSelectTheFirstItemBeginningWithThem) {
  const std::vector<std::string> items = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"};
  struct Case {
    std::string keys;
    int selected;        // after the last key
    std::string search;  // what is kept for the next key
  };
  // Tracing "nv": n selects NSW at 1. "nv" matches nothing, so v alone selects VIC at 6. For "xs",
  // x fails and is forgotten, then s selects SA at 4.
  const Case cases[] = {
      {"n", 1, "n"},    // case does not matter
      {"nt", 2, "nt"},  // a longer text narrows the choice
      {"nv", 6, "v"},   // nothing begins with "nv": the key alone starts again
      {"x", -1, ""},    // nothing at all: no selection, search forgotten
      {"xs", 4, "s"},  {"ta", 5, "ta"},
  };
  for (const Case& c : cases) {
    // Each case gets a new search, so the text kept from one case can't narrow the next.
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
  // The question is registered under "TQ01_02" with 1. A confirmed No clears tags 65 and 401. A
  // Yes ticks 2 and a No ticks 3, as the tests below check.
  Question() : TQuestionScreen("TQ01_02", 1) {
    clearOnNo = {65, 401};
    yesField = 2;
    noField = 3;
  }
};

class Entry final : public TEntryScreen {
 public:
  Entry() : TEntryScreen("TQ01_03", 1) {
    ScreenLayout layout(*this);
    // The control for field 65 is kept so that the leave check can point its refusal at it.
    amount_ = &layout.Amount("Amount", 65);
  }
  long double seenInNext = -1.0L;
  // This field is static because the screen object is made by the registry and the tests have no
  // handle on it. The tests read the value through the class after Next.
  static inline long double seenInCheck = -1.0L;

 protected:
  // A 99 in field 65 is replaced by 100 before the screen moves to 1201. The test further down
  // checks that the screen doesn't write the typed 99 back over this change.
  void OnNext() override {
    seenInNext = GetFieldVal(65);
    if (seenInNext == 99.0L) SetFieldVal(65, 100);  // a handler's own answer
    GoToScreen(1201);
  }
  // Anything above 100 is refused and the screen stays. 100 itself passes, so the 100 set from 99
  // in OnNext is never refused.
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

// The tests show 1101 as the question and 1102 as the entry screen. From both screens, leaving
// forward goes to 1201.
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
  // Fields 65 and 401 are empty here, so No shows no dialog, ticks 3 and leaves the item for 1201.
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
    // The answer is queued after Start and before No, since it is No that shows the dialog.
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // rfind with a start position of 0 only checks whether the message begins with this text, so
    // the rest of the wording is free to change.
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    // Yes clears 65 and No keeps it. Either way the screen moves on to 1201.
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
  // The check sees the 250 just typed, so the typed text reaches the field before the leave check
  // runs.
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
  // Field 65 ends at 100, the handler's value, not the 99 that was typed.
  EXPECT_EQ(GetFieldVal(65), 100.0L);
}

TEST_F(ScreenKinds, PrevLeavesWithoutTheCheck) {
  Start(1101);
  Yes();
  Type(65, "250");
  // Prev leaves with 250 still typed. No "Too much" message appears, so the leave check is
  // skipped.
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1101);
}

// A class the catalogue shows at several numbers (the depreciation
// worksheet: 1704, 2610, 2614, 4005) takes each number's caption, help and
// target; a number without an entry keeps the class's own.
class Worksheet final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQdpr_02";
  // The 7 given to the base class is the help context the cases expect at 2610 and 4005. The 1704
  // entry replaces the caption, the help and the next screen, while the 2610 entry replaces only
  // the next screen.
  Worksheet() : TEntryScreen(kName, 7) {
    ShowsAt({
        {.number = 1704, .caption = "Rent depreciation", .helpContext = 70, .nextScreen = 1706},
        {.number = 2610, .nextScreen = 2612},
    });
  }
};

TEST_F(ScreenKinds, AClassShownAtSeveralNumbersTakesWhatEachNumberGivesIt) {
  // kName is a string_view, so it is copied into a std::string to register the factory.
  RegisterScreen(std::string(Worksheet::kName), [] { return std::make_unique<Worksheet>(); });
  struct Case {
    int number;
    const char* caption;
    int help;
    int next;
  };
  const Case cases[] = {
      {1704, "Rent depreciation", 70, 1706},
      {2610, "Depreciation", 7, 2612},  // the catalogue's caption
      {4005, "Depreciation", 7, 4006},  // nothing given: the class's own, and the next screen
  };
  for (const Case& c : cases) {
    // The trace names the screen number in any failure inside this pass of the loop.
    SCOPED_TRACE(c.number);
    Start(c.number);
    EXPECT_EQ(Shown().Caption, c.caption);
    EXPECT_EQ(Shown().HelpContext, c.help);
    Next();
    EXPECT_EQ(Interview().ScreenNumber(), c.next);
  }
}

// A screen with long captions moves its fields right: every row's caption
// widens to meet its field, the fields line up, and a pair of ticks keeps
// within the screen.
TEST(ScreenLayoutFields, MovedRightTheyLineUpAndStayOnTheScreen) {
  TChildForm form("T");
  ScreenLayout layout(form);
  // Every field starts at 376, so each caption to its left must reach 376 - 8 = 368.
  layout.SetFieldLeft(376);
  ScreenControl& amount = layout.Amount("Amount", 100);
  ScreenControl& name = layout.TextEdit("Name", 101, 60);
  ScreenControl& list = layout.DropDown("Kind", 102, {"A", "B"}, 1);
  const auto [yes, no] = layout.CheckPair("Which", 103, "Yes", 104, "No");
  const int right = ScreenLayout::kLeft + ScreenLayout::kWidth;
  for (const ScreenControl* field : {&amount, &name, &list, yes}) {
    EXPECT_EQ(field->Bounds().left, 376) << field->Name();
    EXPECT_LE(field->Bounds().left + field->Bounds().width, right) << field->Name();
  }
  EXPECT_LE(no->Bounds().left + no->Bounds().width, right);
  // The No tick must begin past the middle of the Yes tick, so the pair can't overlap while still
  // fitting before the right edge.
  EXPECT_GT(no->Bounds().left, yes->Bounds().left + yes->Bounds().width / 2);
  for (const char* caption : {"Label1", "Label2", "Label3", "Label4"}) {
    const ControlBounds& b = form.Find(caption)->Bounds();
    EXPECT_EQ(b.left + b.width, 376 - 8) << caption;
  }
}

TEST(ModelGrid, ATableWithoutAWindowLoadsStoresAndTotals) {
  TChildForm form("T");
  ScreenLayout layout(form);
  ScreenControl& table =
      layout.Table(401, {
                            {.title = "What", .length = 30},
                            {.title = "Gross", .kind = ColumnKind::Amount, .length = 8},
                            {.title = "Tax", .kind = ColumnKind::Amount, .length = 10, .decimals = 2},
                        });
  GridCore& grid = table.Table();
  ASSERT_EQ(grid.ColCount(), 3);
  // Columns count from 0 and rows from 1. Row 2 has to be added before its cells can be set.
  grid.SetCell(0, 1, "A");
  grid.SetCell(1, 1, "100");
  grid.SetCell(2, 1, "0");
  grid.AddRow();
  grid.SetCell(0, 2, "B");
  grid.SetCell(1, 2, "50");
  // The Gross column gives 100 + 50 = 150. In the Tax column only a typed "0" is present, and its
  // total comes out as the zero marker rather than a plain 0.
  EXPECT_EQ(grid.ColumnTotal(1), 150.0L);
  EXPECT_EQ(grid.ColumnTotal(2), kZeroMarker) << "a typed zero total is the zero marker";
  TextList list;
  table.grid->GridToList(list);
  // The list holds two rows of three cells each, 6 entries in all.
  EXPECT_EQ(list.size(), 6u);
}

// A column described by name reaches the grid as the same column: the line
// it is written as reads back into what the description says.
TEST(TableColumns, NamedFieldsReachTheGridAsDescribed) {
  // What the grid's column should hold (its defaults are a plain text column).
  struct Want {
    // The defaults describe a plain text column, so each case lists only where its column differs
    // from that.
    std::string title{};
    int titleAlign = 0;
    ColumnKind kind = ColumnKind::Text;
    int maxLength = 0;
    int hint = 0;
    bool readOnly = false;
    bool dropDown = false;
    int caseConversion = 0;
    int decimals = 0;
    bool hasCharSet = false;
    bool allowNegative = false;
    long double minVal = 0.0L;
    long double maxVal = 0.0L;
    int picklistRows = 0;
    int editorStyle = 0;
    std::vector<std::string> picklist{};
    bool noTotal = false;
    bool noTyping = false;
  };
  struct Case {
    const char* name;
    Column column;
    Want want;
  };
  const std::vector<std::string> codes = {"S - Labour hire or other specified payments",
                                          "V - Voluntary agreement"};
  // In each case, '\r' in a title reads back as '\n' and '|' as '/'. Amount columns gain
  // titleAlign 1 and a character set. Dates get length 10, ABNs 11 and TFNs 9, a hidden column
  // becomes read-only, and a two-item pick list gets two rows.
  const Case cases[] = {
      {"text", {.title = "Payer's\rname", .length = 30}, {.title = "Payer's\nname", .maxLength = 30}},
      {"upper-case code letters",
       {.title = "Code", .length = 2, .textCase = TextCase::Upper, .validChars = "A..Z"},
       {.title = "Code", .maxLength = 2, .caseConversion = 1, .hasCharSet = true}},
      {"amount with cents and a range",
       {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .max = 99999999},
       {.title = "Tax\nwithheld",
        .titleAlign = 1,
        .kind = ColumnKind::Amount,
        .maxLength = 10,
        .decimals = 2,
        .hasCharSet = true,
        .maxVal = 99999999.0L}},
      {"negative amount, not totalled",
       {.title = "Loss",
        .kind = ColumnKind::Amount,
        .length = 8,
        .negatives = true,
        .min = -99999999,
        .max = 99999999,
        .noTotal = true},
       {.title = "Loss",
        .titleAlign = 1,
        .kind = ColumnKind::Amount,
        .maxLength = 8,
        .hasCharSet = true,
        .allowNegative = true,
        .minVal = -99999999.0L,
        .maxVal = 99999999.0L,
        .noTotal = true}},
      {"pick list",
       {.title = "Type", .length = 1, .pickList = codes, .noTyping = true},
       {.title = "Type",
        .maxLength = 1,
        .dropDown = true,
        .picklistRows = 2,
        .editorStyle = 1,
        .picklist = codes,
        .noTyping = true}},
      {"date",
       {.title = "Date\rpaid", .kind = ColumnKind::Date, .hint = 1502},
       {.title = "Date\npaid", .kind = ColumnKind::Date, .maxLength = 10, .hint = 1502, .hasCharSet = true}},
      {"business number",
       {.title = "ABN", .kind = ColumnKind::ABN},
       {.title = "ABN", .kind = ColumnKind::ABN, .maxLength = 11, .hasCharSet = true}},
      {"tax file number",
       {.title = "TFN", .kind = ColumnKind::TFN, .titleAlign = 2},
       {.title = "TFN", .titleAlign = 2, .kind = ColumnKind::TFN, .maxLength = 9, .hasCharSet = true}},
      {"hidden",
       {.title = "Kept", .length = 30, .hidden = true},
       {.title = "Kept", .maxLength = 30, .readOnly = true}},
      {"a bar cannot split the line",
       {.title = "A|B", .length = 5, .noTotal = true},
       {.title = "A/B", .maxLength = 5, .noTotal = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each column is written as a line and parsed back, so every field of the case is compared
    // after the round trip.
    const ColumnDef got = ParseColumnLine(ColumnLine(c.column));
    EXPECT_EQ(got.title, c.want.title);
    EXPECT_EQ(got.titleAlign, c.want.titleAlign);
    EXPECT_EQ(got.kind, c.want.kind);
    EXPECT_EQ(got.maxLength, c.want.maxLength);
    EXPECT_EQ(got.hint, c.want.hint);
    EXPECT_EQ(got.readOnly, c.want.readOnly);
    EXPECT_EQ(got.dropDown, c.want.dropDown);
    EXPECT_EQ(got.caseConversion, c.want.caseConversion);
    EXPECT_EQ(got.decimals, c.want.decimals);
    EXPECT_EQ(got.hasCharSet, c.want.hasCharSet);
    EXPECT_EQ(got.allowNegative, c.want.allowNegative);
    EXPECT_EQ(got.minVal, c.want.minVal);
    EXPECT_EQ(got.maxVal, c.want.maxVal);
    EXPECT_EQ(got.picklistRows, c.want.picklistRows);
    EXPECT_EQ(got.editorStyle, c.want.editorStyle);
    EXPECT_EQ(got.picklist, c.want.picklist);
    EXPECT_EQ(got.noTotal, c.want.noTotal);
    EXPECT_EQ(got.noTyping, c.want.noTyping);
  }
}

// What the columns are for: a negative amount can be typed, is kept and
// totalled; a pick-list column takes its items and refuses anything else.
TEST(TableColumns, NegativeAmountsAndPickListsWorkInTheGrid) {
  TChildForm form("TQ00_00");
  ScreenLayout layout(form);
  ScreenControl& table = layout.Table(
      800,
      {
          {.title = "Payment\rtype", .length = 1, .pickList = {"S - Labour hire", "V - Voluntary agreement"}},
          {.title = "Net\rloss",
           .kind = ColumnKind::Amount,
           .length = 8,
           .decimals = 2,
           .negatives = true,
           .min = -1000,
           .max = 1000},
          {.title = "Gross", .kind = ColumnKind::Amount, .length = 8},
          {.title = "Note", .length = 10, .hidden = true},
      });
  GridCore& g = table.Table();
  EXPECT_TRUE(table.gridProps.totals);
  EXPECT_EQ(table.gridProps.colWidths.back(), 0) << "a hidden column has no width";
  EXPECT_EQ(g.TabStopFrom(3), 0) << "nor is it reached with Tab";

  // A minus key is accepted in column 1, which allows negatives, but not in column 2, the plain
  // amount column.
  EXPECT_TRUE(g.Key(1, "", 0, 0, '-').accepted);
  EXPECT_FALSE(g.Key(2, "", 0, 0, '-').accepted) << "no negatives in a plain amount column";

  struct Case {
    int col;
    const char* typed;
    bool accepted;
    const char* shown;    // the cell after the check
    const char* message;  // the first box, or ""
  };
  // "-12.5" is shown as "-12.50" to two decimals. "-1500" is outside -1000 to 1000 and stays as
  // typed, with a message. "X" is not the start of any pick-list item.
  const Case cases[] = {
      {1, "-12.5", true, "-12.50", ""},
      {1, "-1500", false, "-1500", "Value must be between -1000 and 1000"},
      {0, "S", true, "S", ""},
      {0, "X", false, "X", "Entry must match one of the picklist entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    g.SetCell(c.col, 1, c.typed);
    // The check runs as though the cursor were leaving (col, 1) for the next column in the same
    // row.
    const CellCheck check = g.CheckCell(c.col, 1, c.col + 1, 1, false);
    EXPECT_EQ(check.accepted, c.accepted);
    EXPECT_EQ(g.Cell(c.col, 1), c.shown);
    EXPECT_EQ(check.messages.empty() ? std::string() : check.messages[0].message, c.message);
  }
  g.SetCell(1, 1, "-12.50");
  g.SetCell(1, 2, "20");
  // The two amounts total -12.50 + 20 = 7.50.
  EXPECT_EQ(g.ColumnTotal(1), 7.5L);
  // The chosen item is cut to the column's length of 1, which leaves "V".
  g.ChoosePicklistItem(0, 2, "V - Voluntary agreement");
  EXPECT_EQ(g.Cell(0, 2), "V") << "the item is cut to the column's length";
}

TEST(YearValueTags, GiveTheYearsOfTheReturn) {
  struct Case {
    int id;
    const char* text;
  };
  // Each of the six ids gives its text and returns true. Id 1111 returns false.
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
    // An ASSERT inside this loop ends the whole test, so a missing screen stops the later numbers
    // from being checked.
    ASSERT_NE(frame.screen, nullptr) << c.number;
    EXPECT_FALSE(frame.screen->ShowMoreButton) << c.number;
    // Each introduction screen has help context 123 and no More button, and Next moves it on to
    // the number given in its case.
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
  // The width given is 300. The short line and the empty one come through unchanged, at the front
  // and the back, and only the long line is split.
  const std::vector<std::string> out = WrapTaggedLines({"Short line.", longLine, ""}, 300);
  ASSERT_GE(out.size(), 4u);
  EXPECT_EQ(out.front(), "Short line.");
  EXPECT_EQ(out.back(), "");
  std::string joined;
  // The loop skips the first and last entries, so it covers only the pieces of the long line. Each
  // piece must be at most 60 characters and must not end in a blank.
  for (size_t i = 1; i + 1 < out.size(); ++i) {
    EXPECT_LE(out[i].size(), 60u) << out[i];
    EXPECT_NE(out[i].back(), ' ');
    // The pieces are joined back with single blanks, because each break replaces one blank.
    // Getting the long line back whole shows that nothing else changed.
    joined += (i > 1 ? " " : "") + out[i];
  }
  EXPECT_EQ(joined, longLine) << "nothing is lost or changed but the breaks";
  // A tag is never cut in two.
  for (const std::string& line : out)
    EXPECT_EQ(std::count(line.begin(), line.end(), '<'), std::count(line.begin(), line.end(), '>')) << line;
}

}  // namespace
}  // namespace qelt::test
