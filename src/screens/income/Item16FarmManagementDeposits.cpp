// Item 16: farm management deposits made and withdrawn by a primary
// producer. The net amount is worked out by the engine from the table.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number passed to all three screens of the item.
constexpr int kHelp = 36;

class TQ12_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ12_01";
  TQ12_01() : TQuestionScreen(kName, kHelp) {
    // Answering No empties both the net amount and the deposit table, as the help box tells the
    // user.
    clearOnNo = {kNetFarmDeposits, kFarmDepositList};
    ScreenLayout layout(*this);
    layout.Heading("Did you make farm management deposits or withdrawals?");
    layout.Text(
        {"Primary producers may deposit income in a farm management deposit in a good year, deduct "
         "it, and include it in income in the year it is withdrawn."});
    layout.HelpBox(
        {"Answer <T1>No<.> if you made no deposits and no withdrawals between 1 July <V99998> and 30 June "
         "<V99999>. Any amounts entered before are then removed."});
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  // Yes leads to the table at 2802 only when at least one of fields 163, 146 and 147 holds
  // something. When all three are empty, the table and its net amount are cleared first, so no
  // earlier deposits stay on the return, and 2803 is shown instead of the table.
  void OnYes() override {
    // Only a primary producer can have deposits: without primary production
    // income or loss the item cannot be completed.
    if (FieldEmpty(163) && FieldEmpty(146) && FieldEmpty(147)) {
      ClearField(kFarmDepositList);
      ClearField(kNetFarmDeposits);
      GoToScreen(2803);
      return;
    }
    GoToScreen(2802);
  }
};

class TQ12_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ12_02";
  TQ12_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your farm management deposits");
    layout.Text(
        {"Enter each deposit or withdrawal: what it was, the amount deposited or the amount withdrawn."});
    // clang-format off
    layout.Table(kFarmDepositList, {
        {.title = "Description", .length = 30, .width = 290},
        {.title = "Amount\rdeposited", .kind = ColumnKind::Amount, .length = 10, .width = 140},
        {.title = "Amount\rwithdrawn", .kind = ColumnKind::Amount, .length = 10, .width = 140},
    });
    // clang-format on
    layout.HelpBox(
        {"Qelt shows the withdrawals less the deposits on your return: a net deduction shows as a "
         "negative amount."});
  }

 protected:
  // Totals are recalculated before leaving, so the net amount the engine works out from the table
  // reflects the rows just entered. Next then leaves the item for the next section instead of
  // going to a following screen.
  void OnNext() override {
    RecalculateAllTotals();
    GoToNextSection();
  }
};

class TQ12_02a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ12_02a";
  TQ12_02a() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No primary production income or loss has been shown");
    layout.Text(
        {"Farm management deposits can be claimed only by a primary producer. You have not shown any "
         "primary production income or loss at item 12 or item 14, so this item cannot be completed.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // The notice only explains why the item cannot be completed, and Next goes straight on to the
  // next section.
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

// Hands the item's three screen classes, question, table and notice, to the caller that builds the
// interview.
std::vector<ScreenClass> IncomeItem16Screens() { return ScreenClasses<TQ12_01, TQ12_02, TQ12_02a>(); }

}  // namespace qelt
