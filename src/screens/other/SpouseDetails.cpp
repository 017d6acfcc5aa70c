// The spouse details the estimate needs (the Medicare levy family
// reduction, the surcharge threshold and several offsets): who the spouse
// was, for which part of the year, and their income.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpouseNameAndPeriod.h"
#include "screens/SpousePeriod.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Two screens on the spouse. The first lays out the name and period controls owned by a
// SpouseNameAndPeriod member, plus a date of birth. It lets that member decide whether the screen
// may be left and stores the name and period on Next. The second takes the spouse's income amounts
// and recalculates all totals before moving forward, and SpouseDetailsScreens returns both
// classes.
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
    spouse_.Add(layout);
    StoreDateOnLeaving(layout.Date("Spouse's date of birth", kSpouseDateOfBirth));
    layout.HelpBox(
        {"If you had a spouse for only part of the year, leave the box empty and enter the dates."});
  }

 protected:
  // The period dates are enabled again each time the screen is shown.
  void Shown() override { spouse_.EnableDates(); }
  // A period is needed once a spouse is named.
  bool MayLeave() override { return spouse_.Acceptable(!TrimText(GetFieldStr(kSpouseFamilyName)).empty()); }
  void OnNext() override {
    // Store is called through the class, not through the spouse_ member.
    SpouseNameAndPeriod::Store();
    GoForward();
  }

 private:
  // Holds the controls added to the layout in the constructor and judges whether what they hold is
  // acceptable.
  SpouseNameAndPeriod spouse_;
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
    // Totals are recalculated here so the income just entered reaches them before the next screen.
    RecalculateAllTotals();
    GoForward();
  }
};

}  // namespace

std::vector<ScreenClass> SpouseDetailsScreens() { return ScreenClasses<TSpouseScr1, TSpouseScr2>(); }

}  // namespace qelt
