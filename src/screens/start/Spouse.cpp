// Section 2, screen 223: the spouse's name, date of birth and the part of
// the year the taxpayer had a spouse.

#include "screens/ScreenKit.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

namespace {

constexpr int kHelpSpouse = 113;

constexpr int kFamilyName = 262;
constexpr int kFirstName = 580;
constexpr int kOtherNames = 581;
constexpr int kGivenNames = 263;
constexpr int kBirthDate = 265;
constexpr int kFullYear = 266;
constexpr int kPartYear = 267;
constexpr int kFrom = 268;
constexpr int kTo = 269;

bool WithinYear(const std::string& text) {
  const auto date = ParseDate(text);
  return date && *date >= kYearStart && *date <= kYearEnd;
}

// Leaving a date edit with something in it stores it and shows what was stored.
void StoreDateOnExit(ScreenControl& edit) {
  ScreenControl* c = &edit;
  edit.OnExit = [c] {
    if (TrimText(c->Text()).empty()) return;
    SetFieldStr(c->Tag(), c->Text());
    c->SetText(GetFieldStr(c->Tag()));
  };
}

class TWelcome06g final : public TEntryScreen {
 public:
  TWelcome06g() : TEntryScreen("TWelcome06g", "Spouse Details", kHelpSpouse) {
    ScreenLayout layout(*this);
    layout.Heading("Spouse Details");
    layout.Text(
        {"If you had a spouse (married or de facto) at any time during the year, enter your "
         "spouse's name and date of birth. Otherwise leave this screen empty."});
    layout.TextEdit("Spouse's family name", kFamilyName, 30);
    layout.TextEdit("Spouse's first given name", kFirstName, 30);
    layout.TextEdit("Spouse's other given names", kOtherNames, 30);
    birth_ = &layout.Date("Spouse's date of birth", kBirthDate);
    StoreDateOnExit(*birth_);
    fullYear_ = &layout.Check(std::string("Click here if you had a spouse for the full year - 1/7/") +
                                  "2001" + " to " + "30/6/" + "2002",
                              kFullYear);
    from_ = &layout.Date("Had a spouse from", kFrom);
    to_ = &layout.Date("Had a spouse to", kTo);
    StoreDateOnExit(*from_);
    StoreDateOnExit(*to_);
    fullYear_->OnClick = [this] {
      if (fullYear_->Checked()) {
        SetFieldChecked(kFullYear);
        SetFieldUnchecked(kPartYear);
        ClearField(kFrom);
        ClearField(kTo);
        from_->SetText({});
        to_->SetText({});
      } else {
        SetFieldUnchecked(kFullYear);
        SetFieldUnchecked(kPartYear);
      }
      EnableDates();
    };
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box empty and enter the dates "
         "the period began and ended; both must be within the year."});
  }

 protected:
  void Shown() override { EnableDates(); }

  bool MayLeave() override {
    const std::string from(TrimText(from_->Text()));
    const std::string to(TrimText(to_->Text()));
    if (!DateTextBlank(from) && DateTextBlank(to))
      return Fail(
          "If date from is entered then date to must also be entered.\r\r"
          "      If date to is the end of the year enter 30/06/2002",
          to_);
    if (!DateTextBlank(from) && !WithinYear(from))
      return Fail("If date from is entered then date from must\r                 be within the current year",
                  from_);
    if (!DateTextBlank(to) && DateTextBlank(from))
      return Fail(
          "If date to is entered then Date from must also be entered.\r\r"
          "      If date from is the start of the year enter 01/07/2001",
          from_);
    if (!DateTextBlank(to) && !WithinYear(to))
      return Fail("If date to is entered then Date To must\r             be within the current year     ",
                  to_);
    const std::string birth = birth_->Text();
    if ((fullYear_->Checked() || ParseDate(birth)) && DateTextBlank(birth))
      return Fail("Please enter your spouse's date of birth.", birth_);
    return true;
  }

  void OnNext() override {
    if (FieldNotEmpty(kFamilyName))
      SetFieldStr(kGivenNames, JoinNames(std::string(TrimText(GetFieldStr(kFirstName))),
                                         std::string(TrimText(GetFieldStr(kOtherNames)))));
    else
      ClearField(kGivenNames);
    if (!DateTextBlank(GetFieldStr(kFrom)) || !DateTextBlank(GetFieldStr(kTo))) {
      SetFieldUnchecked(kFullYear);
      SetFieldChecked(kPartYear);
    }
    GoForward();
  }

 private:
  static bool Fail(const std::string& message, ScreenControl* focus) {
    Refuse(message, focus);
    return false;
  }
  void EnableDates() {
    const bool enabled = !fullYear_->Checked();
    from_->SetEnabled(enabled);
    to_->SetEnabled(enabled);
  }

  ScreenControl* birth_ = nullptr;
  ScreenControl* fullYear_ = nullptr;
  ScreenControl* from_ = nullptr;
  ScreenControl* to_ = nullptr;
};

}  // namespace

void RegisterSpouseScreens() { RegisterScreenClass<TWelcome06g>("TWelcome06g"); }

}  // namespace qelt
