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
#include "store/Text.h"

namespace qelt {

namespace {

constexpr const char* kCaption = "7 - Income - Other Australian pensions or annuities";
constexpr int kHelp = 45;
constexpr int kTable = 408;
constexpr int kPayer = 69;
constexpr int kTaxWithheld = 70;
constexpr int kReceived = 71;
constexpr int kDeductibleAmount = 92;
constexpr int kAnnuityOffset = 499;
constexpr int kPurchasePriceList = 541;
// Columns 3 to 9 belong to the deduction screens: kept, never shown here.
constexpr int kColumns = 10;

class TQ06_01 final : public TQuestionScreen {
 public:
  TQ06_01() : TQuestionScreen("TQ06_01", kCaption, kHelp) {
    clearOnNo = {kPayer, kTaxWithheld,   kReceived,         kDeductibleAmount,
                 kTable, kAnnuityOffset, kPurchasePriceList};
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
  TQ06_02() : TEntryScreen("TQ06_02", kCaption, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your pensions and annuities");
    layout.Text(
        {"Enter one row for each payment summary: who paid the pension or annuity, the amount "
         "received and the tax withheld from it."});
    std::vector<std::string> columns = {
        TextColumn("Payer or description\rof pension or annuity\rSent to the Orn", 36),
        AmountColumn("Amount\rreceived", 8), AmountColumn("Tax\rwithheld", 10, 2, 0.0L, 99999999.0L)};
    std::vector<int> widths = {290, 140, 140};
    for (int col = 3; col < kColumns; ++col) {
      columns.push_back(TextColumn("", 30, true));
      widths.push_back(0);
    }
    table_ = &layout.Table(kTable, std::move(columns), std::move(widths), 6, 3);
    ClearRowWithoutDescription(*table_);
    layout.HelpBox(
        {"If you had more than one payer, Qelt shows \"See Attachments\" as the payer on your "
         "return and lists each payer on a schedule."});
  }

 protected:
  void OnNext() override {
    RecalculateAllTotals();
    GoForward();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

void RegisterIncomeItem07Screens() {
  RegisterScreenClass<TQ06_01>("TQ06_01");
  RegisterScreenClass<TQ06_02>("TQ06_02");
}

}  // namespace qelt
