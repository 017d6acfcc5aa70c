// The spouse details the estimate needs (the Medicare levy family
// reduction, the surcharge threshold and several offsets): who the spouse
// was, for which part of the year, and their income.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpousePeriod.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 770;

class TSpouseScr1 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TSpouseScr1";
  TSpouseScr1() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse");
    layout.Text(
        {"If you had a spouse (married or de facto) at any time during the year, enter their details. "
         "Otherwise leave this screen empty."});
    layout.TextEdit("Spouse's family name", kSpouseFamilyName, 30);
    layout.TextEdit("Spouse's first given name", kSpouseFirstName, 30);
    layout.TextEdit("Spouse's other given names", kSpouseOtherNames, 30);
    fullYear_ = &layout.Check(SpouseFullYearCaption(), kSpouseFullYear);
    from_ = &layout.Date("Had a spouse from", kSpouseFrom);
    to_ = &layout.Date("Had a spouse to", kSpouseTo);
    birth_ = &layout.Date("Spouse's date of birth", kSpouseDateOfBirth);
    for (ScreenControl* date : {from_, to_, birth_}) StoreDateOnLeaving(*date);
    fullYear_->OnClick = [this] { ApplySpouseFullYear(*fullYear_, *from_, *to_); };
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box empty and enter the dates."});
  }

 protected:
  void Shown() override {
    from_->SetEnabled(!fullYear_->Checked());
    to_->SetEnabled(!fullYear_->Checked());
  }
  bool MayLeave() override {
    const bool named = !TrimText(GetFieldStr(kSpouseFamilyName)).empty();
    if (named && !fullYear_->Checked() && DateTextBlank(from_->Text()) && DateTextBlank(to_->Text())) {
      Refuse("No period has been entered.", fullYear_);
      return false;
    }
    if (const SpousePeriodProblem problem = CheckSpousePeriod(*from_, *to_)) {
      Refuse(problem.message, problem.focus);
      return false;
    }
    return true;
  }
  void OnNext() override {
    if (FieldNotEmpty(kSpouseFamilyName))
      SetFieldStr(kSpouseGivenNames, JoinNames(std::string(TrimText(GetFieldStr(kSpouseFirstName))),
                                               std::string(TrimText(GetFieldStr(kSpouseOtherNames)))));
    if (fullYear_->Checked())
      SetFieldChecked(kSpouseFullYear);
    else
      SetFieldUnchecked(kSpouseFullYear);
    if (ParseDate(GetFieldStr(kSpouseTo)))
      SetFieldChecked(kSpousePartYear);
    else
      SetFieldUnchecked(kSpousePartYear);
    GoForward();
  }

 private:
  ScreenControl* fullYear_ = nullptr;
  ScreenControl* from_ = nullptr;
  ScreenControl* to_ = nullptr;
  ScreenControl* birth_ = nullptr;
};

class TSpouseScr2 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TSpouseScr2";
  TSpouseScr2() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse's income");
    layout.Amount("Spouse's taxable income", kSpouseTaxableIncome);
    layout.Amount("Spouse's exempt pension income", kSpouseExemptPension);
    layout.Amount("Australian government pensions", kSpouseGovernmentPensions);
    layout.Amount("Spouse's separate net income", kSpouseSeparateNetIncome);
    layout.Amount("Spouse's share of trust income", kSpouseTrustIncome);
    layout.Amount("Other spouse income", kSpouseOtherIncome);
    layout.Amount("Spouse's reportable fringe benefits", kSpouseFringeBenefits);
    layout.HelpBox(
        {"Enter 0 for any income your spouse did not have. Leave the screen empty if you had no spouse."});
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }
};

}  // namespace

std::vector<ScreenClass> SpouseDetailsScreens() { return ScreenClasses<TSpouseScr1, TSpouseScr2>(); }

}  // namespace qelt
