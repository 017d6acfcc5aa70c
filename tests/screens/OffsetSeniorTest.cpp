// Walks through the senior Australians tax offset: the age that lets the
// conditions be asked, each condition's way out, the spouse's details and
// the offset code.

#include <gtest/gtest.h>

#include "screens/AfreshWalk.h"

namespace qelt::test {
namespace {

using OffsetSenior = AfreshWalk;

TEST_F(OffsetSenior, AnswersLeadWhereTheySay) {
  // Each condition screen from 5802 to 5805 leads to the next one on Yes. A No on any of them goes
  // to the ending at 5811.
  Steps({
      {5802, 'Y', 5803},
      {5803, 'Y', 5804},
      {5804, 'Y', 5805},
      {5805, 'Y', 5806},
      {5802, 'N', 5811},
      {5803, 'N', 5811},
      {5804, 'N', 5811},
      {5805, 'N', 5811},
      // The veteran screens lead on to the offset code.
      {5807, 'N', 5809},
      {5808, 'X', 5809},
      // Both endings go on to the superannuation offsets.
      {5810, 'X', 5901},
      {5811, 'X', 5901},
  });
}

TEST_F(OffsetSenior, AgeAtTheYearEndDecidesWhetherTheConditionsAreAsked) {
  struct Case {
    int sex;  // 4 male, 5 female
    const char* born;
    int next;
  };
  // The birth date sets the age at the year end. A man needs 60 and a woman 57. A birthday on 15
  // June counts for the year, but one on 15 July falls a year short, so each pair moves one year
  // across the limit.
  const Case cases[] = {
      {4, "15/06/1942", 5802},  // 60
      {4, "15/07/1942", 5811},  // 59
      {5, "15/06/1945", 5802},  // 57
      {5, "15/07/1945", 5811},  // 56
      {4, "", 5811},            // no date of birth
  };
  for (const Case& c : cases) {
    ClearAllFields();
    DeclareFieldTypes();
    SetFieldChecked(c.sex);
    // With no date of birth, tag 27 stays unset, and the walk goes to 5811 as it does for someone
    // too young.
    if (*c.born) SetFieldStr(27, c.born);
    // The code at 103 is set beforehand so that the case can show it cleared whenever the
    // conditions are skipped.
    SetFieldStr(103, "A");
    StartAfresh(5801);
    Next();
    EXPECT_EQ(At(), c.next) << c.sex << " " << c.born;
    // Tag 815 becomes 1 when the conditions will be asked and 2 when they are skipped.
    EXPECT_EQ(GetFieldInt(815), c.next == 5802 ? 1 : 2) << c.born;
    EXPECT_EQ(FieldEmpty(103), c.next == 5811) << c.born;
  }
}

TEST_F(OffsetSenior, ConditionNotMetClearsTheCodeAndKeepsAVeteranCodeAPensionNeeds) {
  // Screen 5801 is left with 'X' and each condition screen with No. Every way out must end at 5811
  // with the offset data cleared.
  for (int screen : {5801, 5802, 5803, 5804, 5805}) {
    for (bool pension : {false, true}) {
      ClearAllFields();
      DeclareFieldTypes();
      // Tags 853 and 103 hold a chosen offset and code, and 1311 holds a veteran code. 815 = 1
      // says the conditions were being asked.
      SetFieldVal(853, 4);
      SetFieldStr(103, "D");
      SetFieldStr(1311, "V");
      SetFieldVal(815, 1);
      if (pension) SetFieldLst(402, {"Age pension", "8000"});
      StartAfresh(screen);
      PressButton(screen == 5801 ? 'X' : 'N');
      EXPECT_EQ(At(), 5811) << screen;
      EXPECT_TRUE(FieldEmpty(853)) << screen;
      EXPECT_TRUE(FieldEmpty(103)) << screen;
      EXPECT_EQ(GetFieldInt(815), 2) << screen;
      // The veteran code at 1311 survives only when a pension is listed at 402. Without one it is
      // cleared with the rest.
      EXPECT_EQ(FieldEmpty(1311), !pension) << screen;
      EXPECT_TRUE(TakeMessages().empty()) << screen;
    }
  }
}

TEST_F(OffsetSenior, SpouseDetailsAreAskedForInTurn) {
  SetFieldChecked(266);
  StartAfresh(5806);
  struct Fill {
    std::string message;  // refused with it until the field is given
    int tag;
    const char* value;
  };
  // The entries are in the order the screen checks them. Each Next is refused with the message for
  // the first field still missing.
  const Fill fills[] = {
      {"Please enter spouse's Taxable Income. If zero then enter 0", 270, "21000"},
      {"Please enter your spouse's date of birth", 265, "01/02/1936"},
      {"Please enter spouse's exempt pension income. If zero then enter 0", 272, "1500"},
      {"Please enter amount of Australian government pensions received by your spouse. If zero then enter 0",
       271, "300"},
      {"Please enter your spouse's share of trust income. If zero then enter 0", 809, "20"},
  };
  // The surname and given names go in first. The loop then starts with the spouse's taxable income
  // as the first field refused.
  Type(262, "Smith");
  Type(580, "Ann");
  Type(581, "Mary");
  for (const Fill& f : fills) {
    Next();
    EXPECT_EQ(TakeMessages(), std::vector<std::string>{f.message});
    EXPECT_EQ(At(), 5806);
    Type(f.tag, f.value);
  }
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 5807);
  // Tag 263 joins the given names at 580 and 581 with one blank between them.
  EXPECT_EQ(GetFieldStr(263), "Ann Mary");
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(463));
  EXPECT_EQ(GetFieldVal(270), 21000.0L);
}

TEST_F(OffsetSenior, NoSpouseNeedsNoSpouseDetails) {
  StartAfresh(5806);
  // Ticking 463 for no spouse lets Next pass with every spouse field empty.
  Tick(463);
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 5807);
  EXPECT_TRUE(FieldChecked(463));
}

TEST_F(OffsetSenior, OffsetCodeIsTheOneButtonDown) {
  StartAfresh(5809);
  // This works like OffsetOther::Press but takes the button's place on the screen, 1 to 5, rather
  // than an offset value.
  const auto press = [this](int place) {
    ScreenControl& b = Named("ColorButton" + std::to_string(place));
    ASSERT_TRUE(b.OnClick);
    b.OnClick();
  };
  // Next with no button down is refused and stays on 5809.
  Next();
  EXPECT_EQ(TakeMessages(),
            std::vector<std::string>{"You must select the offset code that applies to you from the list"});
  EXPECT_EQ(At(), 5809);

  struct Case {
    int place;
    const char* code;  // "" : none
  };
  // A second button replaces the first; pressing the one down takes it back.
  const Case cases[] = {{4, "D"}, {2, "B"}, {2, ""}, {5, "E"}, {1, "A"}};
  for (const Case& c : cases) {
    press(c.place);
    EXPECT_EQ(GetFieldStr(103), c.code) << c.place;
    // Each button down adds its place as a decimal digit. One button gives its own place and none
    // gives 0, while two down, such as 2 and 4, would give 24 and fail.
    int down = 0;
    for (int place = 1; place <= 5; ++place)
      if (Named("ColorButton" + std::to_string(place)).Checked()) down = down * 10 + place;
    EXPECT_EQ(down, *c.code ? c.place : 0) << c.place;
  }
  Next();
  EXPECT_TRUE(TakeMessages().empty());
  EXPECT_EQ(At(), 5810);

  // Shown again, the button kept is down.
  SetFieldVal(853, 3);
  SetFieldStr(103, "C");
  StartAfresh(5809);
  EXPECT_TRUE(Named("ColorButton3").Checked());
  EXPECT_FALSE(Named("ColorButton1").Checked());
}

}  // namespace
}  // namespace qelt::test
