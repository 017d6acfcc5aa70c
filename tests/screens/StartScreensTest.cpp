// Walks through sections 0 to 2: opening or naming a return, personal
// details and addresses, the lodgment questions, the STS questions and their
// detour, the spouse, the refund account and the FTB debt consent.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "check/FormatChecks.h"
#include "print/Scripts.h"
#include "screens/OpenFile.h"
#include "screens/PrintPreviewHook.h"
#include "screens/ScreenWalk.h"
#include "screens/start/StsQuestions.h"
#include "store/ReturnFile.h"

namespace qelt::test {
namespace {

// Screen-walk fixture for the opening screens. TearDown undoes what tests may set (open handler,
// preview hook, loaded flag, entered TFN) before the base TearDown, so nothing carries into the
// next test.
class StartScreens : public ScreenWalk {
 protected:
  void TearDown() override {
    SetRequestHandler(PostedRequest::Open, nullptr);
    SetPrintPreviewHook(nullptr);
    SetReturnLoaded(false);
    SetEnteredTfn("");
    ScreenWalk::TearDown();
  }

  // Drains every pending message and keeps only the last one, or an empty string if none was
  // shown. Tests therefore compare only the final message.
  std::string Message() {
    const std::vector<std::string> shown = TakeMessages();
    return shown.empty() ? std::string() : shown.back();
  }
  ScreenControl& TitleList() { return Named("ComboBox1"); }
  // Shows a screen as a new return or an open does: the one on display is
  // dropped without its leave check.
  void StartAfresh(int number) {
    // Discarding the screen and clearing the leave check before Start means the screen on display
    // cannot refuse or ask anything.
    frame.DiscardScreen();
    Navigation().leaveCheck = nullptr;
    Start(number);
  }

  // Everything the personal details screen requires, as typed.
  void FillPersonalDetails() {
    // Fills in order: TFN, sex tick 4, title Mr, family name, an adult birth date and residency
    // tick 2. It ends by draining messages so the caller starts with none pending.
    Type(1, "123 456 782");
    Tick(4);
    ChooseIn(TitleList(), "Mr");
    Type(7, "Citizen");
    Type(27, "15/03/1960");
    Tick(2);
    TakeMessages();
  }
};

// --- section 0 -----------------------------------------------------------------

TEST_F(StartScreens, ExistingReturnsScreenOpensThroughTheMainWindowOrStartsANewReturn) {
  std::ofstream(dir.File("OLD.TAX")) << "x";
  int opens = 0;
  SetRequestHandler(PostedRequest::Open, [&] { ++opens; });
  // The changed flag is raised before screen 0 is shown and is expected to be down afterwards.
  SetReturnChanged(true);
  Start(0);
  ASSERT_EQ(At(), 0);
  EXPECT_FALSE(ReturnChanged());
  // Yes passes the open to the posted-request handler rather than moving, so the count becomes 1
  // and the walk stays on 0. No starts a new return at screen 2.
  Yes();
  EXPECT_EQ(opens, 1);
  EXPECT_EQ(At(), 0);
  No();
  EXPECT_EQ(At(), 2);
}

// Each case leaves the walk on the screen with its message. "0" is treated like an empty TFN,
// eight digits fail the length check, and any extension other than .TAX is refused.
TEST_F(StartScreens, NewReturnNeedsAnAcceptableNameAndTaxFileNumber) {
  struct Case {
    const char* fileName;
    const char* tfn;
    const char* message;
  };
  const Case refused[] = {
      {"", "123 456 782", "Filename must be entered before continuing"},
      {"smith", "", "Tax File Number must be entered before continuing"},
      {"smith", "0", "Tax File Number must be entered before continuing"},
      {"smith", "000 000 000", "Tax File Number entered is incorrect"},
      {"smith", "12345678", "Tax File Number entered must be 9 numbers in length"},
      {"a.txt", "123 456 782", "File extension must be .TAX"},
      {".tax", "123 456 782", "File extension must be .TAX"},
      {"my*return", "123 456 782", "Invalid filename"},
  };
  for (int screen : {1, 2}) {
    for (const Case& c : refused) {
      StartAfresh(screen);
      Type(930, c.fileName);
      Type(1, c.tfn);
      Next();
      EXPECT_EQ(At(), screen) << c.fileName << "/" << c.tfn;
      EXPECT_EQ(Message(), c.message) << c.fileName << "/" << c.tfn;
    }
    // None of the "smith" cases was accepted, so no return file was written for that name.
    EXPECT_FALSE(std::filesystem::exists(dir.File("SMITH.TAX")));
  }
}

// The file is removed at the top of each round so that screen 2 writes afresh rather than meeting
// the file screen 1 left. The name "smith" becomes SMITH.TAX in the test directory, while fields
// 930 and 1 keep the text as typed.
TEST_F(StartScreens, NewReturnIsWrittenAndReadBackBeforeTheIntroduction) {
  for (int screen : {1, 2}) {
    std::filesystem::remove(dir.File("SMITH.TAX"));
    Start(screen);
    Type(930, "smith");
    Type(1, "123 456 782");
    Next();
    EXPECT_EQ(At(), 3) << screen;
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_TRUE(std::filesystem::exists(dir.File("SMITH.TAX")));
    EXPECT_EQ(ReturnFileName(), dir.File("SMITH.TAX"));
    EXPECT_TRUE(ReturnLoaded());
    EXPECT_EQ(GetFieldStr(930), "smith");
    EXPECT_EQ(GetFieldStr(1), "123 456 782");
  }
}

// With the file already there, a No to the overwrite question keeps the walk on 1. A Yes goes on
// to 3 with that file as the return.
TEST_F(StartScreens, NamingAnExistingFileAsksBeforeOverwriting) {
  std::ofstream(dir.File("SMITH.TAX")) << "someone else's return";
  Start(1);
  Type(930, "smith");
  Type(1, "123 456 782");
  dialogs.QueueAnswer(MessageAnswer::No);
  Next();
  EXPECT_EQ(At(), 1);
  EXPECT_EQ(Message(), "File exists - Overwrite?");
  dialogs.QueueAnswer(MessageAnswer::Yes);
  Next();
  EXPECT_EQ(At(), 3);
  EXPECT_EQ(ReturnFileName(), dir.File("SMITH.TAX"));
}

TEST_F(StartScreens, GettingAroundOpensItsHelpTopicAndGettingStartedLeadsToPersonalDetails) {
  // Showing screen 6 opens help topic 156. Next then leads through 7 and 101 to the personal
  // details at 201.
  Start(6);
  EXPECT_EQ(platform.HelpTopics(), std::vector<int>{156});
  Next();
  EXPECT_EQ(At(), 7);
  Next();
  EXPECT_EQ(At(), 101);
  Next();
  EXPECT_EQ(At(), 201);
}

// --- personal details -------------------------------------------------------------

TEST_F(StartScreens, PersonalDetailsRefusesInOrderUntilEverythingIsGiven) {
  // Each step fixes the previous fault and expects the next refusal, so the list fixes the order
  // in which screen 201 checks its entries.
  Start(201);
  struct Refusal {
    std::function<void()> before;
    const char* message;
  };
  const Refusal refusals[] = {
      {[] {}, "Tax File Number must be entered before continuing"},
      {[this] { Type(1, "0"); }, "Tax File Number must be entered before continuing"},
      {[this] { Type(1, "123 456 782"); }, "Please Select either Male or Female"},
      {[this] { Tick(5); }, "Title must be entered"},
      {[this] { ChooseIn(TitleList(), "Mrs"); }, "Family name must be entered"},
      {[this] { Type(7, "Citizen"); }, "Date of Birth must be entered"},
      {[this] { Type(27, "  /  /    "); }, "Date of Birth must be entered"},
      {[this] { Type(27, "01/07/2002"); }, "Date of Birth cannot be later than end of year"},
      {[this] { Type(27, "31/12/1879"); }, "Check Date of Birth. Date of Birth entered is invalid."},
      {[this] { Type(27, "31/02/1960"); }, "Check Date of Birth. Date of Birth entered is invalid."},
      {[this] { Type(27, "15/03/1960"); }, "Residency question must be answered"},
  };
  for (const Refusal& step : refusals) {
    step.before();
    // Messages raised while typing are drained so that Message reads only what Next produced.
    TakeMessages();
    Next();
    EXPECT_EQ(At(), 201) << step.message;
    EXPECT_EQ(Message(), step.message);
  }
  // With residency answered the screen is left, and the chosen title "Mrs" is stored as the code
  // MRS.
  Tick(2);
  Next();
  EXPECT_EQ(At(), 202);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(GetFieldStr(6), "MRS");
  EXPECT_TRUE(FieldChecked(5));
  EXPECT_EQ(GetFieldStr(27), "15/03/1960");
}

TEST_F(StartScreens, PrevLeavesPersonalDetailsWithoutAsking) {
  // Prev from 201 goes back to 101 without refusing, even though nothing was entered.
  Start(101);
  Next();
  ASSERT_EQ(At(), 201);
  Prev();
  EXPECT_EQ(At(), 101);
  EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(StartScreens, TitleListShowsTheStoredCodesTitleAndStoresTheCode) {
  SetFieldStr(6, "RT REV BISHOP");
  Start(201);
  // The list holds one item per title-table row. The stored code is shown as its full title, a
  // chosen title is stored as its code, and an empty choice empties field 6.
  ASSERT_EQ(TitleList().Items().size(), TitleTable().size());
  EXPECT_EQ(TitleList().ShownText(), "Right Reverend Bishop");
  ChooseIn(TitleList(), "Warrant Officer Class 2");
  EXPECT_EQ(GetFieldStr(6), "WO2");
  ChooseIn(TitleList(), "");
  EXPECT_TRUE(FieldEmpty(6));
}

// A code missing from the table leaves ItemIndex at -1, and leaving is refused as if no title had
// been given.
TEST_F(StartScreens, TitleCodeOutsideTheTableLeavesTheListEmptyAndTheScreenCannotBeLeft) {
  SetFieldStr(6, "GUV");
  Start(201);
  FillPersonalDetails();
  ChooseIn(TitleList(), "");
  Next();
  EXPECT_EQ(At(), 201);
  EXPECT_EQ(Message(), "Title must be entered");

  SetFieldStr(6, "GUV");
  Start(201);
  EXPECT_EQ(TitleList().ItemIndex(), -1);
  Next();
  EXPECT_EQ(At(), 201);
  EXPECT_EQ(Message(), "Title must be entered");
}

// Every edit of 576 or 577 rebuilds 8 from both, joined with one space. Both empty leaves 8 empty.
TEST_F(StartScreens, GivenNamesAreJoinedAsTheyAreTyped) {
  Start(201);
  Type(576, "Jane");
  EXPECT_EQ(GetFieldStr(8), "Jane");
  Type(577, "Mary Ann");
  EXPECT_EQ(GetFieldStr(8), "Jane Mary Ann");
  Type(576, "");
  Type(577, "");
  EXPECT_TRUE(FieldEmpty(8));
}

// Ticking 5 unticks 4, and ticking 2 unticks 3.
TEST_F(StartScreens, SexAndResidencyBoxesExcludeEachOther) {
  Start(201);
  Tick(4);
  Tick(5);
  EXPECT_FALSE(Bound(4).Checked());
  Tick(3);
  Tick(2);
  EXPECT_FALSE(Bound(3).Checked());
}

// A birth date giving an age under 18 raises a query but is kept. In the loop, 01/07/1984 is still
// 17 at year end, so the minor's code and amount stay. 30/06/1984 turns 18, so both are cleared.
TEST_F(StartScreens, UnderEighteenIsQueriedAndAnAdultLosesTheMinorsDetails) {
  Start(201);
  Type(27, "01/01/1990");
  EXPECT_EQ(Message(), "Check if Date of Birth is OK. The age is less than 18");
  EXPECT_EQ(GetFieldStr(27), "01/01/1990");
  Type(27, "30/06/1984");  // 18 on the last day of the year
  EXPECT_TRUE(TakeMessages().empty());

  struct Case {
    const char* birth;
    bool kept;
  };
  for (const Case& c : {Case{"01/07/1984", true}, Case{"30/06/1984", false}}) {
    SetFieldStr(122, "M");
    SetFieldVal(121, 500);
    Start(201);
    FillPersonalDetails();
    Type(27, c.birth);
    TakeMessages();
    Next();
    ASSERT_EQ(At(), 202) << c.birth;
    EXPECT_EQ(GetFieldStr(122), c.kept ? "M" : "") << c.birth;
    EXPECT_EQ(GetFieldVal(121), c.kept ? 500.0L : 0.0L) << c.birth;
  }
}

// The name is trimmed before being stored. Tick 10 records that a name was given and tick 9 that
// none was.
TEST_F(StartScreens, ChangeOfNameRecordsWhetherThereWasOne) {
  Start(202);
  Type(384, "  Brown ");
  Next();
  EXPECT_EQ(At(), 203);
  EXPECT_EQ(GetFieldStr(384), "Brown");
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));
  Start(202);
  Type(384, "");
  Next();
  EXPECT_TRUE(FieldChecked(9));
  EXPECT_FALSE(FieldChecked(10));
}

// Ticking 18 unticks 17, and unticking 18 ticks 17 again.
TEST_F(StartScreens, PostalAddressBoxAnswersTheChangedQuestionEitherWay) {
  Start(203);
  Choose(14, "VIC");
  Tick(18);
  EXPECT_TRUE(FieldChecked(18));
  EXPECT_FALSE(FieldChecked(17));
  Tick(18, false);
  EXPECT_TRUE(FieldChecked(17));
  Next();
  EXPECT_EQ(At(), 204);
  EXPECT_EQ(GetFieldStr(14), "VIC");
  EXPECT_TRUE(FieldChecked(17));
  EXPECT_FALSE(FieldChecked(18));
}

TEST_F(StartScreens, HomeAddressIsComparedWithThePostalAddressAsJustEntered) {
  const int postal[] = {11, 12, 13, 14, 15, 16};
  const char* address[] = {"1 High St", "", "Newtown", "NSW", "2042", ""};
  for (int i = 0; i < 6; ++i) SetFieldStr(postal[i], address[i]);

  // Copied by the box: same, and the edits cannot be changed.
  Start(204);
  // Ticking 961 copies the postal fields 11 to 16 into the home fields and disables them, and
  // leaving then ticks 19.
  Tick(961);
  EXPECT_EQ(Bound(21).Text(), "1 High St");
  EXPECT_EQ(Bound(24).Text(), "NSW");
  EXPECT_FALSE(Bound(23).Enabled());
  Next();
  EXPECT_EQ(At(), 205);
  EXPECT_TRUE(FieldChecked(19));
  EXPECT_FALSE(FieldChecked(20));

  // Typed differently on a later visit, the new entries count.
  Start(204);
  // The box is still ticked on the revisit, which is why 21 starts disabled.
  EXPECT_FALSE(Bound(21).Enabled());
  Tick(961, false);
  EXPECT_TRUE(Bound(21).Enabled());
  Type(21, "9 Low Rd");
  Next();
  EXPECT_TRUE(FieldChecked(20));
  EXPECT_FALSE(FieldChecked(19));

  // And typed back to the postal address they are the same again.
  Start(204);
  Type(21, "1 High St");
  Next();
  EXPECT_TRUE(FieldChecked(19));
}

// Each key is fed through OnKey, starting from empty text. "ns" stays NSW while "nt" gives NT, a
// backspace after "nt" empties the text, and a digit after "n" leaves NSW.
TEST_F(StartScreens, StateEditTakesLettersAsStateCodes) {
  Start(204);
  ScreenControl& state = Bound(24);
  ASSERT_TRUE(state.OnKey);
  struct Case {
    std::string keys;
    const char* text;
  };
  for (const Case& c : {Case{"q", "QLD"}, Case{"A", "ACT"}, Case{"n", "NSW"}, Case{"ns", "NSW"},
                        Case{"nt", "NT"}, Case{"s", "SA"}, Case{"t", "TAS"}, Case{"v", "VIC"},
                        Case{"w", "WA"}, Case{"nt\b", ""}, Case{"n1", "NSW"}}) {
    state.SetText({});
    for (char key : c.keys) EXPECT_TRUE(state.OnKey(key)) << c.keys;
    EXPECT_EQ(state.Text(), c.text) << c.keys;
  }
}

// --- lodgment --------------------------------------------------------------------

TEST_F(StartScreens, EveryLodgmentAnswerLeadsWhereItShould) {
  struct Case {
    int screen;
    bool yes;
    int next;
  };
  // Screen 207 is absent from the table because its Yes depends on age, as tested below.
  const Case cases[] = {
      {205, true, 218},  {205, false, 206}, {206, true, 218},  {206, false, 207}, {208, true, 218},
      {208, false, 212}, {209, true, 210},  {209, false, 211}, {210, true, 218},  {210, false, 212},
      {211, true, 218},  {211, false, 212}, {212, true, 218},  {212, false, 213}, {213, true, 218},
      {213, false, 214}, {214, true, 218},  {214, false, 215},
  };
  for (const Case& c : cases) {
    Start(c.screen);
    c.yes ? Yes() : No();
    EXPECT_EQ(At(), c.next) << c.screen << (c.yes ? " Yes" : " No");
  }
  EXPECT_TRUE(TakeMessages().empty());
}

// A No at every question passes 207 and sets 922 to 2. The reason typed at 216 leads to 217, which
// ticks 701, and Next then reaches 218.
TEST_F(StartScreens, AnsweringNoToEveryLodgmentQuestionReachesTheNonLodgmentAdvice) {
  Start(205);
  for (int expected : {206, 207, 209, 211, 212, 213, 214, 215}) {
    No();
    ASSERT_EQ(At(), expected);
  }
  EXPECT_EQ(GetFieldVal(922), 2.0L);
  Next();
  ASSERT_EQ(At(), 216);
  Type(702, "My taxable income was below the threshold.");
  Next();
  ASSERT_EQ(At(), 217);
  EXPECT_TRUE(FieldChecked(701));
  Next();
  EXPECT_EQ(At(), 218);
}

TEST_F(StartScreens, SeniorAustralianNeedsTheMinimumAge) {
  struct Case {
    int sex;
    const char* birth;
    bool refused;
  };
  // Ages at 30/06/2002: 56 and 57 for the women, 59 and 60 for the men.
  const Case cases[] = {
      {5, "01/07/1945", true}, {5, "30/06/1945", false}, {4, "01/07/1942", true}, {4, "30/06/1942", false}};
  for (const Case& c : cases) {
    SetFieldChecked(c.sex);
    SetFieldUnchecked(c.sex == 4 ? 5 : 4);
    SetFieldStr(27, c.birth);
    Start(207);
    Yes();
    EXPECT_EQ(At(), c.refused ? 207 : 208) << c.birth;
    EXPECT_EQ(Message(), c.refused
                             ? "Based on information entered you do not meet the minimum age requirements "
                               "to qualify as a Senior Australian."
                             : "")
        << c.birth;
    EXPECT_EQ(GetFieldVal(922), 1.0L);
  }
}

// A woman of 56 is refused a Yes at 207 but may go back without a message. A No then moves on to
// 209 and sets 922 to 2.
TEST_F(StartScreens, WomanAged56CanOnlyGoBackOrAnswerNo) {
  SetFieldChecked(5);
  SetFieldStr(27, "15/03/1946");
  Start(205);
  No();
  No();
  ASSERT_EQ(At(), 207);
  Yes();
  EXPECT_EQ(At(), 207);
  EXPECT_FALSE(TakeMessages().empty());
  Prev();
  EXPECT_EQ(At(), 206);
  EXPECT_TRUE(TakeMessages().empty());
  No();
  Yes();
  ASSERT_EQ(At(), 207);
  TakeMessages();
  No();
  EXPECT_EQ(At(), 209);
  EXPECT_EQ(GetFieldVal(922), 2.0L);
}

TEST_F(StartScreens, ReasonMustStartOnItsFirstLine) {
  Start(216);
  EXPECT_EQ(FieldType(702), kTypeLongText);
  // Later lines typed while the first line is empty do not keep their text.
  Type(704, "third");
  Type(703, "second");
  EXPECT_EQ(Bound(703).Text(), "");
  EXPECT_EQ(Bound(704).Text(), "");
  // A later line with text makes Next refuse. Once it is emptied the screen can be left, and 701
  // stays unticked.
  Type(704, "third");
  Next();
  EXPECT_EQ(At(), 216);
  EXPECT_EQ(Message(), "First line of a reason must be entered");
  Type(704, "");
  Next();
  EXPECT_EQ(At(), 217);
  EXPECT_TRUE(FieldEmpty(701));
}

// Stored reason lines are shown on the revisit, and showing them does not alter 702.
TEST_F(StartScreens, RevisitingTheReasonKeepsIt) {
  SetFieldStr(702, "I had no income this year");
  SetFieldStr(703, "at all");
  Start(216);
  EXPECT_EQ(Bound(702).Text(), "I had no income this year");
  EXPECT_EQ(Bound(703).Text(), "at all");
  EXPECT_EQ(GetFieldStr(702), "I had no income this year");
}

TEST_F(StartScreens, PrintingTheAdviceUsesThePreviewOrSaysWhatWouldBePrinted) {
  SetFieldStr(702, "Income below the threshold");
  Start(217);
  // With no preview hook set, the button reports the advice text in a message.
  Click(Named("Button1"));
  const std::string told = Message();
  EXPECT_NE(told.find("Non-lodgment Advice"), std::string::npos) << told;
  EXPECT_NE(told.find("Income below the threshold"), std::string::npos) << told;

  std::vector<std::pair<std::string, double>> previews;
  SetPrintPreviewHook([&](const std::string& script, double factor) {
    previews.emplace_back(script, factor);
    return true;
  });
  // Without a NONLODGE script the hook is not called and a message is shown instead. Once the
  // script is registered, the hook receives its name and factor 0.1.
  if (!ScriptExists("NONLODGE")) {
    Click(Named("Button1"));
    EXPECT_TRUE(previews.empty());
    EXPECT_FALSE(TakeMessages().empty());
    RegisterScript("NONLODGE", {0});
  }
  Click(Named("Button1"));
  ASSERT_EQ(previews.size(), 1u);
  EXPECT_EQ(previews[0].first, "NONLODGE");
  EXPECT_DOUBLE_EQ(previews[0].second, 0.1);
  EXPECT_TRUE(TakeMessages().empty());
}

// A Yes ticks 30 and a No ticks 32. Each answer unticks the other box, and both lead to 219.
TEST_F(StartScreens, FutureLodgmentAnswerIsRecordedEitherWay) {
  Start(218);
  Yes();
  EXPECT_EQ(At(), 219);
  EXPECT_TRUE(FieldChecked(30));
  EXPECT_FALSE(FieldChecked(32));
  Start(218);
  No();
  EXPECT_EQ(At(), 219);
  EXPECT_TRUE(FieldChecked(32));
  EXPECT_FALSE(FieldChecked(30));
}

// --- STS ---------------------------------------------------------------------------

TEST_F(StartScreens, NoBusinessWithoutStsDataAsksNothingAndReachesTheSpouse) {
  // A No with no STS data asks nothing, ticks 1079 and goes straight on to 223.
  Start(219);
  No();
  EXPECT_EQ(At(), 223);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(FieldChecked(1079));
}

TEST_F(StartScreens, StsAnswersInOrderAndWhereTheyLead) {
  // Three Yes answers tick 1078 and 1083, set 1080 and 1082 to "Y", and lead to 222. A fourth Yes
  // ticks 1085 and reaches 223.
  Start(219);
  Yes();
  ASSERT_EQ(At(), 220);
  Yes();
  ASSERT_EQ(At(), 221);
  EXPECT_TRUE(FieldChecked(1078));
  EXPECT_FALSE(FieldChecked(1079));
  Yes();
  ASSERT_EQ(At(), 222);
  EXPECT_TRUE(FieldChecked(1083));
  EXPECT_EQ(GetFieldStr(1080), "Y");
  EXPECT_EQ(GetFieldStr(1082), "Y");
  Yes();
  EXPECT_EQ(At(), 223);
  EXPECT_TRUE(FieldChecked(1085));

  struct Case {
    int screen;
    int next;
  };
  // A No on any of 220 to 222 reaches 223. Afterwards 1080 is empty and the opposite ticks are
  // set.
  for (const Case& c : {Case{220, 223}, Case{221, 223}, Case{222, 223}}) {
    Start(c.screen);
    dialogs.QueueAnswer(MessageAnswer::Yes);  // the STS data may go
    No();
    EXPECT_EQ(At(), c.next) << c.screen;
  }
  EXPECT_TRUE(FieldChecked(1084));
  EXPECT_TRUE(FieldEmpty(1080));
  EXPECT_TRUE(FieldChecked(1086));
  EXPECT_TRUE(FieldChecked(1079));
  EXPECT_FALSE(FieldChecked(1078));
}

TEST_F(StartScreens, RemovingStsDataIsConfirmedFirst) {
  struct Case {
    int screen;
    const char* question;
  };
  const Case cases[] = {
      {219,
       "The option you have chosen will remove data which already exists for STS.\rDo you wish to continue?"},
      {220, "Not electing to use STS will remove all data for STS.\rDo you wish to continue?"},
      {221, "Not electing to use STS will remove all data for STS.\rDo you wish to continue?"},
  };
  // STS data is put in place each round, so screens 219 to 221 each have something to remove. A No
  // answer to the question keeps the data and stays on the screen. Two Yes answers are then
  // queued, after which the walk reaches 223 with the data gone.
  for (const Case& c : cases) {
    SetFieldVal(768, 5000);
    SetFieldChecked(1078);
    SetFieldChecked(1083);
    SetFieldStr(1080, "Y");
    Start(c.screen);
    dialogs.QueueAnswer(MessageAnswer::No);
    No();
    EXPECT_EQ(At(), c.screen);
    EXPECT_EQ(Message(), c.question);
    EXPECT_TRUE(FieldChecked(1083)) << c.screen;
    EXPECT_EQ(GetFieldStr(1080), "Y");

    dialogs.QueueAnswer(MessageAnswer::Yes);
    dialogs.QueueAnswer(MessageAnswer::Yes);
    No();
    EXPECT_EQ(At(), 223) << c.screen;
    EXPECT_FALSE(FieldChecked(1083)) << c.screen;
    EXPECT_TRUE(FieldEmpty(1080)) << c.screen;
    TakeMessages();
  }
}

// The election markers are short texts, and a stored "Y" survives showing 221 again.
TEST_F(StartScreens, ElectionMarkersAreShortTextsAndAnAnswerGivenStays) {
  Start(221);
  EXPECT_EQ(FieldType(1080), kTypeShortText);
  EXPECT_EQ(FieldType(1082), kTypeShortText);
  SetFieldStr(1080, "Y");
  Start(221);
  EXPECT_EQ(GetFieldStr(1080), "Y");
}

TEST_F(StartScreens, DetourFromAnItemReturnsToItsNextScreenOutsideTheHistory) {
  for (bool business : {true, false}) {
    // History and the two business ticks are reset each round so the first round cannot steer the
    // second.
    Interview().screenHistory.clear();
    ClearField(1078);
    ClearField(1079);
    Start(2601);
    // The detour reaches 219 only after the posted request is delivered. The return point is
    // recorded as 2601.
    StartStsDetour(2601);
    ShowPosition();
    platform.DeliverPosted();
    ASSERT_EQ(At(), 219);
    EXPECT_EQ(Message(),
              "You must make your Simplified Tax System (STS) election before completing this item.\r\n"
              "Qelt will take you to the STS screens automatically when you click \"OK\"");
    EXPECT_EQ(Interview().stsReturnPoint, 2601);
    if (business) {
      Yes();
      Yes();
      Yes();
      ASSERT_EQ(At(), 222);
    }
    // The last No returns to 2602, the screen after the item, and resets the return point to -1.
    // The STS screens are left out of the history.
    No();
    EXPECT_EQ(At(), 2602) << business;
    EXPECT_EQ(Interview().stsReturnPoint, -1);
    EXPECT_EQ(History(), (std::vector<int>{2601, 2602})) << business;
  }
}

TEST_F(StartScreens, AnAbandonedDetourDoesNotSendTheOrderlyWalkBackToTheItem) {
  EXPECT_EQ(Interview().stsReturnPoint, -1);
  // A stale return point is set by hand. Reaching 219 by the ordinary Yes from 218 resets it, so
  // the No goes to 223 rather than back to the item.
  Interview().stsReturnPoint = 2601;
  Start(218);
  Yes();
  ASSERT_EQ(At(), 219);
  EXPECT_EQ(Interview().stsReturnPoint, -1);
  No();
  EXPECT_EQ(At(), 223);
}

// --- spouse, refund, consent ------------------------------------------------------------

TEST_F(StartScreens, SpousePeriodMustLieWithinTheYear) {
  struct Case {
    const char* from;
    const char* to;
    const char* message;
  };
  const Case cases[] = {
      {"01/07/2001", "",
       "If date from is entered then date to must also be entered.\r\r      If date to is the end of the "
       "year "
       "enter 30/06/2002"},
      {"30/06/2001", "30/06/2002",
       "If date from is entered then date from must\r                 be within the current year"},
      {"", "30/06/2002",
       "If date to is entered then Date from must also be entered.\r\r      If date from is the start of the "
       "year enter 01/07/2001"},
      {"01/07/2001", "01/07/2002",
       "If date to is entered then Date To must\r             be within the current year     "},
  };
  // Each half-given or out-of-year period is refused with its own message. A complete period
  // within the year, with a birth date, leads on to 224 with 267 ticked and the name copied to
  // 263.
  for (const Case& c : cases) {
    Start(223);
    Type(268, c.from);
    Type(269, c.to);
    Next();
    EXPECT_EQ(At(), 223) << c.from << "-" << c.to;
    EXPECT_EQ(Message(), c.message);
  }
  Start(223);
  Type(262, "Citizen");
  Type(580, "John");
  Type(268, "01/07/2001");
  Type(269, "31/12/2001");
  Type(265, "01/02/1962");
  Next();
  EXPECT_EQ(At(), 224);
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(263), "John");
}

TEST_F(StartScreens, ASpouseForAPartOfTheYearNeedsADateOfBirthToo) {
  struct Case {
    const char* from;
    const char* to;
    const char* birth;
    bool refused;
  };
  const Case cases[] = {
      {"01/07/2001", "31/12/2001", "", true},
      {"01/07/2001", "31/12/2001", "01/02/1962", false},
      {"", "", "", false},  // no spouse: nothing is needed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + "-" + c.to + " " + c.birth);
    // 265 is cleared each round because the accepted case leaves a birth date behind.
    ClearField(265);
    Start(223);
    Type(268, c.from);
    Type(269, c.to);
    Type(265, c.birth);
    Next();
    EXPECT_EQ(At(), c.refused ? 223 : 224);
    EXPECT_EQ(TakeMessages(), c.refused
                                  ? std::vector<std::string>{"Please enter your spouse's date of birth."}
                                  : std::vector<std::string>{});
  }
}

TEST_F(StartScreens, SpouseForTheFullYearNeedsADateOfBirth) {
  SetFieldStr(268, "01/07/2001");
  SetFieldStr(269, "31/12/2001");
  Start(223);
  // Ticking the full-year box empties and clears the from date and disables the to date. A birth
  // date is still required before leaving.
  Tick(266);
  EXPECT_EQ(Bound(268).Text(), "");
  EXPECT_FALSE(Bound(269).Enabled());
  EXPECT_TRUE(FieldEmpty(268));
  Next();
  EXPECT_EQ(At(), 223);
  EXPECT_EQ(Message(), "Please enter your spouse's date of birth.");
  Type(265, "01/02/1962");
  Next();
  EXPECT_EQ(At(), 224);
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_TRUE(FieldEmpty(263));  // no family name

  // On the revisit the box shows ticked and the dates disabled. Unticking it enables them and
  // clears 266.
  Start(223);
  EXPECT_TRUE(Bound(266).Checked());
  EXPECT_FALSE(Bound(268).Enabled());
  Tick(266, false);
  EXPECT_TRUE(Bound(268).Enabled());
  EXPECT_FALSE(FieldChecked(266));
}

TEST_F(StartScreens, RefundAccountQuestionClearsTheAccountOnlyWhenAllowed) {
  struct Case {
    MessageAnswer answer;
    bool cleared;
  };
  // With account details present, a No at 224 asks before clearing. Yes empties 35 and ticks 33,
  // No keeps them, and both reach 226. A Yes at 224 goes to 225 instead.
  for (const Case& c : {Case{MessageAnswer::Yes, true}, Case{MessageAnswer::No, false}}) {
    SetFieldStr(35, "062-000");
    SetFieldChecked(34);
    Start(224);
    dialogs.QueueAnswer(c.answer);
    No();
    EXPECT_EQ(At(), 226);
    EXPECT_EQ(FieldEmpty(35), c.cleared);
    EXPECT_EQ(FieldChecked(33), c.cleared);
    TakeMessages();
  }
  Start(224);
  Yes();
  EXPECT_EQ(At(), 225);
}

TEST_F(StartScreens, AccountDetailsDecideHowTheRefundIsPaid) {
  Start(225);
  ScreenControl& number = Bound(36);
  // OnKey returns true for a quote and a space and false for a digit and a letter.
  ASSERT_TRUE(number.OnKey);
  EXPECT_TRUE(number.OnKey('\''));
  EXPECT_TRUE(number.OnKey(' '));
  EXPECT_FALSE(number.OnKey('7'));
  EXPECT_FALSE(number.OnKey('A'));

  struct Case {
    const char* bsb;
    const char* account;
    bool lastYear;
    bool transfer;
  };
  // A BSB alone, an account of three characters, or the last-year box 379 each tick 34. Ticking
  // 379 also empties the BSB. Two characters, or nothing, tick 33 instead.
  for (const Case& c : {Case{"062-000", "", false, true}, Case{"", "12", false, false},
                        Case{"", "123", false, true}, Case{"", "", true, true}, Case{"", "", false, false}}) {
    Start(225);
    Type(35, c.bsb);
    Type(36, c.account);
    if (c.lastYear) {
      Tick(379);
      EXPECT_EQ(Bound(35).Text(), "");
    } else {
      Tick(379, false);
    }
    Next();
    EXPECT_EQ(At(), 226);
    EXPECT_EQ(FieldChecked(34), c.transfer) << c.bsb << "/" << c.account;
    EXPECT_EQ(FieldChecked(33), !c.transfer) << c.bsb << "/" << c.account;
  }
}

TEST_F(StartScreens, FtbConsentTakesTheSpousesDetails) {
  SetFieldStr(252, "Citizen");
  Start(226);
  // A No with a queued Yes clears the spouse's details at 252 and skips to 401.
  dialogs.QueueAnswer(MessageAnswer::Yes);
  No();
  EXPECT_EQ(At(), 401);
  EXPECT_TRUE(FieldEmpty(252));
  TakeMessages();

  Start(226);
  Yes();
  ASSERT_EQ(At(), 227);
  struct Case {
    const char* birth;
    const char* message;
  };
  // Bad birth dates are refused, and the typed text is kept for correction.
  for (const Case& c : {Case{"01/07/2002", "Date of Birth cannot be later than end of year"},
                        Case{"31/12/1879", "Check Date of Birth. Date of Birth entered is invalid."}}) {
    Type(256, c.birth);
    Next();
    EXPECT_EQ(At(), 227) << c.birth;
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(GetFieldStr(256), c.birth);
  }
  // Ticking 251 unticks 250. Leaving joins 253 and 254 with one space into 255.
  Tick(250);
  Tick(251);
  EXPECT_FALSE(Bound(250).Checked());
  Type(253, "Jane");
  Type(254, "Mary");
  Type(256, "01/01/1970");
  Next();
  EXPECT_EQ(At(), 401);
  EXPECT_EQ(GetFieldStr(255), "Jane Mary");
  EXPECT_TRUE(FieldChecked(251));
}

// --- open-file service -------------------------------------------------------------------

TEST_F(StartScreens, OpenFileReportsAFileThatCouldNotBeOpened) {
  // The default platform opens the document and records it, and OpenFile returns true without a
  // message.
  EXPECT_TRUE(OpenFile("guide.pdf"));
  EXPECT_EQ(platform.Documents(), std::vector<std::string>{"guide.pdf"});
  EXPECT_TRUE(TakeMessages().empty());

  class Refusing : public ScriptedPlatform {
   public:
    bool OpenDocument(const std::string&) override { return false; }
  } refusing;
  SetCurrentPlatform(&refusing);
  // With false as the second argument a failed open is silent. The default reports the missing
  // file by name.
  EXPECT_FALSE(OpenFile("missing.pdf", false));
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_FALSE(OpenFile("missing.pdf"));
  // The fixture's platform is put back before the message is read.
  SetCurrentPlatform(&platform);
  EXPECT_EQ(Message(), "The specified file \"missing.pdf\" was not found.");
}

TEST_F(StartScreens, SpouseScreensOfferTheAdditionalInformationPad) {
  struct Case {
    int screen;
    bool offered;
  };
  // Of these four screens, only 223 and 227 set the additional-information hook.
  for (const Case& c : {Case{223, true}, Case{224, false}, Case{227, true}, Case{201, false}}) {
    Start(c.screen);
    EXPECT_EQ(hooks.additionalInfo, c.offered) << c.screen;
  }
}

}  // namespace
}  // namespace qelt::test
