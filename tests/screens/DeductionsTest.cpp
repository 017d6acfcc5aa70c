// Walks through the deduction items: each item's question, its tables and
// the successors of every screen, and the figures the engine works out from
// what the screens store.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

class Deductions : public ScreenWalk {
 protected:
  // Puts the store back to a new return (all fields cleared, types declared, new-return defaults
  // set), so that data left by an earlier run cannot make the next No raise the clearing warning.
  void FreshQuestion() {
    ClearAllFields();
    DeclareFieldTypes();
    SetNewReturnDefaults();
  }
};

// One item's question. `yes` and `no` are the screens each answer must reach; `cleared` is every
// field No removes, and `lists` is the subset that FillItem fills as tables.
struct Question {
  int screen;
  int yes;
  int no;
  std::vector<int> cleared;
  std::set<int> lists;  // the cleared fields that hold tables
};

// The successors are not always the next screen in sequence: 4601's Yes goes to 4604 and 4901's to
// 4903. Some No successors are themselves questions, as 4001 leads to 4003.
const Question kQuestions[] = {
    {3601, 3602, 3701, {81, 82, 554, 555, 556, 557, 558, 559, 560, 561, 562, 563, 831}, {554, 556, 558, 560}},
    {3701, 3702, 3801, {83, 449}, {449}},
    {3801, 3802, 3901, {84, 85, 450}, {450}},
    {3901,
     3902,
     4001,
     {86, 87, 564, 565, 566, 567, 568, 569, 570, 571, 572, 573, 548, 1015, 1451, 1452},
     {564, 566, 568, 570, 572, 548}},
    {4001, 4002, 4003, {452, 590}, {452}},
    {4003, 4004, 4101, {453, 591, 951}, {453}},
    {4101, 4102, 4201, {767, 1304, 1375, 1218}, {}},
    {4401, 4402, 4501, {89, 830}, {830}},
    {4501, 4502, 4601, {90, 459}, {459}},
    {4601, 4604, 4701, {92, 541}, {541}},
    {4701, 4702, 4801, {93, 461}, {461}},
    {4801, 4802, 4901, {210, 510}, {510}},
    {4901, 4903, 5001, {211}, {}},
    {5001, 5002, 5101, {212, 213, 214, 574, 575}, {574}},
    {5101, 5102, 5201, {215, 216, 217, 462}, {462}},
    {5201, 5202, 5301, {208, 209, 516, 1313, 1323, 1324, 1326, 1329}, {516, 1313}},
};

// Gives every field No should clear a non-empty value of its own kind, so that No finds data and
// raises the warning. Tables are tested first because a table field's type would otherwise fall
// through to the value branch.
void FillItem(const Question& q) {
  for (int tag : q.cleared) {
    if (q.lists.contains(tag))
      SetFieldLst(tag, {"Claim", "100"});
    else if ((tag >= 831 && tag <= 834) || tag == 575)
      SetFieldChecked(tag);
    else if (FieldType(tag) == kTypeShortText || FieldType(tag) == kTypeLongText)
      SetFieldStr(tag, "S");
    else
      SetFieldVal(tag, 100);
  }
  // Field 65 is in no entry's `cleared` list, so it tells whether No removes more than the item's
  // own fields.
  SetFieldVal(65, 500);  // another item's answer
  // Some questions lead elsewhere when the income they deduct from is there.
  ClearField(71);
  ClearField(189);
  ClearField(73);
}

// Each question is answered twice on a fresh return. Yes must reach `yes`, and No must reach `no`
// without any message, since there is no data to warn about.
TEST_F(Deductions, QuestionsLeadToTheirItemOrTheNextItem) {
  for (const Question& q : kQuestions) {
    FreshQuestion();
    Start(q.screen);
    Yes();
    EXPECT_EQ(At(), q.yes) << q.screen;
    FreshQuestion();  // a Yes may have recorded something
    Start(q.screen);
    No();
    EXPECT_EQ(At(), q.no) << q.screen;
    // TakeMessages drains the shown messages, so the next question starts with none.
    const std::vector<std::string> asked = TakeMessages();
    EXPECT_TRUE(asked.empty()) << "nothing to clear, nothing asked: " << q.screen << " "
                               << (asked.empty() ? "" : asked[0]);
  }
}

// Every question is run with the warning answered Yes and then No. FillItem refills the fields
// before each run, so the kept case starts from the same data as the cleared case.
TEST_F(Deductions, NoClearsTheItemWhenTheWarningIsAnsweredYesAndKeepsItOtherwise) {
  for (const Question& q : kQuestions) {
    for (const bool clear : {true, false}) {
      SCOPED_TRACE(std::to_string(q.screen) + (clear ? " cleared" : " kept"));
      FillItem(q);
      Start(q.screen);
      // The queued answer is consumed by the "Data exists" warning that No raises. Without it the
      // dialog would have no answer to give.
      dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      const std::vector<std::string> shown = TakeMessages();
      ASSERT_EQ(shown.size(), 1u);
      // rfind with position 0 only matches at the start, so this is a prefix test on the warning
      // text.
      EXPECT_EQ(shown[0].rfind("Data exists for this item", 0), 0u);
      // Each field of the item is empty exactly when the warning was answered Yes.
      for (int tag : q.cleared) EXPECT_EQ(FieldEmpty(tag), clear) << "field " << tag;
      EXPECT_EQ(GetFieldVal(65), 500.0L) << "only the item's fields go";
      EXPECT_EQ(At(), q.no) << "the item is left either way";
    }
  }
}

TEST_F(Deductions, WorkRelatedItemsReachTheOccupationSummaryAndComeBack) {
  for (int screen : {3601, 3602}) {
    Start(screen);
    ScreenControl* text = nullptr;
    // Takes the last control whose label has a screen-click handler. That handler is the link to
    // the occupation summary.
    for (const auto& c : Shown().Controls())
      if (c->Label() && c->Label()->OnScreenClick) text = c.get();
    ASSERT_NE(text, nullptr) << screen << " has no screen link";
    // The click posts the jump instead of making it at once, so DeliverPosted must run before the
    // screen changes.
    text->Label()->OnScreenClick(3502);
    platform.DeliverPosted();
    EXPECT_EQ(At(), 3502);
    Next();
    EXPECT_EQ(At(), screen) << "the summary goes back where it was called from";
    // Leaving the summary resets the return point to -1, so a second Next from it follows the
    // normal order.
    EXPECT_EQ(Interview().occupationReturnPoint, -1) << "one return only";
  }
  // Reached from the navigator, the summary goes on to the next section.
  Start(3502);
  Next();
  EXPECT_EQ(At(), 3601);
}

// --- D1 car expenses ----------------------------------------------------------------

TEST_F(Deductions, CarMethodsLeadThroughEachChosenMethodInTurn) {
  struct Case {
    std::set<int> methods;  // 831 cents per km, 832 12 %, 833 one-third, 834 log book
    std::vector<int> walk;  // the screens from 3602 on, Next each time
  };
  // Each ticked method adds its own screens in the order 831, 832, 833, 834. A walk that includes
  // 833 or 834 ends at the disposal question 3610; without them it goes on to 3701.
  const Case cases[] = {
      {{}, {3602, 3701}},
      {{831}, {3602, 3603, 3701}},
      {{832}, {3602, 3604, 3605, 3701}},
      {{833}, {3602, 3606, 3607, 3610}},
      {{834}, {3602, 3608, 3609, 3610}},
      {{831, 832}, {3602, 3603, 3604, 3605, 3701}},
      {{831, 833}, {3602, 3603, 3606, 3607, 3610}},
      {{832, 834}, {3602, 3604, 3605, 3608, 3609, 3610}},
      {{831, 832, 833, 834}, {3602, 3603, 3604, 3605, 3606, 3607, 3608, 3609, 3610}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.walk.size());
    Start(3602);
    // All four boxes are set explicitly, so a tick left by the previous case is undone.
    for (int tag = 831; tag <= 834; ++tag) Tick(tag, c.methods.contains(tag));
    // The walk starts at index 1 because Start has already put the walk on walk[0], which is 3602.
    for (size_t i = 1; i < c.walk.size(); ++i) {
      Next();
      EXPECT_EQ(At(), c.walk[i]) << "after " << c.walk[i - 1];
    }
    EXPECT_TRUE(TakeMessages().empty());
  }
}

// 554 and 558 hold the cents-per-km and one-third tables. With only 832 ticked, Next empties both,
// along with the disposal adjustment 562.
TEST_F(Deductions, MethodsNotChosenLoseTheirTables) {
  SetFieldLst(554, {"Falcon", "100", "O", "1"});
  SetFieldLst(558, {"Ute", "6000", "900", "0", "9000", "365"});
  SetFieldVal(562, 50);
  Start(3602);
  Tick(831, false);
  Tick(832);
  Next();
  EXPECT_TRUE(FieldEmpty(554));
  EXPECT_TRUE(FieldEmpty(558));
  EXPECT_TRUE(FieldEmpty(562)) << "no disposal without one-third or log book";
  EXPECT_EQ(At(), 3604);
}

TEST_F(Deductions, OneThirdSaysOnceWhenTheDaysTypedLeaveACarBelowTheLimit) {
  const std::string zero =
      "The amount is $0 because the data entered shows you\rhave or would have travelled less than 5000 "
      "business\rkilometres in a full year and you cannot use this method\rto claim a deduction for this car";
  // Fires the grid's exit from column 5, which holds the days, of the given row, moving to the
  // next row. The limit check runs at this point.
  auto leaveDays = [this](int row) { Bound(558).gridProps.OnExitCell(5, row, 0, row + 1); };
  Start(3607);
  // 2000 km in 146 days is 5000 km in a full year: not above the limit.
  Row(558, 1, {"Corolla", "2000", "6000", "10000", "12000", "146"});
  leaveDays(1);
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{zero});
  // This row is also no more than 5000 km a year (1000 km in 73 days), yet nothing is said,
  // because the message has already shown once on this showing.
  Row(558, 2, {"Camry", "1000", "3000", "500", "1500", "73"});
  leaveDays(2);
  EXPECT_TRUE(TakeMessages().empty()) << "once a showing";

  // A new Start is a new showing, so the message could show again. Here neither row triggers it.
  Start(3607);
  // 2001 km in 146 days is above the limit; an end odometer of 0 is no reading.
  Row(558, 1, {"Corolla", "2001", "6000", "10000", "12001", "146"});
  leaveDays(1);
  Row(558, 2, {"Camry", "1000", "3000", "500", "0", "73"});
  leaveDays(2);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(Deductions, CentsPerKilometreCutsKilometresToTheLimitAndGivesD1) {
  Start(3602);
  Tick(831);
  Next();
  ASSERT_EQ(At(), 3603);
  // 6000 km is cut back to the 5000 km limit in the row itself. The claim is then 5000 km at 59
  // cents, which is 2950. It goes to the method's field 555 and to D1's field 81, with code "S".
  Row(554, 1, {"Falcon", "6000", "O", "2"});
  Next();
  EXPECT_EQ(At(), 3701);
  EXPECT_EQ(GetFieldLst(554)->at(1), "5000");
  EXPECT_EQ(GetFieldVal(555), 2950.0L);
  EXPECT_EQ(GetFieldVal(81), 2950.0L);
  EXPECT_EQ(GetFieldStr(82), "S");
  Start(3603);
  // Reopening 3603 shows the stored claim in the screen's label.
  EXPECT_EQ(Named("Label1").Text(), "Claim by this method: $2950");
}

// Each method's claim follows the table as it is typed, worked out by the
// engine, before the screen is left (a cell typed tells the screen, as the
// grid does on each keystroke).
TEST_F(Deductions, EachCarMethodsClaimFollowsTheTyping) {
  struct Case {
    int screen;
    int list;
    std::vector<std::string> row;
    const char* claim;
  };
  // The expected claims are 12 % of a 20000 cost = 2400, one-third of 3000 expenses = 1000, and 40
  // % business use of 10000 = 4000.
  const Case cases[] = {
      {3603, 554, {"Falcon", "1000", "O", "2"}, "Claim by this method: $590"},  // 1000 km at 59 cents
      {3605, 556, {"Ute", "20000", "", "6000"}, "Claim by this method: $2400"},
      {3607, 558, {"Sedan", "6000", "3000", "10000", "16000", "365"}, "Claim by this method: $1000"},
      {3609, 560, {"Van", "10000", "40"}, "Claim by this method: $4000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // Starts on a fresh return so the claim label shows $0 before anything is typed.
    StartAfresh(c.screen);
    ScreenControl* claim = nullptr;
    for (const auto& control : Shown().Controls())
      if (control->Text().rfind("Claim by this method", 0) == 0) claim = control.get();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->Text(), "Claim by this method: $0");
    Row(c.list, 1, c.row);
    ScreenControl& table = Bound(c.list);
    ASSERT_TRUE(table.OnChange);
    // Calls the grid's change handler by hand, as a keystroke would. The label must update while
    // the screen stays put.
    table.OnChange();
    EXPECT_EQ(claim->Text(), c.claim);
    EXPECT_EQ(At(), c.screen);
  }
}

TEST_F(Deductions, TwelvePercentCapsTheCostWithAMessage) {
  Start(3605);
  Row(556, 1, {"Luxury", "80000", "365", "6000"});
  Next();
  // An 80000 cost is cut back to 55134 in the cell. The claim is then 55134 × 0.12 = 6616.08.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Cost price cannot be more than $55134"});
  EXPECT_EQ(GetFieldLst(556)->at(1), "55134");
  EXPECT_EQ(GetFieldVal(557), 55134.0L * 0.12L);
}

TEST_F(Deductions, LogBookClaimsTheBusinessShareAndRefusesAPercentageAbove100) {
  SetFieldChecked(834);
  Start(3609);
  Row(560, 1, {"Van", "10000", "150"});
  // 150 in the business-percentage column is refused when the cell is left.
  const CellCheck check = Table(560).CheckCell(2, 1, 0, 1, true);
  EXPECT_FALSE(check.accepted);
  ASSERT_EQ(check.messages.size(), 1u);
  EXPECT_EQ(check.messages[0].message, "Value must be between 0 and 100") << "checked as the cell is left";
  Row(560, 1, {"Van", "10000", "40"});
  Next();
  EXPECT_EQ(At(), 3610);
  // 40 % of 10000 gives 4000, with code "B".
  EXPECT_EQ(GetFieldVal(81), 4000.0L);
  EXPECT_EQ(GetFieldStr(82), "B");
}

TEST_F(Deductions, DisposalQuestionsTakeTheBalancingAdjustment) {
  SetFieldLst(560, {"Van", "10000", "40"});
  SetFieldChecked(834);
  SetFieldVal(562, 99);
  // No at either disposal question goes to 3701 and removes the adjustment 562, while D1 keeps the
  // log-book 4000.
  ExpectSteps({{3610, 'N', 3701}, {3611, 'N', 3701}});
  EXPECT_TRUE(FieldEmpty(562)) << "No to the disposal takes the adjustment away";
  EXPECT_EQ(GetFieldVal(81), 4000.0L);

  ExpectSteps({{3610, 'Y', 3611}, {3611, 'Y', 3612}});
  Type(562, "250");
  Type(563, "75");
  Next();
  EXPECT_EQ(At(), 3701);
  // The adjustment is added to D1: 4000 + 250 = 4250. Field 563 is stored but not added.
  EXPECT_EQ(GetFieldVal(81), 4250.0L) << "the balancing deduction is a car expense";
  EXPECT_EQ(GetFieldVal(563), 75.0L);
}

// --- D2 to D5 -------------------------------------------------------------------------

TEST_F(Deductions, WorkExpenseScreensLeadOn) {
  ExpectSteps({
      {3702, 'X', 3801},
      {3802, 'Y', 3803},
      {3802, 'N', 3804},
      {3803, 'X', 3804},
      {3804, 'X', 3901},
      {3902, 'X', 4001},  // no category chosen
      {3908, 'X', 4001},
      {4002, 'X', 4003},
      {4004, 'X', 4008},
      {4008, 'X', 4101},
  });
}

TEST_F(Deductions, TravelAndClothingRowsCarryTheScheduleAndGiveWholeDollars) {
  Start(3702);
  Row(449, 1, {"Conference hotel", "D", "", "R", "", "350.60"});
  Row(449, 2, {"Taxi", "T", "", "R", "", "20.40"});
  Next();
  // 350.60 + 20.40 = 371.00, so D2 is 371.
  EXPECT_EQ(GetFieldVal(83), 371.0L);
  EXPECT_EQ(GetFieldLst(449)->size(), 12u) << "six texts a row, as the schedule lodges them";

  struct Case {
    int button;  // 0 none, else 1 to 4
    const char* code;
  };
  // No button gives the same code "S" as button 1; buttons 2 to 4 give P, C and N.
  for (const Case& c : {Case{0, "S"}, Case{1, "S"}, Case{2, "P"}, Case{3, "C"}, Case{4, "N"}}) {
    Start(3804);
    Row(450, 1, {"Overalls", "P", "", "R", "", "99.50"});
    if (c.button) Click(Named("CheckBox" + std::to_string(c.button)));
    Next();
    EXPECT_EQ(GetFieldStr(85), c.code) << c.button;
    EXPECT_EQ(GetFieldVal(84), 100.0L) << "99.50 to the even dollar";
    Start(3804);
    if (c.button) {
      // Reopening the screen must show the chosen box ticked again.
      EXPECT_TRUE(Named("CheckBox" + std::to_string(c.button)).Checked()) << "shown again";
    }
  }
}

TEST_F(Deductions, SelfEducationWalksTheChosenCategoriesAndWorksTheClaim) {
  Start(3902);
  Type(1451, "Cert IV Training");
  Type(1452, "TAFE NSW");
  Click(Named("CheckBox2"));
  Click(Named("CheckBox5"));
  // Only the ticked categories' screens are walked: CheckBox2 leads to 3904 (table 566) and
  // CheckBox5 to 3907 (table 572), then on to 3908.
  Next();
  ASSERT_EQ(At(), 3904);
  Row(566, 1, {"Printer repair", "400", "", "R", ""});
  Next();
  ASSERT_EQ(At(), 3907);
  Row(572, 1, {"Child care", "100"});
  Next();
  ASSERT_EQ(At(), 3908);
  EXPECT_EQ(GetFieldVal(1015), 150.0L) << "250 less what cannot be claimed";
  EXPECT_EQ(GetFieldVal(86), 250.0L);
  // The schedule lodges the claimed row with the course; child care is not claimed.
  ASSERT_NE(GetFieldLst(548), nullptr);
  // The row is lodged with the course name and provider first, then its category code and cells.
  EXPECT_EQ(*GetFieldLst(548), (TextList{"Cert IV Training", "TAFE NSW", "C", "", "R", "", "400"}));
  Click(Named("CheckBox1"));
  Next();
  // CheckBox1 on 3908 stores the reason code "K".
  EXPECT_EQ(GetFieldStr(87), "K");
  EXPECT_EQ(At(), 4001);

  // Taking a category away clears its table; taking all away clears the reason.
  Start(3902);
  EXPECT_TRUE(Named("CheckBox2").Checked());
  Click(Named("CheckBox5"), false);
  Next();
  EXPECT_TRUE(FieldEmpty(572));
  EXPECT_EQ(GetFieldVal(86), 150.0L);
  Start(3902);
  Click(Named("CheckBox2"), false);
  Next();
  EXPECT_EQ(At(), 4001);
  EXPECT_TRUE(FieldEmpty(566));
  EXPECT_TRUE(FieldEmpty(87));
  EXPECT_TRUE(FieldEmpty(548)) << "no category, nothing lodged";
}

TEST_F(Deductions, OtherWorkDeductionsAddUpAndTheDepreciationButtonHandsOver) {
  Start(4004);
  Row(453, 1, {"Union fees", "100.10"});
  Row(453, 2, {"Pens", "0.30"});
  Next();
  // 100.10 + 0.30 = 100.40, which becomes 101. The sum is rounded up to the dollar; rounding to
  // the nearest dollar would give 100.
  EXPECT_EQ(GetFieldVal(88), 101.0L);
  EXPECT_EQ(At(), 4008);

  Start(4004);
  Type(951, "120");
  Click(Named("Button1"));
  // A manual figure in 951 blocks the depreciation worksheet, and the screen stays at 4004.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Manual figures have beeen entered, unable to process "
                                                     "Depreciation worksheet\rPlease delete manual input."});
  EXPECT_EQ(At(), 4004);
  Type(951, "");
  Click(Named("Button1"));
  // Once 951 is emptied, the button posts the jump to 4005, which needs DeliverPosted.
  platform.DeliverPosted();
  EXPECT_EQ(At(), 4005);
}

TEST_F(Deductions, NoToOtherWorkDeductionsDropsTheDepreciationWorksheets) {
  SetFieldVal(951, 300);
  SetFieldLst(761, {"Drill"});
  Start(4003);
  // The Yes answers the clearing warning. The depreciation worksheet list 761 and the total 88
  // both go.
  dialogs.QueueAnswer(MessageAnswer::Yes);
  No();
  EXPECT_TRUE(FieldEmpty(761));
  EXPECT_TRUE(FieldEmpty(88));
}

// --- D6 to L1 -------------------------------------------------------------------------

TEST_F(Deductions, TheLaterItemsLeadOn) {
  // With interest income 73 present, Yes at 4401 skips 4402 and goes straight to 4403.
  SetFieldVal(73, 100);
  SetFieldVal(71, 1000);
  SetFieldVal(189, 1000);
  ExpectSteps({
      {4201, 'Y', 4202}, {4401, 'Y', 4403}, {4403, 'X', 4501}, {4502, 'X', 4601}, {4601, 'Y', 4602},
      {4602, 'X', 4701}, {4603, 'X', 4701}, {4604, 'X', 4701}, {4702, 'X', 4801}, {4802, 'X', 4901},
      {4902, 'X', 5001}, {4903, 'X', 5001}, {5002, 'Y', 5003}, {5002, 'N', 5005}, {5003, 'Y', 5004},
      {5003, 'N', 5005}, {5004, 'X', 5101}, {5005, 'X', 5101}, {5102, 'X', 5201}, {5202, 'X', 5301},
  });
}

TEST_F(Deductions, LowValuePoolIsDeletedOnlyWhenTheWarningIsAnsweredYes) {
  const std::vector<int> fed = {1376, 1377, 1378, 1334, 1388, 1389};
  for (const bool clear : {true, false}) {
    SCOPED_TRACE(clear);
    // Each run starts from a freshly stored low-value pool worksheet, so the kept run is not
    // affected by the cleared run before it.
    WipeScratchTags();
    SetFieldStr(710, "Low-value Pool Worksheet");
    StoreWorksheet(5, 1);
    for (int tag : fed) SetFieldVal(tag, 100);
    Start(4201);
    dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
    No();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].rfind("A Low-value pool worksheet exists.\r\n\r\nDeleting", 0), 0u);
    // 756 goes only on Yes, together with every fed field.
    EXPECT_EQ(FieldEmpty(756), clear);
    for (int tag : fed) EXPECT_EQ(FieldEmpty(tag), clear) << tag;
    EXPECT_EQ(At(), 4401);
  }
  // Without a worksheet nothing is asked.
  ClearField(756);
  Start(4201);
  No();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 4401);
}

TEST_F(Deductions, InterestDeductionsWithoutInterestIncomeAskFirst) {
  // Without interest income, Yes at 4401 leads to 4402. Yes there answers the income with the zero
  // marker and goes on to 4403.
  ExpectSteps({{4401, 'Y', 4402}, {4402, 'Y', 4403}});
  EXPECT_EQ(GetFieldVal(73), kZeroMarker) << "the income is answered with nothing";
  EXPECT_EQ(GetFieldVal(75), kZeroMarker);
  SetFieldLst(830, {"Fees", "30"});
  SetFieldVal(89, 30);
  Start(4402);
  No();
  EXPECT_EQ(At(), 4501);
  EXPECT_TRUE(FieldEmpty(830));
  EXPECT_TRUE(FieldEmpty(89));
}

TEST_F(Deductions, SimpleTablesGiveTheirItemsInWholeDollars) {
  struct Case {
    int screen;
    int list;
    int field;
    long double expected;
  };
  // 50.50 + 50.40 = 100.90. The first three items round this up to 101, while 4802's field 210
  // keeps the cents.
  const Case cases[] = {
      {4403, 830, 89, 101.0L},
      {4502, 459, 90, 101.0L},
      {4702, 461, 93, 101.0L},
      {4802, 510, 210, 100.9L},
  };
  for (const Case& c : cases) {
    Start(c.screen);
    Row(c.list, 1, {"One", "50.50"});
    Row(c.list, 2, {"Two", "50.40"});
    Next();
    EXPECT_EQ(GetFieldVal(c.field), c.expected) << c.screen;
  }
}

TEST_F(Deductions, DeductibleAmountsCannotExceedWhatWasReceived) {
  SetFieldLst(408, {"Super Fund", "1000", "0", "", "", "", "", "", "", ""});
  Start(4602);
  // The deductible column (4) may not exceed the received column (1). 1200 against 1000 is
  // refused, and the screen stays.
  Row(408, 1, {"Super Fund", "1000", "0", "", "1200"});
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Deductible amount cannot be greater than the amount received"});
  EXPECT_EQ(At(), 4602);
  Row(408, 1, {"Super Fund", "1000", "0", "", "300"});
  Next();
  EXPECT_EQ(At(), 4701);
  EXPECT_EQ(GetFieldVal(92), 300.0L);

  // No keeps the annuities and drops their deductible amounts.
  Start(4601);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  No();
  TakeMessages();
  EXPECT_TRUE(FieldEmpty(92));
  EXPECT_EQ(GetFieldLst(408)->at(0), "Super Fund");
  // No keeps the annuity row but sets its deductible cell to "0".
  EXPECT_EQ(GetFieldLst(408)->at(4), "0");

  SetFieldLst(442, {"UK pension", "P", "1000", "100", "0", ""});
  Start(4902);
  // The limit here is the amount received less deductions: 1000 − 100 = 900. So 901 is refused and
  // 900 is accepted.
  Row(442, 1, {"UK pension", "P", "1000", "100", "0", "901"});
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{
                "Deductible amount cannot be greater than the amount received less deductions"});
  Row(442, 1, {"UK pension", "P", "1000", "100", "0", "900"});
  Next();
  EXPECT_EQ(At(), 5001);
  EXPECT_EQ(GetFieldVal(211), 900.0L);
}

TEST_F(Deductions, TheScheduleOfAdditionalInformationKeepsItsLines) {
  Start(4603);
  TypeInto(Named("Memo1"), "Payer: Acme Annuities\nPurchase price 20000\n\n");
  Next();
  EXPECT_EQ(At(), 4701);
  ASSERT_NE(GetFieldLst(541), nullptr);
  // Each memo line becomes one list entry.
  EXPECT_EQ(*GetFieldLst(541), (TextList{"Payer: Acme Annuities", "Purchase price 20000"}))
      << "blank lines at the end are dropped";

  Start(4603);
  EXPECT_EQ(Named("Memo1").Text(), "Payer: Acme Annuities\nPurchase price 20000");
  // The changed flag is cleared first, so storing the same lines can be shown to leave it unset.
  SetReturnChanged(false);
  StoreScreenControls(Shown());
  EXPECT_FALSE(ReturnChanged()) << "the same lines again change nothing";
  TypeInto(Named("Memo1"), "Payer: Acme Annuities");
  StoreScreenControls(Shown());
  EXPECT_TRUE(ReturnChanged());
  Start(4603);
  TypeInto(Named("Memo1"), "");
  Next();
  // An empty memo leaves 541 either absent or empty.
  EXPECT_TRUE(GetFieldLst(541) == nullptr || GetFieldLst(541)->empty());
}

TEST_F(Deductions, SuperannuationDatesMustFallInTheYear) {
  struct Case {
    const char* date;
    const char* becomes;
  };
  // A date outside 1/7/2001–30/6/2002 is refused, and the cell is moved to the nearer end of the
  // year.
  for (const Case& c : {Case{"30/06/2001", "01/07/2001"}, Case{"01/07/2002", "30/06/2002"}}) {
    Start(5004);
    Row(574, 1, {c.date, "Fund", "P1", "2000", ""});
    Next();
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{"Date of Last Contribution must be within current year."});
    EXPECT_EQ(At(), 5004);
    EXPECT_EQ(Table(574).Cell(0, 1), c.becomes);
  }
  // After the second case the cell holds 30/06/2002, so this Next passes and the 2000 goes to 214.
  Next();
  EXPECT_EQ(At(), 5101);
  EXPECT_EQ(GetFieldVal(214), 2000.0L);
}

TEST_F(Deductions, OtherDeductionsNeedADescriptionAndAnAmount) {
  struct Case {
    std::vector<std::string> row;
    const char* message;
  };
  const Case cases[] = {
      {{"", "100"}, "Description of claim for other deductions required"},
      {{"Income protection", ""}, "Amount of other deductions required"},
  };
  for (const Case& c : cases) {
    Start(5102);
    Row(462, 1, c.row);
    Next();
    // A row missing either cell is refused with the message for that cell.
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    EXPECT_EQ(At(), 5102);
  }
  Start(5102);
  Row(462, 1, {"Income protection", "300"});
  Row(462, 2, {"Election", "200"});
  Next();
  EXPECT_EQ(At(), 5201);
  EXPECT_EQ(GetFieldStr(215), "See Attachments");
  // 300 + 200 = 500 goes to 217. The description field is replaced by "See Attachments".
  EXPECT_EQ(GetFieldVal(217), 500.0L);
}

TEST_F(Deductions, TaxLossesApplyAgainstIncomeAndRecordItForTheChecks) {
  SetFieldLst(409, {"Bank", "20000", ""});
  Start(5202);
  Row(516, 1, {"1999-2000", "0", "5000"});
  Row(1313, 1, {"1999-2000", "0", "5000", "2000", "", "0", "3000"});
  Next();
  EXPECT_EQ(At(), 5301);
  EXPECT_EQ(GetFieldVal(209), 3000.0L);
  EXPECT_EQ(GetFieldVal(1324), 3000.0L);
  EXPECT_EQ(GetFieldVal(1329), 3000.0L);
  // 20000 income less the 3000 loss applied leaves 17000. Field 1323 records the income before the
  // loss.
  EXPECT_EQ(GetFieldVal(96), 17000.0L) << "taxable income after the loss";
  EXPECT_EQ(GetFieldVal(1323), 20000.0L);
}

}  // namespace
}  // namespace qelt::test
