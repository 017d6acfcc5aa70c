// The simplified tax system's depreciation: the two summaries (primary and
// non-primary production) and the write-off, general pool and long life
// pool worksheets each of them leads to. The pools are worked out by the
// engine (calc/StsPools.h) and shared between the two kinds of business.

#include <string>
#include <vector>

#include "calc/StsPools.h"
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

// Builds the simplified tax system depreciation screens: one summary for each side of business,
// and three pool worksheet screens for each summary. A summary's pool buttons jump 1, 2 or 3
// screens ahead. A pool screen finds its summary again by comparing its own screen number with the
// non-primary summary's. So each summary's three pools must directly follow it, and the primary
// ones must come before the non-primary summary. Pool screens edit rows in the shared STS
// worksheet, save it and recalculate, and the summaries then show the engine's figures. Both kinds
// of screen enable their pool inputs only while the election field is ticked.
constexpr int kHelp = 154;
constexpr TextColor kButtonColor = 0xC0FFC0;

struct SummaryLine {
  const char* caption;
  int tag;  // primary production; non-primary at the next tag
};
// The first three rows must stay in pool order (write-off, general, long life), because the pool
// buttons and Shown index this table by position. Shown also uses position 7, the other STS
// deductions row.
constexpr SummaryLine kStsLines[] = {
    {"$1000 immediate write-off", 1379},
    {"General STS pool", 1381},
    {"Long life STS pool", 1383},
    {"Decline in value of other assets", kTaxDepreciation},
    {"Assessable balancing adjustments", kTaxDisposalProfit},
    {"Deductible balancing adjustments", kTaxDisposalLoss},
    {"Low-value pool deduction", kLowValuePoolDeduction},
    {"Other STS deductions", 1385},
    {"Low-value pool assessable amount", kLowValuePoolAssessable},
};

// Summary for one side of business. side_ is 0 for primary and 1 for non-primary, and it is added
// to every line's tag, so both summaries are built from the one table of lines.
class StsSummary : public TEntryScreen {
 public:
  StsSummary(std::string_view name, bool primary) : TEntryScreen(name, kHelp), side_(primary ? 0 : 1) {
    ScreenLayout layout(*this, 8);
    layout.Heading(primary ? "STS depreciation: primary production"
                           : "STS depreciation: non-primary production");
    for (const SummaryLine& line : kStsLines) layout.Amount(line.caption, line.tag + side_);
    layout.Gap(4);
    // The three pool buttons share one row: SetTop rewinds to the same top before each one, and
    // each button sits 150 further right than the last.
    const int top = layout.Top();
    const char* pools[] = {"Write-off", "General pool", "Long life pool"};
    for (int i = 0; i < 3; ++i) {
      layout.SetTop(top);
      ScreenControl& button = layout.ColorButton(pools[i], ScreenLayout::kLeft + 150 * i, 140, kButtonColor);
      // Button i stands for the summary field of pool i on this side; for example, the non-primary
      // general pool button checks tag 1381 + 1.
      const int tag = kStsLines[i].tag + side_;
      button.OnClick = [this, tag, i] {
        StoreScreenControls(*this);  // what was just typed counts
        const sts::Pool& pool = i == 0 ? sts::kWriteOff : i == 1 ? sts::kGeneral : sts::kLongLife;
        // A figure in the summary field with no assets in that pool's worksheet table is refused,
        // and the worksheet stays closed until the user deletes the figure. When the pool already
        // has assets, the worksheet opens even though the field holds a figure.
        if (FieldNotEmpty(tag) && !PoolHasAssets(pool)) {
          Refuse(
              "Manual data has been entered in this item\rTo use a worksheet for this item, delete the "
              "manual "
              "entry first.");
          return;
        }
        // The pool screens follow the summary in button order, so button i goes i + 1 screens
        // ahead.
        GoToScreen(CurrentScreenNumber() + 1 + i);
        ShowPosition();
      };
    }
    // Second row of buttons, 36 below the pool buttons.
    layout.SetTop(top + 36);
    ScreenControl& worksheets =
        layout.ColorButton("Depreciation worksheets", ScreenLayout::kLeft, 200, kButtonColor);
    ScreenControl& pool = layout.ColorButton("Low-value pool", ScreenLayout::kLeft + 220, 140, kButtonColor);
    // Records which side the depreciation worksheets are for, then jumps to the screen after that
    // side's depreciation summary.
    worksheets.OnClick = [primary] {
      Interview().depreciationContext = primary ? kPrimaryDepreciationKind : kNonPrimaryDepreciationKind;
      GoToScreen(primary ? kPrimaryDepreciationSummary + 1 : kNonPrimaryDepreciationSummary + 1);
      ShowPosition();
    };
    pool.OnClick = [] { OpenLowValuePool(); };
  }

  // Whether the STS worksheet holds assets in the pool's table.
  static bool PoolHasAssets(const sts::Pool& pool) {
    // A last worksheet number of 0 means no STS worksheet exists yet, so no pool can hold assets
    // and the items list is never read.
    if (LastWorksheetNumber(sts::kKind) == 0) return false;
    const WorksheetList* items = WorksheetItems(sts::kKind);
    // An item counts only when it belongs to this pool's table and its row list exists and is not
    // empty; a table left with no rows counts as having no assets.
    for (const auto& item : *items)
      if (item.tag == pool.table && item.record.list && !item.record.list->empty()) return true;
    return false;
  }

 protected:
  // The pools' figures exist only under an election (the recalculation
  // clears them otherwise), so only then can they be typed.
  void Shown() override {
    // Positions 0, 1, 2 and 7 of kStsLines are the three pools and the other STS deductions; the
    // other summary lines are not touched here.
    const bool elected = FieldChecked(kStsElecting);
    for (int i : {0, 1, 2, 7})
      if (ScreenControl* c = ControlFor(kStsLines[i].tag + side_)) c->SetEnabled(elected);
  }
  void OnNext() override {
    RecalculateAllTotals();
    InterviewPosition& pos = Interview();
    // A zero or negative return screen means none was set on the way in, so Next falls back to the
    // business expenses screen.
    if (pos.subflowReturn <= 0) pos.subflowReturn = kBusinessExpensesScreen;
    GoToScreen(pos.subflowReturn);
  }

 private:
  // 0 for primary production, 1 for non-primary; added to every summary tag.
  int side_;
};

class TQBSTS_01 final : public StsSummary {
 public:
  static constexpr std::string_view kName = "TQBSTS_01";
  TQBSTS_01() : StsSummary(kName, true) {}
};

class TQBSTS_a final : public StsSummary {
 public:
  static constexpr std::string_view kName = "TQBSTS_a";
  TQBSTS_a() : StsSummary(kName, false) {}
};

// --- the pools -----------------------------------------------------------------------

int SummaryOf(int number) {
  // Any screen numbered before the non-primary summary belongs to the primary summary; for
  // example, kPrimaryStsSummary + 2 maps back to kPrimaryStsSummary.
  return number < kNonPrimaryStsSummary ? kPrimaryStsSummary : kNonPrimaryStsSummary;
}

// Worksheet for a single pool, shared by the three pool screens. The sts::Pool passed in fixes
// which table and percentage fields it edits.
class StsPoolScreen : public TEntryScreen {
 public:
  StsPoolScreen(std::string_view name, const sts::Pool& pool, const char* title)
      : TEntryScreen(name, kHelp), pool_(pool), title_(title) {
    ScreenLayout layout(*this);
    heading_ = &layout.Heading(title);
    // An opening rate of exactly 0 marks the write-off pool. It hides the opening balance and
    // termination value columns and widens the asset column from 150 to 250.
    const bool writeOff = pool.openingRate == 0.0L;
    layout.Text({writeOff ? "List each asset costing less than $1000 that you started to use this year: its "
                            "taxable use part is deducted in full."
                          : "Enter the pool's closing balance from last year on a row of its own, each asset "
                            "added this year, and the termination value of any asset disposed of."});
    // clang-format off
    table_ = &layout.Table(pool.table, {
        {.title = "Asset", .length = 30, .width = writeOff ? 250 : 150},
        {.title = "Date\racquired", .kind = ColumnKind::Date, .width = 90},
        {.title = "Cost", .kind = ColumnKind::Amount, .length = 8, .width = 90},
        {.title = "Taxable\ruse %", .kind = ColumnKind::Amount, .length = 3, .noTotal = true, .width = 70},
        {.title = "Opening pool\rbalance", .kind = ColumnKind::Amount, .length = 8, .hidden = writeOff,
         .width = writeOff ? 0 : 90},
        {.title = "Termination\rvalue", .kind = ColumnKind::Amount, .length = 8, .hidden = writeOff,
         .width = writeOff ? 0 : 90},
    }, 5);
    // clang-format on
    primary_ = &layout.Amount("Primary production %", pool.primaryPercent, 3);
    layout.Amount("Non-primary production %", pool.nonPrimaryPercent, 3);
    layout.Button("Remove this pool", 160).OnClick = [this] { RemovePool(); };
    layout.HelpBox(
        {"Share the deduction between your primary and non-primary production business with two "
         "percentages that add up to 100."});
  }

  // Opens STS worksheet number 1 as this screen's child form; all three pool screens open the same
  // one.
  void ChildFormCreate() override { OpenWorksheetKind(sts::kKind, 1); }

 protected:
  void Shown() override {
    // The heading is set at each showing because the side is known only from the screen number the
    // screen is shown at.
    const std::string side = SummaryOf(CurrentScreenNumber()) == kPrimaryStsSummary
                                 ? "Primary Production"
                                 : "Non Primary Production";
    heading_->SetLabelLines({"<S12;T1>" + side + " Business - " + title_ + "<.>"});
    // Without an election there are no pools: nothing here can be typed.
    const bool elected = FieldChecked(kStsElecting);
    // Only data-bound controls and buttons follow the election, so Remove this pool is disabled
    // too, while headings and text stay as they are.
    for (const auto& c : Controls())
      if (c->Bound() || c->Kind() == ControlKind::Button) c->SetEnabled(elected);
  }
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    long double amounts = 0.0L;
    // Sums the cost, opening balance and termination value columns (2, 4 and 5); the percentage
    // column is left out.
    for (int col : {2, 4, 5}) amounts += grid.ColumnTotal(col);
    // The split is checked only once the pool holds some amount. For example, 60 and 40 pass,
    // while 60 and 30 add up to 90 and are refused, with focus on the primary percentage.
    if (amounts > kZeroMarker &&
        Round(GetFieldVal(pool_.primaryPercent) + GetFieldVal(pool_.nonPrimaryPercent)) != 100) {
      Refuse("Total apportioned (PP % + NPP %) must equal 100 %.", primary_);
      return false;
    }
    return true;
  }
  void OnNext() override {
    // The worksheet is saved before recalculating, so the engine works from the rows just entered;
    // control then returns to this side's summary.
    SaveCurrentWorksheet();
    RecalculateAllTotals();
    GoToScreen(SummaryOf(CurrentScreenNumber()));
  }

 private:
  // Deletes the pool's table, percentages, shares and total; if DeleteItemData returns false,
  // nothing else is changed.
  void RemovePool() {
    if (!DeleteItemData({pool_.table, pool_.primaryPercent, pool_.nonPrimaryPercent, pool_.primaryShare,
                         pool_.nonPrimaryShare, pool_.total},
                        true))
      return;
    SaveCurrentWorksheet();
    // The summary tag is picked by matching the table. Both it and the next tag are cleared, which
    // removes the pool's figure from both summaries, not just this side's.
    const int summaryTag = pool_.table == sts::kWriteOff.table  ? 1379
                           : pool_.table == sts::kGeneral.table ? 1381
                                                                : 1383;
    ClearField(summaryTag);
    ClearField(summaryTag + 1);
    RecalculateAllTotals();
    GoToScreen(SummaryOf(CurrentScreenNumber()));
    ShowPosition();
  }

  // Refers to one of the engine's pool descriptions; the screen holds only the reference.
  const sts::Pool& pool_;
  std::string title_;
  // Controls owned by the screen's layout. They are kept to relabel the heading, read the table's
  // column totals and focus the primary percentage on refusal.
  ScreenControl* heading_ = nullptr;
  ScreenControl* table_ = nullptr;
  ScreenControl* primary_ = nullptr;
};

class TQBSTS_02 final : public StsPoolScreen {
 public:
  static constexpr std::string_view kName = "TQBSTS_02";
  TQBSTS_02() : StsPoolScreen(kName, sts::kWriteOff, "STS $1000 immediate write-off") {}
};

class TQBSTS_03 final : public StsPoolScreen {
 public:
  static constexpr std::string_view kName = "TQBSTS_03";
  TQBSTS_03() : StsPoolScreen(kName, sts::kGeneral, "General STS Pool") {}
};

class TQBSTS_04 final : public StsPoolScreen {
 public:
  static constexpr std::string_view kName = "TQBSTS_04";
  TQBSTS_04() : StsPoolScreen(kName, sts::kLongLife, "Long Life STS Pool") {}
};

}  // namespace

// Registers the two summaries and the three pool screens.
std::vector<ScreenClass> BusinessStsScreens() {
  return ScreenClasses<TQBSTS_01, TQBSTS_a, TQBSTS_02, TQBSTS_03, TQBSTS_04>();
}

}  // namespace qelt
