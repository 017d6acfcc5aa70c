// D8 interest and dividend deductions and D9 gifts or donations.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// The help numbers for D8 and D9.
constexpr int kInterestHelp = 268;
constexpr int kGiftsHelp = 269;

// The total of gross interest and both kinds of dividends, summed as long double.
long double InterestAndDividends() {
  return GetFieldVal(kGrossInterest) + GetFieldVal(kUnfrankedDividends) + GetFieldVal(kFrankedDividends);
}

class TQ29_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ29_01";
  TQ29_01() : DeductionQuestion(kName, kInterestHelp) {
    clearOnNo = {kInterestDeductions, kInterestDeductionList};
    ScreenLayout layout(*this);
    layout.Heading("Did you have expenses in earning interest or dividends?");
    layout.Text(
        {"For example account keeping fees, interest on money borrowed to buy shares, and the cost "
         "of investment advice or journals."});
    layout.HelpBox({"<T1>Answer No<.> if you have none. Any entered before are then removed."});
  }

 protected:
  // A total under 0.012 goes to screen 4402, and anything more goes to 4403. For example, 0 goes
  // to 4402 and 25.40 goes to 4403.
  void OnYes() override { GoToScreen(InterestAndDividends() < 0.012L ? 4402 : 4403); }
};

class TQ29_02a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ29_02a";
  TQ29_02a() : TQuestionScreen(kName, kInterestHelp) {
    ScreenLayout layout(*this);
    layout.Heading(
        "You have not shown any interest or dividend income. Do you still want to claim expenses "
        "in earning it?");
    layout.Text(
        {"You can claim them when you expect the investment to give you interest or dividends in "
         "later years."});
  }

 protected:
  void OnYes() override {
    // The income items are answered with nothing, so that the claim stands with them.
    if (InterestAndDividends() < 0.01L) {
      // Only unfranked dividends and gross interest get the marker; franked dividends are left as
      // they are.
      SetFieldVal(kUnfrankedDividends, kZeroMarker);
      SetFieldVal(kGrossInterest, kZeroMarker);
    }
    // Whether or not the markers were set, the claim goes on to screen 4403.
    GoToScreen(4403);
  }
  void OnNo() override {
    // No removes the list and its total, recalculates, and leaves the section without the entry
    // screen.
    ClearField(kInterestDeductionList);
    ClearField(kInterestDeductions);
    RecalculateAllTotals();
    GoToNextSection();
  }
};

class TQ29_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ29_02";
  TQ29_02() : TEntryScreen(kName, kInterestHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your interest and dividend deductions");
    RequireDescriptionFirst(layout.Table(kInterestDeductionList, ClaimColumns("Description of expense")));
    layout.HelpBox({"Claims of $5,000 or more need the interest and dividend deductions schedule."});
  }
};

class TQ30_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ30_01";
  TQ30_01() : DeductionQuestion(kName, kGiftsHelp) {
    // The gift list and its total are the fields this question hands to the base class for a No
    // answer.
    clearOnNo = {kGiftList, kGifts};
    ScreenLayout layout(*this);
    layout.Heading("Did you make gifts or donations of $2 or more to approved organisations?");
    layout.Text(
        {"Approved organisations are those whose receipts say the gift is tax deductible. Raffle "
         "tickets, dinners and gifts you got something back for cannot be claimed."});
    layout.HelpBox({"<T1>Answer No<.> if you made none. Any entered before are then removed."});
  }
};

class TQ30_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ30_02";
  TQ30_02() : TEntryScreen(kName, kGiftsHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your gifts and donations");
    RequireDescriptionFirst(layout.Table(kGiftList, ClaimColumns("Organisation")));
  }
};

}  // namespace

std::vector<ScreenClass> DeductionsD08Screens() { return ScreenClasses<TQ29_01, TQ29_02a, TQ29_02>(); }
std::vector<ScreenClass> DeductionsD09Screens() { return ScreenClasses<TQ30_01, TQ30_02>(); }

}  // namespace qelt
