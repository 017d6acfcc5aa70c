// Item 4: eligible termination payments. Each payment summary is one
// worksheet of the termination payment kind; the frame's worksheet panel
// lists them, and the item's totals are worked out from all of them.

#include <string>
#include <vector>

#include "calc/WorksheetTotals.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// Help topic number shared by the item's three screens.
constexpr int kHelp = 24;
// Worksheet kind for termination payments. The same number selects the worksheet list to clear,
// the totals to rework, the kind to resume and the kind of each new worksheet, so all four must
// agree.
constexpr int kEtpKind = 2;

// Fields of one payment, in the worksheet's scratch tags.
constexpr int kPayerName = 710;
constexpr int kDeathBenefit = 711;
constexpr int kDependant = 712;
constexpr int kDatePaid = 713;
constexpr int kEtpTaxWithheld = 714;
constexpr int kEmployerPayment = 715;
constexpr int kDeathBenefitType = 716;
constexpr int kSuperNoUntaxed = 717;
constexpr int kSuperWithUntaxed = 718;
constexpr int kDaysBefore1983 = 719;
constexpr int kDaysAfter1983 = 720;
constexpr int kPayerSummary = 730;
constexpr int kSuperSummary = 731;
constexpr int kServiceStart = 732;

// Days from 1 July 1983 to 30 June 2002.
constexpr long double kMostDaysAfter1983 = 6941.0L;

class TQ03_08 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ03_08";
  TQ03_08() : TQuestionScreen(kName, kHelp) {
    // WorksheetListTag(kEtpKind) is the list of payment worksheets; clearing it on No drops every
    // entered payment along with the other listed fields.
    clearOnNo = {61, 62, 63, 550, WorksheetListTag(kEtpKind)};
    ScreenLayout layout(*this);
    layout.Heading("Did you receive an eligible termination payment (ETP)?");
    layout.Text(
        {"Eligible termination payments include golden handshakes, payments for unused sick leave or "
         "rostered days off, genuine redundancy payments above the tax-free amount, and lump sums "
         "paid from a superannuation fund. You receive an <T1>ETP payment summary<.> for each one."});
    layout.HelpBox(
        {"Unused annual leave and long service leave are not ETPs: they belong to item 1 as lump sum "
         "A or B. Answering <T1>No<.> removes every payment entered before."});
  }

 protected:
  // After a No has cleared the worksheets, the totals are reworked from the now empty list so the
  // item's amounts fall too. The flag passed in is not used.
  void AfterClear(bool) override { WorksheetTotals(kEtpKind); }
};

class TQ03_08a final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ03_08a";
  TQ03_08a() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this, 8);
    layout.Heading("Eligible termination payment");
    ScreenLayout& at = layout;  // the worksheet is too full for one control per row
    // kA and kB are the x positions of the left and right field columns; rows step down by y.
    constexpr int kA = 20, kB = 320;
    int y = 38;
    at.EditAt("Payer's name", kA, y, 145, kPayerName, TNumericType::ntNone, 47, 445);
    y += 26;
    at.EditAt("Date paid", kA, y, 145, kDatePaid, TNumericType::ntDate, 10, 100);
    at.EditAt("Tax withheld", kB, y, 170, kEtpTaxWithheld, TNumericType::ntCurrencyCnt, 11, 120);
    y += 26;
    at.EditAt("Service period start", kA, y, 145, kServiceStart, TNumericType::ntDate, 10, 100);
    at.EditAt("Days before 01/07/1983", kB, y, 170, kDaysBefore1983, TNumericType::ntNumeric, 5, 80);
    y += 26;
    ScreenControl& after =
        at.EditAt("Days after 30/06/1983", kB, y, 170, kDaysAfter1983, TNumericType::ntNumeric, 4, 80);
    // The after-1983 day count is range checked from 0 up to kMostDaysAfter1983. Its
    // four-character length would otherwise allow up to 9999. The before-1983 count has no range
    // set.
    after.taxEdit.validate = true;
    after.taxEdit.minVal = 0.0L;
    after.taxEdit.maxVal = kMostDaysAfter1983;
    y += 30;

    at.CaptionAt("Payer type", kA, y, 145);
    // One above the other: side by side the second runs past the screen's edge.
    ScreenControl& payer = at.CheckAt("Payer ETP payment summary", 165, y, 445, kPayerSummary);
    y += 22;
    // Both payer-type boxes go to MakeExclusive as one group; MayLeave still demands that one of
    // them is ticked.
    MakeExclusive({&payer, &at.CheckAt("Superannuation ETP payment summary", 165, y, 445, kSuperSummary)});
    y += 26;
    at.CaptionAt("Type of ETP", kA, y, 145);
    ScreenControl& employer =
        at.CheckAt("Employer payments excluding death benefits payments", 165, y, 445, kEmployerPayment);
    y += 22;
    ScreenControl& death = at.CheckAt("Death Benefit", 165, y, 140, kDeathBenefitType);
    ScreenControl& noUntaxed =
        at.CheckAt("Superannuation fund - no untaxed element", 310, y, 300, kSuperNoUntaxed);
    y += 22;
    ScreenControl& withUntaxed =
        at.CheckAt("Superannuation fund - with untaxed element", 165, y, 445, kSuperWithUntaxed);
    // The four ETP type boxes form a second group, separate from the payer-type pair.
    MakeExclusive({&employer, &death, &noUntaxed, &withUntaxed});
    y += 26;
    deathBenefit_ = &at.CheckAt("This is a death benefit ETP", kA, y, 250, kDeathBenefit);
    dependant_ = &at.CheckAt("paid to a dependant of the deceased", 280, y, 330, kDependant);
    // Unticking the death benefit box clears the dependant box before disabling it, so a disabled
    // box never keeps a tick.
    deathBenefit_->OnClick = [this] {
      if (!deathBenefit_->Checked()) dependant_->SetChecked(false);
      dependant_->SetEnabled(deathBenefit_->Checked());
    };
    y += 28;

    struct Component {
      const char* caption;
      int tag;
    };
    // Component fields in two columns. Tag 729 sits in the left list, so tag order is not screen
    // order. Row i is drawn at y + 24*i; the fifth left row, i = 4, lands at y + 96, below the
    // last right row at y + 72.
    const Component left[] = {{"Excessive component", 721},
                              {"Non-qualifying component", 722},
                              {"Undeducted contributions", 723},
                              {"Post-June 1994 invalidity", 724},
                              {"CGT exempt component", 729}};
    const Component right[] = {{"Concessional component", 725},
                               {"Pre-July 1983 component", 726},
                               {"Post-June 1983 untaxed element", 727},
                               {"Post-June 1983 taxed element", 728}};
    // The right column's captions are the longer: they start further left.
    constexpr int kRightCaptions = 292;
    for (size_t i = 0; i < std::size(left); ++i)
      at.EditAt(left[i].caption, kA, y + 24 * static_cast<int>(i), 170, left[i].tag, TNumericType::ntCurrency,
                8, 98);
    for (size_t i = 0; i < std::size(right); ++i)
      at.EditAt(right[i].caption, kRightCaptions, y + 24 * static_cast<int>(i), 218, right[i].tag,
                TNumericType::ntCurrency, 8, 100);

    layout.HelpBox(
        {"Enter one worksheet for each ETP payment summary. Your payments are listed beside the screen; "
         "choose one there to change it."});
  }

  // Reached again, the screen shows the payment the taxpayer was on.
  void ChildFormCreate() override { ResumeWorksheetKind(kEtpKind); }

 protected:
  // The click handler runs only on a click. The dependant box's enabled state is set again each
  // time the screen shows, from the stored tick of the death benefit box.
  void Shown() override { dependant_->SetEnabled(deathBenefit_->Checked()); }

  // Checks run in a fixed order, and the first one that fails refuses the move and focuses its
  // field. A worksheet with nothing entered passes untouched.
  bool MayLeave() override {
    if (WorksheetLeftEmpty()) return true;
    if (NameMissing()) return Refused("You must enter the Payer name.", kPayerName);
    if (DateEmpty(kDatePaid)) return Refused("You must enter the date paid.", kDatePaid);
    if (!FieldChecked(kPayerSummary) && !FieldChecked(kSuperSummary))
      return Refused(
          "You must advise the Payer type. \rClick either \"Payer ETP payment summary\" or \r"
          "\"Superannuation ETP payment summary\".",
          kPayerSummary);
    if (!FieldChecked(kEmployerPayment) && !FieldChecked(kDeathBenefitType) &&
        !FieldChecked(kSuperNoUntaxed) && !FieldChecked(kSuperWithUntaxed))
      return Refused(
          "You must advise the Type of ETP.\rClick either \"Employer payments excluding death benefits "
          "payments\" or\r\"Death Benefit\" or \"Superannuation fund - no untaxed element\" or \r"
          "\"Superannuation fund - with untaxed element\".",
          kEmployerPayment);
    // An empty day count is refused but 0 is accepted, so "no days" must be typed as 0.
    if (FieldEmpty(kDaysBefore1983))
      return Refused(
          "You must advise the number of days of eligible service period before 01/07/1983.\r"
          "If no eligible service days before 01/07/1983 then enter \"0\".",
          kDaysBefore1983);
    if (FieldEmpty(kDaysAfter1983))
      return Refused(
          "You must advise the number of days of eligible service period after 30/06/1983.\r"
          "If no eligible service days after 30/06/1983 then enter \"0\".",
          kDaysAfter1983);
    return true;
  }

 private:
  // Wraps Refuse so MayLeave can refuse and return false in one statement.
  bool Refused(const std::string& message, int tag) {
    Refuse(message, ControlFor(tag));
    return false;
  }

  // The name the worksheet got when the user gave none counts as no name.
  static bool NameMissing() {
    const std::string name = GetFieldStr(kPayerName);
    // rfind from position 0 only matches at the start, so this is a starts-with test. For example
    // "Worksheet No 3" counts as missing, and so does a name of spaces only.
    return TrimText(name).empty() || name.rfind("Worksheet No", 0) == 0;
  }

  // Empty, or nothing but the date mask.
  static bool DateEmpty(int tag) {
    // Any character other than a space or slash means a date was typed. An empty string also
    // counts as empty, since the loop never runs.
    for (char c : GetFieldStr(tag))
      if (c != ' ' && c != '/') return false;
    return true;
  }

  // Nothing entered at all: the worksheet is dropped, not checked.
  bool WorksheetLeftEmpty() {
    // Only controls bound to a field are looked at. The payer name and date fields use the same
    // emptiness tests as the checks in MayLeave, and the first filled field ends the scan.
    for (const auto& c : Controls()) {
      if (!c->Bound()) continue;
      const int tag = c->Tag();
      bool filled = false;
      if (tag == kPayerName)
        filled = !NameMissing();
      else if (c->numericType == TNumericType::ntDate)
        filled = !DateEmpty(tag);
      else
        filled = FieldNotEmpty(tag);
      if (filled) return false;
    }
    return true;
  }

  ScreenControl* deathBenefit_ = nullptr;
  ScreenControl* dependant_ = nullptr;
};

class TQ03_09 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ03_09";
  TQ03_09() : TQuestionScreen(kName, kHelp) {
    yesScreen = 702;
    ScreenLayout layout(*this);
    layout.Heading("Did you receive another eligible termination payment?");
    layout.Text(
        {"Answer <T1>Yes<.> to enter the next ETP payment summary on a new worksheet, or <T1>No<.> if "
         "you have entered them all."});
    layout.HelpBox({"You can change a payment entered before by choosing it in the list of worksheets."});
  }

 protected:
  // The new worksheet is requested before the base class's Yes handling runs.
  void OnYes() override {
    AskForNewWorksheet(kEtpKind);
    TQuestionScreen::OnYes();
  }
};

}  // namespace

// Screens are listed in the order question, payment worksheet, another-payment question.
std::vector<ScreenClass> IncomeItem04Screens() { return ScreenClasses<TQ03_08, TQ03_08a, TQ03_09>(); }

}  // namespace qelt
