// Item 21: bonuses from life insurance companies and friendly societies:
// the question, the table of bonuses, and the additional information the
// engine builds from it for the office.

#include "calc/DistributionTotals.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// The help number passed to every screen of this item.
constexpr int kHelp = 41;

// The question that opens the item. Answering No clears the bonus amounts, the bonus table, the
// information list, the total and the code, so no figure from an earlier Yes stays in the return.
class TQ18_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ18_01";
  TQ18_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kLifeInsuranceBonuses, kBonusList,    kFriendlySocietyBonuses,
                 kBonusInformationList, kBonusesTotal, kBonusCode};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive a bonus on a life insurance policy or from a friendly society, on a policy "
        "held for less than ten years?");
    layout.Text(
        {"Reversionary bonuses on a policy you have held for ten years or more are not income. A "
         "bonus on a policy held for less than that may be, and you receive a tax offset for the "
         "tax the company has already paid on it."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no such bonus between 1 July <V99998> and 30 June "
         "<V99999>. Any bonuses entered before are then removed."});
    // The help box names the year through the tags <V99998> and <V99999>, so it is handed to
    // UseYearTags.
    UseYearTags(*HelpBoxOf(*this));
  }
};

// One table row per policy: a description, then an amount in whichever of the two amount columns
// matches the body that paid it.
class TQ18_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ18_02";
  TQ18_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your bonuses");
    layout.Text(
        {"Enter one row for each policy: the company or society and the bonus it paid you. The "
         "statement from the company or society shows the amount."});
    // clang-format off
    table_ = &layout.Table(kBonusList, {
        {.title = "Description of policy", .length = 30, .width = 290},
        {.title = "Bonus from a life\rinsurance company", .kind = ColumnKind::Amount, .length = 8, .width = 150},
        {.title = "Bonus from a\rfriendly society", .kind = ColumnKind::Amount, .length = 8, .width = 150},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    // The two amount columns are separate, so a bonus entered in the wrong one is counted as the
    // wrong kind of bonus.
    layout.HelpBox({"Enter a bonus in the column of the kind of body that paid it."});
  }

 protected:
  // Recalculates first, so the two bonus totals read next include the rows just entered. If either
  // total is above zero, GoForward leads to the information screen; otherwise the rest of the item
  // is skipped. For example, life insurance 0 and friendly society 120 goes forward.
  void OnNext() override {
    RecalculateAllTotals();
    // The information the office needs about the bonuses follows; with no
    // bonus there is none.
    if (GetFieldVal(kLifeInsuranceBonuses, true) > 0.0L || GetFieldVal(kFriendlySocietyBonuses, true) > 0.0L)
      GoForward();
    else
      GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

// Shows kBonusInformationList. Every column is read-only and so is the table as a whole, because
// its rows come from the bonuses and are not typed.
class TQ18_09 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ18_09";
  TQ18_09() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Information sent with your bonuses");
    layout.Text(
        {"Qelt sends the office this information with your return, one line for each kind of "
         "bonus. It is worked out from the bonuses you entered; to change it, go back and change "
         "them."});
    // clang-format off
    ScreenControl& table = layout.Table(kBonusInformationList, {
        {.title = "Description", .length = 60, .readOnly = true, .width = 330},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .decimals = 2, .readOnly = true, .width = 130},
        {.title = "Indicator", .length = 30, .readOnly = true, .width = 130},
    });
    // clang-format on
    table.readOnly = true;  // worked out from the bonuses
    layout.HelpBox(
        {"The indicator is <T1>A<.> for a life insurance company and <T1>F<.> for a friendly "
         "society."});
  }
};

}  // namespace

// The item's screens, in the order the interview takes them.
std::vector<ScreenClass> IncomeItem21Screens() { return ScreenClasses<TQ18_01, TQ18_02, TQ18_09>(); }

}  // namespace qelt
