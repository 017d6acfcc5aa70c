// Item 22, other income: special professionals, the category buttons and
// the tables of the chosen categories, with the totals and descriptions the
// engine makes of them.

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "screens/ScreenWalk.h"
#include "store/FieldTags.h"

namespace qelt::test {
namespace {

using namespace fields;

using OtherIncome = ScreenWalk;

// The triples give a screen, the button pressed on it and the screen that must follow. Yes on 3305
// goes back to 3304, so the category screen can be reached again after the last table, and both No
// answers leave the item for 3401.
TEST_F(OtherIncome, EachAnswerLeadsToItsScreen) {
  ExpectSteps({{3301, 'Y', 3302},
               {3301, 'N', 3303},
               {3302, 'X', 3303},
               {3303, 'Y', 3304},
               {3303, 'N', 3401},
               {3304, 'X', 3305},
               {3305, 'Y', 3304},
               {3305, 'N', 3401}});
}

// Fixture for screen 3304. Its four colour buttons each stand for one category and each sets one
// bit of kOtherIncomeCategories.
class OtherIncomeCategories : public ScreenWalk {
 protected:
  // The tests take index 0 to 3 as categories 1 to 4, so the order in which Controls yields the
  // colour buttons matters.
  std::vector<ScreenControl*> Buttons() {
    std::vector<ScreenControl*> buttons;
    for (const auto& c : Shown().Controls())
      if (c->Kind() == ControlKind::ColorButton) buttons.push_back(c.get());
    return buttons;
  }
  // Each k must lie in 1 to 4, since it indexes the four buttons. The click goes through OnClick,
  // so the caption and the stored choice change as they would for a real click.
  void ChooseCategories(std::initializer_list<int> categories) {
    Start(3304);
    std::vector<ScreenControl*> buttons = Buttons();
    // A failing ASSERT here returns only from this helper, and the calling test goes on.
    ASSERT_EQ(buttons.size(), 4u);
    for (int k : categories) buttons[static_cast<size_t>(k - 1)]->OnClick();  // as the button widget does
    for (size_t i = 0; i < buttons.size(); ++i)
      EXPECT_EQ(buttons[i]->Text(), buttons[i]->Checked() ? "Y" : "N") << "the caption shows the state";
  }
};

TEST_F(OtherIncomeCategories, ChosenCategoriesAreVisitedInTurnAndTheOthersCleared) {
  struct Case {
    std::initializer_list<int> chosen;
    int mask;
    std::vector<int> visits;  // the screens after 3304, ending with the next section
  };
  // Button k adds 1 << (k - 1) to the mask, so {2, 4} gives 2 + 8 = 10. The screens follow the
  // chosen buttons in rising order: button 1 leads to 3306 and button 4 to 3309, then 3401.
  const Case cases[] = {
      {{2, 4}, 10, {3307, 3309, 3401}},
      {{1}, 1, {3306, 3401}},
      {{3, 4}, 12, {3308, 3309, 3401}},
      {{1, 2, 3, 4}, 15, {3306, 3307, 3308, 3309, 3401}},
  };
  for (const Case& c : cases) {
    // Both arrears lists are filled before each case so that their clearing shows. List 1 survives
    // only with bit 1 (button 1), and list 2 only with bit 4 (button 3).
    SetFieldLst(kCategory1ArrearsList, {"Arrears", "100", "", ""});
    SetFieldLst(kCategory2ArrearsList, {"Arrears", "50", "", ""});
    // A mask of 0 makes every button start unchecked, so the clicks alone decide the mask.
    SetFieldVal(kOtherIncomeCategories, 0);
    ChooseCategories(c.chosen);
    Next();
    EXPECT_EQ(GetFieldVal(kOtherIncomeCategories), c.mask);
    EXPECT_EQ(FieldEmpty(kCategory1ArrearsList), !(c.mask & 1)) << c.mask;
    EXPECT_EQ(FieldEmpty(kCategory2ArrearsList), !(c.mask & 4)) << c.mask;
    EXPECT_TRUE(TakeMessages().empty()) << "categories not chosen go without asking";
    for (int screen : c.visits) {
      EXPECT_EQ(At(), screen) << c.mask;
      // Stopping at 3401 keeps Next from being pressed past the section.
      if (At() == 3401) break;
      // An arrears screen will not move on while 926 is empty, as the next test shows, so it is
      // filled before each Next.
      SetFieldLst(926, {"2000: 100"});  // the years the arrears accrued in
      Next();
    }
  }
}

// 5 is 1 + 4, so buttons 1 and 3 come back checked with the caption "Y", and the others show "N".
TEST_F(OtherIncomeCategories, TheButtonsComeBackFromTheStoredChoice) {
  SetFieldVal(kOtherIncomeCategories, 5);
  Start(3304);
  const std::vector<ScreenControl*> buttons = Buttons();
  ASSERT_EQ(buttons.size(), 4u);
  EXPECT_TRUE(buttons[0]->Checked());
  EXPECT_FALSE(buttons[1]->Checked());
  EXPECT_TRUE(buttons[2]->Checked());
  EXPECT_EQ(buttons[2]->Text(), "Y");
  EXPECT_EQ(buttons[3]->Text(), "N");
}

// Both arrears screens run with mask 5, which chooses categories 1 and 3. 926 is cleared first so
// that the refusal appears, and each screen's wording is compared exactly.
TEST_F(OtherIncome, ArrearsNeedTheAdditionalInformation) {
  for (const auto& [screen, list, wording] :
       {std::tuple{3306, kCategory1ArrearsList, "Click on the Additional Information button above"},
        std::tuple{3308, kCategory2ArrearsList, "Click on Addition Information button above"}}) {
    SetFieldVal(kOtherIncomeCategories, 5);
    ClearField(926);
    Start(screen);
    Row(list, 1, {"Back pay", "1500", "300.00"});
    Next();
    const std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(shown.size(), 1u) << screen;
    EXPECT_EQ(shown[0], std::string("Additional Information schedule must be completed. ") + wording +
                            " and enter the years involved and for each year, the amount that accrued.");
    EXPECT_EQ(At(), screen);
    SetFieldLst(926, {"1999-2000: 1500"});
    Next();
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_NE(At(), screen);
  }
}

TEST_F(OtherIncome, TablesGiveTheItemsTotalsAndDescriptions) {
  // 15 chooses all four categories, so the four tables are met in turn from 3306.
  SetFieldVal(kOtherIncomeCategories, 15);
  SetFieldLst(926, {"1999-2000: 1500"});
  Start(3306);
  Row(kCategory1ArrearsList, 1, {"Back pay", "1500", "300.00"});
  Next();
  // After the first table, 202 holds the arrears label. The first label of the other list later
  // replaces it.
  EXPECT_EQ(GetFieldStr(202), "Back pay");
  Row(kCategory1OtherList, 1, {"Prize", "200"});
  Next();
  Row(kCategory2ArrearsList, 1, {"Arrears", "800", "80.50"});
  Next();
  Row(kCategory2OtherList, 1, {"Royalty", "50"});
  Row(kCategory2OtherList, 2, {"Fee", "25"});
  Next();
  EXPECT_EQ(At(), 3401);
  // Traced from the rows: 203 is 1500 + 200 = 1700, 205 is 800 + 75 = 875, 206 is 300 + 80.5 =
  // 380.5, and 542 is 50 + 25 = 75.
  const struct {
    int tag;
    long double value;
  } totals[] = {{849, 1500}, {848, 300},  {852, 200}, {851, 800},   {850, 80.5L},
                {542, 75},   {203, 1700}, {205, 875}, {206, 380.5L}};
  for (const auto& t : totals) EXPECT_EQ(GetFieldVal(t.tag), t.value) << t.tag;
  EXPECT_EQ(GetFieldStr(202), "Prize") << "the other amounts describe the first label";
  EXPECT_EQ(GetFieldStr(204), "Royalty");
}

// Mask 2 chooses category 2 only, while the category 1 list still holds a row. RecalculateTotals
// fills 852, 203 and 202 from it so that their clearing can be seen.
TEST_F(OtherIncome, NoClearsTheItemOnlyWhenTheWarningIsAnsweredYes) {
  for (const int question : {3303, 3305}) {
    for (const bool clear : {false, true}) {
      SetFieldVal(kOtherIncomeCategories, 2);
      SetFieldLst(kCategory1OtherList, {"Prize", "200", ""});
      RecalculateTotals();
      Start(question);
      // The answer is queued before No because the warning is asked while No is handled. Either
      // answer leaves for 3401 after exactly one message.
      dialogs.QueueAnswer(clear ? MessageAnswer::Yes : MessageAnswer::No);
      No();
      EXPECT_EQ(TakeMessages().size(), 1u);
      EXPECT_EQ(At(), 3401);
      for (int tag : {kOtherIncomeCategories, kCategory1OtherList, 852, 203, 202})
        EXPECT_EQ(FieldEmpty(tag), clear) << question << " " << tag;
    }
  }
}

}  // namespace
}  // namespace qelt::test
