// D2: work-related travel expenses, claimed row by row with the category
// and evidence the work-related expense schedule asks for.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether there were work-related travel expenses and, on Yes, collects them in one table of
// category, evidence and amount rows, then recalculates and moves to the next section. Answering
// No clears both the travel claim and the travel list.
constexpr int kHelp = 262;

class TQ22_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ22_01";
  TQ22_01() : DeductionQuestion(kName, kHelp) {
    clearOnNo = {kTravelClaim, kTravelList};
    ScreenLayout layout(*this);
    layout.Heading("Did you have work-related travel expenses?");
    LinkOccupationSummary(layout.Text(
        {"Travel expenses are the costs of travelling in the course of your work other than car "
         "expenses: fares, accommodation, meals and incidentals while away overnight, parking and tolls.",
         "", kOccupationSummaryLine}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you have no travel expenses to claim. Any entered before are then "
         "removed."});
  }
};

class TQ22_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ22_03";
  TQ22_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your travel expenses");
    layout.Text(
        {"Enter one row for each kind of expense: its category, the evidence you hold (codes from "
         "the help) and the amount. Describe other evidence when its code is O or T."});
    // The category choices for this item are passed to the shared work-expense column set, so the
    // table's other columns match the other work-expense screens.
    ScreenControl& table = layout.Table(
        kTravelList,
        WorkExpenseColumns({"A - Covered by a travel allowance", "V - Overseas travel",
                            "D - Domestic accommodation and meals", "T - Fares and transport",
                            "O - Other travel", "L - Parking and tolls", "P - Public transport"}));
    // Applies the shared RequireDescriptionFirst rule to this table.
    RequireDescriptionFirst(table);
    layout.HelpBox(
        {"Evidence codes: A allowance, C credit card statement, D diary, G log book, I invoice, "
         "L letter, O other, R receipt, S statement, T other (described), U union rate."});
  }

 protected:
  void OnNext() override {
    // Recalculates before leaving, so the travel claim reflects the rows just entered.
    RecalculateAllTotals();
    GoToNextSection();
  }
};

}  // namespace

// Registers the two travel screens in asking order.
std::vector<ScreenClass> DeductionsD02Screens() { return ScreenClasses<TQ22_01, TQ22_03>(); }

}  // namespace qelt
