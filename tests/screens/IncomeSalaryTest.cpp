// Items 1 and 3 (salary, wages and lump sums), the occupation list and the
// occupation summary it links to.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "screens/ScreenWalk.h"
#include "screens/income/Occupations.h"
#include "store/InterviewPosition.h"

namespace qelt::test {
namespace {

// The exact text Next must show for a payment row that has an amount but an empty tax withheld
// cell. It is compared whole, so any change of wording or of the \r breaks the refusal test.
const char* const kTaxWithheldWarning =
    "You have entered an amount of Gross Salary without showing an amount\r"
    "of Tax Withheld (formerly known as Tax Instalment Deductions).  Please\r"
    "enter the amount of Tax Withheld as shown on your payment Summary. If no\r"
    "tax was withheld, please enter \"0.00\" in the Tax Withheld Column.";

// Each byte goes through unsigned char so std::tolower never gets a negative value. The copy is
// taken by value and returned lowered, for comparing descriptions without regard to case.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Gives the index in OccupationList of an exact, case-sensitive match; this is the number the
// occupation box keeps in field 587. It returns -1 when nothing matches.
int PositionOf(const std::string& description) {
  const auto list = OccupationList();
  for (size_t i = 0; i < list.size(); ++i)
    if (description == list[i].description) return static_cast<int>(i);
  return -1;
}

// One pass over the whole list. Every code must lie in 1000..9100 and every description must fit
// in 44 characters. Each description must sort strictly after the one before it, ignoring case, so
// a duplicate fails as well as a misordering.
TEST(OccupationList, IsAlphabeticalWithFourDigitCodesAndCoversEveryAdviceGroup) {
  const auto list = OccupationList();
  ASSERT_GE(list.size(), 300u);
  std::set<int> sections;
  for (size_t i = 0; i < list.size(); ++i) {
    EXPECT_GE(list[i].code, 1000) << list[i].description;
    EXPECT_LE(list[i].code, 9100) << list[i].description;
    EXPECT_LE(std::string(list[i].description).size(), 44u) << list[i].description;
    if (i > 0) {
      EXPECT_LT(Lower(list[i - 1].description), Lower(list[i].description));
    }
    // The advice section of every code is gathered so the loop below can prove each of sections 1
    // to 16 is reached. Other values, 0 among them, are gathered too but not checked.
    sections.insert(OccupationHelpSection(list[i].code));
  }
  for (int s = 1; s <= 16; ++s) EXPECT_TRUE(sections.count(s)) << "no occupation has advice section " << s;
}

// Codes on both sides of the range edges, e.g. 2405 gives 15 but 2406 gives 0, and 8402 gives 0
// while 8411 and 8499 give 3. Codes outside every range, such as 9900 and 1101, give 0.
TEST(OccupationList, CodesChooseTheirAdviceSection) {
  struct Case {
    int code;
    int section;
  };
  for (const Case& c :
       {Case{2401, 15}, Case{2405, 15}, Case{2406, 0},  Case{2605, 5}, Case{2807, 9}, Case{2815, 11},
        Case{2816, 0},  Case{4413, 3},  Case{8402, 0},  Case{8411, 3}, Case{8499, 3}, Case{3303, 1},
        Case{6609, 1},  Case{3401, 10}, Case{3501, 12}, Case{6505, 8}, Case{4927, 7}, Case{6105, 13},
        Case{6323, 14}, Case{7105, 16}, Case{7403, 6},  Case{7499, 6}, Case{8199, 6}, Case{8300, 4},
        Case{8399, 4},  Case{9100, 2},  Case{9900, 0},  Case{1101, 0}}) {
    EXPECT_EQ(OccupationHelpSection(c.code), c.section) << c.code;
  }
}

// OccupationBox finds the combo box by its control name. HelpSection reads which advice section
// the help box of the shown screen currently displays.
class Salary : public ScreenWalk {
 protected:
  ScreenControl& OccupationBox() { return Named("ComboBox1"); }
  int HelpSection() { return HelpBoxOf(Shown())->Label()->currentSection; }
};

TEST_F(Salary, EachScreenLeadsToItsSuccessor) {
  // Yes on 501 enters the item and No skips it to 601; 502 to 504 follow one another and 504
  // leaves for 601.
  ExpectSteps({{501, 'Y', 502}, {501, 'N', 601}, {502, 'X', 503}, {503, 'X', 504}, {504, 'X', 601}});
}

// The same data is entered twice. A Yes to the warning must empty fields 38, 39, 58 and 404 and
// set 587 back to -1; a No must keep all of them. Either way the screen moves to 601 and the
// totals are worked out exactly once.
TEST_F(Salary, NoClearsTheItemOnlyWhenTheWarningIsAnsweredYes) {
  for (const bool clear : {true, false}) {
    const int position = PositionOf("Police officer");
    SetFieldVal(587, position);
    SetFieldVal(38, 3501);
    SetFieldStr(39, "Police officer");
    SetFieldLst(404, {"", "", "50000", "1200", "", "9000.00", ""});  // 58 is lump sum A
    Start(501);
    // Reset after Start so that only the recalculation caused by No is counted.
    recalculations = 0;
    // Queued before No, because the warning takes its answer from this queue at the moment it is
    // shown.
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const auto shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    // rfind at position 0 tests a prefix: the message only has to begin with this text.
    EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
    EXPECT_EQ(At(), 601);
    EXPECT_EQ(recalculations, 1) << "the salary totals follow either answer";
    for (int tag : {38, 39, 58, 404}) EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    EXPECT_EQ(GetFieldVal(587), clear ? -1.0L : static_cast<long double>(position));
  }
}

// A complete first row sits above each case's second row. A gross amount or lump sum B with no tax
// withheld is refused, and the focus goes to that row's tax withheld cell. An explicit 0.00 or a
// real amount passes.
TEST_F(Salary, PaymentWithoutTaxWithheldBlocksNextUntilZeroIsEntered) {
  struct Case {
    std::vector<std::string> row;
    bool refused;
  };
  const Case cases[] = {
      {{"", "", "50000", "", "", "", ""}, true},       // gross, no tax
      {{"", "", "", "", "3000", "", ""}, true},        // lump sum B alone
      {{"", "", "50000", "", "", "0.00", ""}, false},  // no tax withheld, said so
      {{"", "", "50000", "", "", "9000.00", ""}, false},
  };
  for (const Case& c : cases) {
    // Cleared on every round so the rows of one case never carry into the next.
    ClearField(404);
    Start(504);
    Row(404, 1, {"", "", "100", "", "", "10.00", ""});  // a complete first row
    Row(404, 2, c.row);
    recalculations = 0;
    Next();
    if (c.refused) {
      EXPECT_EQ(TakeMessages(), std::vector<std::string>{kTaxWithheldWarning});
      EXPECT_EQ(At(), 504);
      const auto cell = Bound(404).RequestedCell();
      ASSERT_TRUE(cell.has_value()) << "the row's tax withheld cell takes the focus";
      EXPECT_EQ(cell->col, 5);
      EXPECT_EQ(cell->row, 2);
      // The cell that took the focus is filled with 0.00. The second Next must then go through
      // with no message.
      Table(404).SetCell(5, 2, "0.00");
      Next();
    }
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(At(), 601);
    EXPECT_GE(recalculations, 1);
    ASSERT_NE(GetFieldLst(404), nullptr);
    // 14 is two rows of seven cells each, which the list stores one after the other.
    EXPECT_EQ(GetFieldLst(404)->size(), 14u);
  }
}

TEST_F(Salary, ThePayersNameCanBeTypedForTheFormsPayerBox) {
  // Only the business number is lodged, but the name is what the form's
  // payer box shows, so the taxpayer must be able to give it.
  Start(504);
  const GridCore& grid = Table(404);
  // Column 1 must be writable and reachable by Tab.
  EXPECT_FALSE(grid.Column(1).readOnly);
  EXPECT_TRUE(grid.Column(1).TabStop());
}

// Going back from 504 with a row that would fail the tax withheld check raises nothing: only Next
// runs the check.
TEST_F(Salary, PrevFromThePaymentSummariesAsksNothing) {
  Start(503);
  Next();
  Row(404, 1, {"", "", "50000", "", "", "", ""});
  Prev();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 503);
}

// Field 38 starts as text and must be a whole number once 503 is shown. Choosing an entry stores
// its position in 587, its code in 38 and its description in 39, and sets the advice section: 12
// for this code, the general section for one without its own.
TEST_F(Salary, ChoosingAnOccupationStoresItAndShowsItsAdvice) {
  SetFieldStr(38, "3501");  // an older return's text code
  Start(503);
  EXPECT_EQ(FieldType(38), kTypeWhole);
  EXPECT_EQ(OccupationBox().ItemIndex(), -1) << "587 is -1 on a new return";
  EXPECT_EQ(HelpSection(), kGeneralOccupationHelp);

  ChooseIn(OccupationBox(), "Police officer");
  EXPECT_EQ(GetFieldVal(587), static_cast<long double>(PositionOf("Police officer")));
  EXPECT_EQ(GetFieldVal(38), 3501.0L);
  EXPECT_EQ(GetFieldStr(39), "Police officer");
  EXPECT_EQ(HelpSection(), 12);

  ChooseIn(OccupationBox(), "Accountant");
  EXPECT_EQ(HelpSection(), kGeneralOccupationHelp);

  // The empty entry clears both the code and the description and puts 587 back to -1.
  ChooseIn(OccupationBox(), "");
  EXPECT_EQ(GetFieldVal(587), -1.0L);
  EXPECT_TRUE(FieldEmpty(38));
  EXPECT_TRUE(FieldEmpty(39));

  // The last choice must still be stored after Next has moved on to 504.
  ChooseIn(OccupationBox(), "Truck driver");
  Next();
  EXPECT_EQ(At(), 504);
  EXPECT_EQ(GetFieldVal(38), 7105.0L);
  EXPECT_EQ(GetFieldStr(39), "Truck driver");
}

// Only a whole number inside the list selects a row. -1, the list size (one past the end), a huge
// value and 2.5 all select nothing. 0 selects the first row only when field 38 holds a code, and
// nothing when it does not.
TEST_F(Salary, TheStoredPositionSelectsItsRowOnlyWhenItNamesOne) {
  const int nurse = PositionOf("Registered nurse");
  struct Case {
    long double position;
    bool withCode;
    int selected;
  };
  const long double count = static_cast<long double>(OccupationList().size());
  for (const Case& c :
       {Case{static_cast<long double>(nurse), true, nurse}, Case{-1.0L, true, -1}, Case{count, true, -1},
        Case{1e30L, true, -1}, Case{2.5L, true, -1}, Case{0.0L, true, 0}, Case{0.0L, false, -1}}) {
    ClearField(38);
    SetFieldVal(587, c.position);
    if (c.withCode) SetFieldVal(38, 1000);
    Start(503);
    EXPECT_EQ(OccupationBox().ItemIndex(), c.selected) << static_cast<double>(c.position);
  }
  // A stored position alone, with nothing chosen on screen, also sets the advice section: 10 for
  // this occupation.
  SetFieldVal(587, nurse);
  Start(503);
  EXPECT_EQ(HelpSection(), 10);
}

// The link in the advice posts a move that DeliverPosted carries out. The summary records 503 as
// its return point and shows the same section. Its Next goes back to 503, sets the return point to
// -1 and leaves the box showing the earlier choice.
TEST_F(Salary, TheAdviceLinkVisitsTheOccupationSummaryAndComesBack) {
  Start(503);
  ChooseIn(OccupationBox(), "Police officer");
  HelpBoxOf(Shown())->Label()->OnScreenClick(3502);
  platform.DeliverPosted();
  ASSERT_EQ(At(), 3502);
  EXPECT_EQ(Interview().occupationReturnPoint, 503);
  EXPECT_EQ(HelpSection(), 12);
  Next();
  EXPECT_EQ(At(), 503);
  EXPECT_EQ(Interview().occupationReturnPoint, -1);
  EXPECT_EQ(OccupationBox().ShownText(), "Police officer");
}

// With the return point at -1, the summary takes its section from field 38 alone, with 17 when the
// field is empty. Its Next goes on to 3601.
TEST_F(Salary, TheOccupationSummaryWithoutAReturnPointGoesToTheNextSection) {
  struct Case {
    int code;
    int section;
  };
  // A code of 0 stands for an empty field 38 rather than a stored zero.
  for (const Case& c : {Case{3501, 12}, Case{9100, 2}, Case{1101, kGeneralOccupationHelp}, Case{0, 17}}) {
    if (c.code)
      SetFieldVal(38, c.code);
    else
      ClearField(38);
    Interview().occupationReturnPoint = -1;
    Start(3502);
    EXPECT_EQ(HelpSection(), c.section) << c.code;
    Next();
    EXPECT_EQ(At(), 3601);
  }
}

}  // namespace
}  // namespace qelt::test
