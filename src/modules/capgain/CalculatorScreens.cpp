// The calculator's screens: what it asks, an asset worksheet for each kind
// of asset, the trust distributions and other events, losses of earlier
// years, the choice of method and the result. Every screen works the
// figures out afresh as it opens, so what it shows follows what was typed.

#include <string>

#include "calc/CapitalGains.h"
#include "modules/capgain/CapitalGainsScreens.h"
#include "platform/Dialogs.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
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

constexpr Date kYearStart{2001, 7, 1};

// A screen of the calculator: the figures are worked out before it is loaded.
template <typename Kind>
class TCalculatorScreen : public TModuleScreen<Kind> {
 public:
  using TModuleScreen<Kind>::TModuleScreen;
  void ChildFormCreate() override { RecalculateAllTotals(); }
};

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
         "of that kind; choose <T1>** Create new worksheet **<.> in the list beside the screen for the next "
         "one. Leave a screen empty when you had no asset of its kind.",
         "",
         "Then come capital gains passed on to you by trusts and managed funds, other capital gains events, "
         "losses of earlier years, and the choice between the indexation and discount methods where you "
         "have it. The last screen shows the result; its <T1>Next<.> takes you back to your return."},
        ScreenLayout::kWidth));
    layout.HelpBox(WrapTaggedLines({"Keep your records of each asset: the dates, what it cost and what you "
                                    "received. You may be asked for them."},
                                   ScreenLayout::kWidth - 20));
  }
};

// One kind of asset: a worksheet per asset, with what the calculator made of it.
class TAssetWorksheet : public TCalculatorScreen<TEntryScreen> {
 public:
  TAssetWorksheet(std::string_view name, int number, int kind, const std::string& heading)
      : TCalculatorScreen(name, number, kHelpAssets), kind_(kind) {
    ScreenLayout layout(*this, 8);
    layout.Heading(heading);
    layout.TextEdit("Description of the asset", kAssetName, 40, 280);
    layout.Date("Date you acquired it", kAcquired);
    layout.Date("Date you sold it (the event's date)", kDisposed);
    layout.Amount("Capital proceeds", kProceeds);
    layout.Amount("What you paid for it", kElement1);
    layout.Amount("Costs of buying and selling it", kElement2);
    layout.Amount("Costs of owning it, not deducted", kElement3);
    layout.Amount("Spent to increase its value", kElement4);
    layout.Amount("Spent to keep or defend your title", kElement5);
    layout.Date("When those two were spent", kWorksDate);
    ScreenControl& figures = layout.Text({"<X0>Cost base<X170><V1><X300>Indexed cost base<X470><V2>",
                                          "<X0>Gain by indexation<X170><V4><X300>Gain before discount<X470><V5>",
                                          "<X0>Gain held under a year<X170><V6><X300>Capital loss<X470><V7>",
                                          "<X0>Method used<X170><V8>"});
    figures.Label()->OnScreenTag = [](int id, std::string& text) {
      if (id == 8) {
        text = GetFieldStr(kMethodUsed).empty() ? "-" : GetFieldStr(kMethodUsed);
        return;
      }
      const int tags[] = {kCostBase, kIndexedCostBase, kReducedCostBase, kIndexationGain, kDiscountGain,
                          kOtherGain, kCapitalLoss};
      text = id >= 1 && id <= 7 ? "$" + FormatWhole(GetFieldVal(tags[id - 1])) : std::string();
    };
    figures.Label()->Loaded();
    layout.HelpBox(WrapTaggedLines({"The figures are worked out when you move on or come back to this screen."},
                                   ScreenLayout::kWidth - 20));
  }

  void ChildFormCreate() override {
    TCalculatorScreen::ChildFormCreate();
    OpenWorksheetKind(kind_);
  }

 protected:
  bool MayLeave() override {
    // A worksheet without a description is one the user did not start.
    if (TrimText(GetFieldStr(kAssetName)).empty()) return true;
    const auto acquired = ParseDate(GetFieldStr(kAcquired));
    const auto disposed = ParseDate(GetFieldStr(kDisposed));
    if (!acquired) {
      Refuse("Enter the date you acquired the asset.", ControlFor(kAcquired));
      return false;
    }
    if (!disposed || *disposed < kYearStart || *disposed > kYearEnd) {
      Refuse("The date of the sale must fall between 01/07/2001 and 30/06/2002.", ControlFor(kDisposed));
      return false;
    }
    if (*acquired > *disposed) {
      Refuse("The asset cannot be acquired after it was sold.", ControlFor(kAcquired));
      return false;
    }
    return true;
  }

 private:
  int kind_;
};

#define QELT_ASSET_SCREEN(Class, Number, Kind, Heading)                                      \
  class Class final : public TAssetWorksheet {                                               \
   public:                                                                                    \
    static constexpr std::string_view kName = #Class;                                        \
    static constexpr int kNumber = Number;                                                   \
    Class() : TAssetWorksheet(kName, kNumber, Kind, Heading) {}                             \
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
  TQCGT_13() : TCalculatorScreen(kName, kNumber, kHelpOthers) {
    ScreenLayout layout(*this);
    layout.Heading("Capital gains from trusts and managed funds");
    layout.Text(WrapTaggedLines({"Copy each trust's or fund's statement: its capital gains by the method it "
                                 "used, with discount gains before the discount."},
                                ScreenLayout::kWidth));
    layout.Table(kDistributionList,
                 {
                     {.title = "Trust or fund", .length = 30, .width = 200},
                     {.title = "Indexation\rmethod", .kind = ColumnKind::Amount, .length = 8, .width = 120},
                     {.title = "Discount method\r(before discount)", .kind = ColumnKind::Amount, .length = 8,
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
    layout.Text(WrapTaggedLines({"Events with no asset worksheet, such as a deposit you kept when a sale fell "
                                 "through: the gain or the loss each one made."},
                                ScreenLayout::kWidth));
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
    layout.Text(WrapTaggedLines({"Net capital losses from earlier years that you have not used yet. Losses on "
                                 "collectables can only reduce gains on collectables."},
                                ScreenLayout::kWidth));
    layout.Amount("Losses on collectables", kPriorCollectableLosses);
    layout.Amount("Other capital losses", kPriorOtherLosses);
  }
  // The losses are kept with the schedule.
  void ChildFormCreate() override {
    TCalculatorScreen::ChildFormCreate();
    OpenWorksheetKind(kScheduleKind, 1);
  }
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
         "The calculator chose the one that leaves the smaller gain; change it if you wish."},
        ScreenLayout::kWidth));
    layout.Table(kChoiceList,
                 {
                     {.title = "Asset", .length = 40, .readOnly = true, .width = 220},
                     {.title = "Gain by\rindexation", .kind = ColumnKind::Amount, .length = 8, .readOnly = true,
                      .noTotal = true, .width = 110},
                     {.title = "Gain before\rdiscount", .kind = ColumnKind::Amount, .length = 8, .readOnly = true,
                      .noTotal = true, .width = 110},
                     {.title = "Method", .length = 1, .pickList = {"I - Indexation", "D - Discount"},
                      .textCase = TextCase::Upper, .noTyping = true, .width = 120},
                     {.title = "Key", .length = 12, .hidden = true},
                 },
                 8);
  }
};

class TQCGT_17 final : public TCalculatorScreen<TInfoScreen> {
 public:
  static constexpr std::string_view kName = "TQCGT_17";
  static constexpr int kNumber = 2217;
  TQCGT_17() : TCalculatorScreen(kName, kNumber, kHelpResult) {
    nextScreen = kAfterTheItem;
    ScreenLayout layout(*this);
    layout.Heading("Your capital gains this year");
    ScreenControl& result =
        layout.Text({"<X0>Total current year capital gains<X400><V1>", "<X0>Net capital gain<X400><V2>",
                     "<X0>Net capital losses carried forward<X400><V3>"});
    result.Label()->OnScreenTag = [](int id, std::string& text) {
      const int tags[] = {fields::kCurrentYearCapitalGains, fields::kNetCapitalGain,
                          fields::kCapitalLossesCarriedForward};
      text = id >= 1 && id <= 3 ? "$" + FormatWhole(GetFieldVal(tags[id - 1], true)) : std::string();
    };
    result.Label()->Loaded();
    layout.Text(WrapTaggedLines({"These go to item 17 of your return, and the calculator fills in the capital "
                                 "gains schedule. Press <T1>Next<.> to go back to your return."},
                                ScreenLayout::kWidth));
  }
};

}  // namespace

std::vector<ModuleScreen> CapitalGainsScreens() {
  return ModuleScreens<TQCGT_04, TQCGT_05, TQCGT_06, TQCGT_07, TQCGT_08, TQCGT_09, TQCGT_10, TQCGT_11, TQCGT_12,
                       TQCGT_13, TQCGT_14, TQCGT_15, TQCGT_16, TQCGT_17>();
}

}  // namespace qelt
