// Item 2: allowances, earnings, tips, director's fees and the like that an
// employer paid besides salary or wages.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number passed to both screens of the item.
constexpr int kHelp = 22;

// Yes/no question that opens item 2. The clearOnNo list is what makes a No answer wipe earlier
// entries, as the help box tells the user.
class TQ03_10 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ03_10";
  TQ03_10() : TQuestionScreen(kName, kHelp) {
    // The allowance table and the two amount fields kept beside it are cleared together on No, so
    // no amount from an earlier Yes outlives the answer.
    clearOnNo = {kAllowanceList, kAllowancesTaxWithheld, kAllowancesGross};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive any allowances, earnings, tips, director's fees, consultation fees or other "
        "payments for your work that are not included in your salary or wages?");
    layout.Text(
        {"Allowances are usually shown separately on your payment summary: for example car, travel, "
         "tool or uniform allowances. Tips, gratuities and payments for services are included too."});
    layout.HelpBox(
        {"Reimbursements of expenses you paid for your employer are not income. Answering <T1>No<.> "
         "removes any amounts entered before."});
  }
};

// Table of allowances, one row per kind. The description column takes 30 characters and the gross
// column 8 digits with no decimals. The tax column takes 10 characters with 2 decimals, so cents
// can be entered only for tax withheld.
class TQ03_11 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ03_11";
  TQ03_11() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your allowances and other earnings");
    layout.Text(
        {"Enter one row for each kind of allowance or payment: first what it was for, then the gross "
         "amount received and any tax withheld from it."});
    // clang-format off
    table_ = &layout.Table(kAllowanceList, {
        {.title = "Description\r(Not sent to the Orn)", .length = 30, .width = 290},
        {.title = "Gross amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .width = 140},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    layout.HelpBox(
        {"Describe each row first; the amounts of a row without a description are not kept. If you "
         "claim expenses against an allowance, claim them at the deduction items."});
  }

 private:
  // Set in the constructor from the reference that layout.Table returns; null only before the
  // table is built.
  ScreenControl* table_ = nullptr;
};

}  // namespace

// The item's screen classes are listed with the question before the table it leads to.
std::vector<ScreenClass> IncomeItem02Screens() { return ScreenClasses<TQ03_10, TQ03_11>(); }

}  // namespace qelt
