// Walks through the zone and overseas forces offset: where each answer
// leads (with and without the overseas part and later offsets chosen), the
// day counts and their refusals, the zone days handed to the engine, the
// sole parent's questions and what No removes.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using OffsetZone = AfreshWalk;

constexpr int kZone = 2;
constexpr int kOverseas = 4;
constexpr int kMedical = 8;

TEST_F(OffsetZone, QuestionsLeadWhereTheirAnswersSay) {
  SetFieldVal(485, kZone);
  Steps({
      {6301, 'Y', 6302}, {6301, 'N', 6701}, {6304, 'Y', 6305}, {6304, 'N', 6307}, {6306, 'Y', 6307},
      {6306, 'N', 6307}, {6311, 'X', 6701}, {6307, 'Y', 6308}, {6307, 'N', 6336}, {6308, 'Y', 6319},
      {6308, 'N', 6322}, {6322, 'Y', 6324}, {6322, 'N', 6329}, {6327, 'X', 6329}, {6329, 'N', 6331},
      {6331, 'X', 6332}, {6332, 'Y', 6333}, {6332, 'N', 6336}, {6336, 'X', 6337}, {6337, 'X', 6701},
      {6338, 'X', 6701}, {6312, 'Y', 6315}, {6312, 'N', 6701}, {6309, 'Y', 6310}, {6309, 'N', 6319},
      {6310, 'X', 6322}, {6323, 'Y', 6327}, {6323, 'N', 6324}, {6328, 'X', 6329}, {6335, 'X', 6336},
      {6313, 'X', 6316}, {6317, 'X', 6307}, {6318, 'X', 6701},
  });
  // With the overseas part and a later offset chosen too, the zone part hands
  // over to the overseas part and the item ends with the later offset.
  SetFieldVal(485, kZone | kOverseas | kMedical);
  SetFieldChecked(2);
  Steps({
      {6301, 'N', 6312},
      {6304, 'N', 6312},
      {6306, 'Y', 6312},
      {6311, 'X', 6312},
      {6312, 'N', 6401},
      {6318, 'X', 6401},
      {6337, 'X', 6401},
      {6338, 'X', 6401},
  });
  // Service refused but zone days given: the dependants still count.
  SetFieldVal(488, 200);
  Steps({{6312, 'N', 6307}, {6318, 'X', 6307}});
}

TEST_F(OffsetZone, OrdinaryZoneDaysAreCheckedAndDecideTheNextQuestion) {
  struct Case {
    const char* typed;  // "" : nothing
    std::string message;
    int next;
  };
  const Case cases[] = {
      {"",
       "You must enter the number of days you were in zone A or zone B.\nIf zero enter zero or if full year "
       "enter 365.",
       6302},
      {"366", "You entered a number of days greater than 365\nThe value will be reset to 365.", 6302},
      {"183", "", 6303},
      {"182", "", 6305},
      {"0", "", 6305},
  };
  for (const Case& c : cases) {
    ClearField(486);
    StartAfresh(6302);
    if (std::string(c.typed) == "0")
      Bound(486).UserSetValue(kZeroMarker);
    else if (*c.typed)
      Type(486, c.typed);
    Next();
    EXPECT_EQ(TakeMessages(),
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
        << c.typed;
    EXPECT_EQ(At(), c.next) << c.typed;
  }
}

TEST_F(OffsetZone, ZoneSplitCannotPassTheOrdinaryDays) {
  SetFieldVal(486, 200);
  StartAfresh(6303);
  Type(488, "150");
  Type(489, "60");
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"Total Days are greater than 200. Please correct before continuing"});
  EXPECT_EQ(At(), 6303);
  Type(489, "50");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 6304);
}

// The special area days with the ordinary ones: 183 together qualify, fewer
// leave the engine no days; a special area all year needs no split.
TEST_F(OffsetZone, SpecialAreaDaysJoinTheOrdinaryDays) {
  struct Case {
    long double ordinary;
    long double zoneA;  // split given before
    const char* special;
    int next;
    long double special490;  // 0: empty
    long double zoneA488;    // 0: empty
  };
  const Case cases[] = {
      {100, 0, "83", 6306, 83, 0}, {100, 0, "82", 6311, 0, 0},        {0, 0, "365", 6307, 365, 0},
      {0, 0, "182", 6311, 0, 0},   {200, 200, "100", 6307, 100, 200}, {200, 200, "0", 6307, 0, 200},
  };
  for (const Case& c : cases) {
    SetFieldVal(485, kZone);
    for (int tag : {486, 487, 488, 489, 490}) ClearField(tag);
    SetFieldVal(486, c.ordinary);
    if (c.zoneA > 0) SetFieldVal(488, c.zoneA);
    StartAfresh(6305);
    if (std::string(c.special) == "0")
      Bound(487).UserSetValue(kZeroMarker);
    else
      Type(487, c.special);
    Next();
    EXPECT_TRUE(TakeMessages().empty()) << c.ordinary << " " << c.special;
    EXPECT_EQ(At(), c.next) << c.ordinary << " " << c.special;
    EXPECT_EQ(GetFieldVal(490), c.special490) << c.ordinary << " " << c.special;
    EXPECT_EQ(GetFieldVal(488), c.zoneA488) << c.ordinary << " " << c.special;
  }
  // Together more than the year is refused.
  SetFieldVal(486, 200);
  StartAfresh(6305);
  Type(487, "166");
  Next();
  EXPECT_EQ(
      TakeMessages(),
      std::vector<std::string>{
          "Check number of days entered. Total days cannot exceed 365. Please correct before continuing"});
  EXPECT_EQ(At(), 6305);
  // The ordinary days go to the zone the taxpayer names.
  SetFieldVal(486, 100);
  SetFieldVal(489, 5);
  StartAfresh(6306);
  Yes();
  EXPECT_EQ(GetFieldVal(488), 100.0L);
  EXPECT_TRUE(FieldEmpty(489));
}

TEST_F(OffsetZone, ServiceDaysAddUpAtEachRateWithinTheYear) {
  const std::string tooMany =
      "Check number of days entered. Total days cannot exceed 365. Please correct before continuing";
  StartAfresh(6313);
  Type(454, "300");
  Type(455, "100");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{tooMany});
  EXPECT_EQ(At(), 6313);
  Type(455, "50");
  Next();
  EXPECT_EQ(At(), 6316);
  EXPECT_EQ(GetFieldVal(424), 350.0L);
  StartAfresh(6314);
  Type(456, "10");
  Type(457, "10");
  Next();
  EXPECT_EQ(TakeMessages(), std::vector<std::string>{tooMany}) << "both rates together pass the year";
  Type(457, "5");
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 6317);
  EXPECT_EQ(GetFieldVal(430), 15.0L);
}

TEST_F(OffsetZone, SoleParentIncomeAndWeeks) {
  for (const auto& [income, next] : {std::pair{"1786", 6336}, std::pair{"1785", 6334}}) {
    SetFieldVal(479, 20);
    SetFieldVal(101, 1);
    StartAfresh(6333);
    Type(478, income);
    Next();
    EXPECT_EQ(At(), next) << income;
    EXPECT_EQ(FieldEmpty(479), next == 6336) << income;
    EXPECT_EQ(FieldEmpty(101), next == 6336) << income;
  }
  StartAfresh(6332);
  ClearField(479);
  StartAfresh(6334);
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{
                "You must entered the number of weeks.\nIf zero enter zero or if full year enter 52."});
  Type(479, "53");
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{
                "You entered a number of weeks greater than 52 The value will be reset to 52."});
  EXPECT_EQ(At(), 6334);
  EXPECT_EQ(GetFieldVal(479), 52.0L);
  Next();
  EXPECT_EQ(At(), 6336);
  // No weeks at all are explained before the item goes on.
  StartAfresh(6334);
  Bound(479).UserSetValue(kZeroMarker);
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 6335);
}

// Details given for the dependant offsets are offered again rather than
// asked afresh; the ticks record who is counted.
TEST_F(OffsetZone, DependantsGivenBeforeAreOfferedAgain) {
  for (bool given : {false, true}) {
    ClearField(888);
    if (given)
      SetFieldStr(262, "Citizen");
    else
      ClearField(262);
    StartAfresh(6308);
    Yes();
    EXPECT_EQ(At(), given ? 6309 : 6319) << given;
    EXPECT_TRUE(FieldChecked(888));

    ClearField(889);
    if (given)
      SetFieldVal(470, 1200);
    else
      ClearField(470);
    StartAfresh(6322);
    Yes();
    EXPECT_EQ(At(), given ? 6323 : 6324) << given;
    EXPECT_TRUE(FieldChecked(889));
  }
  // A child-housekeeper with no days is not counted.
  for (const auto& [days, next] : {std::pair{"0", 6328}, std::pair{"30", 6327}}) {
    StartAfresh(6326);
    if (std::string(days) == "0")
      Bound(472).UserSetValue(kZeroMarker);
    else
      Type(472, days);
    Next();
    EXPECT_EQ(At(), next) << days;
  }
  SetFieldChecked(889);
  StartAfresh(6328);
  Next();
  EXPECT_EQ(At(), 6329);
  EXPECT_FALSE(FieldChecked(889));
}

// Each rate of service is asked first; its days are asked only on Yes, and
// where no day is left the item says there is no overseas forces offset.
TEST_F(OffsetZone, ServiceAtEachRateIsAskedFirst) {
  SetFieldVal(485, kOverseas);
  Steps({{6315, 'Y', 6313}, {6315, 'N', 6316}, {6316, 'Y', 6314}, {6316, 'N', 6318}});
  SetFieldVal(424, 20);
  Steps({{6316, 'N', 6317}});
}

TEST_F(OffsetZone, NoRemovesTheAnswersOnlyWhenConfirmed) {
  struct Case {
    int screen;
    int tag;
    int next;
    int nextKept = 0;  // where a No that keeps the answers leads, when elsewhere
  };
  // Service days kept are days of service the offset counts, so the item
  // goes on to the dependants.
  const Case cases[] = {{6301, 486, 6701}, {6304, 487, 6307}, {6312, 454, 6701, 6307}, {6307, 492, 6336},
                        {6332, 478, 6336}, {6315, 455, 6316}, {6316, 457, 6318, 6317}};
  for (const Case& c : cases) {
    for (bool confirm : {false, true}) {
      SetFieldVal(485, kZone);
      ClearField(488);
      if (c.tag == 492)
        SetFieldLst(492, {"Sam", "son"});
      else
        SetFieldVal(c.tag, 40);
      dialogs.QueueAnswer(confirm ? MessageAnswer::Yes : MessageAnswer::No);
      StartAfresh(c.screen);
      No();
      EXPECT_EQ(TakeMessages().size(), 1u) << c.screen;
      EXPECT_EQ(At(), confirm || !c.nextKept ? c.next : c.nextKept) << c.screen << " " << confirm;
      EXPECT_EQ(FieldEmpty(c.tag), confirm) << c.screen << " " << confirm;
    }
  }
}

// Worked by hand: a full year's worth in zone A with no dependants is the
// zone A amount; 100 special area days and 100 ordinary days in zone A take
// 100/183 of the special area amount and the remaining 83/183 of zone A:
// 1173 x 100/183 + 338 x 83/183 = 794.28, rounded up to 795.
TEST_F(OffsetZone, WalkedAnswersGiveTheEnginesOffset) {
  SetFieldVal(485, kZone);
  StartAfresh(6301);
  Yes();
  Type(486, "200");
  Next();
  Type(488, "200");
  Bound(489).UserSetValue(kZeroMarker);
  Next();
  No();
  EXPECT_EQ(At(), 6307);
  No();
  Next();
  EXPECT_EQ(At(), 6338);
  EXPECT_EQ(GetFieldVal(220), 338.0L);

  StartAfresh(6302);
  Type(486, "100");
  Next();
  Type(487, "100");
  Next();
  EXPECT_EQ(At(), 6306);
  Yes();
  EXPECT_EQ(GetFieldVal(220), 795.0L);

  // A reduction greater than the zone A amount leaves nothing to claim.
  StartAfresh(6301);
  Yes();
  Type(486, "200");
  Next();
  Type(488, "200");
  Next();
  dialogs.QueueAnswer(MessageAnswer::Yes);  // the special area days go
  No();
  TakeMessages();
  No();
  EXPECT_EQ(At(), 6336);
  Type(491, "400");
  Next();
  EXPECT_EQ(At(), 6337);
  EXPECT_EQ(GetFieldVal(220), 0.0L);
}

}  // namespace
}  // namespace qelt::test
