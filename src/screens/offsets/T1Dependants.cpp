// T1: the dependant tax offsets for a spouse, a child-housekeeper and a
// housekeeper. The engine works the offsets out from the answers here and
// from the dependant codes (819 spouse, 818 child-housekeeper, 817
// housekeeper) these screens set. Several screens are asked again for the
// notional dependants of the zone offset; there they take that item's
// caption and simply go on to the next screen.

#include <string>

#include "calc/TotalsRules.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/SpouseNameAndPeriod.h"
#include "screens/SpousePeriod.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Every screen in this item opens the same help topic. The interview's current section is compared
// with kZoneSection to tell when a screen is being reused for the zone offset, and kZoneCaption is
// the caption these screens take there.
constexpr int kHelp = 550;
constexpr int kZoneSection = 63;
constexpr const char* kZoneCaption = "T6 - Tax Offsets - Zone or Overseas Forces";
// Above these separate net incomes no offset is left.
constexpr long double kSpouseIncomeLimit = 6029.0L;
// The income tests below use a strict greater-than, so an income of exactly 6029 still goes on to
// the next questions. The child-housekeeper has two limits: 6029 alone, and 7177 when another
// low-income child or student was also maintained (see TQ36_11a).
constexpr long double kChildHousekeeperIncomeLimit = 6029.0L;
constexpr long double kChildHousekeeperWithChildLimit = 7177.0L;

// These values are written to the spouse, child-housekeeper and housekeeper code fields, which the
// engine reads. kNoSpouse is used only for the spouse code; the other two codes take kNoDependant
// when there is no such dependant.
enum DependantCode {
  kEligible = 1,
  kIncomeTooHigh = 2,
  kPartBAllPeriod = 3,
  kNoDependant = 4,
  kNoSpouse = 6
};

// While this is true, the reused screens store their answers and move on, instead of setting codes
// and choosing a branch.
bool InZoneSection() { return Interview().currentSection == kZoneSection; }

// Shown again at `number` for the zone offset's notional dependants.
ShownAt ForZone(int number) { return {.number = number, .caption = kZoneCaption}; }

void SetCode(int tag, int code) { SetFieldVal(tag, code); }

// Days the taxpayer maintained the spouse: the dates the spouse became or
// ceased to be a dependant, else the part of the year they were married,
// else the whole year.
long double SpouseDays() {
  // One parsed dependant date on either end is enough to use the dependant period, even if the
  // other is blank. The marriage dates count only when the full-year box is not ticked and at
  // least one of them parses. For example, with no dependant dates and the full-year box ticked,
  // the result is kDaysInYear.
  const std::optional<Date> from = ParseDate(GetFieldStr(kSpouseDependantFrom));
  const std::optional<Date> to = ParseDate(GetFieldStr(kSpouseDependantTo));
  if (from || to) return DaysInYear(from, to);
  if (FieldNotChecked(kSpouseFullYear)) {
    const std::optional<Date> married = ParseDate(GetFieldStr(kSpouseFrom));
    const std::optional<Date> parted = ParseDate(GetFieldStr(kSpouseTo));
    if (married || parted) return DaysInYear(married, parted);
  }
  return kDaysInYear;
}

// --- spouse -----------------------------------------------------------------------

class TQ36_00 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_00";
  TQ36_00() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a dependant during the year?");
    layout.Text(
        {"A dependant may be your spouse, a child-housekeeper or a housekeeper, or a parent or "
         "an invalid relative. You may be able to claim a tax offset for maintaining them.",
         "", "Press <T1>Yes<.> to answer the questions about each of them."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you maintained no dependant between 1 July <V99998> and 30 June "
         "<V99999>. Anything entered before for your dependants is then removed."});
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  // Yes leads to the spouse question, the first of the chain through the three kinds of dependant.
  void OnYes() override { GoToScreen(5502); }
  void OnNo() override {
    // The fields are cleared and the codes reset only when DeleteItemData returns true; the jump
    // below happens either way. Its list and the cleared tags include everything the No answers of
    // TQ36_01, TQ36_10 and TQ36_13a clear, plus further fields, so one No here undoes all three
    // dependants.
    if (DeleteItemData({97, 99, 100, 273, 464, 465, 467, 468, 469}, true)) {
      for (int tag : {97, 99, 100, 470, 471, 472, 473, 816, 475, 476, 477, 553, 829, 222, 480, 481, 482, 483})
        ClearField(tag);
      // These are the same codes those three questions set on their own No answers.
      SetCode(kHousekeeperCode, kNoDependant);
      SetCode(kChildHousekeeperCode, kNoDependant);
      SetCode(kSpouseDependantCode, kNoSpouse);
    }
    // No dependant of any kind: the parents' offset is passed over too.
    GoToScreen((Interview().currentSection + 2) * 100 + 1);
  }
};

class TQ36_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_01";
  TQ36_01() : TQuestionScreen(kName, kHelp) {
    // On No these spouse fields are the ones removed, and the interview goes to 5511. Both spouse
    // end screens (TQ36_09a and TQ36_09) also lead on to 5511.
    clearOnNo = {273, 464, 465, 467, 468, 469};
    noScreen = 5511;
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a dependent spouse?");
    layout.Text(
        {"Your spouse was your dependant if you contributed to their support while you lived "
         "together. A spouse includes a de facto spouse."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you had no spouse, or if your spouse did not depend on you. The "
         "spouse offset entered before is then removed."});
  }

 protected:
  // The code is set before the totals are recalculated, so the recalculation already treats the
  // spouse as eligible.
  void OnYes() override {
    SetCode(kSpouseDependantCode, kEligible);
    GoToScreen(5503);
    RecalculateAllTotals();
  }
  // The spouse code becomes kNoSpouse only if the fields were actually cleared. The totals are
  // recalculated either way, so a removed spouse offset drops out of the estimate.
  void AfterClear(bool cleared) override {
    if (cleared) SetCode(kSpouseDependantCode, kNoSpouse);
    RecalculateAllTotals();
  }
};

class TQR1_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQR1_02";
  TQR1_02() : TEntryScreen(kName, kHelp) {
    ShowsAt({ForZone(6319)});
    ScreenLayout layout(*this);
    layout.Heading("Your spouse");
    spouse_.Add(layout);
    layout.Amount("Spouse's separate net income", kSpouseSeparateNetIncome);
    layout.HelpBox(
        {"Your spouse's separate net income is their income for the time they were your "
         "dependant, less their deductions, including pensions and most allowances. If it was "
         "nothing, enter 0."});
  }

 protected:
  void Shown() override { spouse_.EnableDates(); }
  // Acceptable(true, message) decides whether the name and period may be left. The message covers
  // a From date entered without a To date.
  bool MayLeave() override {
    return spouse_.Acceptable(
        true,
        "If Date From is entered then Date To must also be entered.\r\r If Date To is the "
        "end of the year enter 30/06/2002");
  }
  void OnNext() override {
    // The names and period are stored before the zone check, so the zone's item keeps them too. In
    // the zone no code is set and no branch is taken.
    SpouseNameAndPeriod::Store();
    if (InZoneSection()) {
      GoForward();
      return;
    }
    // Above this income no spouse offset is left: the dates and family
    // tax benefit questions would not change that.
    if (GetFieldVal(kSpouseSeparateNetIncome) > kSpouseIncomeLimit) {
      // For example, an income of 6029.50 sets kIncomeTooHigh and shows 5508, the first reason of
      // TQ36_09a (5508 − 5508 + 1 = 1). An income of exactly 6029 goes to 5504.
      SetCode(kSpouseDependantCode, kIncomeTooHigh);
      GoToScreen(5508);
    } else {
      GoToScreen(5504);
    }
    // The totals are recalculated after either branch, including the 5504 branch, where the code
    // is left as it was set earlier.
    RecalculateAllTotals();
  }

 private:
  SpouseNameAndPeriod spouse_;
};

class TQ36_07 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_07";
  TQ36_07() : TQuestionScreen(kName, kHelp) {
    // A No removes both dependant dates, so SpouseDays falls back to the marriage dates or the
    // whole year. In the zone the answers lead to 6321 and 6310 instead of 5505 and 5506.
    clearOnNo = {kSpouseDependantFrom, kSpouseDependantTo};
    yesScreen = 5505;
    noScreen = 5506;
    ShowsAt({{.number = 6320, .caption = kZoneCaption, .yesScreen = 6321, .noScreen = 6310}});
    ScreenLayout layout(*this);
    layout.Heading("Did your spouse become, or cease to be, your dependant during the year?");
    layout.Text(
        {"For example, your spouse started or stopped working, or you married or separated "
         "during the year."});
    layout.HelpBox(
        {"<T1>Answer No<.> if your spouse was your dependant for the whole time you had a spouse."});
  }
};

class TQ36_08 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_08";
  TQ36_08() : TEntryScreen(kName, kHelp) {
    ShowsAt({{.number = 6321, .caption = kZoneCaption, .nextScreen = 6310}});
    ScreenLayout layout(*this);
    layout.Heading("When was your spouse your dependant?");
    // The two date controls are kept so MayLeave can check their text, and each one is stored as
    // the screen is left.
    from_ = &layout.Date("Became your dependant on", kSpouseDependantFrom);
    to_ = &layout.Date("Ceased to be your dependant on", kSpouseDependantTo);
    StoreDateOnLeaving(*from_);
    StoreDateOnLeaving(*to_);
    layout.HelpBox(
        {"Leave a date empty if your spouse was your dependant from the start, or to the end, "
         "of the year. Both dates must be between 01/07/<V99998> and 30/06/<V99999>."});
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  bool MayLeave() override {
    // A blank date is skipped. Any other text must parse and fall between kYearStart and kYearEnd
    // inclusive, or leaving is refused with the focus on that date; for example, a date one day
    // after kYearEnd is refused.
    for (ScreenControl* date : {from_, to_}) {
      if (DateTextBlank(date->Text())) continue;
      const std::optional<Date> d = ParseDate(date->Text());
      if (!d || *d < kYearStart || kYearEnd < *d) {
        Refuse("The date must be between 01/07/2001 and 30/06/2002.", date);
        return false;
      }
    }
    return true;
  }

 private:
  ScreenControl* from_ = nullptr;
  ScreenControl* to_ = nullptr;
};

class TQ36_04 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_04";
  TQ36_04() : TQuestionScreen(kName, kHelp) {
    // A No removes any Part B days entered earlier. Yes asks for them at 5507; No goes to 5510,
    // the same screen as the eligible result in TQ36_06.
    clearOnNo = {kSpousePartBDays};
    yesScreen = 5507;
    noScreen = 5510;
    ScreenLayout layout(*this);
    layout.Heading(
        "Were you or your spouse entitled to family tax benefit Part B while your spouse was your "
        "dependant?");
    layout.Text(
        {"No spouse offset is allowed for the days family tax benefit Part B was paid, or could "
         "have been paid, to you or your spouse."});
  }

 protected:
  // After a No there is no Part B reduction, so the spouse code is set to eligible whether or not
  // anything was cleared.
  void AfterClear(bool /*cleared*/) override { SetCode(kSpouseDependantCode, kEligible); }
};

class TQ36_06 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_06";
  TQ36_06() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Days with family tax benefit Part B");
    layout.Whole("Number of days", kSpousePartBDays, 3);
    layout.HelpBox(
        {"Enter the number of days, while your spouse was your dependant, that you or your spouse "
         "were entitled to family tax benefit Part B."});
  }

 protected:
  void OnNext() override {
    // Fewer Part B days than SpouseDays() leaves some offset. For example, if SpouseDays() is 200,
    // then 150 Part B days gives eligible and 5510, while 200 or more gives kPartBAllPeriod and
    // 5509, the second reason of TQ36_09a (5509 − 5508 + 1 = 2).
    if (GetFieldVal(kSpousePartBDays) < SpouseDays()) {
      SetCode(kSpouseDependantCode, kEligible);
      GoToScreen(5510);
    } else {
      SetCode(kSpouseDependantCode, kPartBAllPeriod);
      GoToScreen(5509);
    }
    RecalculateAllTotals();
  }
};

// The reasons no dependant offset is allowed, one help section each.
class NotEligibleScreen : public TInfoScreen {
 public:
  // A subclass gives the heading and its reasons, one tagged section each. Only the section that
  // matches the screen number is shown.
  NotEligibleScreen(std::string_view name, const std::string& heading, std::vector<std::string> reasons)
      : TInfoScreen(name, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    reasons_ = &layout.Text(std::move(reasons));
    layout.Text({"Press <T1>Next<.> to go on."});
  }

 protected:
  void Shown() override {
    // The totals are recalculated on each showing, so the code just set is taken into the
    // estimate.
    RecalculateAllTotals();
    // The section is the screen's distance from the subclass's FirstNumber, plus one. For example,
    // TQ36_12a shown as 5519 shows section 5519 − 5517 + 1 = 3.
    reasons_->SetLabelSection(CurrentScreenNumber() - FirstNumber() + 1);
  }
  // Each subclass returns the screen number that shows its first reason.
  virtual int FirstNumber() const = 0;

 private:
  ScreenControl* reasons_ = nullptr;
};

class TQ36_09a final : public NotEligibleScreen {
 public:
  static constexpr std::string_view kName = "TQ36_09a";
  TQ36_09a()
      : NotEligibleScreen(kName, "You cannot claim the spouse tax offset",
                          {"<s1>Your spouse's separate net income was more than $6,029, which leaves no "
                           "offset.",
                           "<s2>You or your spouse were entitled to family tax benefit Part B for the "
                           "whole time your spouse was your dependant."}) {
    nextScreen = 5511;
  }

 protected:
  int FirstNumber() const override { return 5508; }
};

// Shows an offset the engine worked out.
class WorkedOutScreen : public TInfoScreen {
 public:
  // The text embeds a value tag built from offsetTag, and ShowFieldValues is applied so the label
  // displays that field's value.
  WorkedOutScreen(std::string_view name, const std::string& heading, int offsetTag)
      : TInfoScreen(name, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    ScreenControl& text = layout.Text(
        {"From your answers Qelt works out this tax offset: <T1><V" + std::to_string(offsetTag) + "><.>", "",
         "It is included in your estimate. Press <T1>Next<.> to go on."});
    ShowFieldValues(text);
  }

 protected:
  // The totals are recalculated on each showing, so the offset displayed follows the answers just
  // given.
  void Shown() override { RecalculateAllTotals(); }
};

class TQ36_09 final : public WorkedOutScreen {
 public:
  static constexpr std::string_view kName = "TQ36_09";
  // Like TQ36_09a, this screen leads on to 5511.
  TQ36_09() : WorkedOutScreen(kName, "Your spouse tax offset", kSpouseOffset) { nextScreen = 5511; }
};

// --- child-housekeeper --------------------------------------------------------------

class TQ36_10 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_10";
  TQ36_10() : TQuestionScreen(kName, kHelp) {
    // On No these child-housekeeper fields are removed and the interview goes to 5521. Both
    // child-housekeeper end screens (TQ36_12a and TQ36_12b) also go there.
    clearOnNo = {470, 471, 472, 473, 816};
    noScreen = 5521;
    ScreenLayout layout(*this);
    layout.Heading("Did you maintain a child-housekeeper?");
    layout.Text(
        {"A child-housekeeper is your child, 16 or older, who kept house for you full-time and "
         "whom you maintained."});
    layout.HelpBox({"<T1>Answer No<.> if you had no child-housekeeper during the year."});
  }

 protected:
  void OnYes() override {
    SetCode(kChildHousekeeperCode, kEligible);
    GoToScreen(5512);
  }
  // Unlike the spouse question, nothing is recalculated here, and the code changes only when the
  // fields were cleared.
  void AfterClear(bool cleared) override {
    if (cleared) SetCode(kChildHousekeeperCode, kNoDependant);
  }
};

class TQ36_11 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_11";
  TQ36_11() : TEntryScreen(kName, kHelp) {
    ShowsAt({ForZone(6324)});
    ScreenLayout layout(*this);
    layout.Heading("Your child-housekeeper's income");
    layout.Amount("Separate net income", kChildHousekeeperIncome);
    layout.HelpBox(
        {"Enter the child-housekeeper's income, less their deductions, for the time they kept "
         "house for you. If it was nothing, enter 0."});
  }

 protected:
  void OnNext() override {
    // Outside the zone the code is reset to eligible, which undoes any earlier not-eligible result
    // before the income is tested on the next screen.
    if (!InZoneSection()) SetCode(kChildHousekeeperCode, kEligible);
    GoForward();
  }
};

class TQ36_11a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_11a";
  TQ36_11a() : TQuestionScreen(kName, kHelp) {
    ShowsAt({ForZone(6325)});
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you also maintain another dependent child or student whose separate net income was low?");
    layout.Text(
        {"A higher offset, and a higher income limit, applies when you also maintained another "
         "child under 21, or a student under 25, with little income of their own."});
  }

 protected:
  void OnYes() override { Answer(true); }
  void OnNo() override { Answer(false); }

 private:
  // The checkbox is stored before the zone check, so the zone's item records the answer too.
  static void Answer(bool otherChild) {
    if (otherChild)
      SetFieldChecked(kOtherLowIncomeChild);
    else
      SetFieldUnchecked(kOtherLowIncomeChild);
    if (InZoneSection()) {
      GoForward();
      return;
    }
    // For example, an income of 6500 without another child is above 6029, giving kIncomeTooHigh
    // and 5517 (first reason). With another child, 6500 is not above 7177, giving eligible and
    // 5514. With another child, 8000 gives kPartBAllPeriod and 5518 (second reason).
    const long double income = GetFieldVal(kChildHousekeeperIncome);
    if (!otherChild && income > kChildHousekeeperIncomeLimit) {
      SetCode(kChildHousekeeperCode, kIncomeTooHigh);
      GoToScreen(5517);
    } else if (otherChild && income > kChildHousekeeperWithChildLimit) {
      SetCode(kChildHousekeeperCode, kPartBAllPeriod);
      GoToScreen(5518);
    } else {
      SetCode(kChildHousekeeperCode, kEligible);
      GoToScreen(5514);
    }
  }
};

// Days with a child-housekeeper or a housekeeper.
class DaysScreen : public TEntryScreen {
 public:
  // This screen is shared by the child-housekeeper and the housekeeper. emptyMessage_ is the
  // refusal text DaysInYearGiven uses when the count is not acceptable.
  DaysScreen(std::string_view name, const std::string& heading, int tag, std::string emptyMessage)
      : TEntryScreen(name, kHelp), emptyMessage_(std::move(emptyMessage)) {
    ScreenLayout layout(*this);
    layout.Heading(heading);
    days_ = &layout.Whole("Number of days", tag, 3);
    layout.HelpBox({"Enter 365 if it was the whole year, or 0 if there were no such days."});
  }

 protected:
  bool MayLeave() override { return DaysInYearGiven(*days_, emptyMessage_); }
  void OnNext() override {
    // One day or more counts as having had the dependant; 0 takes the without-days route.
    const bool someDays = GetFieldVal(days_->Tag()) >= 1.0L;
    if (InZoneSection()) {
      // In the zone, a count of no days jumps to zoneWithoutDays only when a subclass has set it;
      // otherwise the interview just goes on.
      if (!someDays && zoneWithoutDays != 0)
        GoToScreen(zoneWithoutDays);
      else
        GoForward();
    } else {
      GoToScreen(someDays ? withDays : withoutDays);
    }
  }
  // Subclasses set these screen numbers in their constructors.
  int withDays = 0;
  int withoutDays = 0;
  // In the zone item: where no days lead (0: simply on).
  int zoneWithoutDays = 0;

 private:
  std::string emptyMessage_;
  ScreenControl* days_ = nullptr;
};

class TQ36_12 final : public DaysScreen {
 public:
  static constexpr std::string_view kName = "TQ36_12";
  TQ36_12()
      : DaysScreen(kName, "How many days did you have a child-housekeeper?", kChildHousekeeperDays,
                   "You must entered the number of days you had a dependant child-housekeeper.") {
    ShowsAt({ForZone(6326)});
    withDays = 5515;
    // A count of 0 goes to 5520, the same screen as a No to TQ36_04a and the eligible result of
    // TQ36_06a.
    withoutDays = 5520;
    zoneWithoutDays = 6328;
  }
};

class TQ36_04a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_04a";
  TQ36_04a() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kChildHousekeeperPartBDays};
    yesScreen = 5516;
    noScreen = 5520;
    ScreenLayout layout(*this);
    layout.Heading(
        "Were you or your spouse entitled to family tax benefit Part B while you had the child-housekeeper?");
    layout.Text({"No child-housekeeper offset is allowed for the days family tax benefit Part B was paid."});
  }
};

class TQ36_06a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_06a";
  TQ36_06a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Days with family tax benefit Part B");
    layout.Whole("Number of days", kChildHousekeeperPartBDays, 3);
    layout.HelpBox({"Enter the days, while you had the child-housekeeper, that Part B was paid."});
  }

 protected:
  void OnNext() override {
    // For example, with 100 child-housekeeper days, 100 Part B days is not fewer, giving
    // kNoDependant and 5519, the third reason of TQ36_12a (5519 − 5517 + 1 = 3). With 99 Part B
    // days the result is eligible and 5520.
    if (GetFieldVal(kChildHousekeeperPartBDays) < GetFieldVal(kChildHousekeeperDays)) {
      SetCode(kChildHousekeeperCode, kEligible);
      GoToScreen(5520);
    } else {
      SetCode(kChildHousekeeperCode, kNoDependant);
      GoToScreen(5519);
    }
  }
};

class TQ36_12a final : public NotEligibleScreen {
 public:
  static constexpr std::string_view kName = "TQ36_12a";
  TQ36_12a()
      : NotEligibleScreen(kName, "You cannot claim the child-housekeeper tax offset",
                          {"<s1>Your child-housekeeper's separate net income was more than $6,029, "
                           "which leaves no offset.",
                           "<s2>Your child-housekeeper's separate net income was more than $7,177, "
                           "which leaves no offset even with another low-income child.",
                           "<s3>You or your spouse were entitled to family tax benefit Part B for the "
                           "whole time you had the child-housekeeper."}) {
    nextScreen = 5521;
  }

 protected:
  int FirstNumber() const override { return 5517; }
};

class TQ36_12b final : public WorkedOutScreen {
 public:
  static constexpr std::string_view kName = "TQ36_12b";
  TQ36_12b() : WorkedOutScreen(kName, "Your child-housekeeper tax offset", kChildHousekeeperOffset) {
    nextScreen = 5521;
  }
};

// --- housekeeper --------------------------------------------------------------------

class TQ36_13a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_13a";
  TQ36_13a() : TQuestionScreen(kName, kHelp) {
    // These are the same housekeeper tags that TQ36_00 clears when there is no dependant at all.
    clearOnNo = {475, 476, 477, 553, 829};
    ScreenLayout layout(*this);
    layout.Heading("Did you have a housekeeper?");
    layout.Text(
        {"A housekeeper worked full-time keeping house for you and caring for your children, "
         "your invalid spouse, or a student."});
    layout.HelpBox({"<T1>Answer No<.> if you had no housekeeper during the year."});
  }

 protected:
  void AfterClear(bool cleared) override {
    // As in the spouse question, the code becomes kNoDependant only when the fields were cleared,
    // and the totals are recalculated either way.
    if (cleared) SetCode(kHousekeeperCode, kNoDependant);
    RecalculateAllTotals();
  }
};

class TQ36_13 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_13";
  TQ36_13() : TQuestionScreen(kName, kHelp) {
    ShowsAt({ForZone(6329)});
    ScreenLayout layout(*this);
    layout.Heading(
        "Did your housekeeper care for a child under 21, a student, or your spouse who was an "
        "invalid or received a pension?");
    layout.Text({"The housekeeper tax offset is allowed only when the housekeeper cared for one of them."});
  }

 protected:
  void OnYes() override {
    // In the zone, Yes only ticks the zone housekeeper box before moving on.
    if (InZoneSection()) {
      SetFieldChecked(kZoneHousekeeper);
      GoForward();
    } else {
      GoToScreen(5523);
    }
  }
  void OnNo() override {
    if (InZoneSection()) {
      SetFieldUnchecked(kZoneHousekeeper);
      // In the zone, a No moves two screens on instead of one.
      GoForward(2);
      return;
    }
    // Outside the zone, a No undoes the housekeeper answers: the with-child box, days and offset
    // are set to zero or unticked, and the circumstances, Part B days and kDependantOffsetCode are
    // cleared. The code is set to kIncomeTooHigh, and 5529 shows the first reason of TQ36_17a
    // (5529 − 5529 + 1 = 1).
    SetFieldUnchecked(kHousekeeperWithChild);
    SetFieldVal(kHousekeeperDays, 0);
    SetFieldVal(kHousekeeperOffset, 0);
    ClearField(kDependantOffsetCode);
    ClearField(kHousekeeperCircumstances);
    ClearField(kHousekeeperPartBDays);
    SetCode(kHousekeeperCode, kIncomeTooHigh);
    // The reason is explained before the item ends.
    GoToScreen(5529);
  }
};

class TQ36_14 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_14";
  TQ36_14() : TQuestionScreen(kName, kHelp) {
    yesScreen = 5524;
    noScreen = 5525;
    ScreenLayout layout(*this);
    layout.Heading("Did you have a spouse, and were there special circumstances for having a housekeeper?");
    layout.Text(
        {"If you had a spouse, the housekeeper offset is allowed only in special circumstances, "
         "for example when your spouse was ill or away."});
  }

 protected:
  void OnYes() override {
    // Both answers set the housekeeper code to eligible. Yes then uses the base handling with
    // yesScreen 5524; No goes straight to noScreen 5525.
    SetCode(kHousekeeperCode, kEligible);
    TQuestionScreen::OnYes();
  }
  void OnNo() override {
    SetCode(kHousekeeperCode, kEligible);
    GoToScreen(noScreen);
  }
};

class TQ36_15 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_15";
  TQ36_15() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Describe the special circumstances");
    // The table holds up to six rows of at most 70 characters each.
    layout.Table(kHousekeeperCircumstances,
                 {{.title = "Special circumstances\r(one line a row)", .length = 70, .width = 560}}, 6);
    layout.HelpBox({"Say why you needed a housekeeper although you had a spouse."});
  }
};

class TQ36_16a final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_16a";
  TQ36_16a() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Did you also maintain a dependent child or student?");
    layout.Text({"A higher housekeeper offset applies when you also maintained a child or student."});
  }

 protected:
  void OnYes() override { Answer(true); }
  void OnNo() override { Answer(false); }

 private:
  // The answer is kept only in the checkbox. The code is set to eligible and 5526 follows either
  // way.
  static void Answer(bool child) {
    if (child)
      SetFieldChecked(kHousekeeperWithChild);
    else
      SetFieldUnchecked(kHousekeeperWithChild);
    SetCode(kHousekeeperCode, kEligible);
    GoToScreen(5526);
  }
};

class TQ36_17b final : public DaysScreen {
 public:
  static constexpr std::string_view kName = "TQ36_17b";
  TQ36_17b()
      : DaysScreen(kName, "How many days did you have a housekeeper?", kHousekeeperDays,
                   "You must entered the number of days you had a housekeeper.") {
    ShowsAt({ForZone(6330)});
    // No zoneWithoutDays is set, so in the zone this screen goes on whatever the count.
    withDays = 5527;
    withoutDays = 5531;
  }
};

class TQ36_04b final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ36_04b";
  TQ36_04b() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kHousekeeperPartBDays};
    yesScreen = 5528;
    noScreen = 5531;
    ScreenLayout layout(*this);
    layout.Heading(
        "Were you or your spouse entitled to family tax benefit Part B while you had the housekeeper?");
    layout.Text({"No housekeeper offset is allowed for the days family tax benefit Part B was paid."});
  }
};

class TQ36_06b final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ36_06b";
  TQ36_06b() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Days with family tax benefit Part B");
    layout.Whole("Number of days", kHousekeeperPartBDays, 3);
    layout.HelpBox({"Enter the days, while you had the housekeeper, that Part B was paid."});
  }

 protected:
  void OnNext() override {
    // For example, 365 housekeeper days with 365 Part B days gives kPartBAllPeriod and 5530, the
    // second reason of TQ36_17a. Any smaller Part B count gives eligible and 5531.
    if (GetFieldVal(kHousekeeperPartBDays) < GetFieldVal(kHousekeeperDays)) {
      SetCode(kHousekeeperCode, kEligible);
      GoToScreen(5531);
    } else {
      SetCode(kHousekeeperCode, kPartBAllPeriod);
      GoToScreen(5530);
    }
  }
};

class TQ36_17a final : public NotEligibleScreen {
 public:
  static constexpr std::string_view kName = "TQ36_17a";
  TQ36_17a()
      : NotEligibleScreen(kName, "You cannot claim the housekeeper tax offset",
                          {"<s1>Your housekeeper did not care for a child, a student or an invalid "
                           "spouse.",
                           "<s2>You or your spouse were entitled to family tax benefit Part B for the "
                           "whole time you had the housekeeper."}) {}

 protected:
  // Both housekeeper end screens leave the item by moving to the next section rather than to a
  // fixed screen number.
  void OnNext() override { GoToNextSection(); }
  int FirstNumber() const override { return 5529; }
};

class TQ36_17 final : public WorkedOutScreen {
 public:
  static constexpr std::string_view kName = "TQ36_17";
  TQ36_17() : WorkedOutScreen(kName, "Your housekeeper tax offset", kHousekeeperOffset) {}

 protected:
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

// Hands every screen class of this item to the caller.
std::vector<ScreenClass> OffsetDependantScreens() {
  return ScreenClasses<TQ36_00, TQ36_01, TQR1_02, TQ36_07, TQ36_08, TQ36_04, TQ36_06, TQ36_09a, TQ36_09,
                       TQ36_10, TQ36_11, TQ36_11a, TQ36_12, TQ36_04a, TQ36_06a, TQ36_12a, TQ36_12b, TQ36_13a,
                       TQ36_13, TQ36_14, TQ36_15, TQ36_16a, TQ36_17b, TQ36_04b, TQ36_06b, TQ36_17a,
                       TQ36_17>();
}

}  // namespace qelt
