// Depreciating assets: the two business depreciation summaries and the
// screens every depreciation sub-flow shares (one asset, the indexation of
// its cost base, another asset?). The worksheet kind they edit and where
// they go back to are the interview's sub-flow state; the figures of an
// asset are the engine's (calc/Depreciation.h), shown here as they change.

#include <string>
#include <vector>

#include "calc/Depreciation.h"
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

constexpr int kHelp = 151;
constexpr int kAssetHelp = 152;
constexpr TextColor kWorksheetButtonColor = 0xC0FFC0;

// --- the summaries --------------------------------------------------------------

// The figures of one side of the business; the primary production side's
// tags, the other side's are the next ones.
struct SummaryLine {
  const char* caption;
  // The primary side's tag. The non-primary side uses tag + 1, which the summary adds through
  // side_.
  int tag;
  bool fromWorksheets;  // filled from the depreciation worksheets when there are any
};
// Eight rows, drawn in this order. Only the three tax rows marked fromWorksheets can be locked by
// existing worksheets.
constexpr SummaryLine kSummaryLines[] = {
    {"Depreciation expenses in your accounts", kAccountingDepreciation, false},
    {"Profit on disposal in your accounts", kAccountingDisposalProfit, false},
    {"Loss on disposal in your accounts", kAccountingDisposalLoss, false},
    {"Decline in value for tax", kTaxDepreciation, true},
    {"Assessable balancing adjustments", kTaxDisposalProfit, true},
    {"Deductible balancing adjustments", kTaxDisposalLoss, true},
    {"Low-value pool deduction", kLowValuePoolDeduction, false},
    {"Low-value pool assessable amount", kLowValuePoolAssessable, false},
};

// Shared body of the two summaries. side_ shifts every tag to its side (0 for primary, 1 for
// non-primary). kind_ (11 or 12) picks which worksheets lock the tax rows and which kind the
// worksheet button opens.
class DepreciationSummary : public TEntryScreen {
 public:
  DepreciationSummary(std::string_view name, bool primary)
      : TEntryScreen(name, kHelp),
        side_(primary ? 0 : 1),
        kind_(primary ? kPrimaryDepreciationKind : kNonPrimaryDepreciationKind) {
    ScreenLayout layout(*this);
    layout.Heading(primary ? "Depreciation of your primary production assets"
                           : "Depreciation of your non-primary production assets");
    layout.Text(
        {"Enter the depreciation in your accounts and the figures for tax. The decline in value for tax "
         "and the balancing adjustments come from your depreciation worksheets when you use them."});
    // One amount per line, its tag moved to this side. For example, the non-primary decline in
    // value is kTaxDepreciation + 1.
    for (const SummaryLine& line : kSummaryLines) {
      ScreenControl& edit = layout.Amount(line.caption, line.tag + side_);
      if (line.fromWorksheets) {
        // Returning true swallows the key. Once this side's worksheet kind has any rows, typing
        // into a worksheet-filled row is refused with the message. With no rows, false lets the
        // key through and the row is typed as usual.
        edit.OnKey = [this](char) {
          if (!WorksheetKindHasItems(kind_)) return false;
          Refuse(
              "A worksheet exists for this field\r\rYou cannot edit this field directly. To enable direct "
              "editing of this field click the \"Use Depreciation Worksheet\" button and delete the "
              "associated worksheet");
          return true;
        };
      }
    }
    layout.Gap(6);
    worksheets_ =
        &layout.ColorButton("Use Depreciation Worksheet", ScreenLayout::kLeft, 220, kWorksheetButtonColor);
    pool_ = &layout.ColorButton("Use Low-value pool Worksheet", ScreenLayout::kLeft + 240, 220,
                                kWorksheetButtonColor);
    // The context is set before moving, so the screen numbered one above this summary (2610 from
    // 2609, for example) edits this side's worksheets.
    worksheets_->OnClick = [this] {
      Interview().depreciationContext = kind_;
      GoToScreen(CurrentScreenNumber() + 1);
      ShowPosition();
    };
    // OpenLowValuePool saves this summary as the pool's return point before it leaves.
    pool_->OnClick = [] { OpenLowValuePool(); };
    layout.HelpBox(
        {"Use a depreciation worksheet for each asset and Qelt works out the decline in value and any "
         "balancing adjustment for you."});
  }

 protected:
  // The context is set again on every showing, since the other sub-flow entries also write it.
  // Each button is ticked when its worksheet kind already has rows.
  void Shown() override {
    Interview().depreciationContext = kind_;
    worksheets_->SetChecked(WorksheetKindHasItems(kind_));
    pool_->SetChecked(WorksheetKindHasItems(kLowValuePoolKind));
  }
  // Totals are recalculated first so the return screen shows current figures. With no saved return
  // point (zero or less), 2608 is used and also saved.
  void OnNext() override {
    RecalculateAllTotals();
    InterviewPosition& pos = Interview();
    if (pos.subflowReturn <= 0) pos.subflowReturn = kBusinessExpensesScreen;
    GoToScreen(pos.subflowReturn);
  }

 private:
  int side_;
  int kind_;
  // Pointers into the screen's own buttons, set in the constructor and ticked or unticked in
  // Shown.
  ScreenControl* worksheets_ = nullptr;
  ScreenControl* pool_ = nullptr;
};

// The primary production summary: side 0, kind 11. TQDpr_00a below is the non-primary one: side 1,
// kind 12.
class TQDpr_00 final : public DepreciationSummary {
 public:
  static constexpr std::string_view kName = "TQDpr_00";
  TQDpr_00() : DepreciationSummary(kName, true) {}
};

class TQDpr_00a final : public DepreciationSummary {
 public:
  static constexpr std::string_view kName = "TQDpr_00a";
  TQDpr_00a() : DepreciationSummary(kName, false) {}
};

// --- one asset ---------------------------------------------------------------------

// The worksheet kind the shared screens edit: the sub-flow's, or where it is
// not one of the depreciation kinds (a return reopened in the sub-flow), the
// kind the screen's own number belongs to.
int AssetKind() {
  const int context = Interview().depreciationContext;
  if (IsDepreciationKind(context)) return context;
  // Fallback by screen range. 17xx gives the first rental kind (180) and 40xx the work kind (10).
  // Other screens split on their last two digits: 2614 gives non-primary (12) and 2610 gives
  // primary (11).
  switch (CurrentScreenNumber() / 100) {
    case 17:
      return kFirstRentalDepreciationKind;
    case 40:
      return kWorkDepreciationKind;
    default:
      return CurrentScreenNumber() % 100 >= 14 ? kNonPrimaryDepreciationKind : kPrimaryDepreciationKind;
  }
}

// The asset whose cost base the indexation screen shows: the one just left.
int gIndexedAsset = 0;

// Drop-down texts. The type_ handler stores the chosen position plus one, so Buildings is 1 and
// the intangible asset is 4.
const std::vector<std::string> kAssetTypes = {"Buildings", "Motor vehicles", "Other than motor vehicles",
                                              "Intangible depreciating asset"};

// One asset's worksheet. Every change stores the typed answers and asks the engine for
// AssetFigures. Those figures fill the computed boxes, decide which inputs are enabled and decide
// whether the capital gains note shows.
class TQdpr_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQdpr_02";
  TQdpr_02() : TEntryScreen(kName, kAssetHelp) {
    using namespace asset;
    ScreenLayout at(*this, 4);
    constexpr int kA = 10, kB = 320;         // the two columns
    constexpr int kCapA = 166, kCapB = 190;  // their captions
    constexpr int kW = 100;                  // amounts
    constexpr int kRow = 23;
    int y = 4;
    // An empty title label that Shown fills for the worksheet kind being edited.
    title_ = &AddTextLabel("Title", {kA, y, 610, 20}, {""});
    y += 22;
    at.EditAt("Description of the asset", kA, y, kCapA, kDescription, TNumericType::ntNone, 40, 300);
    y += kRow;
    at.SetTop(y);
    at.DropDown("Type of asset", kAssetType, kAssetTypes, 30, 220);
    // The rows placed by position go on from where the drop-down left the layout, pulled up 6.
    y = at.Top() - 6;
    at.EditAt("Date acquired", kA, y, kCapA, kAcquired, TNumericType::ntDate, 10, kW);
    at.EditAt("Original cost", kB, y, kCapB, kOriginalCost, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    at.EditAt("Adjustment to cost", kA, y, kCapA, kAdjustmentDetails, TNumericType::ntNone, 30, 250);
    y += kRow;
    at.EditAt("Date of adjustment", kA, y, kCapA, kAdjustmentDate, TNumericType::ntDate, 10, kW);
    at.EditAt("Adjustment amount", kB, y, kCapB, kAdjustmentCost, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    Decimals(at.EditAt("Private use %", kA, y, kCapA, kPrivateUse, TNumericType::ntCurrencyCnt, 6, 60));
    MakeExclusive({&at.CheckAt("Prime cost", kB, y, 100, kPrimeCost),
                   &at.CheckAt("Diminishing value", kB + 110, y, 190, kDiminishingValue)});
    y += kRow;
    Decimals(at.EditAt("Effective life (years)", kA, y, kCapA, kEffectiveLife, TNumericType::ntCurrencyCnt, 6,
                       60));
    Decimals(at.EditAt("Rate %", kB, y, kCapB, kRate, TNumericType::ntCurrencyCnt, 6, 60));
    y += kRow;
    YesNo(at, "Life recalculated?", kA, y, kLifeRecalculatedYes, kLifeRecalculatedNo);
    YesNo(at, "Self-assessed effective life?", kB, y, kSelfAssessedYes, kSelfAssessedNo);
    y += kRow + 3;
    Shows(at.EditAt("Cost for depreciation", kA, y, kCapA, kCostForDepreciation, TNumericType::ntCurrency, 8,
                    kW));
    Shows(at.EditAt("Deduction for the year", kB, y, kCapB, kDeduction, TNumericType::ntCurrency, 8, kW));
    y += kRow;
    at.EditAt("Opening adjustable value", kA, y, kCapA, kOpeningAdjustable, TNumericType::ntCurrency, 8, kW);
    at.EditAt("Opening undeducted cost", kB, y, kCapB, kOpeningUndeducted, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    Shows(at.EditAt("Decline: prime cost", kA, y, kCapA, kDeclinePrimeCost, TNumericType::ntCurrency, 8, kW));
    Shows(at.EditAt("Decline: diminishing value", kB, y, kCapB, kDeclineDiminishing, TNumericType::ntCurrency,
                    8, kW));
    y += kRow;
    Shows(at.EditAt("Closing adjustable value", kA, y, kCapA, kClosingAdjustable, TNumericType::ntCurrency, 8,
                    kW));
    Shows(at.EditAt("Closing undeducted cost", kB, y, kCapB, kClosingUndeducted, TNumericType::ntCurrency, 8,
                    kW));
    y += kRow + 3;
    at.EditAt("Date of disposal", kA, y, kCapA, kDisposalDate, TNumericType::ntDate, 10, kW);
    at.EditAt("Termination value", kB, y, kCapB, kTerminationValue, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    Shows(at.EditAt("Taxable use proportion", kA, y, kCapA, kTaxableUseProportion, TNumericType::ntNone, 10,
                    kW));
    Shows(at.EditAt("Further assessable", kB, y, kCapB, kFurtherAssessable, TNumericType::ntCurrency, 8, kW));
    y += kRow;
    Shows(at.EditAt("Assessable adjustment", kA, y, kCapA, kAssessableAdjustment, TNumericType::ntCurrency, 8,
                    kW));
    at.EditAt("Balancing adjustment offset", kB, y, kCapB, kBalancingOffset, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    Shows(at.EditAt("Deductible adjustment", kA, y, kCapA, kDeductibleAdjustment, TNumericType::ntCurrency, 8,
                    kW));
    at.EditAt("Balancing deduction", kB, y, kCapB, kBalancingDeduction, TNumericType::ntCurrency, 8, kW);
    y += kRow;
    YesNo(at, "Excluded from further adjustments?", kB - 60, y, kExcludedYes, kExcludedNo, 250);
    y += kRow;
    Shows(at.EditAt("Total assessable", kA, y, kCapA, kTotalAssessable, TNumericType::ntCurrency, 8, kW));
    Shows(at.EditAt("Total deductible", kB, y, kCapB, kTotalDeductible, TNumericType::ntCurrency, 8, kW));
    y += kRow + 4;
    note_ =
        &AddTextLabel("CapitalGainsNote", {kA, y, 610, 20},
                      {"<T1>Note:<.> part of this disposal may also be a capital gain or loss at item 17."});
    // The figures follow each keystroke; the rules that change an answer
    // wait until its box is left.
    for (const auto& c : Controls()) {
      // Controls with no stored answer, such as the title and note labels, take part in no
      // recalculation.
      if (!c->Bound()) continue;
      if (c->Kind() == ControlKind::TaxEdit) {
        c->OnChange = [this] { Recalculate(AssetEntry::Typing); };
        c->OnExit = [this] { Recalculate(AssetEntry::Finished); };
      }
      if (c->Kind() == ControlKind::CheckBox) {
        // Any click handler already attached is captured and run first, so its changes are in
        // place before Recalculate stores the controls.
        auto exclusive = c->OnClick;
        c->OnClick = [this, exclusive] {
          if (exclusive) exclusive();
          Recalculate(AssetEntry::Finished);
        };
      }
    }
    type_ = ControlFor(kAssetType);
    // Stores the selected position plus one as the type index, in step with kAssetTypes.
    type_->OnChange = [this] { SetFieldVal(asset::kAssetTypeIndex, type_->ItemIndex() + 1); };
  }

  // Reached again, the screen shows the asset the taxpayer was on.
  void ChildFormCreate() override { ResumeWorksheetKind(AssetKind()); }

 protected:
  // The title follows the current kind. The figures are read again on each showing, and shown_
  // keeps them as the previous figures for later updates.
  void Shown() override {
    title_->SetLabelLines({"<T1>" + DepreciationTitle(AssetKind()) + "<.>"});
    shown_ = UpdateAssetInScratch(AssetKind());
    Apply(shown_);
  }

  // An asset without a description may be left as it is. Otherwise both opening values must be
  // above zero, and the refusal points at the first one that is not.
  bool MayLeave() override {
    using namespace asset;
    if (FieldEmpty(kDescription)) return true;
    if (GetFieldVal(kOpeningAdjustable) <= 0.0L) {
      Refuse("Opening Written Down Value is mandatory.", ControlFor(kOpeningAdjustable));
      return false;
    }
    if (GetFieldVal(kOpeningUndeducted) <= 0.0L) {
      Refuse("Opening Undeducted Cost is mandatory", ControlFor(kOpeningUndeducted));
      return false;
    }
    return true;
  }

  // A final update with Finished. The indexation screen, one ahead, is used only when further
  // amounts count or an indexation amount is already stored; gIndexedAsset then tells it which
  // worksheet to open. Otherwise the indexation answers are cleared and GoForward(2) steps past
  // that screen.
  void OnNext() override {
    using namespace asset;
    const AssetFigures figures = UpdateAssetInScratch(AssetKind(), AssetEntry::Finished, &shown_);
    if (figures.furtherCounts || FieldNotEmpty(kIndexationAmount)) {
      gIndexedAsset = WorksheetNumber();
      GoForward(1);
      return;
    }
    ClearField(kIndexation);
    ClearField(kIndexationAmount);
    ClearField(kIndexedCostBase);
    GoForward(2);
  }

 private:
  // Percentages and years with two decimals ("18.75").
  static void Decimals(ScreenControl& edit) { edit.taxEdit.decimals = 2; }
  // The caption takes `width`. Yes starts 5 past it and No 50 after Yes, and the two are joined
  // with MakeExclusive.
  static void YesNo(ScreenLayout& at, const std::string& question, int left, int top, int yes, int no,
                    int width = 190) {
    at.CaptionAt(question, left, top, width);
    MakeExclusive({&at.CheckAt("Yes", left + width + 5, top, 50, yes),
                   &at.CheckAt("No", left + width + 55, top, 45, no)});
  }
  // Boxes the engine fills: read-only, with tab order -1.
  static void Shows(ScreenControl& edit) {
    edit.readOnly = true;
    edit.tabOrder = -1;
  }

  // The controls as the stored answers now stand, after the engine's work.
  void Recalculate(AssetEntry entry) {
    // The controls are stored first so the engine works on what is typed now. `entry` tells it
    // whether the box is still being typed in or has been left.
    StoreScreenControls(*this);
    shown_ = UpdateAssetInScratch(AssetKind(), entry, &shown_);
    Apply(shown_);
  }

  void Apply(const AssetFigures& f) {
    using namespace asset;
    // Only what changed is shown again, so the edit being typed in keeps its text.
    for (const auto& c : Controls()) {
      if (!c->Bound()) continue;
      if (c->Kind() == ControlKind::TaxEdit) {
        // Number-type boxes compare values and the others compare text. A control is set only
        // where it differs.
        if (StoresNumber(c->numericType)) {
          if (c->Value() != GetFieldVal(c->Tag())) c->SetValue(GetFieldVal(c->Tag()));
        } else if (c->Text() != GetFieldStr(c->Tag())) {
          c->SetText(GetFieldStr(c->Tag()));
        }
      } else if (c->Kind() == ControlKind::CheckBox && c->Checked() != FieldChecked(c->Tag())) {
        c->SetChecked(FieldChecked(c->Tag()));
      }
    }
    // Enabled states are set from the latest figures every time, so a box can turn on or off after
    // any keystroke.
    for (int tag : {kAdjustmentDetails, kAdjustmentDate, kAdjustmentCost}) Enable(tag, f.adjustmentEnabled);
    Enable(kEffectiveLife, f.lifeEnabled);
    Enable(kRate, f.rateTyped);
    Enable(kOpeningAdjustable, f.openingTyped);
    Enable(kOpeningUndeducted, f.openingTyped);
    Enable(kLifeRecalculatedYes, f.lifeRecalculatedEnabled);
    Enable(kLifeRecalculatedNo, f.lifeRecalculatedEnabled);
    Enable(kSelfAssessedYes, f.selfAssessedEnabled);
    Enable(kSelfAssessedNo, f.selfAssessedEnabled);
    Enable(kBalancingOffset, f.balancingOffsetEnabled);
    Enable(kBalancingDeduction, f.balancingDeductionEnabled);
    Enable(kExcludedYes, f.excludedChoiceEnabled);
    Enable(kExcludedNo, f.excludedChoiceEnabled);
    note_->SetVisible(f.capitalGainsNote);
  }
  void Enable(int tag, bool enabled) {
    // Tags with no control on this screen are skipped.
    if (ScreenControl* c = ControlFor(tag)) c->SetEnabled(enabled);
  }

  ScreenControl* title_ = nullptr;
  ScreenControl* type_ = nullptr;
  ScreenControl* note_ = nullptr;
  AssetFigures shown_;  // what the boxes show as worked out
};

// --- the indexation of the cost base -------------------------------------------------

class TQdpr_02d final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQdpr_02d";
  TQdpr_02d() : TEntryScreen(kName, kAssetHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Indexation of the cost base");
    layout.Text(
        {"An asset you acquired before 21 September 1999 and sold for more than it cost may use an indexed "
         "cost base. The cost for depreciation comes from the previous screen; enter its indexation factor, "
         "then any other items of the cost base with theirs."});
    // Shown only: its value comes from the asset screen's figures.
    ScreenControl& cost = layout.Amount("Cost for depreciation", asset::kCostForDepreciation);
    cost.readOnly = true;
    cost.tabOrder = -1;
    layout.Edit("Indexation factor", asset::kCostIndexFactor, TNumericType::ntNumeric, 6, 80)
        .taxEdit.decimals = 3;
    // clang-format off
    layout.Table(asset::kIndexation, {
        {.title = "Other cost base item", .length = 30, .width = 300},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .width = 140},
        {.title = "Indexation\rfactor", .kind = ColumnKind::Amount, .length = 6, .decimals = 3, .noTotal = true,
         .width = 110},
    }, 5);
    // clang-format on
    layout.HelpBox({"The indexed cost base reduces the further balancing adjustment that is assessable."});
  }

  // Opens the worksheet saved by the asset screen, or worksheet 1 when none was saved (zero or
  // less).
  void ChildFormCreate() override { OpenWorksheetKind(AssetKind(), gIndexedAsset > 0 ? gIndexedAsset : 1); }

 protected:
  // The asset's figures are updated with the indexation entered before moving on.
  void OnNext() override {
    UpdateAssetInScratch(AssetKind());
    GoForward();
  }
};

// --- another asset? ---------------------------------------------------------------------

class TQdpr_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQdpr_03";
  TQdpr_03() : TQuestionScreen(kName, kAssetHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Do you have another depreciating asset to enter?");
    layout.Text({"Answer Yes to enter the next asset on a new worksheet."});
    layout.HelpBox({"Your assets are listed beside the depreciation screen; choose one there to change it."});
  }

 protected:
  // Asks for a new worksheet of the same kind. It then steps two screens back, past the indexation
  // screen, to the asset screen.
  void OnYes() override {
    AskForNewWorksheet(AssetKind());
    GoForward(-2);
  }
  // Totals are recalculated, then the kind decides where the sub-flow ends. Any kind from 180 to
  // 199 returns to 1703 with depreciationEdited set; kind 185, for example, goes to 1703. Kind 10
  // returns to 4004. A business side returns to its summary, or to its STS summary under an
  // election.
  void OnNo() override {
    const int kind = AssetKind();
    InterviewPosition& pos = Interview();
    RecalculateAllTotals();
    if (kind >= kFirstRentalDepreciationKind && kind <= kLastRentalDepreciationKind) {
      pos.depreciationEdited = true;
      GoToScreen(kRentalPropertyScreen);
    } else if (kind == kWorkDepreciationKind) {
      GoToScreen(kWorkDeductionsScreen);
    } else if (kind == kPrimaryDepreciationKind) {
      GoToScreen(FieldChecked(kStsElecting) ? kPrimaryStsSummary : kPrimaryDepreciationSummary);
    } else {
      GoToScreen(FieldChecked(kStsElecting) ? kNonPrimaryStsSummary : kNonPrimaryDepreciationSummary);
    }
  }
};

}  // namespace

// Registers the five screen classes defined above.
std::vector<ScreenClass> BusinessDepreciationScreens() {
  return ScreenClasses<TQDpr_00, TQDpr_00a, TQdpr_02, TQdpr_02d, TQdpr_03>();
}

}  // namespace qelt
