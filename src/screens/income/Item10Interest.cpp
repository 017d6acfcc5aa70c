// Item 10: gross interest from banks, building societies, credit unions and
// the like: the question and the table of accounts.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether any interest was received, then takes one row per account: the account, the gross
// interest and the tax file number amounts withheld. The question screen names three fields in
// clearOnNo, and its help text says a No answer removes them. The entry screen overrides neither
// MayLeave nor OnNext, so leaving and moving on follow TEntryScreen.
constexpr int kHelp = 46;

class TQ09_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ09_01";
  TQ09_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kGrossInterest, kInterestTfnAmounts, kInterestList};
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
    // The help box carries the <V99998> and <V99999> tags, which is why UseYearTags is applied to
    // it.
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ09_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ09_02";
  TQ09_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your interest");
    layout.Text(
        {"Enter one row for each account: first the bank or account, then the gross interest "
         "received or credited and any tax file number amounts withheld from it."});
    // clang-format off
    table_ = &layout.Table(kInterestList, {
        {.title = "Bank, building society\ror other account", .length = 30, .width = 290},
        {.title = "Gross interest\rreceived or credited", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Tax file number\ramounts withheld", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .width = 140},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    // Of the three columns, only the withheld one takes cents, with 2 decimals and length 11;
    // gross interest is an amount of length 8.
    layout.HelpBox(
        {"Include interest on joint accounts only to the extent of your share. Your return shows "
         "the total interest in whole dollars."});
  }

 private:
  // Used only in the constructor, where the table is passed to RequireDescriptionFirst.
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> IncomeItem10Screens() { return ScreenClasses<TQ09_01, TQ09_02>(); }

}  // namespace qelt
