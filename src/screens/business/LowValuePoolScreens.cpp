// The low-value pool worksheet and its summary, reached from the business
// depreciation summaries and from D7. The pool's figures are the engine's
// (calc/LowValuePool.h); the screens take the assets and the shares.

#include <string>
#include <vector>

#include "calc/LowValuePool.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/business/BusinessFlow.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic shared by both pool screens, passed to each TEntryScreen constructor.
constexpr int kHelp = 153;

// The pool is kept in a single worksheet, number 1 of its kind, so both screens always open that
// same one.
void OpenPool() { OpenWorksheetKind(pool::kKind, 1); }

// Asset entry screen: the opening balance, up to five asset rows and the two ticks. Leaving it
// goes either to the summary or, when the pool is empty, straight back out.
class TQLPD_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQLPD_02";
  TQLPD_02() : TEntryScreen(kName, kHelp) {
    using namespace pool;
    ScreenLayout layout(*this);
    layout.Heading("Your low-value pool");
    layout.Text(
        {"List the low-cost assets (costing less than $1000) you bought this year and put in the pool, and "
         "the low-value assets you moved into it, with the part of their use that is taxable. Enter the "
         "termination value of any pool asset you sold or disposed of."});
    layout.Amount("Closing pool balance last year", kOpeningBalance);
    // clang-format off
    layout.Table(kAssets, {
        {.title = "Asset", .length = 30, .width = 190},
        {.title = "Low-cost or\rlow-value", .length = 1, .pickList = {"L - Low-cost asset", "V - Low-value asset"},
         .textCase = TextCase::Upper, .validChars = "L,V,l,v", .width = 85},
        {.title = "Cost or opening\radjustable value", .kind = ColumnKind::Amount, .length = 8, .width = 110},
        {.title = "Taxable\ruse %", .kind = ColumnKind::Amount, .length = 3, .noTotal = true,
         .width = 70},
        {.title = "Termination\rvalue", .kind = ColumnKind::Amount, .length = 8, .width = 110},
    }, 5);
    // clang-format on
    layout.Check("The pool's assets are used in my business", kBusinessPool);
    layout.Check("Share the pool between primary and non-primary production", kApportioned);
    layout.HelpBox(
        {"A low-cost asset declines at 18.75% in the year it joins the pool, then with the rest of the pool "
         "at "
         "37.5% a year. Leave the table empty and the boxes unticked to remove the pool."});
  }

  void ChildFormCreate() override { OpenPool(); }

 protected:
  // Works the pool's figures out every time the screen is left and never refuses, so the summary
  // shows current figures.
  bool MayLeave() override {
    WorkOutLowValuePool();
    return true;
  }
  void OnNext() override {
    using namespace pool;
    const TextList* assets = GetFieldLst(kAssets);
    // An absent list, an empty list or an empty first row all count as no assets, so a table whose
    // first row was blanked is treated as empty.
    const bool noAssets = !assets || assets->empty() || (*assets)[0].empty();
    // The pool is removed only when both boxes are unticked and the table is empty. Any one of
    // them keeps it and moves on to the summary.
    if (FieldNotChecked(kBusinessPool) && FieldNotChecked(kApportioned) && noAssets) {
      // Nothing in the pool: it goes, with what it gave.
      WipeScratchTags();
      ClearField(WorksheetListTag(kKind));
      // Clears every figure the pool fed into, including the tag just after the deduction and
      // after the assessable amount, so no stale totals remain.
      for (int tag : {kLowValuePoolTotal, kLowValuePoolDeduction, kLowValuePoolDeduction + 1,
                      kLowValuePoolClaimed, kLowValuePoolAssessable, kLowValuePoolAssessable + 1})
        ClearField(tag);
      // Skips the summary and returns to wherever the pool was opened from.
      ReturnFromSubflow(Interview().poolReturn);
      return;
    }
    GoForward();
  }
};

// Summary screen: the worked-out figures, read-only, plus the primary and non-primary shares when
// the pool is apportioned.
class TQLPD_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQLPD_03";
  TQLPD_03() : TEntryScreen(kName, kHelp) {
    using namespace pool;
    ScreenLayout layout(*this);
    layout.Heading("Low-value pool summary");
    for (const auto& [caption, tag] : std::vector<std::pair<std::string, int>>{
             {"Opening pool balance", kShownOpening},
             {"Low-value assets added (taxable use)", kReducedOpeningValue},
             {"Low-cost assets added (taxable use)", kReducedCost},
             {"Decline in value of the pool", kDecline},
             {"Closing pool balance", kClosingBalance},
             {"Assessable amount", kAssessable}}) {
      ScreenControl& shown = layout.Amount(caption, tag);
      shown.readOnly = true;
      // A tab order of -1 keeps the read-only figures out of tabbing, so the cursor moves only
      // between the two percentage boxes.
      shown.tabOrder = -1;
    }
    layout.Gap(6);
    // Kept so a refusal in MayLeave can point at the primary box.
    primary_ = &layout.Amount("Primary production %", kPrimaryPercent, 3);
    layout.Amount("Non-primary production %", kNonPrimaryPercent, 3);
    // Steps back one screen to the asset table and redraws the interview position there.
    layout.Button("Back to the pool's assets", 200).OnClick = [] {
      GoForward(-1);
      ShowPosition();
    };
    layout.HelpBox(
        {"When the pool is shared between primary and non-primary production, the two percentages must add "
         "up to 100."});
  }

  void ChildFormCreate() override { OpenPool(); }

 protected:
  // The percentages can be edited only while the pool is ticked as shared.
  void Shown() override {
    const bool shared = FieldChecked(pool::kApportioned);
    for (int tag : {pool::kPrimaryPercent, pool::kNonPrimaryPercent}) ControlFor(tag)->SetEnabled(shared);
  }
  bool MayLeave() override {
    using namespace pool;
    // The sum is rounded before it is compared. For example, 60 and 30 give 90, and the screen
    // refuses to be left; with no sharing, any values pass.
    if (FieldChecked(kApportioned) &&
        Round(GetFieldVal(kPrimaryPercent) + GetFieldVal(kNonPrimaryPercent)) != 100) {
      Refuse("Total apportioned (PP % + NPP %) must equal 100 %.", primary_);
      return false;
    }
    return true;
  }
  void OnNext() override {
    // The shares just typed are the pool's before its figures are worked out.
    SaveCurrentWorksheet();
    RecalculateAllTotals();
    // Leaves through the same return point as the empty-pool path on the asset screen.
    ReturnFromSubflow(Interview().poolReturn);
  }

 private:
  ScreenControl* primary_ = nullptr;
};

}  // namespace

// Registers both pool screens with the screen catalogue.
std::vector<ScreenClass> BusinessLowValuePoolScreens() { return ScreenClasses<TQLPD_02, TQLPD_03>(); }

}  // namespace qelt
