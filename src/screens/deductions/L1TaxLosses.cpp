// L1: tax losses of earlier income years, brought forward and applied this
// year, with the statement of what is left to carry forward.

#include <string>

#include "calc/DeductionFigures.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic shared by both L1 screens.
constexpr int kHelp = 276;

long double v(int tag) { return GetFieldVal(tag, true); }

class TQ26_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ26_01";
  TQ26_01() : DeductionQuestion(kName, kHelp) {
    // No clears both loss tables (516 and 1313) and the applied figures at 1326 to 1329, which the
    // statement reads back through Figure.
    clearOnNo = {208, 209, 516, 1313, 1323, 1324, 1326, 1327, 1328, 1329};
    ScreenLayout layout(*this);
    layout.Heading("Do you have tax losses of earlier income years to claim?");
    layout.Text(
        {"Losses you made in earlier years that were not used up can be set against this year's "
         "income. Primary production and other losses are shown apart."});
  }
};

// The statement's figures, by the value tags its text uses.
enum Statement {
  // Numbering starts at 1 so that each value equals the n of its <Vn> tag in the statement text.
  kBroughtForward = 1,
  kExemptIncome,
  kAvailable,
  kPassiveForeign,
  kOffshoreBanking,
  kForeignTermination,
  kOtherForeign,
  kForeignWithoutCredit,
  kAustralian,
  kCarriedForward,
};

class TQL1_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQL1_01";
  TQL1_01() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this, 8);
    // clang-format off
    layout.Table(516, {
        {.title = "Losses brought forward", .length = 30, .width = 280},
        {.title = "Primary\rproduction", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Non-primary\rproduction", .kind = ColumnKind::Amount, .length = 8, .width = 140},
    }, 3);
    layout.Table(1313, {
        {.title = "Losses applied", .length = 30, .width = 160},
        {.title = "Brought\rforward PP", .kind = ColumnKind::Amount, .length = 8, .width = 80},
        {.title = "Brought\rforward NPP", .kind = ColumnKind::Amount, .length = 8, .width = 80},
        {.title = "Year of\rloss", .length = 10, .width = 70},
        // Kept for the schedule; the statement below shows what can be applied.
        {.title = "Maximum\rto apply", .kind = ColumnKind::Amount, .length = 8, .hidden = true},
        {.title = "Applied\rPP", .kind = ColumnKind::Amount, .length = 8, .width = 80},
        {.title = "Applied\rNPP", .kind = ColumnKind::Amount, .length = 8, .width = 80},
    }, 3);
    // clang-format on
    // Figures at a fixed point, so the lines are never wrapped; X sets the
    // indent of the lines that follow, so each line starts afresh.
    const int top = layout.Top();
    // The label fills the screen below the tables, leaving 4 units at the bottom; OnScreenTag
    // fills each <Vn> in its lines.
    ScreenControl& statement = AddTextLabel(
        "TextLbl1", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, Height - top - 4},
        {"<X0>Total loss of earlier income years brought forward<X400><V1>",
         "<X0>Net exempt income for 2001-2002<X400><V2>", "<X0>Losses available this year<X400><V3>",
         "<X0>Loss applied against :", "<X0> - Passive foreign income<X400><V4>",
         "<X0> - Offshore banking income<X400><V5>", "<X0> - Foreign termination payment<X400><V6>",
         "<X0> - Other foreign income<X400><V7>", "<X0> - Foreign income without FTC<X400><V8>",
         "<X0> - Australian income<X400><V9>", "<X0>Loss carried forward<X400><V10>"});
    // The smaller font is set before Loaded is called on the label.
    statement.Label()->font.size = 8;
    statement.Label()->Loaded();
    // Each value tag becomes a dollar amount in whole dollars. For example, <V3> shows "$"
    // followed by LossesAvailable() in whole dollars.
    statement.Label()->OnScreenTag = [](int id, std::string& text) { text = "$" + FormatWhole(Figure(id)); };
    ShowsFigures(statement);
  }

  // Maps a statement tag to its figure. Three figures come from the loss calculations and most of
  // the others read stored fields. The line for foreign income without credit is always zero, and
  // any id outside the enum also gives zero.
  static long double Figure(int id) {
    switch (id) {
      case kBroughtForward:
        return LossesBroughtForward();
      case kExemptIncome:
        return v(kNetForeignCapitalGain);
      case kAvailable:
        return LossesAvailable();
      case kPassiveForeign:
        return v(1325);
      case kOffshoreBanking:
        return v(1326);
      case kForeignTermination:
        return v(1327);
      case kOtherForeign:
        return v(1328);
      case kForeignWithoutCredit:
        return 0.0L;
      case kAustralian:
        return v(1329);
      case kCarriedForward:
        return LossesCarriedForward();
      default:
        return 0.0L;
    }
  }

 protected:
  // Totals are recalculated first so that IncomeForLosses works from this screen's entries. Its
  // result is stored in kLossIncomeAtCompletion before the interview moves on.
  void OnNext() override {
    RecalculateAllTotals();
    SetFieldVal(kLossIncomeAtCompletion, IncomeForLosses());
    GoToNextSection();
  }
};

}  // namespace

std::vector<ScreenClass> DeductionsL1Screens() { return ScreenClasses<TQ26_01, TQL1_01>(); }

}  // namespace qelt
