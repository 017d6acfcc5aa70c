// Item 22: other income. Income as a special professional, then the four
// categories of other income, each chosen with a button and entered in its
// own table; the engine works out the item's totals and descriptions after
// every move.

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/income/SupplementScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// The help number shared by every screen of this item.
constexpr int kHelp = 42;
// The screen where categories are chosen. TQ19_03 sends a Yes back to it.
constexpr int kCategoriesScreen = 3304;
// With nothing chosen, TQ19_02 goes to this screen itself. Category k's table is reached by adding
// k, so category 3 goes to screen 3308.
constexpr int kNoCategoryScreen = 3305;  // category k's table is this + k

// Everything removed when the user says there is no other income, including the stored category
// choice. TQ19_01 and TQ19_03 both clear this list on No.
const std::vector<int> kOtherIncomeFields = {202,
                                             203,
                                             205,
                                             206,
                                             kCategory1ArrearsList,
                                             kCategory1OtherList,
                                             542,
                                             kOtherIncomeCategories,
                                             846,
                                             847,
                                             848,
                                             849,
                                             850,
                                             851,
                                             852};

// What each category clears when it is not chosen.
const std::array<std::vector<int>, 4> kCategoryFields = {{{kCategory1ArrearsList, 848, 849},
                                                          {kCategory1OtherList, 852},
                                                          {kCategory2ArrearsList, 850, 851},
                                                          {kCategory2OtherList, 542}}};

// Reads the stored choice as a bit set of the four categories. Any value that is not finite, is
// negative or is above 15 counts as no choice, and the cast drops any fraction. For example, a
// stored 5 gives categories 1 and 3.
int ChosenCategories() {
  const long double stored = GetFieldVal(kOtherIncomeCategories);
  if (!std::isfinite(stored) || stored < 0.0L || stored > 15.0L) return 0;
  return static_cast<int>(stored);
}

// The screen of the first chosen category after `category` (0: from the
// start), or the next section when none is left.
void GoToCategoryAfter(int category) {
  // Bit k-1 stands for category k. With chosen 5 and category 1, k=2 is skipped and k=3 matches,
  // giving screen 3308. After category 3 no bit is left, so the interview moves to the next
  // section.
  const int chosen = ChosenCategories();
  for (int k = category + 1; k <= 4; ++k) {
    if (chosen & (1 << (k - 1))) {
      GoToScreen(kNoCategoryScreen + k);
      return;
    }
  }
  GoToNextSection();
}

// Answering No clears the four special professional amounts and the eligible income, and goes to
// screen 3303.
class TQ19_05 final : public RecalculatingQuestion {
 public:
  static constexpr std::string_view kName = "TQ19_05";
  TQ19_05() : RecalculatingQuestion(kName, kHelp) {
    clearOnNo = {412, 413, 414, 415, kSpecialProfessionalEligibleIncome};
    noScreen = 3303;
    ScreenLayout layout(*this);
    layout.Heading("Did you receive income as a special professional?");
    layout.Text(
        {"Special professionals are authors of literary, dramatic, musical or artistic works, inventors, "
         "performing artists, production associates and sportspersons. Their income may be averaged over "
         "several years."});
    layout.HelpBox(
        {"Answer <T1>No<.> if you had no such income. Any amounts entered before are then removed."});
  }
};

// Four amounts, entered as they appear in the user's records.
class TQ19_06 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ19_06";
  TQ19_06() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your income as a special professional");
    layout.Text({"Enter the amounts from your records of the income you earned as a special professional."});
    layout.Amount("Assessable professional income", 412);
    layout.Amount("Deductions that relate to it", 413);
    layout.Amount("Above-average special professional income", 414);
    layout.Amount("Average taxable professional income", 415);
  }
};

// No clears every other-income field, including the stored choice of categories.
class TQ19_01 final : public RecalculatingQuestion {
 public:
  static constexpr std::string_view kName = "TQ19_01";
  TQ19_01() : RecalculatingQuestion(kName, kHelp) {
    clearOnNo = kOtherIncomeFields;
    ScreenLayout layout(*this);
    layout.Heading("Did you receive any other income?");
    layout.Text(
        {"Other income is assessable income that belongs to no other item, for example some prizes, "
         "scholarships, payments in arrears and other payments you received."});
    layout.HelpBox(
        {"Answer <T1>No<.> if you had no other income. Any amounts entered before are then removed."});
  }
};

// Indexed by category minus one. These names label the choice buttons and head each category's
// table.
constexpr std::array<const char*, 4> kCategoryNames = {
    "Category 1 income received as a lump sum in arrears", "Other category 1 income",
    "Category 2 income received as a lump sum in arrears", "Other category 2 income"};

// Four toggle buttons. The stored value kOtherIncomeCategories is the sum of the buttons that are
// down, with values 1, 2, 4 and 8.
class TQ19_02 final : public RecalculatingEntry {
 public:
  static constexpr std::string_view kName = "TQ19_02";
  TQ19_02() : RecalculatingEntry(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which kinds of other income did you receive?");
    layout.Text(
        {"Click the button beside each kind of income you received so that it shows Y. Click it again "
         "to take it back."});
    layout.Gap(6);
    for (size_t i = 0; i < buttons_.size(); ++i) {
      const int top = layout.Top();
      ScreenControl& b = layout.ColorButton("N", ScreenLayout::kLeft, 40, 0xFFE0C0);
      AddTextLabel("CategoryText" + std::to_string(i + 1), {ScreenLayout::kLeft + 56, top + 2, 530, 20},
                   {kCategoryNames[i]});
      ScreenControl* button = &b;
      // The handler captures its own button, so each click flips that button alone. Record then
      // runs, so the stored value follows every click, not only Next.
      b.OnClick = [this, button] {
        button->SetChecked(!button->Checked());
        Record();
      };
      buttons_[i] = button;
      layout.Gap(34);
    }
    layout.HelpBox({"If none of them applies, Qelt asks once more whether you received any other income."});
  }

 protected:
  // Sets the buttons from the stored value first. Record then sets their Y and N texts and writes
  // the value back, which stores 0 if ChosenCategories rejected the old value.
  void Shown() override {
    const int chosen = ChosenCategories();
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(chosen & (1 << i));
    Record();
  }

  // Data of each category not chosen is deleted before totals are recalculated, so a category that
  // was taken back adds nothing. The interview then goes to the first chosen category's table, or
  // to the screen kNoCategoryScreen when none is chosen.
  void OnNext() override {
    Record();
    const int chosen = ChosenCategories();
    for (size_t i = 0; i < kCategoryFields.size(); ++i)
      if (!(chosen & (1 << i))) DeleteItemData(std::span<const int>(kCategoryFields[i]), false);
    RecalculateAllTotals();
    if (chosen == 0)
      GoToScreen(kNoCategoryScreen);
    else
      GoToCategoryAfter(0);
  }

 private:
  // The buttons that are down, as the sum of their values 1, 2, 4 and 8.
  void Record() {
    // For example, if buttons 1 and 4 are down, chosen becomes 1|8, which is 9.
    int chosen = 0;
    for (size_t i = 0; i < buttons_.size(); ++i) {
      buttons_[i]->SetText(buttons_[i]->Checked() ? "Y" : "N");
      if (buttons_[i]->Checked()) chosen |= 1 << i;
    }
    SetFieldVal(kOtherIncomeCategories, chosen);
  }

  std::array<ScreenControl*, 4> buttons_{};
};

// Reached when no category was chosen. Yes returns to the choice screen; No clears the same fields
// as TQ19_01.
class TQ19_03 final : public RecalculatingQuestion {
 public:
  static constexpr std::string_view kName = "TQ19_03";
  TQ19_03() : RecalculatingQuestion(kName, kHelp) {
    clearOnNo = kOtherIncomeFields;
    yesScreen = kCategoriesScreen;
    ScreenLayout layout(*this);
    layout.Heading("You did not choose a kind of other income. Did you receive any other income?");
    layout.Text(
        {"Answer <T1>Yes<.> to choose the kinds of income again, or <T1>No<.> to go on without "
         "other income."});
  }
};

// One category's table; Next goes to the next chosen category.
class CategoryTable : public RecalculatingEntry {
 public:
  // Builds the table with a description column and an amount column. Arrears categories also get a
  // tax withheld column with two decimals and a maximum. Every table ends with a hidden text
  // column.
  CategoryTable(std::string_view className, int category, int list, bool arrears)
      : RecalculatingEntry(className, kHelp), category_(category) {
    ScreenLayout layout(*this);
    layout.Heading(kCategoryNames[static_cast<size_t>(category - 1)]);
    std::vector<Column> columns = {
        {.title = "Description\rSent to the Orn", .length = 36, .width = 300},
        {.title = arrears ? "Payment\ramount" : "Amount",
         .kind = ColumnKind::Amount,
         .length = 8,
         .width = 130},
    };
    if (arrears) {
      layout.Text(
          {"Enter each lump sum in arrears with the tax withheld from it. Use the Additional "
           "Information button above to give the years the amounts accrued in."});
      columns.push_back({.title = "Tax\rwithheld",
                         .kind = ColumnKind::Amount,
                         .length = 11,
                         .decimals = 2,
                         .max = 99999999,
                         .width = 130});
    } else {
      layout.Text({"Enter each amount of this kind of income with a description of it."});
    }
    columns.push_back({.title = "Unused", .length = 30, .hidden = true});
    table_ = &layout.Table(list, columns);
    arrears_ = arrears;
  }

 protected:
  // Only arrears tables are checked. If their payment column, column 1, totals at least 1, list
  // 926 must hold an entry before the screen may be left. A total of 0.50 leaves freely. The
  // refusal points the user to the Additional Information button.
  bool MayLeave() override {
    if (!arrears_ || TableColumnSum(1) < 1.0L) return true;
    const TextList* info = GetFieldLst(926);
    if (info && !info->empty()) return true;
    Refuse(std::string("Additional Information schedule must be completed. Click on ") +
               (category_ == 1 ? "the Additional Information button above"
                               : "Addition Information button above") +
               " and enter the years involved and for each year, the amount that accrued.",
           table_);
    return false;
  }

  // Recalculates, then moves on to the next chosen category after this one, so Next visits only
  // the chosen tables and visits them in order.
  void OnNext() override {
    RecalculateAllTotals();
    GoToCategoryAfter(category_);
  }

 private:
  // The total of one table column, read from the table control built in the constructor.
  long double TableColumnSum(int col) const { return table_->Table().ColumnTotal(col); }

  // From 1 to 4. It selects both the heading in kCategoryNames and where GoToCategoryAfter
  // resumes.
  int category_;
  bool arrears_ = false;
  ScreenControl* table_ = nullptr;
};

// Category 1, income received as a lump sum in arrears: it has the tax withheld column and the
// Additional Information check.
class TQ19_04 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ19_04";
  TQ19_04() : CategoryTable(kName, 1, kCategory1ArrearsList, true) {}
};

// Category 2, other category 1 income: the table has no arrears column and no check on leaving.
class TQ19_08 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ19_08";
  TQ19_08() : CategoryTable(kName, 2, kCategory1OtherList, false) {}
};

// Category 3, category 2 income received as a lump sum in arrears: it has the tax withheld column
// and the Additional Information check.
class TQ19_09 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ19_09";
  TQ19_09() : CategoryTable(kName, 3, kCategory2ArrearsList, true) {}
};

// Category 4, other category 2 income: the table has no arrears column.
class TQ19_10 final : public CategoryTable {
 public:
  static constexpr std::string_view kName = "TQ19_10";
  TQ19_10() : CategoryTable(kName, 4, kCategory2OtherList, false) {}
};

}  // namespace

// The item's screens in interview order. The four category tables follow the screens that lead to
// them.
std::vector<ScreenClass> IncomeItem22Screens() {
  return ScreenClasses<TQ19_05, TQ19_06, TQ19_01, TQ19_02, TQ19_03, TQ19_04, TQ19_08, TQ19_09, TQ19_10>();
}

}  // namespace qelt
