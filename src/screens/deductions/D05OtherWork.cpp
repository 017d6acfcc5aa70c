// D5: other work-related deductions, in two parts: bank and other fees
// with the schedule's category and evidence, and everything else with the
// decline in value of work equipment (typed, or from the depreciation
// worksheets). The engine adds them up into D5.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 265;
// The screen that the Depreciation button on TQ25_04 moves to.
constexpr int kDepreciationScreen = 4005;

class TQ25_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ25_01";
  TQ25_01() : DeductionQuestion(kName, kHelp) {
    clearOnNo = {kWorkFeesList, kWorkFees};
    // This is the same screen number, 4003, that TQ25_02 moves to after its table.
    noScreen = 4003;
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you have other work-related expenses such as union fees, subscriptions or "
        "seminars?");
    LinkOccupationSummary(layout.Text(
        {"These are work expenses that are not car, travel, clothing or self-education expenses. Enter "
         "each with the category and evidence the work-related expenses schedule asks for.",
         "", kOccupationSummaryLine}));
  }
};

class TQ25_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ25_02";
  TQ25_02() : TEntryScreen(kName, kHelp) {
    // OnNext goes here. 4003 is also TQ25_01's noScreen.
    nextScreen = 4003;
    ScreenLayout layout(*this);
    layout.Heading("Your other work-related expenses");
    std::vector<Column> columns = WorkExpenseColumns(
        {"F - Union and professional fees", "U - Subscriptions", "M - Overtime meals", "S - Seminars",
         "B - Books and journals", "H - Home office", "J - Telephone", "T - Tools and equipment",
         "C - Computer", "I - Internet", "D - Decline in value", "O - Other", "N - Sun protection",
         "A - Agency fees", "E - Income protection", "G - Glasses", "P - Personal safety"});
    // The business use percentage follows the other category; two cells
    // after the amount are kept for the schedule.
    columns.insert(
        columns.begin() + 3,
        {.title = "Work\ruse %", .kind = ColumnKind::Amount, .length = 3, .noTotal = true, .width = 50});
    // These indexes count the work use column inserted above. Index 3 is that column, and every
    // column after it has shifted by one.
    columns[0].width = 120;
    columns[2].width = 70;
    columns[5].width = 80;
    // Two hidden columns of up to ten characters close each row.
    columns.push_back({.title = "Kept", .length = 10, .hidden = true});
    columns.push_back({.title = "Kept", .length = 10, .hidden = true});
    RequireDescriptionFirst(layout.Table(kWorkFeesList, columns));
    layout.HelpBox(
        {"Evidence codes: A allowance, C credit card statement, D diary, G log book, I invoice, "
         "L letter, O other, R receipt, S statement, T other (described), U union rate."});
  }

 protected:
  // Totals are recalculated before moving on to screen 4003.
  void OnNext() override {
    RecalculateAllTotals();
    GoToScreen(nextScreen);
  }
};

class TQ25_03 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ25_03";
  TQ25_03() : DeductionQuestion(kName, kHelp) {
    // Tag 549 is cleared together with the item's list, total and decline in value.
    clearOnNo = {kOtherWorkList, 549, kOtherWorkExpenses, kOtherWorkDepreciation};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you have any other work-related deductions, such as the decline in value of "
        "tools or equipment?");
    LinkOccupationSummary(layout.Text({kOccupationSummaryLine}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you have none. Any entered before, with your depreciation "
         "worksheets for this item, are then removed."});
  }

 protected:
  void AfterClear(bool cleared) override {
    // The depreciation worksheets are cleared only when the base class reports that clearing
    // happened. This runs before the base AfterClear.
    if (cleared) ClearField(kWorkDepreciationWorksheets);
    DeductionQuestion::AfterClear(cleared);
  }
};

class TQ25_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ25_04";
  TQ25_04() : TEntryScreen(kName, kHelp) {
    // OnNext goes to screen 4008.
    nextScreen = 4008;
    ScreenLayout layout(*this);
    layout.Heading("Your other work-related deductions");
    RequireDescriptionFirst(layout.Table(kOtherWorkList, ClaimColumns("Description of deduction", 2), 5));
    depreciation_ = &layout.Cents("Decline in value of work equipment", kOtherWorkDepreciation);
    ScreenControl& button = layout.Button("Depreciation", 140);
    // The lambda captures this, so the click runs OpenDepreciation on this screen.
    button.OnClick = [this] { OpenDepreciation(); };
    layout.HelpBox(
        {"Type the decline in value, or press <T1>Depreciation<.> to work it out asset by asset "
         "on the depreciation worksheets."});
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    GoToScreen(nextScreen);
  }

 private:
  void OpenDepreciation() {
    // The screen's controls are stored first, so the test below and the recalculation see what is
    // on screen now.
    StoreScreenControls(*this);
    // A typed amount with no worksheets behind it blocks the worksheets. For example, 120.00 typed
    // with no worksheets is refused, while 0, or any amount when worksheets already exist, goes on
    // to the worksheet screen.
    if (GetFieldVal(kOtherWorkDepreciation) > 0.0L && FieldEmpty(kWorkDepreciationWorksheets)) {
      Refuse(std::string("Manual figures have beeen entered, unable to process Depreciation worksheet") +
                 "\r" + "Please delete manual input.",
             depreciation_);
      // After a refusal the user stays on this screen, with the amount control passed to Refuse.
      return;
    }
    RecalculateAllTotals();
    GoToScreen(kDepreciationScreen);
    ShowPosition();
  }

  // The typed decline in value control, set in the constructor and passed to Refuse.
  ScreenControl* depreciation_ = nullptr;
};

class TQ25_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ25_05";
  TQ25_05() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Keeping records");
    layout.Text(
        {"Keep the receipts and other written evidence for your work-related expenses for five "
         "years from when you lodge your return. You need them when your work expenses (items D1 "
         "to D5, not counting car expenses claimed by the cents per kilometre method) come to more "
         "than $300.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // The record-keeping note ends the section.
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

std::vector<ScreenClass> DeductionsD05Screens() {
  return ScreenClasses<TQ25_01, TQ25_02, TQ25_03, TQ25_04, TQ25_05>();
}

}  // namespace qelt
