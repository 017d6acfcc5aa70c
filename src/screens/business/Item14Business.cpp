// Item 14: net income or loss from business, and the business and
// professional items of the business schedule. Income and expenses are
// asked for primary production and non-primary production side by side;
// the totals, the reconciliation and the net income are the engine's.

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "calc/DerivedTotals.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/business/BusinessFlow.h"
#include "screens/start/StsQuestions.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Worksheets.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 151;
constexpr int kFirstScreen = 2601;
constexpr int kScheduleScreen = 2631;
constexpr int kNoScheduleWithSts = 2632;
constexpr int kNoScheduleWithoutSts = 2633;
constexpr int kStsAssetsScreen = 2644;
// Project pool kinds, stored as the depreciation context while a pool is being edited.
constexpr int kPrimaryProjectPool = 602;
constexpr int kNonPrimaryProjectPool = 605;
constexpr int kPrimaryProjectScreen = 2634;
constexpr int kNonPrimaryProjectScreen = 2639;
constexpr int kCapitalAllowancesLines = 764;

// Two amounts on one row: the primary production one, then the other side's.
struct SideBySide {
  const char* caption;
  int primary;
  int nonPrimary;
  int captionWidth = 300;  // narrower where the row has room for more beside its caption
};

// The column headings (unless the rows go on under headings already drawn)
// and one row per pair, from `top`.
int PairRows(ScreenLayout& at, int top, const std::vector<SideBySide>& rows, int rowHeight = 23,
             bool headings = true) {
  // Fixed columns: captions at x 10, primary amounts at 330 and non-primary amounts at 480, each
  // heading a little left of its column. The function returns the top below the last row. From 50
  // with headings and three rows of 23, that is 50 + 22 + 69 = 141.
  constexpr int kCaption = 300, kPrimary = 330, kNonPrimary = 480, kWidth = 110;
  if (headings) {
    at.CaptionAt("Primary production", kPrimary - 10, top, 140);
    at.CaptionAt("Non-primary production", kNonPrimary - 20, top, 170);
    top += 22;
  }
  for (const SideBySide& row : rows) {
    // A row's own caption width is capped at 300, the space left of the primary column.
    at.CaptionAt(row.caption, 10, top, std::min(row.captionWidth, kCaption));
    at.EditAt("", kPrimary, top, 0, row.primary, TNumericType::ntCurrency, 8, kWidth);
    at.EditAt("", kNonPrimary, top, 0, row.nonPrimary, TNumericType::ntCurrency, 8, kWidth);
    top += rowHeight;
  }
  return top;
}

// Totals the engine works out, shown beside their captions as they stand
// when the screen is shown: nothing of them is typed or stored here.
class ShownTotals {
 public:
  // Each label is named "Total" plus the tag (Total299, for example) and placed 3 below the row
  // top. Its pairing with the tag is kept for Refresh.
  void Add(TChildForm& form, int tag, int left, int top) {
    ScreenControl& label =
        form.AddControl(ControlKind::Label, "Total" + std::to_string(tag), 0, {left, top + 3, 110, 18});
    labels_.push_back({&label, tag});
  }
  void Refresh() {
    // Each label shows the stored value through CurrencyText. The figures are only as current as
    // the last recalculation, so screens call this after one.
    for (auto& [label, tag] : labels_) label->SetText(CurrencyText(GetFieldVal(tag), 0));
  }

 private:
  std::vector<std::pair<ScreenControl*, int>> labels_;
};

// The depreciation buttons of the income, expense and totals screens.
void DepreciationButtonsAt(ScreenLayout& at, int left, int top, int height = 28) {
  // PP and NPP, 60 apart, open the primary and non-primary business depreciation sub-flows. Those
  // save this screen as their return point.
  at.SetTop(top);
  ScreenControl& pp = at.ColorButton("PP", left, 50, 0xC0FFC0, height);
  ScreenControl& npp = at.ColorButton("NPP", left + 60, 50, 0xC0FFC0, height);
  pp.OnClick = [] { OpenBusinessDepreciation(true); };
  npp.OnClick = [] { OpenBusinessDepreciation(false); };
}

void DepreciationButtons(ScreenLayout& at, int top) {
  at.CaptionAt("Depreciation:", 10, top + 4, 100);
  DepreciationButtonsAt(at, 110, top);
}

// --- the question and the business --------------------------------------------------

class TQ11_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ11_01";
  TQ11_01() : TQuestionScreen(kName, kHelp) {
    // Tags cleared when the question is answered No. Single tags are listed here and ranges are
    // added below; range(276, 283), for example, adds the eight tags 276 to 283.
    clearOnNo = {163, 164, 165, 166, 168, 274, 381, 382, 393, 425, 426,  497,
                 498, 529, 530, 762, 763, 764, 805, 952, 953, 768, 1388, 1389};
    auto range = [this](int first, int last) {
      for (int tag = first; tag <= last; ++tag) clearOnNo.push_back(tag);
    };
    range(276, 283);
    range(285, 371);
    range(373, 377);
    range(592, 595);
    range(1230, 1241);
    range(1342, 1346);
    range(1353, 1374);
    range(1377, 1386);
    ScreenLayout layout(*this);
    layout.Heading("Did you have any business income or loss, other than personal services income?");
    layout.Text(
        {"Answer Yes if you carried on a business as a sole trader during the year: a farm, a shop, a trade "
         "or a profession. Income from personal services you provided belongs to item 13 instead."});
    layout.HelpBox(
        {"Answering <T1>No<.> removes everything entered for this item, its depreciation and pools."});
  }

 protected:
  void OnYes() override {
    // With neither STS answer given yet, StartStsDetour is called with 2601 and this screen does
    // nothing more. Otherwise the flow goes straight to 2602.
    if (FieldNotChecked(kStsEligible) && FieldNotChecked(kStsNotEligible)) {
      StartStsDetour(kFirstScreen);
      return;
    }
    GoToScreen(kFirstScreen + 1);
  }
};

class TQ11_01a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ11_01a";
  TQ11_01a() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("What you need for this item");
    layout.Text({"Have these at hand before you go on:",
                 "<X10>- your business accounts for the year: income, expenses and closing stock;",
                 "<X10>- the payment summaries your payers gave you for business payments;",
                 "<X10>- last year's depreciation and low-value pool worksheets;",
                 "<X10>- the guide to business and professional items."});
  }
};

class TQ11_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_02";
  TQ11_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your main business");
    layout.TextEdit("Main business or professional activity", 274, 54, 310);
    layout.Whole("Number of business activities", 381, 2);
    layout.TextEdit("Business name", 278, 38, 310);
    layout.Edit("Australian business number", 382, TNumericType::ntABN, 11, 130);
    layout.TextEdit("Business address", 279, 38, 310);
    layout.TextEdit("", 280, 38, 310);
    layout.TextEdit("Suburb or town", 281, 27, 220);
    layout.TextEdit("State", 282, 3, 60).taxEdit.validChars = "A..Z";
    layout.Edit("Postcode", 283, TNumericType::ntPCode, 4, 60);
    layout.HelpBox({"Give the address where the business was mainly carried on."});
  }
};

// The status choices, shown in this order; each is (choice, text).
const std::vector<std::pair<int, std::string>> kStatusChoices = {
    {3, "None of these"},
    {2, "The business started and ended during the year"},
    {1, "The business ended during the year"},
    {0, "The business started during the year"},
};

class TQ11_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_03";
  TQ11_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The status of your business");
    int top = layout.Top() + 6;
    // The four radios share group 1. Their tab order is 10 + choice, so tabbing follows the choice
    // codes 0 to 3 rather than the display order.
    for (const auto& [choice, text] : kStatusChoices) {
      ScreenControl& radio = AddControl(ControlKind::RadioButton, "Status" + std::to_string(choice), 0,
                                        {ScreenLayout::kLeft, top, 500, 22});
      radio.SetText(text);
      radio.radioGroup = 1;
      radio.tabOrder = 10 + choice;
      radios_.push_back({choice, &radio});
      top += 28;
    }
    layout.SetTop(top + 10);
    layout.HelpBox({"The status tells the Orn whether your business began or ended this year."});
  }

 protected:
  // The answer is kept in the two ticks alone (started, ended; both for a
  // business that started and ended): the status code is the return's and
  // the recalculation clears it for every status but the first two. No tick
  // is "None of these", which is also what a business without either has.
  void Shown() override {
    const bool started = FieldChecked(276), ended = FieldChecked(277);
    // Started only gives 0, ended only gives 1, both give 2 and neither gives 3 (None of these).
    const int chosen = started && ended ? 2 : started ? 0 : ended ? 1 : 3;
    for (auto& [choice, radio] : radios_) radio->SetChecked(choice == chosen);
  }
  // Both ticks are cleared and set again from the checked radio. Tag 393 gets choice + 1 (1 to 3)
  // for the first three choices and 0 for None of these. With no radio checked, both ticks stay
  // clear and 393 is not written.
  void OnNext() override {
    SetFieldUnchecked(276);
    SetFieldUnchecked(277);
    for (auto& [choice, radio] : radios_) {
      if (!radio->Checked()) continue;
      if (choice == 0 || choice == 2) SetFieldChecked(276);
      if (choice == 1 || choice == 2) SetFieldChecked(277);
      SetFieldVal(393, choice == 3 ? 0 : choice + 1);
    }
    GoForward();
  }

 private:
  std::vector<std::pair<int, ScreenControl*>> radios_;
};

class TQ11_03a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ11_03a";
  TQ11_03a() : TQuestionScreen(kName, kHelp) {
    // Yes is recorded in 529 and No in 530.
    yesField = 529;
    noField = 530;
    ScreenLayout layout(*this);
    layout.Heading("Did you sell goods or services using the Internet?");
    layout.Text(
        {"Answer Yes if any of your business's sales were ordered or paid for through the Internet."});
  }

 protected:
  // No is recorded explicitly before moving one screen on; Yes keeps the base screen's handling.
  void OnNo() override {
    RecordAnswer(false);
    GoForward();
  }
};

class TQ11_09 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_09";
  TQ11_09() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Payment summaries for business payments");
    layout.Text(
        {"Enter each payment summary you received for business payments: V for a voluntary agreement, S for "
         "labour hire or other specified payments, N where you did not quote your ABN."});
    // clang-format off
    layout.Table(592, {
        {.title = "Payer's ABN", .kind = ColumnKind::ABN, .width = 105},
        {.title = "Payer's name", .length = 30, .width = 145},
        {.title = "Type", .length = 1, .pickList = {"V - Voluntary agreement", "S - Specified payments",
                                                    "N - No ABN quoted"},
         .textCase = TextCase::Upper, .validChars = "V,S,N,v,s,n", .width = 45},
        {.title = "Primary\rproduction", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Non-primary\rproduction", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .width = 100},
    });
    // clang-format on
    layout.HelpBox(
        {"Qelt adds the payments of each type into the business income boxes on the next screen."});
  }
};

// Income boxes spread from the payment summaries: typed only without them.
bool SpreadFromPaymentSummaries(int tag) {
  // The six income boxes the payment summaries fill: the ABN-not-quoted, voluntary agreement and
  // labour hire pairs on the income screen.
  for (int spread : {285, 286, 288, 289, 593, 594})
    if (tag == spread) return true;
  return false;
}

// The accounts' depreciation amounts of a side whose depreciation worksheets
// exist are the summary's to fill: typing them here is refused.
using RefuseFn = void (*)(const std::string&, ScreenControl*);
// A control is hooked when its tag is a primary tag or one above a primary tag, its non-primary
// twin. {336, 1361}, for example, hooks 336, 337, 1361 and 1362. A key is refused only while that
// side's depreciation worksheets have rows.
void DepreciationAmountsFromTheSummary(TChildForm& form, const std::vector<int>& primaryTags,
                                       RefuseFn refuse) {
  for (const auto& c : form.Controls()) {
    const int tag = c->Tag();
    const bool primary = std::find(primaryTags.begin(), primaryTags.end(), tag) != primaryTags.end();
    if (!primary && std::find(primaryTags.begin(), primaryTags.end(), tag - 1) == primaryTags.end()) continue;
    // `primary` picks both the worksheet kind checked and the button named in the message.
    c->OnKey = [primary, refuse](char) {
      if (!WorksheetKindHasItems(primary ? kPrimaryDepreciationKind : kNonPrimaryDepreciationKind))
        return false;
      refuse(std::string(
                 "Depreciation amounts can only be entered via the Depreciation Summary.\rClick on the ") +
                 (primary ? "\"PP\"" : "\"NPP\"") + " button to access summary.",
             nullptr);
      return true;
    };
  }
}

class TQ11_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_04";
  TQ11_04() : TEntryScreen(kName, kHelp) {
    ScreenLayout at(*this, 4);
    at.Heading("Business income");
    int top = PairRows(at, at.Top(),
                       {{"Gross payments where ABN not quoted", 285, 286},
                        {"Gross payments, voluntary agreement", 288, 289},
                        {"Gross payments, labour hire and other", 593, 594},
                        {"Assessable government industry payments", 291, 293},
                        {"Profit on disposal of assets (accounts)", 1359, 1360}});
    at.CaptionAt("Government industry payments action code", 10, top, 300);
    // One-letter action codes, one for each side, limited to A..Z.
    at.EditAt("", 330, top, 0, 292, TNumericType::ntNone, 1, 30).taxEdit.validChars = "A..Z";
    at.EditAt("", 480, top, 0, 294, TNumericType::ntNone, 1, 30).taxEdit.validChars = "A..Z";
    top += 28;
    at.SetTop(top);
    // clang-format off
    at.Table(425, {
        {.title = "Other primary production\rincome", .length = 30, .width = 180},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 100},
        {.title = "Other non-primary\rproduction income", .length = 30, .width = 180},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 100},
    }, 4);
    // clang-format on
    top = at.Top() + 2;
    at.CaptionAt("Total business income", 10, top, 300);
    // Total business income for each side, 299 and 300, worked out by the engine.
    totals_.Add(*this, 299, 330, top);
    totals_.Add(*this, 300, 480, top);
    DepreciationButtons(at, top + 26);
    // On this screen only the accounts' profit on disposal (1359 and 1360) is locked by
    // depreciation worksheets.
    DepreciationAmountsFromTheSummary(*this, {1359}, &Refuse);
    // Payment-summary boxes refuse keys once the table field 592 is of text-list type. Until then
    // they are typed like any other box.
    for (const auto& c : Controls()) {
      if (!SpreadFromPaymentSummaries(c->Tag())) continue;
      c->OnKey = [](char) {
        if (FieldType(592) != kTypeTextList) return false;
        Refuse(
            "This amount is added up from your payment summaries.\rChange the payment summaries to change "
            "it.");
        return true;
      };
    }
  }

 protected:
  void Shown() override { totals_.Refresh(); }
  // Recalculates so the totals read by later screens include this screen's amounts.
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }

 private:
  ShownTotals totals_;
};

class TQ11_05 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_05";
  TQ11_05() : TEntryScreen(kName, kHelp) {
    ScreenLayout at(*this, 4);
    at.Heading("Business expenses");
    // Fourteen rows, the other expenses and the totals fill the screen: the
    // two codes and the depreciation buttons sit beside the rows they belong
    // to, in room their short captions leave.
    constexpr int kRowHeight = 21, kClosingStock = 2, kDepreciation = 10, kMotorVehicle = 11;
    // Rows start 22 below the layout top, under the headings PairRows draws, so rowTop(2) is the
    // closing stock row.
    const int first = at.Top() + 22;
    int top = PairRows(at, at.Top(),
                       {{"Opening stock", 302, 303},
                        {"Purchases and other costs", 305, 306},
                        {"Closing stock", 308, 309, 130},
                        {"Contractor, sub-contractor and commission", 315, 316},
                        {"Superannuation", 318, 319},
                        {"Bad debts", 321, 322},
                        {"Lease expenses", 324, 325},
                        {"Rent", 327, 328},
                        {"Interest within Australia", 330, 331},
                        {"Interest overseas", 333, 334},
                        {"Depreciation (accounts)", 336, 337, 170},
                        {"Motor vehicle expenses", 339, 340, 180},
                        {"Repairs and maintenance", 343, 344},
                        {"Loss on disposal of assets (accounts)", 1361, 1362}},
                       kRowHeight);
    // rowTop(10) is first + 210, the depreciation row, and rowTop(11) is the motor vehicle row.
    const auto rowTop = [&](int row) { return first + row * kRowHeight; };
    at.CaptionAt("Code (C, M or R)", 140, rowTop(kClosingStock), 150);
    // Closing stock code in 311. MayLeave requires it once either side has closing stock.
    closingCode_ = &at.EditAt("", 290, rowTop(kClosingStock), 0, 311, TNumericType::ntNone, 1, 30);
    closingCode_->taxEdit.validChars = "C,M,R,c,m,r";
    at.CaptionAt("Code", 240, rowTop(kMotorVehicle), 50);
    at.EditAt("", 290, rowTop(kMotorVehicle), 0, 342, TNumericType::ntNone, 1, 30).taxEdit.validChars =
        "A..Z";
    // The PP and NPP buttons sit at x 180 on the depreciation row, 21 high like the rows. Its
    // caption width of 170 leaves them room.
    DepreciationButtonsAt(at, 180, rowTop(kDepreciation), kRowHeight);
    at.SetTop(top);
    // clang-format off
    at.Table(426, {
        {.title = "Other primary production\rexpenses", .length = 30, .width = 180},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 100},
        {.title = "Other non-primary\rproduction expenses", .length = 30, .width = 180},
        {.title = "Amount", .kind = ColumnKind::Amount, .length = 8, .width = 100},
    }, 2);
    // clang-format on
    top = at.Top();
    at.CaptionAt("Total business expenses", 10, top, 300);
    totals_.Add(*this, 349, 330, top);
    totals_.Add(*this, 350, 480, top);
    // Accounts depreciation (336 and 337) and loss on disposal (1361 and 1362) are locked while
    // that side has worksheets.
    DepreciationAmountsFromTheSummary(*this, {336, 1361}, &Refuse);
  }

 protected:
  void Shown() override { totals_.Refresh(); }
  bool MayLeave() override {
    // Closing stock above kZeroMarker on either side needs a code in 311. The refusal focuses the
    // code box.
    if ((GetFieldVal(308) > kZeroMarker || GetFieldVal(309) > kZeroMarker) && FieldEmpty(311)) {
      Refuse(
          "Closing stock code required. Enter the Code that matches the method you\n\rused to value closing "
          "stock. If more than one method was used, select the\n\rletter that applies to the largest "
          "value.\n\r- C cost - M market selling value - R replacement price",
          closingCode_);
      return false;
    }
    return true;
  }
  void OnNext() override {
    RecalculateAllTotals();
    // Recalculates, then jumps straight to 2627 rather than the next screen in order.
    GoToScreen(2627);
  }

 private:
  ShownTotals totals_;
  ScreenControl* closingCode_ = nullptr;
};

// --- totals, other items and the schedule --------------------------------------------

void OpenProjectPool(int kind) {
  // Works like the business depreciation entry: this screen is saved as the return point and the
  // pool's kind as the context. It then opens 2634 for kind 602, or 2639 for any other kind.
  InterviewPosition& pos = Interview();
  pos.subflowReturn = CurrentScreenNumber();
  pos.depreciationContext = kind;
  GoToScreen(kind == kPrimaryProjectPool ? kPrimaryProjectScreen : kNonPrimaryProjectScreen);
  ShowPosition();
}

class TQ11_06 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_06";
  TQ11_06() : TEntryScreen(kName, kHelp) {
    ScreenLayout at(*this, 4);
    at.Heading("Business totals and reconciliation");
    int top = at.Top();
    at.CaptionAt("Primary production", 320, top, 140);
    at.CaptionAt("Non-primary production", 460, top, 170);
    top += 22;
    // Each computed line shows tag and tag + 1, the non-primary figure being the next tag: income
    // is 299 and 300, expenses 349 and 350.
    const std::pair<const char*, int> shown[] = {{"Total business income", 299},
                                                 {"Total business expenses", 349},
                                                 {"Income reconciliation adjustments", 1367},
                                                 {"Expense reconciliation adjustments", 1369}};
    for (const auto& [caption, tag] : shown) {
      at.CaptionAt(caption, 10, top, 300);
      totals_.Add(*this, tag, 330, top);
      totals_.Add(*this, tag + 1, 480, top);
      top += 21;
    }
    // The typed rows go on under the same headings.
    top = PairRows(at, top,
                   {{"Other income adjustments", 1371, 1372},
                    {"Other expense adjustments", 1373, 1374},
                    {"Drought investment allowance", 352, 353},
                    {"Environmental protection expenses", 355, 356},
                    {"Section 40-880 deduction", 1230, 1231},
                    {"Landcare and water facility", 358, 359},
                    {"Deferred non-commercial losses", 1239, 1240}},
                   22, false);
    at.CaptionAt("Deduction for project pool", 10, top, 300);
    totals_.Add(*this, 1233, 330, top);
    totals_.Add(*this, 1234, 480, top);
    top += 21;
    at.CaptionAt("Net income or loss from business", 10, top, 300);
    totals_.Add(*this, 1236, 330, top);
    totals_.Add(*this, 1237, 480, top);
    top += 28;
    DepreciationButtons(at, top);
    at.CaptionAt("Project pools:", 240, top + 4, 110);
    at.SetTop(top);
    // The project pool buttons share the row with the depreciation buttons, starting at x 350.
    at.ColorButton("PP", 350, 50, 0xC0FFC0).OnClick = [] { OpenProjectPool(kPrimaryProjectPool); };
    at.ColorButton("NPP", 410, 50, 0xC0FFC0).OnClick = [] { OpenProjectPool(kNonPrimaryProjectPool); };
  }

 protected:
  void Shown() override { totals_.Refresh(); }
  // Totals are recalculated on creation as well as on leaving, so the labels include answers from
  // earlier screens.
  void ChildFormCreate() override { RecalculateAllTotals(); }
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }

 private:
  ShownTotals totals_;
};

class TQ11_07 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_07";
  TQ11_07() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Other business and professional items");
    layout.Amount("Trade debtors", 365);
    layout.Amount("Trade creditors", 366);
    layout.Amount("Total salary and wage expenses", 367);
    layout.TextEdit("Salary and wage expenses code", 368, 1, 40).taxEdit.validChars = "A..Z";
    layout.Amount("Payments to associated persons", 369);
    layout.Amount("Intangible depreciating assets first deducted", 1345);
    layout.Amount("Other depreciating assets first deducted", 370);
    layout.Amount("Termination value of intangible assets", 1346);
    layout.Amount("Termination value of other assets", 371);
    layout.HelpBox({"Give the amounts at the end of the year from your business accounts."});
  }
};

class TQ11_07a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ11_07a";
  TQ11_07a() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you value any trading stock below cost?");
    layout.Text({"Answer Yes if you valued any item of your trading stock at less than its cost."});
  }

 protected:
  void OnYes() override {
    // Tag 373 is set for Yes and cleared for No, so a changed answer replaces the earlier one.
    SetFieldChecked(373);
    GoForward();
  }
  void OnNo() override {
    SetFieldUnchecked(373);
    GoForward();
  }
};

// A business depreciation worksheet makes the capital allowances schedule.
bool CapitalAllowancesScheduleRequired() {
  // Either business side with any rows is enough. Rental and work kinds are not checked.
  return WorksheetKindHasItems(kPrimaryDepreciationKind) ||
         WorksheetKindHasItems(kNonPrimaryDepreciationKind);
}

class TQ11_08 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ11_08";
  TQ11_08() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.SetFieldLeft(336);
    layout.Heading("Time taken for this item");
    layout.TextEdit("Hours taken to prepare and complete this item", 377, 3, 50).taxEdit.validChars = "0..9";
    layout.HelpBox({"Include the time you and anyone else spent on this item, to the nearest hour."});
  }

 protected:
  void OnNext() override {
    // With business worksheets the schedule screen 2631 follows. Without them the capital
    // allowance lines (764) are cleared and a no-schedule screen follows: 2632 under an STS
    // election, otherwise 2633.
    if (CapitalAllowancesScheduleRequired()) {
      GoToScreen(kScheduleScreen);
      return;
    }
    ClearField(kCapitalAllowancesLines);
    GoToScreen(FieldChecked(kStsElecting) ? kNoScheduleWithSts : kNoScheduleWithoutSts);
  }
};

// The schedule's own answers, one worksheet of kind 13 under the lettered
// labels of the lodged schedule; the lines worked out from the depreciation
// worksheets and their totals are shown above them.
constexpr int kScheduleKind = 13;

struct ScheduleBox {
  const char* label;
  int tag;
  bool whole = false;  // a count, not an amount
};
struct SchedulePart {
  const char* title;
  std::vector<ScheduleBox> boxes;
  // The Yes/No question of the part, after its first `questionAfter` boxes.
  const char* question = nullptr;
  int yes = 0;
  int no = 0;
  // Index of the box the question comes before. Part A's 3, for example, puts the D question after
  // A, B and C and before E.
  size_t questionAfter = 0;
};

const std::vector<SchedulePart>& ScheduleParts() {
  // Built once on the first call and kept. The parts are drawn in this order.
  static const std::vector<SchedulePart> kParts = {
      {"Part A", {{"A", 711}, {"B", 712}, {"C", 713}, {"E", 716}, {"F", 717}}, "D  Adjustment?", 715, 714, 3},
      {"Part B",
       {{"G", 718},
        {"H", 719},
        {"I", 720},
        {"J", 721},
        {"K", 722},
        {"L", 734},
        {"M", 727},
        {"N", 728},
        {"O", 735},
        {"P", 729},
        {"Q", 736},
        {"S", 732},
        {"T", 733}},
       "R  Life recalculated?",
       731,
       730,
       11},
      {"Part C", {{"U", 737, true}, {"V", 738}, {"W", 739}, {"X", 740}, {"Y", 741}, {"Z", 742}}},
      {"Part D", {{"A", 743}, {"B", 744}}},
  };
  return kParts;
}

class TQdpr_BL final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQdpr_BL";
  TQdpr_BL() : TEntryScreen(kName, kHelp) {
    ScreenLayout at(*this, 4);
    at.Heading("Capital allowances schedule");
    // An empty text block that Shown fills with a heading and one line per asset group.
    lines_ = &at.Text({""}, 84);
    const std::pair<const char*, int> totals[] = {{"Decline in value claimed", 370},
                                                  {"Assessable balancing adjustments", 371},
                                                  {"Intangible assets first deducted", 1345},
                                                  {"Deductible balancing adjustments", 1346}};
    int y = at.Top();
    for (const auto& [caption, tag] : totals) {
      at.CaptionAt(caption, 10, y, 280);
      // Each total sits at the field column, 3 higher than its caption.
      totals_.Add(*this, tag, ScreenLayout::kFieldLeft, y - 3);
      y += 19;
    }
    y += 6;
    // Four boxes to a row after the part's name; a part's question takes
    // the first two places of its row.
    constexpr int kPartWidth = 60, kBoxWidth = 138, kCaption = 22, kEdit = 104, kRow = 23;
    for (const SchedulePart& part : ScheduleParts()) {
      at.CaptionAt(part.title, 4, y, kPartWidth);
      size_t column = 0;
      const auto left = [&] { return kPartWidth + static_cast<int>(column) * kBoxWidth; };
      for (size_t i = 0; i < part.boxes.size(); ++i) {
        // Before the question's box, a question that would start in the last place (column 3)
        // moves to a new row; it then takes two places. In Part A, A, B and C fill columns 0 to 2,
        // so the question wraps and takes 0 and 1, and E and F take 2 and 3.
        if (part.question && i == part.questionAfter) {
          if (column > 2) {
            column = 0;
            y += kRow;
          }
          at.CaptionAt(part.question, left(), y, 2 * kBoxWidth - 100);
          MakeExclusive({&at.CheckAt("Yes", left() + 2 * kBoxWidth - 100, y, 48, part.yes),
                         &at.CheckAt("No", left() + 2 * kBoxWidth - 50, y, 45, part.no)});
          column += 2;
        }
        const ScheduleBox& box = part.boxes[i];
        at.EditAt(box.label, left(), y, kCaption, box.tag,
                  box.whole ? TNumericType::ntNumeric : TNumericType::ntCurrency, box.whole ? 7 : 12, kEdit);
        // Four places fill a row, and the next box starts a new one.
        if (++column == 4) {
          column = 0;
          y += kRow;
        }
      }
      // A part ending partway through a row still takes that row, and a gap of 3 follows before
      // the next part.
      if (column != 0) y += kRow;
      y += 3;
    }
    at.SetTop(y);
    at.HelpBox({"Enter the schedule's other amounts in the boxes with the same letters."});
  }

  // The schedule's own answers are kept in worksheet 1 of kind 13.
  void ChildFormCreate() override { OpenWorksheetKind(kScheduleKind, 1); }

 protected:
  void Shown() override {
    // Recalculated first so the derived lines and totals are current. Each line gives its group,
    // then its decline and cost acquired through FormatCentsGrouped, set at the heading's tab
    // positions.
    RecalculateAllTotals();
    std::vector<std::string> text = {"<T1>Asset group<X280>Decline in value<X430>Cost acquired<.>"};
    for (const CapitalAllowanceLine& line : CapitalAllowanceLines())
      text.push_back("<X0>" + std::string(line.group) + "<X280>" + FormatCentsGrouped(line.decline) +
                     "<X430>" + FormatCentsGrouped(line.acquired));
    lines_->SetLabelLines(std::move(text));
    totals_.Refresh();
  }
  void OnNext() override { GoToNextSection(); }

 private:
  ShownTotals totals_;
  ScreenControl* lines_ = nullptr;
};

class TQ11_12 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ11_12";
  TQ11_12() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No capital allowances schedule is needed");
    layout.Text(
        {"You used no depreciation worksheet for your business, so no capital allowances schedule is "
         "lodged with your return."});
  }

 protected:
  // Under an STS election the capital allowance lines (764) are cleared and the STS assets screen
  // 2644 follows. Otherwise the item ends with the next section.
  void OnNext() override {
    if (FieldChecked(kStsElecting)) {
      ClearField(kCapitalAllowancesLines);
      GoToScreen(kStsAssetsScreen);
      return;
    }
    GoToNextSection();
  }
};

class TQBus_01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQBus_01";
  TQBus_01() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("STS depreciating assets");
    layout.Text({"Your simplified tax system depreciation, from the pools of both kinds of business:"});
    // Three STS figures the engine works out from the pools; nothing on this screen is typed.
    const std::pair<const char*, int> shown[] = {{"Low cost assets (less than $1000)", 1342},
                                                 {"General pool (less than 25 years)", 1343},
                                                 {"Long life pool (25 years or more)", 1344}};
    int top = layout.Top();
    for (const auto& [caption, tag] : shown) {
      layout.CaptionAt(caption, ScreenLayout::kLeft, top, ScreenLayout::kFieldLeft - ScreenLayout::kLeft);
      totals_.Add(*this, tag, ScreenLayout::kFieldLeft, top);
      top += 24;
    }
  }

 protected:
  void Shown() override { totals_.Refresh(); }
  // Recalculates on creation, so the three figures include the business answers entered before.
  void ChildFormCreate() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextSection(); }

 private:
  ShownTotals totals_;
};

}  // namespace

// Registers the fifteen screen classes defined above.
std::vector<ScreenClass> BusinessItem14Screens() {
  return ScreenClasses<TQ11_01, TQ11_01a, TQ11_02, TQ11_03, TQ11_03a, TQ11_09, TQ11_04, TQ11_05, TQ11_06,
                       TQ11_07, TQ11_07a, TQ11_08, TQdpr_BL, TQ11_12, TQBus_01>();
}

}  // namespace qelt
