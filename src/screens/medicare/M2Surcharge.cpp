// M2: the Medicare levy surcharge. A taxpayer without private patient
// hospital cover for the whole year is tested for the surcharge (860): the
// engine counts the days without cover from the cover periods given here,
// and charges nothing to a surcharge income at or below the threshold.

#include <string>

#include "calc/OffsetTotals.h"
#include "check/FormatChecks.h"
#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/HealthFunds.h"
#include "screens/ScreenKit.h"
#include "screens/SpouseNameAndPeriod.h"
#include "screens/offsets/OffsetScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic passed by every screen in this file.
constexpr int kHelp = 750;

// Cover periods: from, to, fund code, membership number, name of an "OTH"
// fund, unused.
constexpr int kFromColumn = 0;
constexpr int kToColumn = 1;
constexpr int kCodeColumn = 2;
// The membership number, column 3, has no constant; CoverColumns makes it read-only by its index.
constexpr int kNameColumn = 4;

// Builds the six columns of the cover period list. With namesOnly false the dates, code and
// membership number are editable and the fund name is hidden. With namesOnly true the dates are
// hidden, the code and membership number are read-only, and only the fund name can be typed. Both
// forms describe the same kCoverPeriodList field, so the column order must stay the same in each.
std::vector<Column> CoverColumns(bool namesOnly) {
  // clang-format off
  std::vector<Column> columns = {
      {.title = "Covered\rfrom", .kind = ColumnKind::Date, .width = 100},
      {.title = "Covered\rto", .kind = ColumnKind::Date, .width = 100},
      {.title = "Fund\rcode", .length = 3, .pickList = HealthFundCodeList(), .textCase = TextCase::Upper, .width = 70},
      {.title = "Membership\rnumber", .length = 15, .width = 140},
      {.title = "Other Fund Details\r(name of the fund)", .length = 40, .hidden = !namesOnly, .width = 250},
      {.title = "Unused", .length = 10, .hidden = true},
  };
  // clang-format on
  if (namesOnly) {
    for (int col : {kFromColumn, kToColumn}) columns[col].hidden = true;
    columns[kCodeColumn].readOnly = columns[3].readOnly = true;
    // The read-only code column offers no pick list either.
    columns[kCodeColumn].pickList.clear();
  }
  return columns;
}

// Checks kOtherFundUsed when any row's code is an other fund. It only ever sets the flag, so
// removing every such row later leaves it checked.
void NoteOtherFunds(const GridCore& grid) {
  if (HasOtherFund(grid, kCodeColumn)) SetFieldChecked(kOtherFundUsed);
}

// The periods in the table end after they start and name known funds.
bool CoverPeriodsAcceptable(ScreenControl& table) {
  const GridCore& grid = table.Table();
  for (int row = 1; row < grid.RowCount(); ++row) {
    // Codes are trimmed and upper-cased before the lookup, so " oth " is tested as "OTH"; an empty
    // code is allowed.
    const std::string code = UpperAscii(TrimText(grid.Cell(kCodeColumn, row)));
    if (!code.empty() && !IsHealthFundCode(code)) {
      // The first unknown code stops the check: the message names it, its cell takes the focus and
      // the screen is not left.
      ShowInformation(code +
                      " is an incorrect Health Fund code.\rPlease check details and correct before "
                      "proceeding");
      table.FocusCell(kCodeColumn, row);
      return false;
    }
  }
  // Dates are tested only once every code is known; the To cell of the offending row takes the
  // focus.
  if (const auto row = PeriodEndingBeforeItsStart(grid, kFromColumn, kToColumn)) {
    ShowInformation("End Date entered is before Start Date, please correct before proceeding");
    table.FocusCell(kToColumn, *row);
    return false;
  }
  return true;
}

// Shown by TQM2_03 when the count of children is left empty.
const char* const kChildrenMessage =
    "Dependent children must have a value.\r\rIf you have no dependent children enter a 0";

// Asks whether cover was held all year. Each answer sets the two cover flags as opposites, sets
// the liability flags, then recalculates before moving on, so the next screen already sees the
// answer in the totals.
class TQM2_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQM2_01";
  TQM2_01() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(
        "Were you and all your dependants covered by private patient hospital cover for the whole year?");
    layout.Text(
        {"The Medicare levy surcharge of 1% applies to people with higher incomes who did not have "
         "private patient hospital cover. Ancillary (extras) cover alone does not count."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you, your spouse or a dependent child went without hospital cover on "
         "any day between 1 July <V99998> and 30 June <V99999>."});
    UseYearTags(*HelpBoxOf(*this));
  }

 protected:
  void OnYes() override {
    SetFieldUnchecked(kNoHospitalCoverAllYear);
    SetFieldChecked(kHospitalCoverAllYear);
    // Full cover needs no surcharge test, so the surcharge's child count is set to 0 and the
    // taxpayer is marked not liable.
    SetFieldVal(kSurchargeChildren, 0);
    SetFieldChecked(kSurchargeNotLiable);
    SetFieldUnchecked(kSurchargeTest);
    RecalculateAllTotals();
    GoToScreen(7502);
  }
  // The child count is left as it was, so a count entered earlier is kept.
  void OnNo() override {
    SetFieldUnchecked(kHospitalCoverAllYear);
    SetFieldChecked(kNoHospitalCoverAllYear);
    SetFieldUnchecked(kSurchargeNotLiable);
    // Cover for part of the year or none: the surcharge is worked out
    // from the cover periods.
    SetFieldChecked(kSurchargeTest);
    RecalculateAllTotals();
    GoToScreen(7503);
  }
};

// Cover periods entered with every column shown; the fund names are asked for only when an OTH
// code appears.
class TQM2_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQM2_02";
  TQM2_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your hospital cover");
    layout.Text(
        {"Enter your health fund's code and your membership number. Use the code OTH for a fund not "
         "in the list. The dates may stay empty for cover held all year."});
    table_ = &layout.Table(kCoverPeriodList, CoverColumns(false));
  }

 protected:
  // Refuses to leave while a code is unknown or a period ends before it starts.
  bool MayLeave() override { return CoverPeriodsAcceptable(*table_); }
  void OnNext() override {
    NoteOtherFunds(table_->Table());
    RecalculateAllTotals();
    // Routing reads the table itself rather than kOtherFundUsed, so a flag left checked from an
    // earlier entry does not lead to 7509.
    if (HasOtherFund(table_->Table(), kCodeColumn))
      GoToScreen(7509);
    else
      GoToNextSection();
  }

 private:
  // Set in the constructor; MayLeave and OnNext use it without a null check.
  ScreenControl* table_ = nullptr;
};

// Asks the number of dependent children for the family threshold; it must be given even when it is
// 0.
class TQM2_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQM2_03";
  TQM2_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your dependent children");
    children_ = &layout.Whole("Number of dependent children", kSurchargeChildren, 2);
    layout.HelpBox(
        {"The surcharge threshold for a family is $100,000, plus $1,500 for each dependent child "
         "after the first. Enter 0 if you had none."});
  }
  // The children counted for the levy reduction are offered, not asked
  // again; the surcharge keeps its own count, which the taxpayer may change.
  void ChildFormCreate() override {
    // Only an empty count is filled, so a count the taxpayer typed is never overwritten. With 3
    // children for the levy reduction and no surcharge count, 3 is offered; a surcharge count of 1
    // stays 1.
    if (FieldEmpty(kSurchargeChildren) && FieldNotEmpty(kExemptionChildren))
      SetFieldVal(kSurchargeChildren, GetFieldVal(kExemptionChildren));
  }

 protected:
  bool MayLeave() override {
    // Any value, 0 included as the message asks, lets the screen be left.
    if (FieldNotEmpty(kSurchargeChildren)) return true;
    Refuse(kChildrenMessage, children_);
    return false;
  }

 private:
  ScreenControl* children_ = nullptr;
};

// Both answers lead to 7505; what differs is whether the days not liable will be typed or counted.
class TQM2_02A final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQM2_02A";
  TQM2_02A() : TQuestionScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading(
        "Were you in a Medicare levy exemption category, or covered through your spouse's policy, on "
        "any day without your own cover?");
    layout.Text(
        {"On those days you are not liable for the surcharge. You then work out yourself the days "
         "you were not liable; otherwise Qelt counts them from your cover periods."});
  }

 protected:
  void OnYes() override {
    // kSurchargeNotLiable checked here is what TQM2_04 later reads to choose 7506, where the days
    // are typed.
    SetFieldChecked(kSurchargeNotLiable);
    SetFieldChecked(kSurchargeDaysGiven);
    SetFieldUnchecked(kSurchargeDaysWorkedOut);
    GoToScreen(7505);
  }
  void OnNo() override {
    // Clearing all three flags leaves the days to be counted from the cover periods.
    SetFieldUnchecked(kSurchargeNotLiable);
    SetFieldUnchecked(kSurchargeDaysWorkedOut);
    SetFieldUnchecked(kSurchargeDaysGiven);
    GoToScreen(7505);
  }
};

// Spouse details and incomes, which decide whether the surcharge income is above the threshold.
class TQM2_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQM2_04";
  TQM2_04() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your spouse, for the surcharge threshold");
    layout.Text({"Leave this screen empty if you had no spouse during the year."});
    spouse_.Add(layout, false);
    layout.Amount("Spouse's taxable income", kSpouseTaxableIncome);
    layout.Amount("Spouse's share of trust income", kSpouseTrustIncome);
    layout.Amount("Spouse's reportable fringe benefits", kSpouseFringeBenefits);
    layout.Amount("Other spouse income", kSpouseOtherIncome);
  }

 protected:
  // Runs on each showing, so the period dates follow whatever the spouse control holds.
  void Shown() override { spouse_.EnableDates(); }
  bool MayLeave() override {
    return spouse_.Acceptable(
        false,
        "If date From is entered, then date To must also be entered.\r\r If date To is the "
        "end of the year, enter 30/06/2002.");
  }
  void OnNext() override {
    // The spouse is stored and the totals recalculated before SurchargeIncome is read, so the
    // incomes just entered count. An income at or below the threshold leads to 7510. Above it, the
    // screen goes to 7506 when TQM2_02A was answered Yes (kSurchargeNotLiable checked) and to 7507
    // otherwise.
    SpouseNameAndPeriod::Store();
    RecalculateAllTotals();
    if (!SurchargeIncomeAboveThreshold(SurchargeIncome()))
      GoToScreen(7510);
    else
      GoToScreen(FieldChecked(kSurchargeNotLiable) ? 7506 : 7507);
  }

 private:
  SpouseNameAndPeriod spouse_;
};

// The cover periods, with the days not liable typed (7506) or counted by
// Qelt (7507).
class CoverPeriodsScreen : public TEntryScreen {
 public:
  CoverPeriodsScreen(std::string_view name, bool daysTyped)
      : TEntryScreen(name, kHelp), daysTyped_(daysTyped) {
    // Both kinds of the screen set 7508 as their next screen; OnNext ends with the base
    // TEntryScreen::OnNext.
    nextScreen = 7508;
    ScreenLayout layout(*this);
    layout.Heading("Your hospital cover during the year");
    layout.Text(
        {"Enter each period you held private patient hospital cover: the dates, your fund's code and "
         "your membership number. Use the code OTH for a fund not in the list."});
    table_ = &layout.Table(kCoverPeriodList, CoverColumns(false), 5);
    // The days edit exists only when daysTyped is true. MayLeave tests the same flag before
    // calling ControlFor(kSurchargeFreeDays), so it never asks for a control that was not made.
    if (daysTyped) layout.Whole("Days you were not liable for the surcharge", kSurchargeFreeDays, 3);
  }

 protected:
  bool MayLeave() override {
    if (!CoverPeriodsAcceptable(*table_)) return false;
    if (!daysTyped_) return true;
    // A count over 365 is brought back to 365 and refused once, so the taxpayer sees the change
    // before leaving.
    return DaysInYearGiven(*ControlFor(kSurchargeFreeDays),
                           "You must enter the number of days you were not liable for the surcharge.");
  }
  void OnNext() override {
    // Same order as TQM2_02: note any other fund, recalculate, then move on.
    NoteOtherFunds(table_->Table());
    RecalculateAllTotals();
    TEntryScreen::OnNext();
  }

 private:
  // Fixed at construction: true for TQM2_11, false for TQM2_13.
  bool daysTyped_;
  ScreenControl* table_ = nullptr;
};

class TQM2_11 final : public CoverPeriodsScreen {
 public:
  static constexpr std::string_view kName = "TQM2_11";
  TQM2_11() : CoverPeriodsScreen(kName, true) {}
};

class TQM2_13 final : public CoverPeriodsScreen {
 public:
  static constexpr std::string_view kName = "TQM2_13";
  TQM2_13() : CoverPeriodsScreen(kName, false) {}
};

// Shows field 117's display text after a recalculation on each showing. It then goes on to the
// fund names only if an other fund is still listed.
class TQM2_15 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQM2_15";
  TQM2_15() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Days you were not liable for the surcharge");
    ShowFieldValues(layout.Text(
        {"Number of days not liable for the surcharge: <T1><V117><.>", "",
         "The surcharge is charged for the other days of the year. Press <T1>Next<.> to go on."}));
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override {
    // Both the flag and a current OTH row are needed, since the flag alone can stay checked after
    // the rows are gone.
    if (FieldChecked(kOtherFundUsed) && HasOtherFundRow())
      GoToScreen(7509);
    else
      GoToNextSection();
  }

 private:
  // Reads the stored list, where each row is six values in column order, so the codes sit at
  // indices 2, 8, 14 and so on. No list means no OTH row.
  static bool HasOtherFundRow() {
    const TextList* list = GetFieldLst(kCoverPeriodList);
    if (!list) return false;
    for (size_t i = kCodeColumn; i < list->size(); i += 6)
      if (UpperAscii(TrimText((*list)[i])) == "OTH") return true;
    return false;
  }
};

// The same cover period list again, shown with CoverColumns(true) so that only the names of OTH
// funds can be entered.
class TQM2_07 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQM2_07";
  TQM2_07() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The names of your other funds");
    layout.Text({"For each fund with the code OTH, enter the name of the fund."});
    table_ = &layout.Table(kCoverPeriodList, CoverColumns(true), 5);
  }

 protected:
  bool MayLeave() override {
    // The first OTH row without a name is refused and its name cell takes the focus.
    if (const auto row = OtherFundWithoutName(table_->Table(), kCodeColumn, kNameColumn)) {
      Refuse(kOtherFundNameMessage);
      table_->FocusCell(kNameColumn, *row);
      return false;
    }
    return true;
  }
  void OnNext() override {
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

// Shown when the surcharge income is not above the threshold; it recalculates on each showing and
// then leaves the section.
class TQM2_06 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQM2_06";
  TQM2_06() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The surcharge does not apply to you");
    layout.Text(
        {"Your income for surcharge purposes is not above the threshold that applies to you "
         "($50,000 single, $100,000 for a family), so no surcharge is charged.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  void Shown() override { RecalculateAllTotals(); }
  void OnNext() override { GoToNextSection(); }
};

}  // namespace

// Registers the ten screens of this section.
std::vector<ScreenClass> MedicareSurchargeScreens() {
  return ScreenClasses<TQM2_01, TQM2_02, TQM2_03, TQM2_02A, TQM2_04, TQM2_11, TQM2_13, TQM2_15, TQM2_07,
                       TQM2_06>();
}

}  // namespace qelt
