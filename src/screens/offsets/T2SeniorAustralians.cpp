// T2: the senior Australians tax offset. The taxpayer's age decides whether
// the conditions are asked at all; any condition not met ends the item with
// the not-entitled note. The spouse's details and the offset code follow,
// with the veteran screens (VeteranScreens.cpp) between them; the engine
// works the offset out at the assessment.

#include <array>
#include <string>

#include "screens/Families.h"
#include "screens/OpenFile.h"
#include "screens/ScreenKit.h"
#include "screens/SpousePeriod.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// NotEntitled sends the interview to kNotEntitledScreen. The two link numbers match the G99998 and
// G99999 tags in TQ41_03's text.
constexpr int kHelp = 282;
constexpr int kNotEntitledScreen = 5811;
constexpr int kPensionAgencyLink = 99998;
constexpr int kVeteransLink = 99999;

// The taxpayer may be a senior Australian this year: a man of 60 or a
// woman of 57 by the end of the year (a veteran's ages; the others are
// asked about on the next screens).
bool OldEnoughToAsk() {
  // A birth date that is not valid means the conditions are never asked. For example, a woman aged
  // 58 at kYearEnd gives true, a man aged 59 gives false, and neither box ticked gives false.
  if (DateTextInvalid(GetFieldStr(kDateOfBirth))) return false;
  const long double age = AgeAt(kYearEnd);
  return (FieldChecked(kMale) && age >= 60) || (FieldChecked(kFemale) && age >= 57);
}

// Not entitled: what an earlier answer gave the offset goes, and the
// veteran code too unless a pension still needs it.
void NotEntitled() {
  // kSeniorQualified becomes 2 here, while each passed step sets it to 1, so the last step taken
  // decides its value. The veteran code is cleared only when the pension list is empty.
  ClearField(kSeniorOffsetButton);
  ClearField(kSeniorOffsetCode);
  SetFieldVal(kSeniorQualified, 2);
  if (FieldEmpty(kPensionList)) ClearField(kVeteranCode);
  GoToScreen(kNotEntitledScreen);
}

// The agencies' sites named in a screen's text open in the browser.
void OpenAgencyLinks(ScreenControl& text) {
  // This replaces the label's click handler, and numbers other than the two link numbers are
  // ignored.
  text.Label()->OnScreenClick = [](int number) {
    if (number == kPensionAgencyLink) OpenFile("http://www.centrelink.gov.au");
    if (number == kVeteransLink) OpenFile("http://www.dva.gov.au");
  };
}

class TQ41_01 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ41_01";
  TQ41_01() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Senior Australians tax offset");
    UseYearTags(layout.Text(
        {"People of age pension age on 30 June <V99999> (65 for a man, 62 for a woman; 60 and 57 for a "
         "veteran with qualifying service) may be entitled to this tax offset. It can reduce the tax on a "
         "modest income to nothing.",
         "", "Qelt asks a few questions to find out whether you are entitled.", "",
         "Press <T1>Next<.> to go on."}));
  }

 protected:
  void OnNext() override {
    // The flag is set to 1 before the age test, so NotEntitled can overwrite it with 2.
    SetFieldVal(kSeniorQualified, 1);
    if (OldEnoughToAsk())
      GoForward();
    else
      NotEntitled();
  }
};

// One of the conditions: Yes goes on to the next, No ends the item.
class SeniorCondition : public TQuestionScreen {
 public:
  // Subclasses supply only the heading and text; they all share the Yes and No handling below.
  SeniorCondition(std::string_view name, const std::string& heading, const std::string& text)
      : TQuestionScreen(name, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    ScreenControl& shown = layout.Text({text});
    UseYearTags(shown);
    OpenAgencyLinks(shown);
  }

 protected:
  void OnYes() override {
    SetFieldVal(kSeniorQualified, 1);
    GoForward();
  }
  void OnNo() override { NotEntitled(); }
};

class TQ41_03 final : public SeniorCondition {
 public:
  static constexpr std::string_view kName = "TQ41_03";
  TQ41_03()
      : SeniorCondition(kName, "Were you eligible for an age pension or a service pension?",
                        "Answer Yes if on 30 June <V99999> you could have received an age pension, a service "
                        "pension or the income support supplement, even if the income or assets test meant "
                        "you received nothing. The <C12;G99998>pension agency<.> or the "
                        "<C12;G99999>veterans' affairs department<.> can tell you.") {}
};

class TQ41_02 final : public SeniorCondition {
 public:
  static constexpr std::string_view kName = "TQ41_02";
  TQ41_02()
      : SeniorCondition(kName, "Were you out of jail for at least part of the year?",
                        "Answer No only if you were in jail for the whole year from 1 July <V99998> to 30 "
                        "June <V99999>.") {}
};

class TQ41_04 final : public SeniorCondition {
 public:
  static constexpr std::string_view kName = "TQ41_04";
  TQ41_04()
      : SeniorCondition(kName, "Did you live with your spouse, or apart only because of illness?",
                        "Answer Yes if you had no spouse, if you lived with your spouse, or if you lived "
                        "apart only because of illness or because one of you was in a nursing home. Answer "
                        "No if you were separated for any other reason.") {}
};

class TQSen_01 final : public SeniorCondition {
 public:
  static constexpr std::string_view kName = "TQSen_01";
  TQSen_01()
      : SeniorCondition(kName, "Was your income below the limit?",
                        "Answer Yes if your taxable income was less than $37,840 and you had no spouse, or "
                        "if your taxable income and your spouse's together were less than $70,406 when you "
                        "lived apart because of illness, or $58,244 when you lived together.") {}
};

class TQ41_02B final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ41_02B";
  TQ41_02B() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's details");
    none_ = &layout.Check("I had no spouse at any time during the year", kSeniorSpouseNone);
    spouse_ = AddSpouseIncomeDetails(layout);
  }

 protected:
  void Shown() override { spouse_.EnableDates(); }

  bool MayLeave() override {
    // Without a spouse nothing more is needed.
    if (none_->Checked()) return true;
    // The checks run in this order and stop at the first problem, with the focus on the control at
    // fault: spouse period, taxable income, birth date, exempt pension, government pensions, then
    // trust income. An empty amount is refused, so a zero must be typed as 0.
    if (SpousePeriodProblem problem = CheckSpousePeriod(*spouse_.from, *spouse_.to)) {
      Refuse(problem.message, problem.focus);
      return false;
    }
    if (FieldEmpty(kSpouseTaxableIncome))
      return Fail("Please enter spouse's Taxable Income. If zero then enter 0",
                  ControlFor(kSpouseTaxableIncome));
    if (DateTextBlank(spouse_.birth->Text()))
      return Fail("Please enter your spouse's date of birth", spouse_.birth);
    if (FieldEmpty(kSpouseExemptPension))
      return Fail("Please enter spouse's exempt pension income. If zero then enter 0",
                  ControlFor(kSpouseExemptPension));
    if (FieldEmpty(kSpouseGovernmentPensions))
      return Fail(
          "Please enter amount of Australian government pensions received by your spouse. If zero then enter "
          "0",
          ControlFor(kSpouseGovernmentPensions));
    if (FieldEmpty(kSpouseTrustIncome))
      return Fail("Please enter your spouse's share of trust income. If zero then enter 0",
                  ControlFor(kSpouseTrustIncome));
    return true;
  }

  void OnNext() override {
    // The period and names are stored according to the full-year box, and kSeniorSpouseNone is set
    // to match the no-spouse box.
    StoreSpousePeriodAndNames(spouse_.fullYear->Checked());
    if (none_->Checked())
      SetFieldChecked(kSeniorSpouseNone);
    else
      SetFieldUnchecked(kSeniorSpouseNone);
    GoForward();
  }

 private:
  // Refuses and returns false, so each check in MayLeave can return its result in one line.
  static bool Fail(const std::string& message, ScreenControl* focus) {
    Refuse(message, focus);
    return false;
  }
  ScreenControl* none_ = nullptr;
  SpouseIncomeDetails spouse_;
};

// The offset codes, in the order shown; the button's place is kept in 853.
struct CodeButton {
  const char* letter;
  const char* meaning;
};
// A button's place is its index plus one, so A is place 1 and E is place 5. The letter is what
// goes into kSeniorOffsetCode.
constexpr std::array<CodeButton, 5> kCodeButtons = {{
    {"A", "You had no spouse on 30 June."},
    {"B", "You lived apart from your spouse because of illness, and your spouse was also eligible."},
    {"C", "You lived apart from your spouse because of illness, and your spouse was not eligible."},
    {"D", "You lived with your spouse, and your spouse was also eligible."},
    {"E", "You lived with your spouse, and your spouse was not eligible."},
}};

class TQSen_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQSen_03";
  TQSen_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your senior Australians offset code");
    UseYearTags(layout.Text(
        {"Click the button that describes your situation on 30 June <V99999>. Click it again to take it "
         "back."}));
    layout.Gap(6);
    constexpr TextColor kButtonColor = 0xFFE0C0;
    for (size_t i = 0; i < kCodeButtons.size(); ++i) {
      // The top is taken before the button is added, so each meaning label sits 56 to the right of
      // the button and 2 below its top. Each row then moves down 38.
      const int top = layout.Top();
      ScreenControl& b = layout.ColorButton(kCodeButtons[i].letter, ScreenLayout::kLeft, 40, kButtonColor);
      AddTextLabel("CodeText" + std::to_string(i + 1), {ScreenLayout::kLeft + 56, top + 2, 530, 34},
                   WrapTaggedLines({kCodeButtons[i].meaning}, 530));
      // i is captured by value, so each button reports its own place.
      b.OnClick = [this, i] { Press(static_cast<int>(i) + 1); };
      buttons_[i] = &b;
      layout.Gap(38);
    }
    layout.Gap(8);
    code_ = &layout.Label("");
  }

 protected:
  void Shown() override {
    // Only a button's place is taken from the return; anything else shows none.
    const long double stored = GetFieldVal(kSeniorOffsetButton);
    int down = 0;
    for (int place = 1; place <= static_cast<int>(kCodeButtons.size()); ++place)
      if (stored == place) down = place;
    Show(down);
  }

  bool MayLeave() override {
    // Leaving needs a letter in kSeniorOffsetCode, and whitespace alone counts as none. The
    // refusal puts the focus on button A.
    if (!TrimText(GetFieldStr(kSeniorOffsetCode)).empty()) return true;
    Refuse("You must select the offset code that applies to you from the list", buttons_[0]);
    return false;
  }

 private:
  // A press puts that button down and the others up, or takes it back.
  void Press(int place) {
    // The pressed button's checked state decides the result: if it is down, the press takes it
    // back and both fields are cleared. For example, pressing D (place 4) while B is down stores 4
    // and "D", and Show(4) lifts B.
    const int down = buttons_[place - 1]->Checked() ? 0 : place;
    if (down == 0) {
      ClearField(kSeniorOffsetButton);
      ClearField(kSeniorOffsetCode);
    } else {
      // The place field is made a whole-number field first if it is not numeric, so the place is
      // stored as a number.
      if (!IsNumericType(FieldType(kSeniorOffsetButton))) SetFieldType(kSeniorOffsetButton, kTypeWhole);
      SetFieldVal(kSeniorOffsetButton, down);
      SetFieldStr(kSeniorOffsetCode, kCodeButtons[down - 1].letter);
    }
    Show(down);
  }

  void Show(int down) {
    // Exactly the button whose place equals down is checked, and none is checked when down is 0.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->SetChecked(static_cast<int>(i) + 1 == down);
    code_->SetText(down == 0 ? std::string("Your offset code: none chosen yet")
                             : std::string("Your offset code: ") + kCodeButtons[down - 1].letter);
  }

  std::array<ScreenControl*, kCodeButtons.size()> buttons_{};
  ScreenControl* code_ = nullptr;
};

class TQ41_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ41_05";
  TQ41_05() : TInfoScreen(kName, kHelp) {
    // Both end notes, entitled and not entitled, lead on to 5901.
    nextScreen = 5901;
    ScreenLayout layout(*this);
    layout.Heading("Your senior Australians tax offset");
    layout.Text(
        {"From your answers you may be entitled to the senior Australians tax offset. Qelt works it "
         "out from your income, your offset code and your spouse's income when it estimates your "
         "tax.",
         "", "Press <T1>Next<.> to go on."});
  }
};

class TQ41_06 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ41_06";
  TQ41_06() : TInfoScreen(kName, kHelp) {
    nextScreen = 5901;
    ScreenLayout layout(*this);
    layout.Heading("Not entitled to the senior Australians tax offset");
    layout.Text({"From your answers you are not entitled to the senior Australians tax offset this year.", "",
                 "Press <T1>Next<.> to go on."});
  }
};

}  // namespace

std::vector<ScreenClass> OffsetSeniorScreens() {
  // Hands every screen class of this item to the caller.
  return ScreenClasses<TQ41_01, TQ41_03, TQ41_02, TQ41_04, TQSen_01, TQ41_02B, TQSen_03, TQ41_05, TQ41_06>();
}

}  // namespace qelt
