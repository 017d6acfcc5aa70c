// Section 2, screen 223: the spouse's name, date of birth and the part of
// the year the taxpayer had a spouse.

#include "screens/ScreenKit.h"
#include "screens/SpousePeriod.h"
#include "screens/start/StartScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Collects the spouse's names, date of birth, and whether the spouse was there for the whole year
// or for a dated part of it. The full-year box drives the period dates through ApplySpouseFullYear
// when clicked and through EnableDates when the screen is shown. MayLeave checks the period and
// the birth date before OnNext stores the joined given names and the part-year mark.
constexpr int kHelpSpouse = 113;

class TWelcome06g final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TWelcome06g";
  TWelcome06g() : TEntryScreen(kName, kHelpSpouse) {
    ScreenLayout layout(*this);
    layout.Heading("Spouse Details");
    layout.Text(
        {"If you had a spouse (married or de facto) at any time during the year, enter your "
         "spouse's name and date of birth. Otherwise leave this screen empty."});
    layout.TextEdit("Spouse's family name", kSpouseFamilyName, 30);
    layout.TextEdit("Spouse's first given name", kSpouseFirstName, 30);
    layout.TextEdit("Spouse's other given names", kSpouseOtherNames, 30);
    birth_ = &layout.Date("Spouse's date of birth", kSpouseDateOfBirth);
    StoreDateOnLeaving(*birth_);
    fullYear_ = &layout.Check(SpouseFullYearCaption(), kSpouseFullYear);
    from_ = &layout.Date("Had a spouse from", kSpouseFrom);
    to_ = &layout.Date("Had a spouse to", kSpouseTo);
    StoreDateOnLeaving(*from_);
    StoreDateOnLeaving(*to_);
    fullYear_->OnClick = [this] { ApplySpouseFullYear(*fullYear_, *from_, *to_); };
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box empty and enter the dates "
         "the period began and ended; both must be within the year."});
  }

 protected:
  void Shown() override {
    // The dates are greyed out while the full-year box is ticked, so a stored full-year answer
    // reopens with only the box active.
    EnableDates();
    ShowAdditionalInfoButton();
  }

  bool MayLeave() override {
    // A period problem is reported first, with focus on the control that CheckSpousePeriod names.
    if (const SpousePeriodProblem problem = CheckSpousePeriod(*from_, *to_))
      return Fail(problem.message, problem.focus);
    // A spouse for the whole year, or for a period that ends within it, needs a date of birth.
    const std::string birth = birth_->Text();
    // A "to" date that parses requires a birth date even when the full-year box is clear. A "from"
    // date on its own does not.
    if ((fullYear_->Checked() || ParseDate(to_->Text())) && DateTextBlank(birth))
      return Fail("Please enter your spouse's date of birth.", birth_);
    return true;
  }

  void OnNext() override {
    // The joined given names are rebuilt from the trimmed first and other names only when a family
    // name exists. With no family name, any older joined value is removed.
    if (FieldNotEmpty(kSpouseFamilyName))
      SetFieldStr(kSpouseGivenNames, JoinNames(std::string(TrimText(GetFieldStr(kSpouseFirstName))),
                                               std::string(TrimText(GetFieldStr(kSpouseOtherNames)))));
    else
      ClearField(kSpouseGivenNames);
    // Any "from" or "to" date turns the answer into part year, overriding a ticked full-year box.
    if (!DateTextBlank(GetFieldStr(kSpouseFrom)) || !DateTextBlank(GetFieldStr(kSpouseTo))) {
      SetFieldUnchecked(kSpouseFullYear);
      SetFieldChecked(kSpousePartYear);
    }
    GoForward();
  }

 private:
  // Shows the refusal and returns false, so MayLeave can fail in one statement.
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

std::vector<ScreenClass> SpouseScreens() { return ScreenClasses<TWelcome06g>(); }

}  // namespace qelt
