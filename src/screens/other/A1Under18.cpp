// A1: the income of a taxpayer under 18 at the end of the year. Income of
// an excepted person, and excepted income, is taxed at ordinary rates; the
// rest is shown at A1 with its code.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 700;
constexpr int kExceptedIncome = 511;
constexpr int kExceptedDeductions = 512;
constexpr int kOtherUnder18Income = 969;

class TQ46_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ46_01";
  TQ46_01() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Were you an excepted person?");
    layout.Text(
        {"You were an excepted person if you were working full-time (or had been looking for "
         "full-time work), or were entitled to a carer allowance or a disability pension, or were "
         "permanently unable to work full-time."});
    layout.HelpBox({"An excepted person pays tax at ordinary rates on all their income."});
  }

 protected:
  void OnYes() override {
    SetFieldStr(kUnder18Code, "A");
    for (int tag : {kExceptedIncome, kExceptedDeductions, kOtherUnder18Income}) ClearField(tag);
    RecalculateAllTotals();
    GoToNextSection();
  }
  void OnNo() override {
    ClearField(kUnder18Code);
    ClearField(kUnder18Amount);
    GoToScreen(7002);
  }
};

class TQ46_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ46_02";
  TQ46_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your excepted income");
    layout.Amount("Excepted income", kExceptedIncome);
    layout.Amount("Deductions against that income", kExceptedDeductions);
    layout.Amount("Other income of a minor", kOtherUnder18Income);
    layout.HelpBox(
        {"Excepted income (such as wages, a pension or an inheritance) is taxed at ordinary rates. "
         "Enter it and the deductions that relate to it; the rest of your income is taxed at the "
         "rates for people under 18."});
  }

 protected:
  // The excepted net income and its code are the recalculation's, from the
  // answers here and the date of birth.
  void OnNext() override {
    ClearField(kUnder18Code);
    RecalculateAllTotals();
    GoToNextSection();
  }
};

class TQ46_03 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ46_03";
  TQ46_03() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Under 18 excepted net income");
    layout.Text({"As you were aged 18 years or older at the end of the year this item does not apply to you.",
                 "", "Press <T1>Next<.> to go on."});
  }

 protected:
  void OnNext() override {
    for (int tag : {kUnder18Amount, kUnder18Code, kExceptedIncome, kExceptedDeductions, kOtherUnder18Income})
      ClearField(tag);
    GoToNextSection();
  }
};

}  // namespace

std::vector<ScreenClass> OtherItemUnder18Screens() { return ScreenClasses<TQ46_01, TQ46_02, TQ46_03>(); }

}  // namespace qelt
