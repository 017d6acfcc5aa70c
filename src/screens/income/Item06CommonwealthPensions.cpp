// Item 6: Australian Government pensions (age, disability support, carer and
// the like): the question, the table of pensions, the pension offset code,
// the spouse's details the offset depends on, and a closing note. The
// veteran screens that follow are in VeteranScreens.cpp.

#include <array>
#include <cmath>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpousePeriod.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number shared by the item's five screens.
constexpr int kHelp = 44;

class TQ02_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ02_01";
  TQ02_01() : TQuestionScreen(kName, kHelp) {
    // Beyond the pension amounts, a No also clears the offset code, the stored button value, the
    // spouse amounts and the veteran code, so no offset data is left from an earlier Yes.
    clearOnNo = {kPensionsTaxWithheld, kPensionsReceived, kPensionOffsetCode,    kSpouseGovernmentPensions,
                 kSpouseExemptPension, kPensionList,      kPensionOffsetButtons, kVeteranCode};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive an Australian Government pension such as the age pension, a disability "
        "support pension, a carer payment or a wife pension?");
    layout.Text(
        {"The pensions are shown on the payment summary or letter the paying agency sent you. "
         "Allowances such as Newstart or Youth Allowance belong to item 5."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received none of these pensions between 1 July <V99998> and "
         "30 June <V99999>. Any amounts entered before are then removed."});
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ02_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ02_02";
  TQ02_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your pensions");
    layout.Text(
        {"Enter one row for each payment summary or letter: first what the pension was, then the "
         "amount received and the tax withheld from it."});
    // clang-format off
    table_ = &layout.Table(kPensionList, {
        {.title = "Description of\rpension", .length = 30, .width = 290},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .max = 99999999, .width = 140},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    layout.HelpBox(
        {"Fill in every column of a row. If no tax was withheld from a pension, enter 0 as the "
         "tax withheld."});
  }

 protected:
  // Scanning starts at row 1, skipping row 0. One complete row is enough to leave; other
  // half-filled rows do not block. For example, rows "Age pension | 5000 | 0" and "Carer | (blank)
  // | (blank)" pass on the first row. A table with no complete row is refused.
  bool MayLeave() override {
    GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row) {
      bool complete = true;
      for (int col = 0; col < grid.ColCount(); ++col)
        if (TrimText(grid.Cell(col, row)).empty()) complete = false;
      if (complete) return true;
    }
    Refuse("You must complete the table. Otherwise, click 'prev'.", table_);
    return false;
  }

  // Totals are recalculated first, so the checks below see the amounts from the table just left.
  void OnNext() override {
    RecalculateAllTotals();
    // Nothing received and nothing withheld: there is no pension to give an offset for.
    if (!FieldPositive(kPensionsTaxWithheld) && !FieldPositive(kPensionsReceived)) {
      ClearField(kPensionOffsetCode);
      GoToNextSection();
      return;
    }
    GoForward();
  }

 private:
  ScreenControl* table_ = nullptr;
};

// The four toggles of the pension offset code, in the order shown and with
// their weight in field 411.
struct OffsetButton {
  const char* letter;
  int weight;
  const char* meaning;
};
// The weights are powers of ten, so each button owns one decimal digit of the stored value. For
// example S, P and the last S down gives 1000 + 100 + 1 = 1101. The two buttons lettered "S"
// differ only in weight.
constexpr std::array<OffsetButton, 4> kOffsetButtonList = {{
    {"S", 1000, "You were single, widowed or separated at some time during the year."},
    {"P", 100, "You had a spouse at some time during the year."},
    {"I", 10,
     "You and your spouse had to live apart because of illness, or because one of you was in a "
     "nursing home."},
    {"S", 1, "Your spouse died during the year."},
}};

class TQ02_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ02_03";
  TQ02_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your pension offset code");
    UseYearTags(
        layout.Text({"Click each of the buttons below that describes your situation between 1 July <V99998> "
                     "and 30 June <V99999>. Click a button again to take it back."}));
    layout.Gap(6);
    constexpr TextColor kButtonColor = 0xFFE0C0;
    // top is read before the button is placed, so the meaning label lines up with its button.
    for (size_t i = 0; i < kOffsetButtonList.size(); ++i) {
      const int top = layout.Top();
      ScreenControl& b =
          layout.ColorButton(kOffsetButtonList[i].letter, ScreenLayout::kLeft, 40, kButtonColor);
      // Two lines at most beside each button.
      AddTextLabel("CodeText" + std::to_string(i + 1), {ScreenLayout::kLeft + 56, top + 2, 530, 34},
                   WrapTaggedLines({kOffsetButtonList[i].meaning}, 530));
      ScreenControl* button = &b;
      // Each click flips the button, then rebuilds both stored values and the code line.
      b.OnClick = [this, button] {
        button->SetChecked(!button->Checked());
        Recompute();
      };
      buttons_[i] = button;
      layout.Gap(38);
    }
    layout.Gap(8);
    code_ = &layout.Label("");
    layout.HelpBox(
        {"The code tells the Orn which rate of pension offset applies to you. If you had a "
         "spouse, Qelt asks for your spouse's income on the next screen."});
  }

  // The code the buttons that are down give (empty when none is).
  static std::string CodeOf(bool firstS, bool p, bool i, bool secondS) {
    const bool s = firstS || secondS;
    if (s && i && p) return "J";
    if (i && p) return "I";
    if (s && i) return "J";
    if (s && p) return "Q";
    if (s) return "S";
    if (i) return "I";
    if (p) return "P";
    return {};
  }

 protected:
  void Shown() override {
    // A number from an old or damaged return becomes buttons only when it is one.
    const long double stored = GetFieldVal(kPensionOffsetButtons);
    int bits = 0;
    // The stored number becomes button states only if it is a whole number from 0 to 1111.
    // Anything else leaves every button up.
    if (std::isfinite(stored) && stored >= 0.0L && stored <= 1111.0L && stored == std::floor(stored))
      bits = static_cast<int>(stored);
    // Each of the four digits must then be 0 or 1. For example 1020 has a 2 in the tens place, so
    // all buttons start up; 1100 puts down the first S and P.
    for (int weight = 1; weight <= 1000; weight *= 10)
      if ((bits / weight) % 10 > 1) bits = 0;
    for (size_t i = 0; i < buttons_.size(); ++i)
      buttons_[i]->SetChecked((bits / kOffsetButtonList[i].weight) % 10 == 1);
    ShowCode(CurrentCode());
  }

  // The test uses the code computed from the buttons, so an empty code means no button is down.
  bool MayLeave() override {
    if (!CurrentCode().empty()) return true;
    Refuse("You must select the offset code that applies to you from the list", buttons_[0]);
    return false;
  }

  void OnNext() override {
    const std::string code = CurrentCode();
    // A spouse matters to the offset: the spouse's details come next.
    const bool spouse = code == "I" || code == "J" || code == "P" || code == "Q";
    GoForward(spouse ? 1 : 2);
  }

 private:
  std::string CurrentCode() const {
    return CodeOf(buttons_[0]->Checked(), buttons_[1]->Checked(), buttons_[2]->Checked(),
                  buttons_[3]->Checked());
  }

  void Recompute() {
    int bits = 0;
    for (size_t i = 0; i < buttons_.size(); ++i)
      if (buttons_[i]->Checked()) bits += kOffsetButtonList[i].weight;
    // A field that does not yet hold a numeric type is made a whole number first, so the sum of
    // the weights is stored as a number.
    if (!IsNumericType(FieldType(kPensionOffsetButtons))) SetFieldType(kPensionOffsetButtons, kTypeWhole);
    SetFieldVal(kPensionOffsetButtons, bits);
    const std::string code = CurrentCode();
    // The code letter is stored alongside the button value, so the two fields change together on
    // every click.
    SetFieldStr(kPensionOffsetCode, code);
    ShowCode(code);
  }

  void ShowCode(const std::string& code) {
    code_->SetText(code.empty() ? std::string("Your pension offset code: none chosen yet")
                                : "Your pension offset code: " + code);
  }

  // Indexed like kOffsetButtonList: entry i holds the button drawn for entry i and read with its
  // weight.
  std::array<ScreenControl*, 4> buttons_{};
  ScreenControl* code_ = nullptr;
};

class TQ02_04A final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ02_04A";
  TQ02_04A() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's details");
    layout.Text({"Your pension offset depends on your spouse's income for the year."});
    spouse_ = AddSpouseIncomeDetails(layout);
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box unticked and enter the "
         "dates. Enter 0 for any income your spouse did not have."});
  }

 protected:
  // The date fields' enabled state is reset from the spouse controls each time the screen shows.
  void Shown() override { spouse_.EnableDates(); }

  // The spouse period is checked first. An unticked full-year box with a blank end date means no
  // spouse, and then no amounts are asked for.
  bool MayLeave() override {
    if (SpousePeriodProblem problem = CheckSpousePeriod(*spouse_.from, *spouse_.to)) {
      Refuse(problem.message, problem.focus);
      return false;
    }
    // No spouse during the year: nothing more is needed.
    if (!spouse_.fullYear->Checked() && DateTextBlank(spouse_.to->Text())) return true;
    struct Required {
      int tag;
      const char* message;
    };
    static constexpr Required kRequired[] = {
        {kSpouseTaxableIncome, "Please enter spouses taxable income. If zero then enter 0"},
        {kSpouseExemptPension, "Please enter spouse's exempt pension income. If zero then enter 0"},
        {kSpouseGovernmentPensions,
         "Please enter amount of Australian government pensions received by your spouse. If zero then enter "
         "0"},
        {kSpouseTrustIncome, "Please enter spouse's share of trust income. If zero then enter 0"},
    };
    // The four amounts are required in the listed order. Only an empty field is refused, so 0 is
    // accepted.
    for (const Required& r : kRequired)
      if (FieldEmpty(r.tag)) {
        Refuse(r.message, ControlFor(r.tag));
        return false;
      }
    // The spouse's birth date is checked last, after all four amounts.
    if (DateTextBlank(spouse_.birth->Text())) {
      Refuse("Please enter your spouse's date of birth", spouse_.birth);
      return false;
    }
    return true;
  }

  void OnNext() override {
    // The period and names are stored with the full-year flag before moving on.
    StoreSpousePeriodAndNames(spouse_.fullYear->Checked());
    GoForward();
  }

 private:
  SpouseIncomeDetails spouse_;
};

// Closing note of the item; unlike item 5's note, it triggers no recalculation.
class TQ02_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ02_05";
  TQ02_05() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Pension offset");
    layout.Text(
        {"People who receive an Australian Government pension may be entitled to a pensioner tax "
         "offset. Qelt works it out from your pensions, your offset code and your spouse's income, "
         "and allows it in your estimate; you do not need to claim it yourself.",
         "", "Press <T1>Next<.> to go on."});
  }
};

}  // namespace

// The order is question, pension table, offset code, spouse details, then the note.
std::vector<ScreenClass> IncomeItem06Screens() {
  return ScreenClasses<TQ02_01, TQ02_02, TQ02_03, TQ02_04A, TQ02_05>();
}

}  // namespace qelt
