// Walks through the baby bonus claim: the eligibility steps on both paths,
// the child, the days, the base year, the estimate, the transfers between
// spouses, and the claim kept or deleted on the way.

#include <gtest/gtest.h>

#include "calc/BabyBonus.h"
#include "screens/AfreshWalk.h"
#include "store/Worksheets.h"

namespace qelt::test {
namespace {

// Field tag whose emptiness these tests read as whether a baby bonus claim is held. A confirmed
// drop or transfer empties it, and the looping tests clear it before each case so one case's
// stored claim cannot carry into the next.
constexpr int kClaim = 769;
// Field tag holding the code of why a step ended the claim. The tests expect codes 1 to 4 and 6
// from the eligibility answers, 5 from a base year of 2002, and 10 from the transfer to the
// spouse.
constexpr int kReason = 1214;

// Fixture whose helpers write a claim straight into worksheet 1 of kBabyBonusKind and read it
// back, so a test can start mid-walk without typing every earlier screen.
class BabyBonus : public AfreshWalk {
 protected:
  // A claim record as the child screen leaves it.
  void StoreClaim(std::initializer_list<std::pair<int, const char*>> texts) {
    // The order matters: the texts land in the loaded worksheet's fields, and only StoreWorksheet
    // makes them part of the stored claim that later screens and ClaimRecord see.
    LoadWorksheet(kBabyBonusKind, 1);
    for (const auto& [tag, text] : texts) SetFieldStr(tag, text);
    StoreWorksheet(kBabyBonusKind, 1);
  }
  // Tag 717 is the days box typed on screen 7920. Storing it here lets a test reach the transfer
  // screens with the days already claimed.
  void StoreDays(long double days) {
    LoadWorksheet(kBabyBonusKind, 1);
    SetFieldVal(717, days);
    StoreWorksheet(kBabyBonusKind, 1);
  }
  // The stored claim, read from its items: the scratch tags belong to the
  // screen on display.
  const FieldRecord* ClaimRecord(int tag) {
    // Walks the stored items rather than reading fields, because the field values are the shown
    // screen's. Only items of worksheet number 1 count, and a kind with no list or no matching tag
    // yields nullptr.
    if (const WorksheetList* items = WorksheetItems(kBabyBonusKind))
      for (const WorksheetItem& item : *items)
        if (item.number == 1 && item.tag == tag) return &item.record;
    return nullptr;
  }
  std::string ClaimText(int tag) {
    const FieldRecord* r = ClaimRecord(tag);
    // A missing item reads as empty text here, as 0 below and as unchecked after that, so a tag
    // never stored compares the same as one stored empty.
    return r ? r->Text() : std::string();
  }
  long double ClaimValue(int tag) {
    const FieldRecord* r = ClaimRecord(tag);
    return r ? r->Value() : 0.0L;
  }
  bool ClaimChecked(int tag) {
    const FieldRecord* r = ClaimRecord(tag);
    return r && r->Checked();
  }
  // A text label's lines as one text.
  std::string LabelText(const std::string& name) {
    std::string all;
    // Every line gets a trailing space, the last one too, so callers search the result with find
    // rather than compare it whole.
    for (const std::string& line : Named(name).Label()->text) all += line + " ";
    return all;
  }
  void TypeChild(const char* family, const char* given, const char* birth, const char* responsibility = "",
                 const char* death = "") {
    // The tags follow the order in which the child screen complains about them: family name, given
    // name, date of birth, date legal responsibility gained, then bereavement date, as the
    // messages of TheChildCheck show.
    Type(710, family);
    Type(712, given);
    Type(714, birth);
    Type(715, responsibility);
    Type(716, death);
  }
};

// Each entry is screen, button and expected next screen. Every entry starts afresh, so a screen
// that refuses to be left cannot disturb the entries after it.
TEST_F(BabyBonus, MovesOfTheSteps) {
  Steps({
      {7910, 'Y', 7911}, {7910, 'N', 8001}, {7911, 'Y', 7912}, {7911, 'N', 8001}, {7912, 'Y', 7913},
      {7912, 'N', 7923}, {7913, 'Y', 7914}, {7913, 'N', 7923}, {7915, 'Y', 7916}, {7915, 'N', 7918},
      {7916, 'Y', 7917}, {7916, 'N', 7918}, {7917, 'Y', 7923}, {7917, 'N', 7918}, {7918, 'Y', 7920},
      {7918, 'N', 7923}, {7924, 'N', 8001}, {7925, 'N', 8001}, {7926, 'Y', 7927}, {7926, 'N', 7938},
      {7927, 'Y', 7928}, {7927, 'N', 7938}, {7929, 'Y', 7930}, {7929, 'N', 7932}, {7930, 'Y', 7931},
      {7930, 'N', 7932}, {7931, 'Y', 7938}, {7931, 'N', 7932}, {7932, 'Y', 7933}, {7932, 'N', 7938},
      {7935, 'Y', 7936}, {7935, 'N', 7938}, {7938, 'X', 8001},
  });
  // Completing the claim stores it, so these come last.
  Steps({{7922, 'X', 7924}, {7937, 'X', 8001}});
}

TEST_F(BabyBonus, EachNoRecordsItsReason) {
  struct Case {
    int screen;
    char press;
    int code;
  };
  const Case cases[] = {{7912, 'N', 1}, {7913, 'N', 2}, {7917, 'Y', 3}, {7918, 'N', 4}, {7926, 'N', 1},
                        {7927, 'N', 2}, {7931, 'Y', 3}, {7932, 'N', 4}, {7935, 'N', 6}};
  // Clearing the reason first makes a case fail when the press writes no code at all, instead of
  // passing on a code an earlier case left.
  for (const Case& c : cases) {
    ClearField(kReason);
    StartAfresh(c.screen);
    PressButton(c.press);
    EXPECT_EQ(GetFieldInt(kReason), c.code) << c.screen;
  }
  // The not-eligible screen of the own path leads to the spouse's transfer.
  SetFieldVal(kReason, 4);
  // With reason 4 stored, Next from the not-eligible screen 7923 goes to 7925, the spouse's
  // transfer, instead of leaving for 8001.
  StartAfresh(7923);
  Next();
  EXPECT_EQ(At(), 7925);
}

TEST_F(BabyBonus, DroppingAClaimAsksFirstAndNoKeepsIt) {
  // Both first eligibility screens are tried with each dialog answer, four runs in all. The claim
  // is stored again each time because a confirmed drop empties it.
  for (int screen : {7910, 7911}) {
    for (bool confirm : {false, true}) {
      StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
      // The answer is queued before No is pressed, so the confirmation finds it waiting. The
      // question itself is the one message expected.
      dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
      StartAfresh(screen);
      No();
      const auto asked = TakeMessages();
      ASSERT_EQ(asked.size(), 1u) << screen;
      EXPECT_NE(asked[0].find("baby bonus application will not be lodged"), std::string::npos);
      // Yes leaves for 8001 and empties the claim tag. No stays on the same screen and leaves the
      // stored child as it was.
      EXPECT_EQ(At(), confirm ? 8001 : screen);
      EXPECT_EQ(FieldEmpty(kClaim), confirm) << screen;
      if (!confirm) {
        EXPECT_EQ(ClaimText(710), "Citizen") << "the claim stays as it was";
      }
    }
  }
}

TEST_F(BabyBonus, NoAfterAChildWasEnteredWarnsBeforeTheNotEligibleScreen) {
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
  // The first No is answered No and stays on 7912. The second No is answered Yes and goes on to
  // the not-eligible screen 7923.
  dialogs.QueueAnswer(MessageAnswer::No);
  StartAfresh(7912);
  No();
  auto asked = TakeMessages();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("you will not be eligible for baby bonus"), std::string::npos);
  EXPECT_EQ(At(), 7912);
  dialogs.QueueAnswer(MessageAnswer::Yes);
  No();
  EXPECT_EQ(At(), 7923);
}

TEST_F(BabyBonus, TheChildCheck) {
  struct Case {
    const char* family;
    const char* given;
    const char* birth;
    const char* responsibility;
    const char* death;
    const char* message;  // empty: the screen may be left
  };
  // In each case one child is typed. An empty message means the screen can be left for 7915;
  // otherwise exactly that message is shown and the walk stays on 7914.
  const Case cases[] = {
      {"Citizen", "Ann", "15/08/2001", "", "", ""},
      {"Citizen", "Ann", "10/03/1997", "01/08/2001", "", ""},
      {"", "Ann", "15/08/2001", "", "", "You must complete field \"Family name\" before moving on."},
      {"Citizen", "", "15/08/2001", "", "", "You must complete field \"Given name\" before moving on."},
      {"Citizen", "Ann", "", "", "", "You must complete field \"Date of birth\" before moving on."},
      {"Citizen", "Ann", "10/03/1997", "", "",
       "You must complete field \"Date legal responsibility gained\" before moving on."},
      {"Citizen", "Ann", "30/06/1996", "01/08/2001", "",
       "This child was older than 5 at the start of the tax year.\r\n"
       "As baby bonus only applies to children under the age of 5 you must enter the details of a younger "
       "child or go back and answer \"No\" to the previous eligibility question"},
      {"Citizen", "Ann", "01/07/1997", "02/07/2002", "",
       "The child event must be prior to the child's fifth birthday."},
      {"Citizen", "Ann", "01/07/2002", "", "",
       "To be eligible for the baby bonus this year the child must be born before 1/7/2002."},
      {"Citizen", "Ann", "10/03/2001", "30/06/2001", "",
       "The date of your child event must be during the current tax year (1/7/2001 to 30/6/2002)."},
      {"Citizen", "Ann", "15/08/2001", "", "01/07/2002",
       "The bereavement date must be during the current tax year (1/7/2001 to 30/6/2002) "
       "otherwise leave this field blank."},
      {"Citizen", "Ann", "15/08/2001", "", "14/08/2001",
       "The bereavement date must be on or after the child's date of birth."},
      {"Citizen", "Ann", "10/03/2001", "01/09/2001", "15/08/2001",
       "The bereavement date must be on or after the date of the child event."},
      {"Citizen", "Ann", "15/08/2001", "14/08/2001", "",
       "The date you gained legal responsibility for the child cannot be earlier than the child's date of "
       "birth."},
  };
  for (const Case& c : cases) {
    // Clearing the claim keeps one case's stored child from shaping the next case's checks.
    ClearField(kClaim);
    StartAfresh(7914);
    TypeChild(c.family, c.given, c.birth, c.responsibility, c.death);
    Next();
    const std::string message = c.message;
    EXPECT_EQ(TakeMessages(),
              message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message})
        << c.birth;
    EXPECT_EQ(At(), message.empty() ? 7915 : 7914) << c.birth;
  }
}

// Names typed on 7914 survive a Prev and a fresh start. A claim stored with only a given name
// leaves the family name box empty, because the list's own name for the item is never copied into
// it.
TEST_F(BabyBonus, ANameTypedBeforeTheDateIsKeptButTheWorksheetsOwnNameIsNot) {
  StartAfresh(7914);
  Type(710, "Citizen");
  Type(712, "Ann");
  Prev();
  StartAfresh(7914);
  EXPECT_EQ(Bound(710).Text(), "Citizen");
  EXPECT_EQ(Bound(712).Text(), "Ann");

  ClearField(kClaim);
  StoreClaim({{712, "Ann"}});
  ASSERT_EQ(ClaimText(710), "");  // the list's automatic name is no family name
  StartAfresh(7914);
  EXPECT_EQ(Bound(710).Text(), "");
  EXPECT_EQ(Bound(712).Text(), "Ann");
}

TEST_F(BabyBonus, TheDaysAreCheckedAgainstTheUnadjustedPeriod) {
  struct Case {
    const char* birth;
    const char* responsibility;
    long period;
    bool atFifthBirthday;
  };
  const Case cases[] = {
      {"15/08/2001", "", 320, false}, {"10/03/1997", "01/08/2001", 221, true}, {"30/06/2002", "", 1, false}};
  for (const Case& c : cases) {
    ClearField(kClaim);
    StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, c.birth}, {715, c.responsibility}});
    StartAfresh(7920);
    // With the days box empty, Next is refused first. One day over the period is then refused with
    // the period named in the message, and exactly the period is accepted.
    Next();
    EXPECT_EQ(TakeMessages(),
              std::vector<std::string>{"You must enter the number of \"Days of Baby Bonus claimed\""});
    Type(717, std::to_string(c.period + 1));
    Next();
    EXPECT_EQ(
        TakeMessages(),
        std::vector<std::string>{"The number of \"Days of Baby Bonus claimed\" must be no more than the "
                                 "unadjusted claim period (" +
                                 std::to_string(c.period) + " days)."})
        << c.birth;
    ASSERT_EQ(At(), 7920);
    Type(717, std::to_string(c.period));
    Next();
    EXPECT_EQ(At(), 7921) << c.birth;
    // The whole period claimed is no varied period to report; fewer days are.
    EXPECT_EQ(ClaimValue(718), 0) << c.birth;
    // A one-day period has no smaller positive count to try, so the fewer-days half is skipped.
    if (c.period == 1) continue;
    ClearField(kClaim);
    StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, c.birth}, {715, c.responsibility}});
    StartAfresh(7920);
    Type(717, std::to_string(c.period - 1));
    Next();
    // One day fewer than the period is stored in tag 718 as a varied period. For 320 that is 319.
    EXPECT_EQ(ClaimValue(718), c.period - 1) << c.birth;
  }
}

TEST_F(BabyBonus, TheBaseYear) {
  struct Case {
    int screen;
    const char* year;
    const char* income;
    const char* message;
    int next;
    int code;
  };
  // Screen 7921 is the taxpayer's base year and 7936 the spouse's. Choosing 2002 on 7921 ends at
  // 7923 with reason 5, while on 7936 it is refused outright.
  const Case cases[] = {
      {7921, "", "", "You must make a base year selection.", 7921, 0},
      {7921, "2001", "", "Please ensure all fields are complete before moving on.", 7921, 0},
      {7921, "2001", "30000", "", 7922, 0},
      {7921, "2002", "", "", 7923, 5},
      {7936, "2002", "", "Your base year selection must be 2001.", 7936, 0},
      {7936, "2001", "30000", "", 7937, 0},
  };
  for (const Case& c : cases) {
    ClearField(kClaim);
    ClearField(kReason);
    StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
    StartAfresh(c.screen);
    Choose(719, c.year);
    // The income boxes are typed only when a case gives one, and 722 then always takes 6000, so an
    // empty income tests the incomplete-fields refusal.
    if (*c.income) {
      Type(721, c.income);
      Type(722, "6000");
    }
    Next();
    const std::string message = c.message;
    EXPECT_EQ(TakeMessages(),
              message.empty() ? std::vector<std::string>{} : std::vector<std::string>{message})
        << c.screen << " " << c.year;
    EXPECT_EQ(At(), c.next) << c.screen << " " << c.year;
    EXPECT_EQ(GetFieldInt(kReason), c.code) << c.year;
  }
  // A base year other than 2001 shuts the amounts.
  StartAfresh(7921);
  // Switching to 2002 after typing an income disables box 721 and empties both what it shows and
  // its field.
  Choose(719, "2001");
  Type(721, "30000");
  EXPECT_TRUE(Bound(721).Enabled());
  Choose(719, "2002");
  EXPECT_FALSE(Bound(721).Enabled());
  EXPECT_EQ(Bound(721).ShownText(), "");
  EXPECT_TRUE(FieldEmpty(721));
}

// A taxpayer whose child arrived in the year claims, keeps the claim and
// does not transfer it; every question screen on the way keeps the record.
TEST_F(BabyBonus, AClaimWalkedThroughIsCompleteAndKept) {
  // Tag 96 holds 20000 before the walk starts, and the $527 estimate on 7922 is worked out with it
  // in place.
  SetFieldVal(96, 20000);
  Start(7910);
  Yes();
  Yes();  // 7911
  Yes();  // 7912
  Yes();  // 7913
  ASSERT_EQ(At(), 7914);
  TypeChild("Citizen", "Ann", "15/08/2001");
  Next();
  ASSERT_EQ(At(), 7915);
  Yes();  // a child from another relationship
  Yes();  // 7916: the other parent cared for the child
  No();   // 7917: but had no bonus for another child
  ASSERT_EQ(At(), 7918);
  Yes();
  ASSERT_EQ(At(), 7920);
  // 320 is the whole period from 15/08/2001 to 30/06/2002, so the days check lets the walk go on.
  Type(717, "320");
  Next();
  ASSERT_EQ(At(), 7921);
  Choose(719, "2001");
  Type(721, "40000");
  Type(722, "6000");
  Next();
  ASSERT_EQ(At(), 7922);
  EXPECT_EQ(Named("Label1").Text(), "Estimated baby bonus: $527");
  Next();
  ASSERT_EQ(At(), 7924);
  EXPECT_TRUE(TakeMessages().empty());
  No();
  EXPECT_EQ(At(), 8001);
  EXPECT_EQ(ClaimText(710), "Citizen");
  // Tag 711 reads -1 once a walk has reached 8001 with the claim kept, on this path and on the
  // spouse's path alike.
  EXPECT_EQ(ClaimValue(711), -1.0L);
  EXPECT_EQ(BabyBonusOfFirstRecord(), 527.0L);
}

TEST_F(BabyBonus, TransferringToTheSpouseDeletesTheClaimOnlyWhenConfirmed) {
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
  StoreDays(320);
  StartAfresh(7924);
  // Ticking 740 and pressing Yes is refused with the whole-period message. Ticking 739 unticks
  // 740, and Yes then reaches 7923 with reason 10. The claim goes only when the next confirmation
  // is answered Yes.
  Tick(740);
  Yes();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"If your spouse was not your spouse for the whole claim "
                                                     "period you must answer \"No\" to this question."});
  EXPECT_EQ(At(), 7924);
  Tick(739);
  EXPECT_FALSE(Bound(740).Checked());
  Yes();
  ASSERT_EQ(At(), 7923);
  EXPECT_EQ(GetFieldInt(kReason), 10);
  dialogs.QueueAnswer(MessageAnswer::No);
  Next();
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(At(), 7923);
  EXPECT_FALSE(FieldEmpty(kClaim));
  dialogs.QueueAnswer(MessageAnswer::Yes);
  Next();
  EXPECT_EQ(At(), 8001);
  EXPECT_TRUE(FieldEmpty(kClaim));
}

TEST_F(BabyBonus, TheCalculatorComparesTheSpousesBonus) {
  SetFieldVal(96, 20000);
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "01/07/2001"}, {719, "2001"}});
  StoreDays(365);
  StartAfresh(7924);
  // Box 741 is enabled only while 739 is ticked. Calculate with empty income fields is refused.
  // With 40000, 6000 and 20000 it shows the spouse's $600 and the taxpayer's $500, the minimum for
  // a year.
  EXPECT_FALSE(Bound(741).Enabled());
  Tick(739);
  EXPECT_TRUE(Bound(741).Enabled());
  Click(Named("Button1"));
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"You must enter all income fields and tax fields before calculating."});
  Type(741, "40000");
  Type(742, "6000");
  Type(743, "20000");
  Click(Named("Button1"));
  EXPECT_NE(LabelText("TextLbl3").find("$600."), std::string::npos) << LabelText("TextLbl3");
  EXPECT_NE(LabelText("TextLbl3").find("Your bonus: $500."), std::string::npos) << "the minimum for a year";
  Tick(740);
  // Ticking 740 again disables 741 and empties both its shown text and its field.
  EXPECT_FALSE(Bound(741).Enabled());
  EXPECT_EQ(Bound(741).ShownText(), "");
  EXPECT_TRUE(FieldEmpty(741));
}

// Back at the transfer question once it is answered, the text's link goes
// on to the spouse's claim without the screen being asked whether it may
// be left.
TEST_F(BabyBonus, TheTransferQuestionsLinkMovesOnWithoutTheLeaveCheck) {
  SetFieldVal(96, 20000);
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
  StoreDays(100);
  StartAfresh(7918);
  No();
  Next();
  ASSERT_EQ(At(), 7925);
  Yes();
  ASSERT_EQ(At(), 7926);
  Prev();
  ASSERT_EQ(At(), 7925);
  // The loop keeps the last control whose label has a click handler. A null result means the text
  // has no link.
  ScreenControl* link = nullptr;
  for (const auto& c : Shown().Controls())
    if (c->Label() && c->Label()->OnScreenClick) link = c.get();
  ASSERT_NE(link, nullptr) << "the text has a link";
  int asked = 0;
  // The leave check counts its calls and refuses, so asked staying at 0 proves the link's move
  // never consulted it.
  SetLeaveCheck([&asked](std::uint8_t& result) {
    ++asked;
    result = 0;
    RefuseLeave();
  });
  link->Label()->OnScreenClick(7926);
  // The link's move is posted, so it takes effect only when the posted messages are delivered.
  platform.DeliverPosted();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(At(), 7926);
  EXPECT_TRUE(TakeMessages().empty());
}

// Every character the same width: enough to lay a text out and read it.
class EvenMeasurer : public TextMeasurer {
 public:
  TextExtent Measure(const TextFont& font, std::string_view text) override {
    // For example "Ann" in a 10-point font measures 18 wide and 16 high.
    return {static_cast<int>(text.size()) * 6, font.size + 6};
  }
};

// What a text label shows of its lines (its current section only).
std::string PaintedText(ScreenControl& label) {
  EvenMeasurer measurer;
  LabelPlacement placement;
  // A 590 by 200 box with a placement 200 high. The label paints only its current section, so the
  // text later in the label is not read.
  placement.height = 200;
  std::string shown;
  // Each run is followed by a space, so a phrase that wraps across runs still reads with a blank
  // between them.
  for (const TextRun& run : label.Label()->Paint({0, 0, 590, 200}, measurer, placement).runs)
    shown += run.text + " ";
  return shown;
}

// The spouse's bonus is the engine's figure, shown as soon as it can be
// worked out; the spouse's income the return holds is offered, and the
// taxpayer may change it.
TEST_F(BabyBonus, TheTransferScreenOffersWhatTheReturnHoldsAndShowsOnlyWorkedFigures) {
  SetFieldVal(96, 20000);
  SetFieldVal(270, 30000);  // the spouse's taxable income, from the spouse details
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "01/07/2001"}, {719, "2001"}});
  StoreDays(365);
  StartAfresh(7924);
  EXPECT_EQ(Named("Button1").Text(), "Calculate");
  // A "?" marks a figure not yet worked out. None may show, before 739 is ticked or after.
  EXPECT_EQ(PaintedText(Named("TextLbl3")).find("?"), std::string::npos) << PaintedText(Named("TextLbl3"));
  Tick(739);
  EXPECT_EQ(Bound(743).Value(), 30000.0L) << "the spouse's income this year, from the return";
  EXPECT_EQ(PaintedText(Named("TextLbl3")).find("?"), std::string::npos) << PaintedText(Named("TextLbl3"));
  Type(741, "40000");
  Type(742, "6000");
  // Y0 40000, T0 6000, Y 30000: a quarter of a fifth of 6000, with no minimum above 25000.
  EXPECT_NE(PaintedText(Named("TextLbl3")).find("spouse's bonus: $300."), std::string::npos)
      << PaintedText(Named("TextLbl3"));
  Type(743, "20000");
  // Dropping the spouse's income from 30000 to 20000 doubles the spouse's bonus from $300 to $600.
  EXPECT_NE(PaintedText(Named("TextLbl3")).find("spouse's bonus: $600."), std::string::npos)
      << PaintedText(Named("TextLbl3"));
  // The return's figure is offered once; what the taxpayer typed stays.
  Tick(740);
  // Unticking through 740 empties 743, and ticking 739 again offers the return's 30000 once more.
  Tick(739);
  EXPECT_EQ(Bound(743).Value(), 30000.0L) << "emptied by No, offered again by Yes";
  Type(743, "20000");
  // Storing the screen controls writes the typed 20000 into 743, while the return's own figure in
  // 270 stays 30000.
  StoreScreenControls(Shown());
  EXPECT_EQ(GetFieldVal(743), 20000.0L);
  EXPECT_EQ(GetFieldVal(270), 30000.0L) << "the return's own figure is not changed";
}

// The taxpayer is not the eligible person; the spouse transfers
// eligibility, and the steps are asked again of the spouse.
TEST_F(BabyBonus, TheSpouseTransfersEligibility) {
  SetFieldVal(96, 20000);
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}});
  StoreDays(100);
  StartAfresh(7918);
  No();
  ASSERT_EQ(At(), 7923);
  Next();
  ASSERT_EQ(At(), 7925);
  Yes();
  ASSERT_EQ(At(), 7926);
  EXPECT_EQ(ClaimText(712), "") << "the own claim's child goes";
  EXPECT_TRUE(ClaimChecked(731));
  Prev();
  ASSERT_EQ(At(), 7925);
  // Once the spouse has transferred eligibility, Prev from 7925 is refused with the data integrity
  // message, and the walk goes on forward instead.
  Prev();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"For data integrity reasons this button has been disabled.\r\n"
                                     "You must work forward to the next question."});
  EXPECT_EQ(At(), 7925);
  Yes();
  Yes();  // 7926
  Yes();  // 7927
  ASSERT_EQ(At(), 7928);
  TypeChild("Citizen", "Tom", "02/09/2001");
  Next();
  // No on 7929 skips 7930 and 7931 and goes straight to 7932.
  No();  // 7929
  ASSERT_EQ(At(), 7932);
  Yes();
  ASSERT_EQ(At(), 7933);
  Next();
  // The spouse details screen 7933 asks first for the spouse's date of birth, then for whether the
  // name changed. Ticking 728 enables 729 and is still refused once, and ticking 730 disables 729
  // and lets the walk go on.
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please enter your spouses date of birth."});
  Type(265, "01/01/1970");
  Type(262, "Citizen");
  Type(580, "Jane");
  Type(581, "Mary");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"Please indicate whether your spouse's name has changed "
                                                     "since their last tax return"});
  Tick(728);
  EXPECT_TRUE(Bound(729).Enabled());
  Next();
  EXPECT_EQ(TakeMessages().size(), 1u);
  Tick(730);
  EXPECT_FALSE(Bound(729).Enabled());
  Next();
  ASSERT_EQ(At(), 7934);
  // Tag 263 gets the given names from 580 and 581 joined by one space.
  EXPECT_EQ(GetFieldStr(263), "Jane Mary");
  // 302 is the whole period from 02/09/2001 to 30/06/2002: 29 days of September plus nine full
  // months.
  Type(717, "302");
  Next();
  Yes();  // 7935
  ASSERT_EQ(At(), 7936);
  // Box 735, a second base year choice, shows on the spouse path, and both choices are set to 2001
  // before leaving.
  EXPECT_TRUE(Bound(735).Visible());
  Choose(719, "2001");
  Type(721, "40000");
  Type(722, "6000");
  Choose(735, "2001");
  Next();
  ASSERT_EQ(At(), 7937);
  Next();
  EXPECT_EQ(At(), 8001);
  EXPECT_EQ(ClaimText(712), "Tom");
  EXPECT_EQ(ClaimValue(711), -1.0L);
  EXPECT_GT(BabyBonusOfFirstRecord(), 0.0L);
}

TEST_F(BabyBonus, APrevFromTheNotEligibleScreenIsRefusedWithoutAClaim) {
  // The walk starts at 7912 with no claim stored. Prev from 7923 is refused twice, so a refusal
  // leaves the history it refused from in place.
  Start(7912);
  No();
  ASSERT_EQ(At(), 7923);
  Prev();
  EXPECT_EQ(TakeMessages().size(), 1u);
  EXPECT_EQ(At(), 7923);
  Prev();
  EXPECT_EQ(At(), 7923) << "refused again, from the same history";
}

TEST_F(BabyBonus, ABereavedClaimSkipsTheDays) {
  // A bereavement date of 01/12/2001 makes Yes on 7918 skip the days screen 7920 and go to 7921.
  StoreClaim({{710, "Citizen"}, {712, "Ann"}, {714, "15/08/2001"}, {716, "01/12/2001"}});
  Steps({{7918, 'Y', 7921}});
  // On the spouse path the same claim makes 7933 lead to 7935, skipping 7934.
  StartAfresh(7933);
  Type(265, "01/01/1970");
  Type(262, "Citizen");
  Tick(730);
  Next();
  EXPECT_EQ(At(), 7935);
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using BabyBonusTexts = AfreshWalk;

// A value the text asks for and nobody fills shows as nothing ("after 30
// June ."): every text that asks for one has the screen's values.
TEST_F(BabyBonusTexts, EveryTextWithValuesIsGivenThem) {
  for (int number = 7910; number <= 7938; ++number) {
    // Numbers in the range that CreateScreen cannot build are skipped, so gaps in the screen
    // numbers do not fail the test.
    if (!CreateScreen(number).screen) continue;
    StartAfresh(number);
    for (const auto& c : Shown().Controls()) {
      const TaggedText* label = c->Label();
      if (!label) continue;
      bool asks = false;
      // "<V" marks a value the text asks for. Such a label must have an OnScreenTag to supply it,
      // or the value shows as nothing.
      for (const std::string& line : label->text) asks = asks || line.find("<V") != std::string::npos;
      EXPECT_TRUE(!asks || label->OnScreenTag) << number << " " << c->Name();
    }
  }
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

// Fixture that paints a label and reads back what it says, for checking which person each path's
// wording names.
class BabyBonusWording : public AfreshWalk {
 protected:
  // What a text of the shown screen says, values filled in, lines joined by a blank.
  std::string Says(const std::string& name) {
    TaggedText* label = Named(name).Label();
    EvenMeasurer measurer;
    // A box 2000 by 400 keeps most phrases on one line, so the short phrases searched for are not
    // split by wrapping.
    const TextPaint paint = label->Paint({0, 0, 2000, 400}, measurer, LabelPlacement{400});
    std::string said;
    // Runs on the same line are joined directly, and a run on a new line is preceded by one blank.
    // An empty paint gives an empty text.
    int y = paint.runs.empty() ? 0 : paint.runs.front().y;
    for (const TextRun& run : paint.runs) {
      if (run.y != y) said += " ";
      y = run.y;
      said += run.text;
    }
    return said;
  }
};

TEST_F(BabyBonusWording, EachPathSpeaksOfItsPerson) {
  // The child is stored first, so screens 7918 and 7932 can name "Ann Citizen" in their questions.
  LoadWorksheet(kBabyBonusKind, 1);
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Ann");
  SetFieldStr(714, "15/08/2001");
  StoreWorksheet(kBabyBonusKind, 1);
  struct Case {
    int screen;
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {7912, "TextLbl1", "Step 1: Do you satisfy the conditions"},
      {7926, "TextLbl1", "Step 1: Does your spouse satisfy the conditions"},
      {7912, "TextLbl2", "in your care."},
      {7926, "TextLbl2", "in your spouse's care."},
      {7917, "TextLbl1", "Has your spouse been eligible"},
      {7931, "TextLbl1", "Have you been eligible"},
      {7918, "TextLbl1", "Are you the eligible person for Ann Citizen?"},
      {7932, "TextLbl1", "Is your spouse the eligible person for Ann Citizen?"},
      {7916, "TextLbl1", "Did your spouse have legal responsibility"},
      {7914, "TextLbl2", "born after 30 June 2001."},
  };
  for (const Case& c : cases) {
    StartAfresh(c.screen);
    EXPECT_NE(Says(c.text).find(c.says), std::string::npos) << c.screen << ": " << Says(c.text);
  }
}

}  // namespace
}  // namespace qelt::test
