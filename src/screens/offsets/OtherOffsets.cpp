// The "other" tax offsets: the chooser of the offsets that apply (field 485)
// and the short items it leads through: T5 superannuation for a spouse, T7
// medical expenses, T9 landcare and water facility and the three T10
// offsets. Each item ends with the next offset chosen.

#include <array>
#include <string>

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpouseNameAndPeriod.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Help topics: one for the chooser and one for each group of item screens below.
constexpr int kChooserHelp = 610;
constexpr int kSpouseSuperHelp = 620;
constexpr int kMedicalHelp = 640;
constexpr int kLandcareHelp = 650;
constexpr int kOtherHelp = 660;

// Positions in the run of other offsets, as NextOtherOffsetScreen counts them.
enum Position {
  // Each item screen passes its own position to GoToNextOtherOffset, which then looks only at
  // offsets chosen after it.
  kChooser = 1,
  kSpouseSuper = 2,
  kZone = 4,
  kMedical = 5,
  kLandcare = 6,
  kHeritage = 7,
  kLoan = 8
};

// The chooser's buttons: the offset's value in 485, its item and the fields
// that hold its answers.
struct OtherOffset {
  // A single bit, so the sum in 485 of the values of every checked button is a set of flags.
  int value;
  const char* item;
  // The question labels the button; item names the offset in the warning shown before its data is
  // cleared.
  const char* question;
  // Every field cleared when the offset is taken back while holding data.
  std::vector<int> fields;
};
// Built once on first use; its order is the order of the chooser's buttons and of buttons_.
const std::array<OtherOffset, 8>& OtherOffsets() {
  static const std::array<OtherOffset, 8> offsets = {{
      {1,
       "T5 - Tax Offsets - Superannuation Contributions for Spouse",
       "Superannuation contributions for your spouse",
       {218, 219, 856}},
      {2,
       "T6 - Tax Offsets - Zone",
       "Living in a remote or isolated area (zone)",
       {220, 486, 487, 427, 488, 489, 490, 491, 492, 478, 479, 101, 857, 888, 889, 890}},
      {4,
       "T6 - Tax Offsets - Overseas Forces",
       "Serving overseas with the defence forces",
       {424, 430, 454, 455, 456, 457, 858, 859}},
      {8, "T7 - Tax Offsets - Medical Expenses", "Net medical expenses over $1,250", {221, 500}},
      {16, "T9 - Tax Offsets - Landcare and Water Facility", "Landcare and water facility", {887, 884, 955}},
      {32, "T10 - Tax Offsets - Heritage Conservation", "Heritage conservation", {501, 502}},
      {64,
       "T10 - Tax Offsets - Pre-1968 Loan Interest",
       "Interest on a loan taken out before 1968",
       {503, 504}},
      {128,
       "T10 - Tax Offsets - Land Transport Facilities",
       "Land transport facilities and infrastructure borrowings",
       {505, 506}},
  }};
  return offsets;
}

// True as soon as any one of the offset's fields holds a value.
bool HoldsData(const OtherOffset& offset) {
  for (int tag : offset.fields)
    if (FieldNotEmpty(tag)) return true;
  return false;
}

class TQ38_00 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ38_00";
  // One button and label per offset. Clicks change kOtherOffsetsChosen at once, and Next routes
  // from the chooser's position.
  TQ38_00() : TEntryScreen(kName, kChooserHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Which of these other tax offsets apply to you?");
    layout.Text({"Click Y beside each one that applies. Click it again to take it back."});
    layout.Gap(4);
    constexpr TextColor kButtonColor = 0xFFE0C0;
    for (size_t i = 0; i < OtherOffsets().size(); ++i) {
      // The row's top is taken before the button is laid out, so the label is placed 4 below that
      // same top.
      const int top = layout.Top();
      ScreenControl& b = layout.ColorButton("N", ScreenLayout::kLeft, 40, kButtonColor);
      AddTextLabel("OffsetText" + std::to_string(i + 1), {ScreenLayout::kLeft + 56, top + 4, 520, 20},
                   {OtherOffsets()[i].question});
      ScreenControl* button = &b;
      // The index and the control's address are copied into the handler, so each button toggles
      // its own offset.
      b.OnClick = [this, button, i] { Toggle(*button, OtherOffsets()[i]); };
      buttons_[i] = button;
      layout.Gap(34);
    }
  }

 protected:
  void Shown() override {
    // A button shows Y when its offset's bit is set; with 485 holding 9, the T5 and medical
    // expenses buttons show Y.
    const auto chosen = static_cast<unsigned>(GetFieldInt(kOtherOffsetsChosen));
    for (size_t i = 0; i < buttons_.size(); ++i) Show(*buttons_[i], (chosen & OtherOffsets()[i].value) != 0);
  }
  void OnNext() override { GoToNextOtherOffset(kChooser); }

 private:
  static void Show(ScreenControl& button, bool on) {
    button.SetChecked(on);
    // The checked state and the text change together; Toggle and the rebuild of 485 read only the
    // checked state.
    button.SetText(on ? "Y" : "N");
  }
  void Toggle(ScreenControl& button, const OtherOffset& offset) {
    // Only taking back an offset that holds data asks first; choosing one never does. Any answer
    // but Yes (No is the default) leaves the button, the data and 485 unchanged.
    if (button.Checked() && HoldsData(offset)) {
      const MessageRequest question{"Warning",
                                    std::string("Data exists for ") + offset.item +
                                        "\r\rAre you sure you want to delete it?\r\r"
                                        "If you select 'Yes' all data for this item will be lost",
                                    MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::No};
      if (CurrentDialogs().ShowMessage(question) != MessageAnswer::Yes) return;
      // Every field of the offset is cleared and the totals recalculated before the button flips.
      for (int tag : offset.fields) ClearField(tag);
      RecalculateAllTotals();
    }
    Show(button, !button.Checked());
    // 485 is rebuilt from every button rather than by flipping one bit, so it always matches what
    // is shown: T5 and zone checked give 3.
    int chosen = 0;
    for (size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i]->Checked()) chosen += OtherOffsets()[i].value;
    SetFieldVal(kOtherOffsetsChosen, chosen);
  }

  // Filled by the constructor in the order of OtherOffsets().
  std::array<ScreenControl*, 8> buttons_{};
};

// --- T5 superannuation contributions for a spouse -----------------------------------

class TQr6_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQr6_01";
  TQr6_01() : TQuestionScreen(kName, kSpouseSuperHelp) {
    // Answering No removes the T5 fields, the same three the chooser lists for T5, and skips to
    // the offset after T5.
    clearOnNo = {218, 219, 856};
    ScreenLayout layout(*this);
    layout.Heading("Did you make superannuation contributions for your spouse?");
    layout.Text(
        {"You may be entitled to a tax offset for contributions you paid to a complying "
         "superannuation fund or retirement savings account for your spouse."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you made no such contributions. What you entered for them is then removed."});
  }

 protected:
  void OnNo() override {
    DeleteItemData(std::span<const int>(clearOnNo), true);
    GoToNextOtherOffset(kSpouseSuper);
  }
};

class TQr6_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQr6_02";
  TQr6_02() : TQuestionScreen(kName, kSpouseSuperHelp) {
    // A second condition for the T5 offset; No clears the same three fields and skips ahead.
    clearOnNo = {218, 219, 856};
    ScreenLayout layout(*this);
    layout.Heading("Were you and your spouse living together, and both Australian residents, when you paid?");
    layout.Text(
        {"The offset is allowed only when you were not living apart permanently and you were both "
         "residents."});
  }

 protected:
  void OnNo() override {
    DeleteItemData(std::span<const int>(clearOnNo), true);
    GoToNextOtherOffset(kSpouseSuper);
  }
};

class TQR6_02a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQR6_02a";
  // Spouse details and income for the T5 offset; the spouse is stored before the screen moves on.
  TQR6_02a() : TEntryScreen(kName, kSpouseSuperHelp) {
    ScreenLayout layout(*this);
    layout.SetFieldLeft(336);  // room for the spouse's income
    layout.Heading("Your spouse");
    spouse_.Add(layout);
    layout.Amount("Spouse's assessable income and fringe benefits", kSpouseIncomeForSuper);
    layout.HelpBox(
        {"Enter your spouse's assessable income plus their reportable fringe benefits for the year. "
         "If it was nothing, enter 0."});
  }

 protected:
  void Shown() override { spouse_.EnableDates(); }
  bool MayLeave() override { return spouse_.Acceptable(true); }
  void OnNext() override {
    SpouseNameAndPeriod::Store();
    GoForward();
  }

 private:
  SpouseNameAndPeriod spouse_;
};

class TQr6_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQr6_03";
  TQr6_03() : TEntryScreen(kName, kSpouseSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Contributions you paid for your spouse");
    layout.Amount("Contributions", kSpouseSuperContributions);
    layout.HelpBox({"Enter the contributions you paid during the year for your spouse."});
  }

 protected:
  // After a recalculation, a spouse income above 13800 leads to 6206 and any other to 6205: 14000
  // goes to 6206, while 13800 exactly goes to 6205.
  void OnNext() override {
    RecalculateAllTotals();
    GoToScreen(GetFieldVal(kSpouseIncomeForSuper, true) > kSpouseSuperIncomeLimit ? 6206 : 6205);
  }
  // The same figure that TQr6_05's text gives.
  static constexpr long double kSpouseSuperIncomeLimit = 13800.0L;
};

class TQr6_04 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQr6_04";
  // Shows field 219's display text, recalculated on each showing.
  TQr6_04() : TInfoScreen(kName, kSpouseSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your tax offset for contributions for your spouse");
    ShowFieldValues(
        layout.Text({"From your contributions and your spouse's income Qelt works out this tax "
                     "offset: <T1><V219><.>",
                     "", "Press <T1>Next<.> to go on."}));
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextOtherOffset(kSpouseSuper); }
};

class TQr6_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQr6_05";
  // Ends the T5 item when the spouse's income leaves no offset.
  TQr6_05() : TInfoScreen(kName, kSpouseSuperHelp) {
    ScreenLayout layout(*this);
    layout.Heading("You cannot claim the offset for contributions for your spouse");
    layout.Text({"Your spouse's income was over $13,800, which leaves no offset.", "",
                 "Press <T1>Next<.> to go on."});
  }

 protected:
  void OnNext() override { GoToNextOtherOffset(kSpouseSuper); }
};

// --- T7 medical expenses ----------------------------------------------------------

class TQ40_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ40_01";
  // Expense rows hold a description, the amount paid and the refunds. The totals are recalculated
  // before moving to the offset after medical expenses.
  TQ40_01() : TEntryScreen(kName, kMedicalHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your medical expenses");
    layout.Text(
        {"Enter what you paid for yourself and your dependants, and what Medicare or a health fund "
         "paid back. Qelt allows 20 cents for each dollar of net expenses over $1,250."});
    layout.Table(kMedicalExpenseList,
                 {
                     {.title = "Description of\rmedical expenses", .length = 30, .width = 290},
                     {.title = "Amount\rpaid", .kind = ColumnKind::Amount, .length = 8, .width = 140},
                     {.title = "Refunds\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 140},
                 });
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    GoToNextOtherOffset(kMedical);
  }
};

class TQ40_02 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ40_02";
  // Ends the medical expenses item for a non-resident without asking for expenses.
  TQ40_02() : TInfoScreen(kName, kMedicalHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Medical expenses");
    layout.Text({"You were not an Australian resident, so you cannot claim the medical expenses tax offset.",
                 "", "Press <T1>Next<.> to go on."});
  }

 protected:
  void OnNext() override { GoToNextOtherOffset(kMedical); }
};

// --- T9 landcare and water facility --------------------------------------------------

class TQR11_01a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQR11_01a";
  TQR11_01a() : TQuestionScreen(kName, kLandcareHelp) {
    // Yes and No are left to the TQuestionScreen base here; clearOnNo and noScreen 6503 are set
    // for its No path.
    clearOnNo = {kWaterFacilityOffset};
    noScreen = 6503;
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you choose a tax offset instead of a deduction for landcare or water facility spending?");
    layout.Text({"Primary producers with a low taxable income may choose a tax offset for this spending."});
  }
};

class TQR11_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQR11_01";
  TQR11_01() : TEntryScreen(kName, kLandcareHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your landcare and water facility tax offset");
    layout.Amount("Tax offset", kWaterFacilityOffset);
  }

 protected:
  void OnNext() override {
    // The code W is kept only while an offset amount is entered, so clearing the amount clears the
    // code too.
    if (FieldNotEmpty(kWaterFacilityOffset))
      SetFieldStr(kWaterFacilityCode, "W");
    else
      ClearField(kWaterFacilityCode);
    GoForward();
  }
};

class TQR11_03 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQR11_03";
  TQR11_03() : TQuestionScreen(kName, kLandcareHelp) {
    // No clears any amount brought forward and moves to the offset after landcare.
    clearOnNo = {kLandcareBroughtForward};
    ScreenLayout layout(*this);
    layout.Heading(
        "Do you have a landcare or water facility tax offset brought forward from an earlier year?");
    layout.Text({"An offset you could not use in an earlier year is carried forward to this one."});
  }

 protected:
  void OnNo() override {
    DeleteItemData(std::span<const int>(clearOnNo), true);
    GoToNextOtherOffset(kLandcare);
  }
};

class TQR11_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQR11_04";
  TQR11_04() : TEntryScreen(kName, kLandcareHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Offset brought forward");
    layout.Amount("Offset brought forward", kLandcareBroughtForward);
  }

 protected:
  // The last landcare screen hands on to the next chosen offset.
  void OnNext() override { GoToNextOtherOffset(kLandcare); }
};

// --- T10 other offsets ---------------------------------------------------------------

class OtherOffsetScreen : public TEntryScreen {
 public:
  // Two amounts, the spending and the offset claimed, stored under the field tags each T10 screen
  // passes.
  OtherOffsetScreen(std::string_view name, const std::string& heading, const std::string& spent, int spentTag,
                    int offsetTag)
      : TEntryScreen(name, kOtherHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    layout.Amount(spent, spentTag);
    layout.Amount("Tax offset claimed", offsetTag);
    layout.HelpBox({"Enter the amount and the offset shown on the certificate or statement you received."});
  }
};

class TQ42_07 final : public OtherOffsetScreen {
 public:
  static constexpr std::string_view kName = "TQ42_07";
  // Tags 501 and 502, the same fields the chooser clears for heritage conservation.
  TQ42_07()
      : OtherOffsetScreen(kName, "Heritage conservation", "Expenditure on the heritage place", 501, 502) {}

 protected:
  void OnNext() override { GoToNextOtherOffset(kHeritage); }
};

class TQ42_08 final : public OtherOffsetScreen {
 public:
  static constexpr std::string_view kName = "TQ42_08";
  // Tags 503 and 504, the pre-1968 loan fields in the chooser's list.
  TQ42_08()
      : OtherOffsetScreen(kName, "Interest on a loan taken out before 1968", "Interest paid", 503, 504) {}

 protected:
  void OnNext() override { GoToNextOtherOffset(kLoan); }
};

class TQ42_09 final : public OtherOffsetScreen {
 public:
  static constexpr std::string_view kName = "TQ42_09";
  // The last T10 screen sets 6701 as its next screen and keeps the base navigation; routing gives
  // the same screen when no offset is left.
  TQ42_09()
      : OtherOffsetScreen(kName, "Land transport facilities and infrastructure borrowings",
                          "Interest received", 505, 506) {
    nextScreen = 6701;
  }
};

}  // namespace

// Registers the sixteen screens of the chooser and its items.
std::vector<ScreenClass> OffsetOtherScreens() {
  return ScreenClasses<TQ38_00, TQr6_01, TQr6_02, TQR6_02a, TQr6_03, TQr6_04, TQr6_05, TQ40_01, TQ40_02,
                       TQR11_01a, TQR11_01, TQR11_03, TQR11_04, TQ42_07, TQ42_08, TQ42_09>();
}

}  // namespace qelt
