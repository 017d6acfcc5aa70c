// Walks through the dependant tax offsets: the spouse, child-housekeeper and
// housekeeper questions, their dependant codes, the day counts and what No
// removes.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using OffsetDependants = AfreshWalk;

TEST_F(OffsetDependants, QuestionsLeadWhereTheirAnswersSay) {
  // The entries run in order against the same fields, so 817 after the walk reflects the answers
  // given along the way.
  Steps({
      // No dependant at all passes over the parents' offset too (57 is skipped).
      {5501, 'N', 5801}, {5502, 'N', 5511}, {5501, 'Y', 5502}, {5502, 'Y', 5503}, {5504, 'Y', 5505},
      {5504, 'N', 5506}, {5505, 'X', 5506}, {5506, 'Y', 5507}, {5506, 'N', 5510}, {5508, 'X', 5511},
      {5509, 'X', 5511}, {5510, 'X', 5511}, {5511, 'Y', 5512}, {5511, 'N', 5521}, {5515, 'Y', 5516},
      {5515, 'N', 5520}, {5517, 'X', 5521}, {5520, 'X', 5521}, {5521, 'Y', 5522}, {5521, 'N', 5601},
      {5522, 'Y', 5523}, {5522, 'N', 5529}, {5523, 'Y', 5524}, {5523, 'N', 5525}, {5524, 'X', 5525},
      {5525, 'Y', 5526}, {5527, 'Y', 5528}, {5527, 'N', 5531}, {5529, 'X', 5601}, {5531, 'X', 5601},
  });
  EXPECT_EQ(GetFieldInt(817), 1) << "5525 makes the housekeeper eligible";
}

TEST_F(OffsetDependants, NoDependantClearsEveryDependantOnlyWhenConfirmed) {
  for (bool confirm : {false, true}) {
    // 480 + 1 is list 481. The values are set again each pass so both answers start alike.
    SetFieldVal(464, 5000);
    SetFieldVal(470, 700);
    SetFieldVal(480 + 1, 1);
    SetFieldVal(819, 1);
    // Yes empties 464, 470 and 481 together and sets 819 to 6 and 818 to 4. No keeps them all and
    // still moves to 5801.
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(5501);
    No();
    EXPECT_EQ(TakeMessages().size(), 1u) << "asked once, for the whole item";
    EXPECT_EQ(At(), 5801);
    EXPECT_EQ(FieldEmpty(464), confirm);
    EXPECT_EQ(FieldEmpty(470), confirm) << "cleared without a second question";
    EXPECT_EQ(FieldEmpty(481), confirm);
    EXPECT_EQ(GetFieldInt(819), confirm ? 6 : 1);
    EXPECT_EQ(GetFieldInt(818), confirm ? 4 : 0);
  }
}

TEST_F(OffsetDependants, NoSpouseSetsTheCodeOnlyWhenTheDataWent) {
  for (bool confirm : {false, true}) {
    SetFieldVal(464, 3000);
    SetFieldVal(819, 1);
    dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
    StartAfresh(5502);
    No();
    // The confirmation text is discarded; only its effect on 819 and 464 is checked.
    TakeMessages();
    EXPECT_EQ(At(), 5511);
    EXPECT_EQ(GetFieldInt(819), confirm ? 6 : 1);
    EXPECT_EQ(FieldEmpty(464), confirm);
  }
}

TEST_F(OffsetDependants, SpouseScreenNeedsAPeriodAndSendsAHighIncomeToItsExplanation) {
  StartAfresh(5503);
  // A name and a spouse income of 2000 but no period are refused until both dates are given.
  Type(262, "Citizen");
  Type(580, "Jane");
  Type(464, "2000");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{"No period has been entered."});
  EXPECT_EQ(At(), 5503);

  // A From date alone brings the paired-date message.
  Type(268, "01/01/2002");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{
                                "If Date From is entered then Date To must also be entered.\r\r If Date To "
                                "is the end of the year enter 30/06/2002"});
  Type(269, "30/06/2002");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 5504);
  // Leaving 5503 copies the name typed in 580 into 263.
  EXPECT_EQ(GetFieldStr(263), "Jane");

  // Reopening keeps the earlier fields. Raising the income from 2000 to 6030 turns the move to
  // 5508 and sets 819 to 2.
  StartAfresh(5503);
  Type(464, "6030");
  Next();
  EXPECT_EQ(At(), 5508);
  EXPECT_EQ(GetFieldInt(819), 2);
}

TEST_F(OffsetDependants, PartBDaysAgainstTheDaysWithASpouse) {
  struct Case {
    const char* from;  // spouse dates, empty: the whole year
    const char* to;
    const char* becameDependant;
    long double partBDays;
    int code;
    int next;
  };
  const Case cases[] = {
      {"", "", "", 364, 1, 5510},
      {"", "", "", 365, 3, 5509},
      // 1 January to 30 June: 181 days.
      {"01/01/2002", "30/06/2002", "", 180, 1, 5510},
      {"01/01/2002", "30/06/2002", "", 181, 3, 5509},
      // The dependant dates win over the marriage: 1 April to 30 June is 91 days.
      {"01/01/2002", "30/06/2002", "01/04/2002", 91, 3, 5509},
      {"01/01/2002", "30/06/2002", "01/04/2002", 90, 1, 5510},
  };
  for (const Case& c : cases) {
    // Each case starts from empty fields with their types declared again, so dates from one case
    // never carry into the next.
    ClearAllFields();
    DeclareFieldTypes();
    // An empty from means the whole year, which is given by the tick in 266 instead of dates.
    if (*c.from) {
      SetFieldStr(268, c.from);
      SetFieldStr(269, c.to);
    } else {
      SetFieldChecked(266);
    }
    if (*c.becameDependant) SetFieldStr(467, c.becameDependant);
    StartAfresh(5507);
    // Part B days equal to the days with a spouse (365 of 365, 181 of 181, 91 of 91) give code 3
    // and 5509. One day fewer gives code 1 and 5510.
    Bound(465).UserSetValue(c.partBDays);
    Next();
    EXPECT_EQ(At(), c.next) << c.from << " " << static_cast<double>(c.partBDays);
    EXPECT_EQ(GetFieldInt(819), c.code);
  }
}

TEST_F(OffsetDependants, ChildHousekeeperIncomeLimitsDependOnAnotherLowIncomeChild) {
  struct Case {
    long double income;
    char otherChild;
    int code;
    int next;
  };
  const Case cases[] = {
      {6029, 'N', 1, 5514}, {6500, 'N', 2, 5517}, {6500, 'Y', 1, 5514},
      {7177, 'Y', 1, 5514}, {7178, 'Y', 3, 5518},
  };
  // Without another child the limit lies between 6029 (code 1) and 6500 (code 2, 5517). With one
  // it lies between 7177 and 7178, and above that code 3 goes to 5518.
  for (const Case& c : cases) {
    SetFieldVal(470, c.income);
    StartAfresh(5513);
    // The answer is also stored as the tick in 471.
    PressButton(c.otherChild);
    EXPECT_EQ(At(), c.next) << static_cast<double>(c.income) << c.otherChild;
    EXPECT_EQ(GetFieldInt(818), c.code);
    EXPECT_EQ(FieldChecked(471), c.otherChild == 'Y');
  }
}

TEST_F(OffsetDependants, DaysAreCheckedAgainstTheYear) {
  struct Case {
    int screen;
    int tag;
    const char* typed;  // "" : nothing
    std::string message;
    int next;
  };
  const Case cases[] = {
      {5514, 472, "",
       "You must entered the number of days you had a dependant child-housekeeper.\nIf zero enter zero or if "
       "full year enter 365.",
       5514},
      {5514, 472, "366", "You entered a number of days greater than 365\nThe value will be reset to 365.",
       5514},
      {5514, 472, "0", "", 5520},
      {5514, 472, "365", "", 5515},
      {5526, 476, "",
       "You must entered the number of days you had a housekeeper.\nIf zero enter zero or if full year enter "
       "365.",
       5526},
      {5526, 476, "400", "You entered a number of days greater than 365\nThe value will be reset to 365.",
       5526},
      {5526, 476, "1", "", 5527},
      {5526, 476, "0", "", 5531},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty days field on its screen.
    ClearField(c.tag);
    StartAfresh(c.screen);
    // A typed 0 is the zero marker: an answer.
    if (std::string(c.typed) == "0")
      Bound(c.tag).UserSetValue(kZeroMarker);
    else if (*c.typed)
      Type(c.tag, c.typed);
    // An empty field and a count over 365 both keep the screen. 0 and a positive count move on, to
    // different screens.
    Next();
    const std::vector<std::string> messages = TakeMessages();
    EXPECT_EQ(messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.screen << " " << c.typed;
    EXPECT_EQ(At(), c.next) << c.screen << " " << c.typed;
  }
  // The count brought back to 365 is what stays.
  StartAfresh(5514);
  // 500 is over 365 too, and after the message both the stored value and the bound control read
  // 365.
  Type(472, "500");
  Next();
  TakeMessages();
  EXPECT_EQ(GetFieldVal(472), 365.0L);
  EXPECT_EQ(Bound(472).Value(), 365.0L);
}

TEST_F(OffsetDependants, PartBDaysOfTheHousekeepersDecideTheCode) {
  struct Case {
    int screen, daysTag, partBTag, codeTag;
    long double days, partB;
    int code, next;
  };
  // Part B below the days gives code 1. Equal days give 4 in 818 for the child-housekeeper and 3
  // in 817 for the housekeeper, each with its own next screen.
  const Case cases[] = {
      {5516, 472, 816, 818, 100, 99, 1, 5520},
      {5516, 472, 816, 818, 100, 100, 4, 5519},
      {5528, 476, 829, 817, 200, 199, 1, 5531},
      {5528, 476, 829, 817, 200, 200, 3, 5530},
  };
  for (const Case& c : cases) {
    SetFieldVal(c.daysTag, c.days);
    StartAfresh(c.screen);
    Bound(c.partBTag).UserSetValue(c.partB);
    Next();
    EXPECT_EQ(At(), c.next) << c.screen << " " << static_cast<double>(c.partB);
    EXPECT_EQ(GetFieldInt(c.codeTag), c.code);
  }
}

TEST_F(OffsetDependants, HousekeeperWithoutACaredForPersonIsNotEligible) {
  SetFieldVal(476, 200);
  SetFieldVal(829, 10);
  // These are filled so the test can see No at 5522 undo them: 475 unticked, 476 back to 0, 829
  // emptied and 817 set to 2.
  SetFieldChecked(475);
  StartAfresh(5522);
  No();
  EXPECT_EQ(At(), 5529);
  EXPECT_EQ(GetFieldInt(817), 2);
  EXPECT_FALSE(FieldChecked(475));
  EXPECT_EQ(GetFieldVal(476), 0.0L);
  EXPECT_TRUE(FieldEmpty(829));
}

TEST_F(OffsetDependants, WorkedOutScreenShowsTheEnginesSpouseOffset) {
  // With code 1, a whole-year spouse and a spouse income of 286, 469 already holds 1436 once the
  // screen opens, before any Next.
  SetFieldVal(819, 1);
  SetFieldChecked(266);
  SetFieldVal(464, 286);
  StartAfresh(5510);
  EXPECT_EQ(GetFieldVal(469), 1436.0L);
}

TEST_F(OffsetDependants, InTheZoneItemTheScreensOnlyMoveOn) {
  Steps({
      {6320, 'Y', 6321},
      {6320, 'N', 6310},
      {6321, 'X', 6310},
      {6325, 'Y', 6326},
      {6329, 'N', 6331},
  });
  // 818 is set to 4 first so the check shows that typing 470 on 6324 leaves the code as it was.
  SetFieldVal(818, 4);
  StartAfresh(6324);
  Type(470, "9000");
  Next();
  EXPECT_EQ(At(), 6325);
  EXPECT_EQ(GetFieldInt(818), 4) << "the notional dependant is no T1 dependant";
  StartAfresh(6329);
  // Yes at 6329 also ticks 890.
  Yes();
  EXPECT_EQ(At(), 6330);
  EXPECT_TRUE(FieldChecked(890));
  // Opening 6319 is checked only for its caption.
  StartAfresh(6319);
  EXPECT_EQ(Shown().Caption, "T6 - Tax Offsets - Zone or Overseas Forces");
}

}  // namespace
}  // namespace qelt::test

namespace qelt::test {
namespace {

using OffsetRelatives = AfreshWalk;

TEST_F(OffsetRelatives, QuestionsLeadWhereTheirAnswersSay) {
  // Each entry is a screen, an answer and the screen expected next.
  Steps({{5601, 'Y', 5602},
         {5601, 'N', 5801},
         {5603, 'Y', 5604},
         {5603, 'N', 5605},
         {5604, 'X', 5605},
         {5605, 'X', 5801}});
}

TEST_F(OffsetRelatives, TablesRefuseRowsWithoutWhatTheOffsetNeeds) {
  struct Case {
    int screen, list;
    std::vector<std::string> row;
    std::string message;
  };
  // Row 1 of 480 needs its Type and SNI columns, and row 1 of 481 needs its Yours column.
  const Case cases[] = {
      {5602, 480, {"Mother", "", "0", "365"}, "Type column must be completed."},
      {5602, 480, {"Mother", "P", "", "365"}, "SNI columne must be completed"},
      {5604, 481, {"Mother", "", "100"}, "Yours column must be completed."},
  };
  for (const Case& c : cases) {
    StartAfresh(c.screen);
    // Next with the incomplete row keeps the screen and gives exactly that one message.
    Row(c.list, 1, c.row);
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{c.message});
    EXPECT_EQ(At(), c.screen);
  }
}

TEST_F(OffsetRelatives, OffsetByTypeDaysIncomeAndShare) {
  struct Case {
    TextList relatives;
    TextList shares;  // empty: nobody else helped
    long double offset;
  };
  // The lower-case mother share row still applies to the Mother row. 300 of 300 + 100 is 0.75, and
  // 0.75 x 1107 = 830.25 gives 830. An income of 6000 leaves nothing.
  const Case cases[] = {
      {{"Mother", "P", "0", "365"}, {}, 1286},
      {{"Brother", "I", "0", "73"}, {}, 129},                           // 643 x 73 / 365 = 128.6
      {{"Mother", "P", "1000", "365"}, {}, 1107},                       // less Int(718 / 4)
      {{"Mother", "P", "1000", "365"}, {"mother", "300", "100"}, 830},  // three quarters of 1107
      {{"Mother", "P", "6000", "365"}, {}, 0},
  };
  for (const Case& c : cases) {
    SetFieldLst(480, c.relatives);
    // With no shares, 481 is emptied and 482 unticked, so a share row from an earlier case cannot
    // reduce this one.
    if (c.shares.empty()) {
      ClearField(481);
      SetFieldUnchecked(482);
    } else {
      SetFieldLst(481, c.shares);
      SetFieldChecked(482);
    }
    // 222 is read straight after opening 5605, without Next.
    StartAfresh(5605);
    EXPECT_EQ(GetFieldVal(222), c.offset) << c.relatives[0] << " " << c.relatives[2];
  }
}

}  // namespace
}  // namespace qelt::test
