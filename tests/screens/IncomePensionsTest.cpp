// Walks through item 6: the pensions table, the pension offset code, the
// spouse's income and the veteran screens (also shown for the senior
// Australians tax offset).

#include <gtest/gtest.h>

#include <set>

#include "check/Validation.h"
#include "screens/ScreenWalk.h"
#include "screens/SpousePeriod.h"

namespace qelt::test {
namespace {

// Fixture for item 6 screens, from the pensions table 1202 through the offset code 1203, the
// spouse screen 1204 and the veteran screens 1205 onward.
class IncomePensions : public ScreenWalk {
 protected:
  // The coloured buttons of the offset code screen, in the order shown: S, P, I, S.
  ScreenControl& CodeButton(int n) { return Named("ColorButton" + std::to_string(n)); }
  // The ASSERT makes sure a handler is attached before it is called; a failure returns only from
  // this helper.
  static void Press(ScreenControl& button) {
    ASSERT_TRUE(button.OnClick);
    button.OnClick();
  }
  // The birthday is 30 June of 2002 less the years, so BornYearsBefore(60) gives "30/06/1942".
  static std::string BornYearsBefore(int years) { return "30/06/" + std::to_string(2002 - years); }
};

// An empty table is refused first. Then a first row lacking its third column is refused.
TEST_F(IncomePensions, PensionsTableNeedsACompleteRowAndStoresItsTotals) {
  Start(1202);
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"You must complete the table. Otherwise, click 'prev'."});
  EXPECT_EQ(At(), 1202);

  Row(402, 1, {"Age pension", "9000", ""});
  Next();
  EXPECT_EQ(TakeMessages().size(), 1u) << "a row without its tax withheld is not complete";
  EXPECT_EQ(At(), 1202);

  // With row 1 complete, row 2 passes even with its third column blank. The totals become 67 =
  // 9000 + 1000 = 10000 and 66 = 120.40, from row 1 alone.
  Row(402, 1, {"Age pension", "9000", "120.40"});
  Row(402, 2, {"Carer payment", "1000", ""});
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1203);
  EXPECT_EQ(GetFieldVal(67), 10000.0L);
  EXPECT_EQ(GetFieldVal(66), 120.4L);
}

// A row of typed zeros skips the offset code screen and goes to 1301. It clears the preset code in
// 68 and stores the zero marker in 67.
TEST_F(IncomePensions, PensionsOfNothingLeaveTheItemWithoutAnOffsetCode) {
  SetFieldStr(68, "S");
  Start(1202);
  Row(402, 1, {"Age pension", "0", "0"});
  Next();
  EXPECT_EQ(At(), 1301) << "typed zeros are no pension";
  EXPECT_TRUE(FieldEmpty(68));
  EXPECT_EQ(GetFieldVal(67), kZeroMarker);
}

// Prev from an untouched table is never checked, so no message appears.
TEST_F(IncomePensions, PrevLeavesAnIncompleteTableWithoutAMessage) {
  Start(1201);
  Yes();
  ASSERT_EQ(At(), 1202);
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1201);
}

// Button 1 adds 1000 to 411, button 2 adds 100, button 3 adds 10 and button 4 adds 1, so {2, 3}
// gives 110. The letter follows the mix pressed: S alone, P, I (also for P with I), J for S with
// I, Q for S with P. Only S leads to 1205; every other code leads to 1204.
TEST_F(IncomePensions, OffsetCodeButtonsGiveTheNumberTheCodeAndTheNextScreen) {
  struct Case {
    std::set<int> down;  // buttons 1 (S), 2 (P), 3 (I), 4 (S)
    long double number;  // 411
    const char* code;    // 68
    int next;
  };
  const Case cases[] = {
      {{1}, 1000, "S", 1205},          {{4}, 1, "S", 1205},          {{1, 4}, 1001, "S", 1205},
      {{2}, 100, "P", 1204},           {{3}, 10, "I", 1204},         {{2, 3}, 110, "I", 1204},
      {{1, 3}, 1010, "J", 1204},       {{4, 3}, 11, "J", 1204},      {{1, 2}, 1100, "Q", 1204},
      {{4, 2}, 101, "Q", 1204},        {{1, 2, 3}, 1110, "J", 1204}, {{2, 3, 4}, 111, "J", 1204},
      {{1, 2, 3, 4}, 1111, "J", 1204},
  };
  for (const Case& c : cases) {
    // Both fields are cleared so that each case starts with no button down.
    ClearField(411);
    ClearField(68);
    Start(1203);
    for (int b : c.down) Press(CodeButton(b));
    EXPECT_EQ(GetFieldVal(411), c.number) << c.code << " " << c.down.size();
    EXPECT_EQ(GetFieldStr(68), c.code) << c.number;
    Next();
    EXPECT_EQ(At(), c.next) << c.number;
    EXPECT_TRUE(TakeMessages().empty());
  }
}

// A second click on a button undoes the first, leaving 411 at 0 and 68 empty, and Next then
// refuses.
TEST_F(IncomePensions, OffsetCodeIsRequiredAndAButtonClickedTwiceIsTakenBack) {
  Start(1203);
  Press(CodeButton(2));
  Press(CodeButton(2));
  EXPECT_EQ(GetFieldVal(411), 0.0L);
  EXPECT_EQ(GetFieldStr(68), "");
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"You must select the offset code that applies to you from the list"});
  EXPECT_EQ(At(), 1203);
}

// Buttons come back only for a whole number of at most four digits, each 0 or 1. The values 1211,
// 5000, -1, 12.5 and 1e30 all leave every button up.
TEST_F(IncomePensions, OffsetButtonsComeBackFromTheStoredNumberOnlyWhenItIsOne) {
  struct Case {
    long double stored;
    std::set<int> down;
  };
  const Case cases[] = {
      {110, {2, 3}},
      {1001, {1, 4}},
      {1111, {1, 2, 3, 4}},
      {0, {}},
      // Not a number of the buttons: none is down rather than some wrong ones.
      {1211, {}},
      {5000, {}},
      {-1, {}},
      {12.5L, {}},
      {1e30L, {}},
  };
  for (const Case& c : cases) {
    SetFieldType(411, kTypeWhole);
    SetFieldVal(411, c.stored);
    Start(1203);
    for (int b = 1; b <= 4; ++b)
      EXPECT_EQ(CodeButton(b).Checked(), c.down.count(b) == 1)
          << static_cast<double>(c.stored) << " button " << b;
  }
}

// With 262 set and 266 ticked, each Next names only the first unanswered amount, in the order 270,
// 272, 271, 809. The date of birth is asked next. On leaving, 263 joins 580 and 581 with one
// space.
TEST_F(IncomePensions, SpouseIncomeMessagesComeInOrder) {
  SetFieldStr(262, "Citizen");
  SetFieldStr(580, "Jane");
  SetFieldStr(581, "Mary");
  Start(1204);
  Tick(266);
  // Each step answers its amount with the zero marker before the next Next, so the following
  // message moves to the next field.
  const std::pair<int, std::string> steps[] = {
      {270, "Please enter spouses taxable income. If zero then enter 0"},
      {272, "Please enter spouse's exempt pension income. If zero then enter 0"},
      {271,
       "Please enter amount of Australian government pensions received by your spouse. If zero then enter 0"},
      {809, "Please enter spouse's share of trust income. If zero then enter 0"},
  };
  for (const auto& [tag, message] : steps) {
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{message});
    EXPECT_EQ(At(), 1204);
    // "0" in an amount edit is the zero marker: an answer.
    Bound(tag).UserSetValue(kZeroMarker);
  }
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter your spouse's date of birth"});
  Type(265, "12/03/1950");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1205);
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_EQ(GetFieldStr(263), "Jane Mary");
  EXPECT_EQ(GetFieldStr(265), "12/03/1950");
}

// With 266 unticked and no dates, nothing is asked, and 263 stays empty.
TEST_F(IncomePensions, SpouseIncomeIsNotAskedWithoutASpousePeriod) {
  Start(1204);
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 1205);
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_TRUE(FieldEmpty(263)) << "no family name, no joined names";
}

// An empty message means the period is accepted. focusFrom tells whether a problem's focus is the
// From control rather than To.
struct PeriodCase {
  const char* from;
  const char* to;
  std::string message;
  bool focusFrom;  // the date the message is about
};
// The year runs from 01/07/2001 to 30/06/2002. 30/06/2001 lies before it, 31/02/2002 is no date
// and 01/07/2002 lies after it. A full year is accepted, and so is a blank From mask with no To.
const PeriodCase kPeriodCases[] = {
    {"01/07/2001", "",
     "If date from is entered then date to must also be entered.\r\r"
     "      If date to is the end of the year enter 30/06/2002",
     false},
    {"30/06/2001", "30/06/2002",
     "If date from is entered then date from must\r                 be within the current year", true},
    {"31/02/2002", "30/06/2002",
     "If date from is entered then date from must\r                 be within the current year", true},
    {"", "30/06/2002",
     "If date to is entered then Date from must also be entered.\r\r"
     "      If date from is the start of the year enter 01/07/2001",
     true},
    {"01/07/2001", "01/07/2002",
     "If date to is entered then Date To must\r             be within the current year     ", false},
    {"01/07/2001", "30/06/2002", "", false},
    {"  /  /    ", "", "", false},
};

// CheckSpousePeriod is called directly on two date controls bound to 268 and 269. A problem tests
// true when it carries a message, and its focus is compared by address.
TEST(SpousePeriod, EachProblemNamesTheDateConcerned) {
  TChildForm form("T");
  ScreenLayout layout(form);
  ScreenControl& from = layout.Date("From", 268);
  ScreenControl& to = layout.Date("To", 269);
  for (const PeriodCase& c : kPeriodCases) {
    from.SetText(c.from);
    to.SetText(c.to);
    const SpousePeriodProblem problem = CheckSpousePeriod(from, to);
    EXPECT_EQ(problem.message, c.message) << c.from << " " << c.to;
    if (problem) {
      EXPECT_EQ(problem.focus, c.focusFrom ? &from : &to) << c.from << " " << c.to;
    }
  }
}

// Each bad period is the only message on 1204, even with every income amount blank, so the period
// check runs before the income prompts.
TEST_F(IncomePensions, SpousePeriodMessagesComeFirst) {
  for (const PeriodCase& c : kPeriodCases) {
    if (c.message.empty()) continue;
    ClearField(268);
    ClearField(269);
    Start(1204);
    Type(268, c.from);
    Type(269, c.to);
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message}) << c.from << " " << c.to;
    EXPECT_EQ(At(), 1204);
  }
}

// A part-year period with every amount and a date of birth ticks 267 and leaves 266 unticked.
TEST_F(IncomePensions, APartYearSpouseIsRecordedAndTheFullYearBoxEmptiesTheDates) {
  Start(1204);
  Type(268, "01/01/2002");
  Type(269, "30/06/2002");
  for (int tag : {270, 272, 271, 809}) Type(tag, "100");
  Type(265, "01/01/1960");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  ASSERT_EQ(At(), 1205);
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));

  // On return the kept To date is shown. Ticking 266 blanks From and disables both dates, and
  // leaving the screen empties 268 and 269 and swaps the ticks.
  Start(1204);
  EXPECT_EQ(Bound(269).Text(), "30/06/2002");
  Tick(266);
  EXPECT_EQ(Bound(268).Text(), "");
  EXPECT_FALSE(Bound(268).Enabled());
  EXPECT_FALSE(Bound(269).Enabled());
  Next();
  ASSERT_EQ(At(), 1205);
  EXPECT_TRUE(FieldEmpty(268));
  EXPECT_TRUE(FieldEmpty(269));
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));

  // The screen reopens with the dates disabled because 266 is stored ticked; unticking enables
  // them again.
  Start(1204);
  EXPECT_FALSE(Bound(268).Enabled()) << "the box ticked from 266 keeps the dates closed";
  Tick(266, false);
  EXPECT_TRUE(Bound(268).Enabled());
  EXPECT_FALSE(FieldChecked(266));
}

// The help box's section follows the sexes and ages in the cases. Yes is enabled only in section
// 5.
TEST_F(IncomePensions, VeteranQuestionSectionFollowsTheAges) {
  struct Case {
    const char* who;
    int sex;     // 4 male, 5 female, 0 neither
    int age;     // -1: no date of birth
    int spouse;  // -1: no spouse's date of birth
    int section;
  };
  const Case cases[] = {
      {"young man alone", 4, 50, -1, 1},
      {"young woman alone", 5, 56, -1, 1},
      {"no date of birth", 4, -1, -1, 1},
      {"young man, young spouse", 4, 59, 56, 2},
      {"young woman, spouse under 60", 5, 56, 59, 2},
      {"young man, spouse of 57", 4, 59, 57, 5},
      {"man of 60 alone", 4, 60, -1, 5},
      {"woman of 57 alone", 5, 57, -1, 5},
      {"man of 65 alone", 4, 65, -1, 3},
      {"woman of 62 alone", 5, 62, -1, 3},
      {"old man, spouse of 62", 4, 70, 62, 4},
      {"old woman, spouse of 65", 5, 63, 65, 4},
      {"old woman, spouse of 64", 5, 63, 64, 5},
      {"neither sex given", 0, 50, -1, 5},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store with the field types declared again, so no earlier
    // case's answers remain.
    ClearAllFields();
    DeclareFieldTypes();
    if (c.sex != 0) SetFieldChecked(c.sex);
    if (c.age >= 0) SetFieldStr(27, BornYearsBefore(c.age));
    if (c.spouse >= 0) SetFieldStr(265, BornYearsBefore(c.spouse));
    Start(1205);
    ScreenControl* help = HelpBoxOf(Shown());
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Label()->currentSection, c.section) << c.who;
    EXPECT_EQ(frame.enabled[FrameButton::Yes], c.section == 5) << c.who;
  }
}

// A man of 40 alone falls in section 1, where Yes is disabled and pressing it keeps 1205. No
// clears 1311 without asking, and on 1207 Yes is enabled again.
TEST_F(IncomePensions, VeteranYesIsRefusedWhereItIsDisabledAndTheNextScreenEnablesItAgain) {
  SetFieldChecked(4);
  SetFieldStr(27, BornYearsBefore(40));
  SetFieldStr(1311, "V");
  Start(1205);
  ASSERT_FALSE(frame.enabled[FrameButton::Yes]);
  Yes();
  EXPECT_EQ(At(), 1205);
  No();
  EXPECT_EQ(At(), 1207);
  EXPECT_TRUE(FieldEmpty(1311));
  EXPECT_TRUE(TakeMessages().empty()) << "the code goes without asking";
  EXPECT_TRUE(frame.enabled[FrameButton::Yes]);
}

// The same veteran screens serve item 6 (1205) and the senior Australians offset (5807). Each
// keeps its own caption and help context onto the code screen Yes leads to.
TEST_F(IncomePensions, VeteranScreensTakeTheCaptionAndHelpOfTheirItem) {
  struct Case {
    int number;
    const char* caption;
    int help;
    int yes;  // where Yes leads (question) or Next (code)
    int no;
  };
  const Case cases[] = {
      {1205, "6 - Income - Commonwealth of Australia Pensions and Allowances", 44, 1206, 1207},
      {5807, "T2 - Tax Offsets - Senior Australians", 282, 5808, 5809},
  };
  for (const Case& c : cases) {
    SetFieldChecked(4);
    // The same man of 62 is used for both items, so only the item differs between the cases.
    SetFieldStr(27, BornYearsBefore(62));
    Start(c.number);
    EXPECT_EQ(Shown().Caption, c.caption);
    EXPECT_EQ(Shown().HelpContext, c.help);
    Yes();
    EXPECT_EQ(At(), c.yes);
    EXPECT_EQ(Shown().Caption, c.caption);
    EXPECT_EQ(Shown().HelpContext, c.help);
    Start(c.number);
    No();
    EXPECT_EQ(At(), c.no);
  }
}

// Only the first text label with a click handler is clicked. The document it hands to the platform
// must contain the department's site, and the screen stays on 1205.
TEST_F(IncomePensions, VeteranLinkOpensTheDepartmentsSite) {
  Start(1205);
  bool clicked = false;
  for (const auto& c : Shown().Controls())
    if (c->Kind() == ControlKind::TextLabel && c->Label()->OnScreenClick && !clicked) {
      c->Label()->OnScreenClick(99999);
      clicked = true;
    }
  ASSERT_TRUE(clicked);
  ASSERT_EQ(platform.Documents().size(), 1u);
  EXPECT_NE(platform.Documents()[0].find("dva.gov.au"), std::string::npos);
  EXPECT_EQ(At(), 1205);
  EXPECT_TRUE(TakeMessages().empty());
}

// When the platform cannot open the document, one message quotes the name of the document it was
// handed.
TEST_F(IncomePensions, VeteranLinkThatCannotBeOpenedSaysSo) {
  platform.SetOpensDocuments(false);
  Start(1205);
  for (const auto& c : Shown().Controls())
    if (c->Kind() == ControlKind::TextLabel && c->Label()->OnScreenClick) c->Label()->OnScreenClick(99999);
  ASSERT_EQ(platform.Documents().size(), 1u);
  const std::vector<std::string> shown = TakeMessages();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "The specified file \"" + platform.Documents()[0] + "\" was not found.");
  EXPECT_EQ(At(), 1205);
}

// The choice is stored as its single letter. Shown on 5808, the letter comes back as the full
// item, and every item has the form letter, " - ", words.
TEST_F(IncomePensions, VeteranCodeKeepsItsLetterAndShowsTheWholeItemAgain) {
  Start(1206);
  Choose(1311, "W");
  Next();
  EXPECT_EQ(GetFieldStr(1311), "W");
  EXPECT_EQ(At(), 1207);
  Start(5808);
  EXPECT_EQ(Bound(1311).ShownText(), "W - Your spouse is a veteran");
  for (const std::string& item : Bound(1311).Items()) EXPECT_EQ(item.substr(1, 3), " - ") << item;
}

// Every code the screens offer is one the check accepts, with the words the
// senior Australians' rules give each code.
TEST_F(IncomePensions, VeteranCodesOfferedAreTheCodesTheCheckAccepts) {
  // Both screens offer the same three items. Each one stored as its first letter passes
  // ValidateIncome without any message containing "V35 ".
  const std::vector<std::string> offered = {"V - You are a veteran", "W - Your spouse is a veteran",
                                            "X - You and your spouse are veterans"};
  for (const int number : {1206, 5808}) {
    Start(number);
    ASSERT_EQ(At(), number);
    EXPECT_EQ(Bound(1311).Items(), offered) << number;
  }
  for (const std::string& item : offered) {
    SCOPED_TRACE(item);
    ClearField(1311);
    Start(1206);
    Choose(1311, item);
    Next();
    ASSERT_EQ(GetFieldStr(1311), item.substr(0, 1));
    ClearValidationMessages();
    ValidateIncome();
    for (int i = 0; i < ValidationMessageCount(); ++i)
      EXPECT_EQ(ValidationMessageText(i).find("V35 "), std::string::npos) << ValidationMessageText(i);
  }
}

}  // namespace
}  // namespace qelt::test
