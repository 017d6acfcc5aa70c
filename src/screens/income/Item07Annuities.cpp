// Item 7: other Australian pensions and annuities (superannuation pensions,
// annuities from a life company and the like): the question and the table.
// The table keeps, beyond its three columns, the deductible amount of each
// annuity that the deduction screens fill in.

#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

constexpr int kHelp = 45;
// Columns 3 to 9 belong to the deduction screens: kept, never shown here.
constexpr int kColumns = 10;

class TQ06_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ06_01";
  TQ06_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kAnnuityPayer, kAnnuitiesTaxWithheld, kAnnuitiesReceived, kAnnuityDeductibleAmount,
                 kAnnuityList,  kAnnuityOffset,        kPurchasePriceList};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive a pension or annuity other than an Australian Government pension, for "
        "example from a superannuation fund or a life insurance company?");
    layout.Text(
        {"The amounts are shown on the payment summary your fund or company sent you. Australian "
         "Government pensions belong to item 6."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no such pension or annuity between 1 July <V99998> and "
         "30 June <V99999>. Any amounts entered before, with the deductible amounts of your "
         "annuities, are then removed."});
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ06_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ06_02";
  TQ06_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your pensions and annuities");
    layout.Text(
        {"Enter one row for each payment summary: who paid the pension or annuity, the amount "
         "received and the tax withheld from it."});
    // clang-format off
    std::vector<Column> columns = {
        {.title = "Payer or description\rof pension or annuity\rSent to the Orn", .length = 36, .width = 290},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .max = 99999999, .width = 140},
    };
    // clang-format on
    for (int col = 3; col < kColumns; ++col)
      columns.push_back({.title = "Deductible amount", .length = 30, .hidden = true});
    table_ = &layout.Table(kAnnuityList, columns);
    ClearRowWithoutDescription(*table_);
    layout.HelpBox(
        {"If you had more than one payer, Qelt shows \"See Attachments\" as the payer on your "
         "return and lists each payer on a schedule."});
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> IncomeItem07Screens() { return ScreenClasses<TQ06_01, TQ06_02>(); }

}  // namespace qelt
