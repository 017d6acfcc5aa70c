// Item 2: allowances, earnings, tips, director's fees and the like that an
// employer paid besides salary or wages.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

constexpr const char* kCaption = "2 - Income - Allowances, Earnings, Tips, Director's Fees, etc.";
constexpr int kHelp = 22;
constexpr int kTable = 405;
constexpr int kTaxWithheld = 55;
constexpr int kGross = 56;

class TQ03_10 final : public TQuestionScreen {
 public:
  TQ03_10() : TQuestionScreen("TQ03_10", kCaption, kHelp) {
    clearOnNo = {kTable, kTaxWithheld, kGross};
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

class TQ03_11 final : public TEntryScreen {
 public:
  TQ03_11() : TEntryScreen("TQ03_11", kCaption, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your allowances and other earnings");
    layout.Text(
        {"Enter one row for each kind of allowance or payment: first what it was for, then the gross "
         "amount received and any tax withheld from it."});
    table_ = &layout.Table(kTable,
                           {TextColumn("Description\r(Not sent to the Orn)", 30),
                            AmountColumn("Gross amount\rreceived", 8), AmountColumn("Tax\rwithheld", 10, 2)},
                           {290, 140, 140});
    RequireDescriptionFirst(*table_);
    layout.HelpBox(
        {"Describe each row first; the amounts of a row without a description are not kept. If you "
         "claim expenses against an allowance, claim them at the deduction items."});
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

void RegisterIncomeItem02Screens() {
  RegisterScreenClass<TQ03_10>("TQ03_10");
  RegisterScreenClass<TQ03_11>("TQ03_11");
}

}  // namespace qelt
