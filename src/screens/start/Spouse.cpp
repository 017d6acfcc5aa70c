// Section 2, screen 223: the spouse's name, date of birth and the part of
// the year the taxpayer had a spouse.

#include "screens/ScreenKit.h"
#include "screens/SpousePeriod.h"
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
    StoreDateOnLeaving(*birth_);
    fullYear_ = &layout.Check(SpouseFullYearCaption(), kFullYear);
    from_ = &layout.Date("Had a spouse from", kFrom);
    to_ = &layout.Date("Had a spouse to", kTo);
    StoreDateOnLeaving(*from_);
    StoreDateOnLeaving(*to_);
    fullYear_->OnClick = [this] { ApplySpouseFullYear(*fullYear_, *from_, *to_); };
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box empty and enter the dates "
         "the period began and ended; both must be within the year."});
  }

 protected:
  void Shown() override {
    EnableDates();
    ShowAdditionalInfoButton();
  }

  bool MayLeave() override {
    if (const SpousePeriodProblem problem = CheckSpousePeriod(*from_, *to_))
      return Fail(problem.message, problem.focus);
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
