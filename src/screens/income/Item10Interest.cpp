// Item 10: gross interest from banks, building societies, credit unions and
// the like: the question and the table of accounts.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"

namespace qelt {

namespace {

constexpr const char* kCaption = "10 - Income - Gross Interest";
constexpr int kHelp = 46;
constexpr int kTable = 409;
constexpr int kInterest = 73;
constexpr int kTfnAmounts = 74;

class TQ09_01 final : public TQuestionScreen {
 public:
  TQ09_01() : TQuestionScreen("TQ09_01", kCaption, kHelp) {
    clearOnNo = {kInterest, kTfnAmounts, kTable};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive or were you credited with any interest, for example from a bank, "
        "building society or credit union account?");
    layout.Text(
        {"Your statements or passbooks show the interest paid or credited to your accounts and "
         "any amounts withheld because you did not give the account holder your tax file "
         "number."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no interest between 1 July <V99998> and 30 June "
         "<V99999>. Any amounts entered before are then removed."});
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ09_02 final : public TEntryScreen {
 public:
  TQ09_02() : TEntryScreen("TQ09_02", kCaption, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your interest");
    layout.Text(
        {"Enter one row for each account: first the bank or account, then the gross interest "
         "received or credited and any tax file number amounts withheld from it."});
    table_ = &layout.Table(kTable,
                           {TextColumn("Bank, building society\ror other account", 30),
                            AmountColumn("Gross interest\rreceived or credited", 8),
                            AmountColumn("Tax file number\ramounts withheld", 11, 2)},
                           {290, 140, 140});
    RequireDescriptionFirst(*table_);
    layout.HelpBox(
        {"Include interest on joint accounts only to the extent of your share. Your return shows "
         "the total interest in whole dollars."});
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

void RegisterIncomeItem10Screens() {
  RegisterScreenClass<TQ09_01>("TQ09_01");
  RegisterScreenClass<TQ09_02>("TQ09_02");
}

}  // namespace qelt
