// The calculator's screens: what it asks, an asset worksheet for each kind
// of asset, the trust distributions and other events, losses of earlier
// years, the choice of method and the result. Every screen works the
// figures out afresh as it opens, and an asset screen again when another
// worksheet is chosen beside it, so what it shows follows what was typed.

#include <algorithm>
#include <map>
#include <string>

#include "calc/CapitalGains.h"
#include "modules/capgain/CapitalGainsScreens.h"
#include "platform/Dialogs.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"
#include "store/Predicates.h"
#include "store/ScratchGuard.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace cgt;

namespace {

// The calculator's own screens have their own help topics.
constexpr int kHelpOverview = 2240;
constexpr int kHelpAssets = 2241;
constexpr int kHelpOthers = 2242;
constexpr int kHelpChoice = 2243;
constexpr int kHelpResult = 2244;
constexpr int kHelpParcels = 2245;
constexpr int kHelpConcessions = 2246;

// Screens shown only to a taxpayer whose answers call for them.
constexpr int kConcessionsScreen = 2218;
// TQCGT_18 sets this as its nextScreen, so Next from the concessions screen goes straight to 2217,
// which is below its own 2218.
constexpr int kResultScreen = 2217;
// The parcels of an asset: the screen for each kind that may be bought in parcels.
constexpr std::pair<int, int> kParcelScreens[] = {{451, 2220}, {452, 2221}, {456, 2222}, {457, 2223}};
// Looks the asset kind up in kParcelScreens. For example, kind 451 gives 2220, while kind 454 has
// no entry and gives 0.
int ParcelScreenFor(int kind) {
  for (const auto& [k, number] : kParcelScreens)
    if (k == kind) return number;
  return 0;
}

// MayLeave refuses a sale date before this or after kYearEnd, so both ends of the year are
// allowed.
constexpr Date kYearStart{2001, 7, 1};

// The asset worksheet each kind's screen last left: its parcels screen, and
// the screen itself when the user comes back to it, carry on with that one.
std::map<int, int>& Followed() {
  // There is one map for the whole run, made on first use. It is keyed by asset kind and shared by
  // the asset and parcel screens of that kind.
  static std::map<int, int> numbers;
  return numbers;
}
// The worksheet followed, else the last one kept; none: a new one.
std::optional<int> FollowedWorksheet(int kind) {
  // For example, if the last worksheet kept is 3, a followed 2 gives 2, a followed 5 gives 3, and
  // no worksheet kept gives nullopt.
  const int last = LastWorksheetNumber(kind);
  const auto it = Followed().find(kind);
  if (it != Followed().end() && it->second >= 1 && it->second <= last) return it->second;
  if (last >= 1) return last;
  return std::nullopt;
}

// A screen of the calculator: the figures are worked out before it is loaded.
template <typename Kind>
class TCalculatorScreen : public TModuleScreen<Kind> {
 public:
  using TModuleScreen<Kind>::TModuleScreen;
  // Each subclass that overrides this calls it first and only then opens its worksheet kind, so
  // the worksheet is read after the totals are current.
  void ChildFormCreate() override { RecalculateAllTotals(); }

 protected:
  // A worksheet chosen in the list beside the screen may have been typed
  // since the screen opened and not worked out yet: the figures are worked
  // out again and the worksheet read back with them.
  static void WorkOutChosenWorksheet(int kind) {
    // The totals come first, so the worksheet read back carries figures worked out from its latest
    // boxes.
    RecalculateAllTotals();
    const int number = WorksheetNumber();
    // A number below 1, or past the last kept worksheet of the kind, loads nothing and leaves the
    // boxes as they are.
    if (number >= 1 && number <= LastWorksheetNumber(kind)) LoadWorksheet(kind, number);
  }
};

// The opening page asks nothing and only explains. It is numbered kStartScreen, so it heads the
// calculator's screens.
class TQCGT_04 final : public TCalculatorScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_04";
  static constexpr int kNumber = kStartScreen;
  TQCGT_04() : TCalculatorScreen(kName, kNumber, kHelpOverview) {
    ScreenLayout layout(*this);
    layout.Heading("The capital gains calculator");
    layout.Text(WrapTaggedLines(
        {"The calculator works out item 17 and the capital gains schedule of your return from what you "
         "tell it about each asset you sold, gave away or otherwise disposed of this year (1 July 2001 to "
         "30 June 2002).",
         "",
         "The screens that follow take one kind of asset each. On each, fill in a worksheet for every asset "
         "of that kind; choose \"** Create new worksheet **\" in the list beside the screen for the next "
         "one. Leave a screen empty when you had no asset of its kind.",
         "",
         "Shares, units and other assets bought in parcels at different times have a screen for their "
         "parcels; an active asset of your small business, one for the small business concessions.",
         "",
         "Then come capital gains passed on to you by trusts and managed funds, other capital gains events, "
         "losses of earlier years, and the choice between the indexation and discount methods where you "
         "have it. The last screen shows the result; its Next takes you back to your return."},
        ScreenLayout::kWidth));
    layout.HelpBox(WrapTaggedLines({"Keep your records of each asset: the dates, what it cost and what you "
                                    "received. You may be asked for them."},
                                   ScreenLayout::kWidth - 20));
  }
};

// One kind of asset: a worksheet per asset, with what the calculator made of it.
class TAssetWorksheet : public TCalculatorScreen<TEntryScreen> {
 public:
  // The parcels tick is made only for kinds BoughtInParcels accepts, and the concessions tick only
  // for kBusinessAssets. For every other kind parcels_ stays null, and each use of it checks for
  // that.
  TAssetWorksheet(std::string_view name, int number, int kind, const std::string& heading)
      : TCalculatorScreen(name, number, kHelpAssets), kind_(kind) {
    ScreenLayout layout(*this, 8);
    layout.Heading(heading);
    layout.TextEdit("Description of the asset", kAssetName, 40, 280);
    if (BoughtInParcels(kind)) {
      parcels_ = &layout.Check("Bought in parcels at different times: the parcels' dates and costs follow",
                               kInParcels);
      // Ticking or unticking greys or frees the acquisition date and the price paid at once,
      // without waiting for the screen to be shown again.
      parcels_->OnClick = [this] { FollowParcels(); };
    }
    if (kind == kBusinessAssets)
      layout.Check("An active asset of your small business: the small business concessions apply",
                   kActiveAsset);
    layout.Date("Date you acquired it", kAcquired);
    layout.Date("Date you sold it (the event's date)", kDisposed);
    layout.Amount("Capital proceeds", kProceeds);
    layout.Amount("What you paid for it", kElement1);
    layout.Amount("Costs of buying and selling it", kElement2);
    layout.Amount("Costs of owning it, not deducted", kElement3);
    layout.Amount("Spent to increase its value", kElement4);
    layout.Amount("Spent to keep or defend your title", kElement5);
    // One date serves both the improvement costs and the title costs above it.
    layout.Date("When those two were spent", kWorksDate);
    // The worked figures in a smaller type, laid out by tab stops rather than wrapped.
    const int top = layout.Top() + 4;
    // The label reaches from 4 below the last box to 4 above the screen's bottom edge.
    ScreenControl& figures = AddTextLabel(
        "FiguresLbl", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, Height - top - 4}, FigureLines());
    figures_ = &figures;
    figures.Label()->font.size = 8;
    // Fills each <Vn> of FigureLines. Ids 1 to 7 index tags in order and id 8 is the method used.
    // For example, <V4> reads kIndexationGain and shows "$" with the whole amount; any other id
    // shows nothing.
    figures.Label()->OnScreenTag = [](int id, std::string& text) {
      if (id == 8) {
        // An empty method shows as a dash, so the line never ends on a bare caption.
        text = GetFieldStr(kMethodUsed).empty() ? "-" : GetFieldStr(kMethodUsed);
        return;
      }
      const int tags[] = {kCostBase,     kIndexedCostBase, kReducedCostBase, kIndexationGain,
                          kDiscountGain, kOtherGain,       kCapitalLoss};
      text = id >= 1 && id <= 7 ? "$" + FormatWhole(GetFieldVal(tags[id - 1])) : std::string();
    };
    figures.Label()->Loaded();
    // The figures follow the typing, worked out by the calculation.
    ShowsFigures(figures);
  }

  void ChildFormCreate() override {
    // Arriving forward passes no number, the same as FollowedWorksheet finding none, so only
    // coming back reopens an earlier worksheet.
    TCalculatorScreen::ChildFormCreate();
    // Back from the parcels or the next kind: the asset the user was on.
    OpenWorksheetKind(kind_, GoingBack() ? FollowedWorksheet(kind_) : std::nullopt);
  }

 protected:
  // Another worksheet chosen in the list: its figures are painted afresh.
  void Shown() override {
    // The chosen worksheet is reloaded with fresh totals before its own figures are worked out.
    // The label is painted last, so it shows the worksheet just loaded and not the one before.
    WorkOutChosenWorksheet(kind_);
    WorkOpenAssetWorksheet();
    figures_->SetLabelLines(FigureLines());
    // The loaded worksheet's parcels tick decides again which boxes are greyed.
    FollowParcels();
  }
  // The worksheet being typed is kept only when it is left: its figures are
  // worked out from what its boxes hold now.
  void WorkOutTyped() override { WorkOpenAssetWorksheet(); }
  // The worksheet is recorded before leaving by either path. The parcels screen, and a later
  // return here, then open this same one.
  void OnNext() override {
    Followed()[kind_] = WorksheetNumber();
    // Parcels are asked for only when the tick is set and the asset has a description. A ticked
    // worksheet with no description goes to the usual next screen.
    if (parcels_ && parcels_->Checked() && !TrimText(GetFieldStr(kAssetName)).empty())
      GoToScreen(ParcelScreenFor(kind_));
    else
      TCalculatorScreen::OnNext();
  }
  bool MayLeave() override {
    // A worksheet without a description is one the user did not start.
    if (TrimText(GetFieldStr(kAssetName)).empty()) return true;
    // For example, acquired 15 March 2002 and sold 10 March 2002 passes the year check but is
    // refused as acquired after sold. With parcels ticked, the acquisition date is neither
    // required nor compared.
    const auto acquired = ParseDate(GetFieldStr(kAcquired));
    const auto disposed = ParseDate(GetFieldStr(kDisposed));
    // An asset bought in parcels takes its dates from them.
    const bool inParcels = parcels_ && parcels_->Checked();
    if (!acquired && !inParcels) {
      Refuse("Enter the date you acquired the asset.", ControlFor(kAcquired));
      return false;
    }
    // A missing or unreadable sale date is refused here too, with the message about the year.
    if (!disposed || *disposed < kYearStart || *disposed > kYearEnd) {
      Refuse("The date of the sale must fall between 01/07/2001 and 30/06/2002.", ControlFor(kDisposed));
      return false;
    }
    if (acquired && !inParcels && *acquired > *disposed) {
      Refuse("The asset cannot be acquired after it was sold.", ControlFor(kAcquired));
      return false;
    }
    return true;
  }

 private:
  // Each <Xn> moves to a tab stop, and each <Vn> is filled by the handler set in the constructor,
  // which reads the figures from the store.
  static std::vector<std::string> FigureLines() {
    return {"<X0>Worked out from what you have entered:",
            "<X0>Cost base<X170><V1><X300>Indexed cost base<X470><V2>",
            "<X0>Gain by indexation<X170><V4><X300>Gain before discount<X470><V5>",
            "<X0>Gain held under a year<X170><V6><X300>Capital loss<X470><V7>", "<X0>Method used<X170><V8>"};
  }

  // Bought in parcels, the date acquired and the cost are the parcels'.
  void FollowParcels() {
    // Kinds without a parcels tick never grey anything.
    if (!parcels_) return;
    // The acquisition date and the price paid are greyed while the tick is set, because the parcel
    // lines supply them.
    for (int tag : {kAcquired, kElement1})
      if (ScreenControl* c = ControlFor(tag)) c->SetEnabled(!parcels_->Checked());
  }

  // The asset kind this screen keeps worksheets of, which is also its key into Followed().
  int kind_;
  ScreenControl* figures_ = nullptr;
  // Points at the control made in the constructor, and stays null for kinds not bought in parcels.
  ScreenControl* parcels_ = nullptr;
};

// The parcels of the asset the asset screen left: one line each, and what
// the calculator made of each.
class TParcelScreen : public TCalculatorScreen<TEntryScreen> {
 public:
  // nextScreen is the asset screen's number plus one, so Next leaves the parcels for the following
  // kind. For example, parcels 2220 of TQCGT_05 at 2205 go on to 2206.
  TParcelScreen(std::string_view name, int number, int kind, int assetScreen)
      : TCalculatorScreen(name, number, kHelpParcels), kind_(kind) {
    nextScreen = assetScreen + 1;
    ScreenLayout layout(*this);
    layout.Heading("The parcels of the asset");
    // The asset line reads the description and sale date of the worksheet open for this kind, the
    // one ChildFormCreate reopens.
    ScreenControl& asset = layout.Text({"<X0>Asset:<X70><V1>"}, 20);
    asset.Label()->OnScreenTag = [](int id, std::string& text) {
      if (id == 1) text = GetFieldStr(kAssetName) + ", sold " + GetFieldStr(kDisposed);
    };
    asset.Label()->Loaded();
    layout.Text(
        WrapTaggedLines({"One line for each parcel bought at a different time: the date, the number of "
                         "shares or units, and what the parcel cost you with its brokerage and stamp "
                         "duty. The proceeds and the asset's other costs are shared among the parcels "
                         "by their units."},
                        ScreenLayout::kWidth));
    layout.Table(kParcelEntries,
                 {
                     {.title = "Date\racquired", .kind = ColumnKind::Date, .width = 110},
                     {.title = "Number of\rshares or units",
                      .kind = ColumnKind::Amount,
                      .length = 10,
                      .decimals = 4,
                      .width = 150},
                     {.title = "Cost of\rthe parcel", .kind = ColumnKind::Amount, .length = 8, .width = 150},
                 },
                 7);
    const int top = layout.Top() + 4;
    // The label starts with no lines, and Shown fills it from WorkedLines.
    ScreenControl& figures =
        AddTextLabel("ParcelsLbl", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, Height - top - 4}, {});
    figures_ = &figures;
    figures.Label()->font.size = 8;
    figures.Label()->Loaded();
  }

  // Unlike the asset screen, this reopens the followed worksheet whether arriving forward or back,
  // since the parcels belong to the asset just left.
  void ChildFormCreate() override {
    TCalculatorScreen::ChildFormCreate();
    OpenWorksheetKind(kind_, FollowedWorksheet(kind_));
  }

 protected:
  void Shown() override {
    // The worksheet is worked out and reloaded before WorkedLines reads kParcels, so the lines
    // follow the latest entries.
    WorkOutChosenWorksheet(kind_);
    figures_->SetLabelLines(WorkedLines());
  }
  void OnNext() override {
    // The worksheet is recorded again, since another one may have been chosen in the list beside
    // this screen.
    Followed()[kind_] = WorksheetNumber();
    TCalculatorScreen::OnNext();
  }
  // Only the first problem found is kept: once problem is set, later rows are skipped, and blank
  // rows are never counted.
  bool MayLeave() override {
    const auto sold = ParseDate(GetFieldStr(kDisposed));
    ScreenControl* table = ControlFor(kParcelEntries);
    std::string problem;
    int rows = 0;
    ForEachListRow(kParcelEntries, kParcelEntryColumns, [&](const ListRow& row) {
      if (row.Blank() || !problem.empty()) return;
      ++rows;
      const auto bought = ParseDate(row.Text(0));
      // For example, with the sale on 10 March 2002, a parcel dated 15 April 2002 is refused, and
      // so is a parcel of 0 units even with its cost filled in. An unreadable sale date skips the
      // after-sale check.
      if (!bought)
        problem = "Enter the date each parcel was acquired.";
      else if (sold && *bought > *sold)
        problem = "A parcel cannot be acquired after the asset was sold (" + GetFieldStr(kDisposed) + ").";
      else if (row.Amount(1) <= 0.0L)
        problem = "Enter the number of shares or units in each parcel.";
    });
    // A ticked asset with no parcel rows cannot pass, and the message points the user back to the
    // tick.
    if (problem.empty() && rows == 0)
      problem = "List the parcels of the asset, or go back and untick \"Bought in parcels\".";
    if (problem.empty()) return true;
    // The table as a whole, not the row at fault, is given with the refusal.
    Refuse(problem, table);
    return false;
  }

 private:
  // What the last recalculation made of each parcel, laid out by tab stops.
  static std::vector<std::string> WorkedLines() {
    // The lines read kParcels, the calculation's own list of worked parcels, not the typed
    // kParcelEntries.
    std::vector<std::string> lines = {
        "<X0>Worked out when you move on or come back to this screen:",
        "<X0>Acquired<X90>Cost base<X190>Indexed<X290>Proceeds<X390>Gain or loss"};
    size_t shown = 0;
    ForEachListRow(kParcels, kParcelColumns, [&](const ListRow& row) {
      // The count keeps rising past 7 while only the first 7 rows are shown, so the closing line
      // can tell how many were left out. For example, 10 parcels give 7 lines and "... and 3
      // more".
      if (++shown > 7) return;
      auto money = [&](size_t column) {
        const std::string_view cell = row.Text(column);
        if (cell.empty()) return std::string("-");
        // A leading minus moves before the dollar sign, so "-125" shows as "-$125". An empty cell
        // shows a dash.
        return cell.front() == '-' ? "-$" + std::string(cell.substr(1)) : "$" + std::string(cell);
      };
      // Column 0 is the acquisition date, and columns 2 to 5 are the cost base, indexed cost base,
      // proceeds and gain or loss. Column 1 is not shown.
      lines.push_back("<X0>" + std::string(row.Text(0)) + "<X90>" + money(2) + "<X190>" + money(3) +
                      "<X290>" + money(4) + "<X390>" + money(5));
    });
    // An empty text would show the control's own name in its place.
    if (shown == 0)
      return WrapTaggedLines({"<X0>The cost base, proceeds and gain or loss of each parcel are worked out "
                              "when you move on or come back to this screen."},
                             ScreenLayout::kWidth);
    if (shown > 7)
      lines.push_back("<X0>... and " + std::to_string(shown - 7) + " more, on the printed worksheet");
    return lines;
  }

  // The asset kind, both for opening worksheets and as the key into Followed().
  int kind_;
  ScreenControl* figures_ = nullptr;
};

// Each class takes kName from its own class name, with the number, asset kind and asset screen
// given to it.
#define QELT_PARCEL_SCREEN(Class, Number, Kind, AssetScreen)      \
  class Class final : public TParcelScreen {                      \
   public:                                                        \
    static constexpr std::string_view kName = #Class;             \
    static constexpr int kNumber = Number;                        \
    Class() : TParcelScreen(kName, kNumber, Kind, AssetScreen) {} \
  };

// These number and kind pairs match kParcelScreens, and each asset screen is the one of that kind
// below. For example, TQCGT_20 at 2220 holds the parcels of kind 451 from TQCGT_05 at 2205.
QELT_PARCEL_SCREEN(TQCGT_20, 2220, 451, 2205)
QELT_PARCEL_SCREEN(TQCGT_21, 2221, 452, 2206)
QELT_PARCEL_SCREEN(TQCGT_22, 2222, 456, 2209)
QELT_PARCEL_SCREEN(TQCGT_23, 2223, 457, 2210)
#undef QELT_PARCEL_SCREEN

#define QELT_ASSET_SCREEN(Class, Number, Kind, Heading)         \
  class Class final : public TAssetWorksheet {                  \
   public:                                                      \
    static constexpr std::string_view kName = #Class;           \
    static constexpr int kNumber = Number;                      \
    Class() : TAssetWorksheet(kName, kNumber, Kind, Heading) {} \
  };

QELT_ASSET_SCREEN(TQCGT_05, 2205, 451, "Shares in companies listed on a stock exchange")
QELT_ASSET_SCREEN(TQCGT_06, 2206, 452, "Other shares, and units in unit trusts")
QELT_ASSET_SCREEN(TQCGT_07, 2207, 454, "Real estate")
QELT_ASSET_SCREEN(TQCGT_08, 2208, 455, "Collectables: art, jewellery, antiques, coins, stamps")
QELT_ASSET_SCREEN(TQCGT_09, 2209, 456, "Other assets")
QELT_ASSET_SCREEN(TQCGT_10, 2210, 457, "Personal use assets: boats, furniture, electrical goods")
QELT_ASSET_SCREEN(TQCGT_11, 2211, 458, "Assets of a business you ran")
QELT_ASSET_SCREEN(TQCGT_12, 2212, 461, "Other capital gains events with a cost")
#undef QELT_ASSET_SCREEN

class TQCGT_13 final : public TCalculatorScreen<TEntryScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_13";
  static constexpr int kNumber = 2213;
  // There is no ChildFormCreate override here, so this screen opens no worksheet of its own,
  // unlike the losses and concessions screens.
  TQCGT_13() : TCalculatorScreen(kName, kNumber, kHelpOthers) {
    ScreenLayout layout(*this);
    layout.Heading("Capital gains from trusts and managed funds");
    layout.Text(WrapTaggedLines({"Copy each trust's or fund's statement: its capital gains by the method it "
                                 "used, with discount gains before the discount."},
                                ScreenLayout::kWidth));
    // The first column is text. The other three are amounts, one for each method a trust's
    // statement may show.
    layout.Table(kDistributionList,
                 {
                     {.title = "Trust or fund", .length = 30, .width = 200},
                     {.title = "Indexation\rmethod", .kind = ColumnKind::Amount, .length = 8, .width = 120},
                     {.title = "Discount method\r(before discount)",
                      .kind = ColumnKind::Amount,
                      .length = 8,
                      .width = 130},
                     {.title = "Other\rmethod", .kind = ColumnKind::Amount, .length = 8, .width = 120},
                 },
                 8);
  }
};

class TQCGT_14 final : public TCalculatorScreen<TEntryScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_14";
  static constexpr int kNumber = 2214;
  TQCGT_14() : TCalculatorScreen(kName, kNumber, kHelpOthers) {
    ScreenLayout layout(*this);
    layout.Heading("Other capital gains events");
    layout.Text(
        WrapTaggedLines({"Events with no asset worksheet, such as a deposit you kept when a sale fell "
                         "through: the gain or the loss each one made."},
                        ScreenLayout::kWidth));
    // Each event row has its own gain column and loss column.
    layout.Table(kEventList,
                 {
                     {.title = "Event", .length = 30, .width = 290},
                     {.title = "Capital\rgain", .kind = ColumnKind::Amount, .length = 8, .width = 140},
                     {.title = "Capital\rloss", .kind = ColumnKind::Amount, .length = 8, .width = 140},
                 },
                 8);
  }
};

class TQCGT_15 final : public TCalculatorScreen<TEntryScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_15";
  static constexpr int kNumber = 2215;
  TQCGT_15() : TCalculatorScreen(kName, kNumber, kHelpOthers) {
    ScreenLayout layout(*this);
    layout.Heading("Capital losses of earlier years");
    layout.Text(
        WrapTaggedLines({"Net capital losses from earlier years that you have not used yet. Losses on "
                         "collectables can only reduce gains on collectables."},
                        ScreenLayout::kWidth));
    layout.Amount("Losses on collectables", kPriorCollectableLosses);
    layout.Amount("Other capital losses", kPriorOtherLosses);
    layout.Gap(6);
    layout.Text({"<T1>Gains an exemption or a rollover took out<.>"}, 20);
    layout.Amount("Capital gains you did not count", kDisregardedGains);
    // The code and the amount of gains not counted must come together, as MayLeave requires.
    layout.DropDown("Code of the exemption or rollover", kDisregardedCode, {"G", "O", "R", "S", "U"}, 1, 60);
    layout.Gap(6);
    layout.Text({"<T1>Earnout arrangements<.>"}, 20);
    layout.Text(
        WrapTaggedLines({"Part of the price of a business you sold or bought depends on how the business "
                         "does after the sale."},
                        ScreenLayout::kWidth));
    // Whatever OnClick CheckPair gave each tick is kept and still runs first. The amounts then
    // follow the answer just given.
    auto [yes, no] =
        layout.CheckPair("Did you have an earnout arrangement?", kEarnout, "Yes", kNoEarnout, "No");
    earnout_ = yes;
    for (ScreenControl* tick : {yes, no}) {
      auto exclusive = tick->OnClick;
      tick->OnClick = [this, exclusive] {
        if (exclusive) exclusive();
        FollowEarnout();
      };
    }
    layout.Amount("Received under it", kEarnoutReceived);
    layout.Amount("Paid under it", kEarnoutPaid);
    layout.Amount("Still to come", kEarnoutToCome);
  }
  // The losses and the answers are kept with the schedule.
  void ChildFormCreate() override {
    TCalculatorScreen::ChildFormCreate();
    // Always worksheet 1 of the schedule kind, the same one TQCGT_18 opens.
    OpenWorksheetKind(kScheduleKind, 1);
  }

 protected:
  // The amounts are greyed again each time the screen is shown, so an earlier "No" shows them
  // cleared and disabled.
  void Shown() override { FollowEarnout(); }
  bool MayLeave() override {
    // For example, 5000 with no code is refused at the code box, and a code with no amount is
    // refused at the amount box.
    const bool disregarded = !FieldEmpty(kDisregardedGains);
    const bool coded = !TrimText(GetFieldStr(kDisregardedCode)).empty();
    if (disregarded && !coded) {
      Refuse("Choose the code of the exemption or rollover.", ControlFor(kDisregardedCode));
      return false;
    }
    if (coded && !disregarded) {
      Refuse("Enter the capital gains the exemption or rollover took out, or clear its code.",
             ControlFor(kDisregardedGains));
      return false;
    }
    // With Yes ticked, the received and paid amounts must be filled in, and 0 is accepted. The
    // amount still to come may stay empty. Focus goes to received when it is empty, otherwise to
    // paid.
    if (FieldChecked(kEarnout) && (FieldEmpty(kEarnoutReceived) || FieldEmpty(kEarnoutPaid))) {
      Refuse("Enter what you received and what you paid under the earnout arrangement (0 for nothing).",
             ControlFor(FieldEmpty(kEarnoutReceived) ? kEarnoutReceived : kEarnoutPaid));
      return false;
    }
    return true;
  }

 private:
  // The amounts of an earnout arrangement only for one the taxpayer had: a
  // "No" clears them.
  void FollowEarnout() {
    // Only the Yes tick is read, so leaving both ticks clear clears and greys the amounts just as
    // "No" does.
    const bool had = earnout_->Checked();
    for (int tag : {kEarnoutReceived, kEarnoutPaid, kEarnoutToCome})
      if (ScreenControl* c = ControlFor(tag)) {
        if (!had) c->SetValue(0.0L);
        c->SetEnabled(had);
      }
  }

  // Points at the Yes tick returned by CheckPair.
  ScreenControl* earnout_ = nullptr;
};

class TQCGT_16 final : public TCalculatorScreen<TEntryScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_16";
  static constexpr int kNumber = 2216;
  TQCGT_16() : TCalculatorScreen(kName, kNumber, kHelpChoice) {
    ScreenLayout layout(*this);
    layout.Heading("Indexation or discount");
    layout.Text(WrapTaggedLines(
        {"For an asset you acquired before 21 September 1999 and held at least a year you choose the method. "
         "Without a choice the calculator uses the one that leaves the smaller gain; choose one to use it "
         "instead."},
        ScreenLayout::kWidth));
    ScreenControl& table =
        layout.Table(kChoiceList,
                     {
                         {.title = "Asset", .length = 40, .readOnly = true, .width = 190},
                         {.title = "Gain by\rindexation",
                          .kind = ColumnKind::Amount,
                          .length = 8,
                          .readOnly = true,
                          .noTotal = true,
                          .width = 95},
                         {.title = "Gain before\rdiscount",
                          .kind = ColumnKind::Amount,
                          .length = 8,
                          .readOnly = true,
                          .noTotal = true,
                          .width = 95},
                         {.title = "Your\rchoice",
                          .length = 1,
                          .pickList = {"I - Indexation", "D - Discount"},
                          .textCase = TextCase::Upper,
                          .noTyping = true,
                          .width = 110},
                         {.title = "Key", .length = 12, .hidden = true},
                         {.title = "Method\rused", .length = 1, .readOnly = true, .width = 80},
                     },
                     8);
    table_ = &table;
    // The calculator keeps the rows of its assets only: a row without an
    // asset offers no method, which would be shown and then dropped.
    table.gridProps.OnPicklistDropdown = [&table](int, int row, std::vector<std::string>& list) {
      // Cell 0 of the row is the asset column. An empty pick list offers nothing to choose on that
      // row.
      if (TrimText(table.Table().Cell(0, row)).empty()) list.clear();
    };
    // The method used follows a choice at once.
    table.OnChange = [this] { FollowTyping(); };
  }

 protected:
  // The method each row's gain is worked out with, as the calculation has it now.
  void WorkOutTyped() override {
    // The transparent comparator lets find take each grid cell directly as the lookup key.
    std::map<std::string, std::string, std::less<>> used;
    ForEachListRow(kChoiceList, kChoiceColumns, [&](const ListRow& row) {
      used[std::string(row.Text(kChoiceKey))] = std::string(row.Text(kChoiceUsed));
    });
    GridCore& grid = table_->Table();
    const int column = static_cast<int>(kChoiceUsed);
    // Each grid row from 1 is matched to the stored list by its hidden key. Only a method cell
    // that differs is rewritten, and a key the list lacks gets an empty method.
    for (int row = 1; row < grid.RowCount(); ++row) {
      const auto it = used.find(grid.Cell(static_cast<int>(kChoiceKey), row));
      const std::string method = it == used.end() ? std::string() : it->second;
      if (grid.Cell(column, row) != method) grid.SetCell(column, row, method);
    }
    // The table is repainted once, after every cell has been set.
    table_->RepaintLabel();
  }

 public:
  // A taxpayer who said a concession applies is asked about them next.
  void OnNext() override {
    TCalculatorScreen::OnNext();
    // Without a claim the usual next screen stands. With one, the concessions screen's own
    // nextScreen then leads on to the result.
    if (SmallBusinessConcessionsClaimed()) GoToScreen(kConcessionsScreen);
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQCGT_18 final : public TCalculatorScreen<TEntryScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_18";
  static constexpr int kNumber = kConcessionsScreen;
  TQCGT_18() : TCalculatorScreen(kName, kNumber, kHelpConcessions) {
    nextScreen = kResultScreen;
    ScreenLayout layout(*this);
    layout.Heading("Small business concessions");
    layout.Text(
        WrapTaggedLines({"The gains of your active assets, after your capital losses and the CGT discount, "
                         "are halved by the active asset reduction. What is left you may also reduce by "
                         "the retirement exemption or the rollover, if you choose them."},
                        ScreenLayout::kWidth));
    const int top = layout.Top();
    ScreenControl& figures =
        AddTextLabel("ConcessionsLbl", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, 86},
                     {"<X0>Active assets' gains after losses<X400><V1>", "<X0>CGT discount on them<X400><V2>",
                      "<X0>50% active asset reduction<X400><V3>",
                      "<X0>Left for the exemption and the rollover<X400><V4>"});
    // The layout resumes 94 below the label's top: its 86 of height plus a gap of 8.
    layout.SetTop(top + 94);
    // The calculation's figures, as it takes them.
    figures.Label()->OnScreenTag = [](int id, std::string& text) {
      // Figure 2 is the stored amount, never shown below 0, so -40 shows as $0. Figures 1, 3 and 4
      // come from the calculation's own functions.
      const long double value = id == 1   ? ActiveAssetGains()
                                : id == 2 ? std::max(0.0L, GetFieldVal(1115, true))
                                : id == 3 ? ActiveAssetReduction()
                                          : GainsLeftForConcessions();
      text = id >= 1 && id <= 4 ? "$" + FormatWhole(value) : std::string();
    };
    figures.Label()->Loaded();
    layout.Amount("Retirement exemption you choose", kRetirementExemption);
    layout.Amount("Rollover you choose", kRollover);
    layout.HelpBox(
        WrapTaggedLines({"The retirement exemption is limited to $500,000 over your lifetime. A rollover "
                         "is for the cost of a replacement active asset."},
                        ScreenLayout::kWidth - 20));
  }
  // The choices are kept with the schedule.
  void ChildFormCreate() override {
    TCalculatorScreen::ChildFormCreate();
    OpenWorksheetKind(kScheduleKind, 1);
  }

 protected:
  bool MayLeave() override {
    // The limit on the retirement exemption is checked before the combined check against what is
    // left.
    const long double retirement = GetFieldVal(kRetirementExemption, true);
    const long double rollover = GetFieldVal(kRollover, true);
    if (retirement > kRetirementLimit) {
      Refuse("The retirement exemption is limited to $500,000 over your lifetime.",
             ControlFor(kRetirementExemption));
      return false;
    }
    const long double left = GainsLeftForConcessions();
    // For example, with $900,000 left, a retirement exemption of 400,000 and a rollover of 600,000
    // total 1,000,000 and are refused. Focus goes to the retirement box because it is above 0.
    if (retirement + rollover > left) {
      Refuse("The retirement exemption and the rollover together cannot be more than the $" +
                 FormatWhole(left) + " left after the active asset reduction.",
             ControlFor(retirement > 0.0L ? kRetirementExemption : kRollover));
      return false;
    }
    return true;
  }
};

class TQCGT_17 final : public TCalculatorScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_17";
  static constexpr int kNumber = 2217;
  TQCGT_17() : TCalculatorScreen(kName, kNumber, kHelpResult) {
    // Next leaves the calculator's screens for kAfterTheItem.
    nextScreen = kAfterTheItem;
    ScreenLayout layout(*this);
    layout.Heading("Your capital gains this year");
    // Laid out by tab stops: a wrapped line would part a figure from its caption.
    const int top = layout.Top();
    ScreenControl& result =
        AddTextLabel("ResultLbl", {ScreenLayout::kLeft, top, ScreenLayout::kWidth, 70},
                     {"<X0>Total current year capital gains<X400><V1>", "<X0>Net capital gain<X400><V2>",
                      "<X0>Net capital losses carried forward<X400><V3>"});
    // The layout resumes 80 below the label's top: its 70 of height plus a gap of 10.
    layout.SetTop(top + 80);
    result.Label()->OnScreenTag = [](int id, std::string& text) {
      const int tags[] = {fields::kCurrentYearCapitalGains, fields::kNetCapitalGain,
                          fields::kCapitalLossesCarriedForward};
      // Each of the three results is read with GetFieldVal's second argument set to true, as on
      // the concessions screen. Any other id shows nothing.
      text = id >= 1 && id <= 3 ? "$" + FormatWhole(GetFieldVal(tags[id - 1], true)) : std::string();
    };
    result.Label()->Loaded();
    layout.Text(
        WrapTaggedLines({"These go to item 17 of your return, and the calculator fills in the capital "
                         "gains schedule. Press Next to go back to your return."},
                        ScreenLayout::kWidth));
  }
};

}  // namespace

std::vector<ModuleScreen> CapitalGainsScreens() {
  // Each of the 19 screen classes above appears once. ModuleScreens turns each into its kNumber
  // and a factory registered under its kName.
  return ModuleScreens<TQCGT_04, TQCGT_05, TQCGT_06, TQCGT_07, TQCGT_08, TQCGT_09, TQCGT_10, TQCGT_11,
                       TQCGT_12, TQCGT_13, TQCGT_14, TQCGT_15, TQCGT_16, TQCGT_17, TQCGT_18, TQCGT_20,
                       TQCGT_21, TQCGT_22, TQCGT_23>();
}

}  // namespace qelt
