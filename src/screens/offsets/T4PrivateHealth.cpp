// T4: the 30% private health insurance tax offset. The taxpayer lists the
// policies paid for; the engine works out the offset from the premiums and
// the rebate already received through the funds, and builds the return's
// health fund lists from the same table.

#include <string>

#include "check/FormatChecks.h"
#include "screens/Families.h"
#include "screens/HealthFunds.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// All four screens pass kHelp to their base class and so share one help number.
constexpr int kHelp = 600;

// The table of policies: code, membership number, cover type, start and end
// of the period paid for, premiums, rebate received through the fund, four
// unused columns, and the name of a fund without a code of its own ("OTH").
constexpr int kStartColumn = 3;
// The end date is compared with kStartColumn in TQr6_13, and the name is read by TQR6_15.
constexpr int kEndColumn = 4;
constexpr int kNameColumn = 12;

// Builds the single column layout that both policy screens bind to kHealthPolicyList, so a cell
// keeps the same index whichever screen edits it. namesOnly chooses which part of that layout is
// visible.
std::vector<Column> PolicyColumns(bool namesOnly) {
  // clang-format off
  std::vector<Column> columns = {
      {.title = "Fund\rcode", .length = 3, .pickList = HealthFundCodeList(), .textCase = TextCase::Upper, .width = 70},
      {.title = "Membership\rnumber", .length = 15, .width = 130},
      {.title = "Type of\rcover", .length = 1,
       .pickList = {"H - Hospital", "A - Ancillary (extras)", "C - Combined"}, .textCase = TextCase::Upper,
       .width = 70},
      {.title = "Paid from", .kind = ColumnKind::Date, .width = 90},
      {.title = "Paid to", .kind = ColumnKind::Date, .width = 90},
      {.title = "Premiums\rpaid", .kind = ColumnKind::Amount, .length = 6, .noTotal = true, .width = 80},
      {.title = "Rebate\rreceived", .kind = ColumnKind::Amount, .length = 6, .noTotal = true, .width = 80},
  };
  // clang-format on
  for (int col = 7; col < kNameColumn; ++col)
    columns.push_back({.title = "Unused", .length = 10, .hidden = true});
  // Pushed after the five hidden columns 7 to 11, the fund name lands at index 12, matching
  // kNameColumn.
  columns.push_back({.title = "Other Fund Details\r(name of the fund)", .length = 40, .width = 260});
  if (namesOnly) {
    // On the names screen, columns 2 to 11 are hidden. The code and membership number stay visible
    // but read-only, so each row can be recognised without being changed, and only the name is
    // editable.
    for (size_t col = 2; col < kNameColumn; ++col) columns[col].hidden = true;
    columns[0].readOnly = columns[1].readOnly = true;
  } else {
    // The main entry screen hides the name column; TQR6_15 asks for the name separately.
    columns[kNameColumn].hidden = true;
  }
  return columns;
}

class TQR6_10 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQR6_10";
  TQR6_10() : TQuestionScreen(kName, kHelp) {
    // Answering No deletes the policies, kOtherFundUsed and field 106. TQR6_11's Yes deletes the
    // same three fields.
    clearOnNo = {106, kHealthPolicyList, kOtherFundUsed};
    ScreenLayout layout(*this);
    layout.Heading("Did you pay premiums for private health insurance during the year?");
    layout.Text(
        {"You may be entitled to a tax offset of 30% of the premiums you paid for a complying "
         "health insurance policy, less what your fund already took off the premiums."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you paid no such premiums. The policies entered before are then removed."});
  }
};

class TQR6_11 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQR6_11";
  TQR6_11() : TQuestionScreen(kName, kHelp) {
    noScreen = 6003;
    ScreenLayout layout(*this);
    layout.Heading("Did you receive the whole 30% rebate as reduced premiums from your fund?");
    layout.Text(
        {"Most people have the rebate taken off their premiums by the fund. If you received all of "
         "it that way, there is nothing more to claim here."});
    layout.HelpBox(
        {"<T1>Answer Yes<.> if the fund reduced your premiums by the full 30%. The policies entered "
         "before are then removed."});
  }

 protected:
  void OnYes() override {
    // Yes leaves nothing to claim, so the same fields as in TQR6_10's No are deleted. The totals
    // are then recalculated and the flow skips the rest of the item.
    DeleteItemData({106, kHealthPolicyList, kOtherFundUsed}, true);
    RecalculateAllTotals();
    GoToNextSection();
  }
  void OnNo() override { GoToScreen(6003); }
};

class TQr6_13 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQr6_13";
  TQr6_13() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your private health insurance policies");
    layout.Text(
        {"Enter one row for each policy from your fund's statement: the fund's code, your "
         "membership number, the type of cover, the period paid for, the premiums and the rebate "
         "the fund took off them. Use the code OTH for a fund not in the list."});
    table_ = &layout.Table(kHealthPolicyList, PolicyColumns(false));
    layout.HelpBox({"Qelt works out your offset: 30% of the premiums less the rebate received."});
  }

 protected:
  bool MayLeave() override {
    // PeriodEndingBeforeItsStart gives the row, if any, whose Paid to date falls before its Paid
    // from date. The focus goes to that row's end cell.
    if (const auto row = PeriodEndingBeforeItsStart(table_->Table(), kStartColumn, kEndColumn)) {
      Refuse("End Date entered is before Start Date, please correct before proceeding");
      table_->FocusCell(kEndColumn, *row);
      return false;
    }
    return true;
  }
  void OnNext() override {
    // The flag is unchecked before the recalculation each time the policy table is left.
    SetFieldUnchecked(kOtherFundUsed);
    RecalculateAllTotals();
    // Only this table's "OTH" funds are named on the next screen (the
    // surcharge's cover periods name their own).
    if (HasOtherFund(table_->Table(), 0))
      GoToScreen(6004);
    else
      GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQR6_15 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQR6_15";
  TQR6_15() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The names of your other funds");
    layout.Text({"For each policy with the fund code OTH, enter the name of the fund."});
    table_ = &layout.Table(kHealthPolicyList, PolicyColumns(true));
  }

 protected:
  bool MayLeave() override {
    // Leaving is refused while any row coded OTH in column 0 has an empty name in column 12. The
    // focus goes to that row's name cell.
    if (const auto row = OtherFundWithoutName(table_->Table(), 0, kNameColumn)) {
      Refuse(kOtherFundNameMessage);
      table_->FocusCell(kNameColumn, *row);
      return false;
    }
    return true;
  }
  void OnNext() override {
    // Names do not change the offset, but totals are recalculated before moving on, as on the
    // other entry screens.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> OffsetPrivateHealthScreens() {
  // Registers the four screen classes of this item.
  return ScreenClasses<TQR6_10, TQR6_11, TQr6_13, TQR6_15>();
}

}  // namespace qelt
