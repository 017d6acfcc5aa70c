// Item 11: dividends from Australian companies and distributions from
// trusts: the question and the table of dividend statements.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks about dividends, then takes one row per dividend statement in a five-column table. The
// question screen names five fields in clearOnNo, and its help text says a No answer removes them.
// On the entry screen the help box holds one section per column. The table's cell-enter hook
// switches the help to the section of the column being entered, so the table and help box are
// linked only through that hook. Only the tax file number column sets 2 decimals and a maximum.
constexpr int kHelp = 47;

class TQ17_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ17_01";
  TQ17_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kUnfrankedDividends, kFrankedDividends, kImputationCredit, kDividendTfnAmounts,
                 kDividendList};
    ScreenLayout layout(*this);
    layout.Heading("Did you receive any dividends from an Australian company or a trust?");
    layout.Text(
        {"Dividend statements show the unfranked and franked amounts, the imputation credit and "
         "any amounts withheld because you did not give the company your tax file number. Include "
         "dividends you chose to reinvest."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received no dividends between 1 July <V99998> and 30 June "
         "<V99999>. Any amounts entered before are then removed."});
    // The help text holds the two year tags that UseYearTags is applied to.
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ17_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ17_02";
  TQ17_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your dividends");
    layout.Text(
        {"Enter one row for each dividend statement, starting with the company or trust that paid it."});
    // clang-format off
    table_ = &layout.Table(kDividendList, {
        {.title = "Company\ror trust", .length = 30, .width = 190},
        {.title = "Unfranked\ramount", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Franked\ramount", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Imputation\rcredit", .kind = ColumnKind::Amount, .length = 8, .width = 95},
        {.title = "Tax file number\ramounts", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .max = 99999999, .width = 115},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    // The help box explains the column being filled in.
    help_ = &layout.HelpBox({
        "<s1>Enter the name of the company or trust as it appears on the dividend statement.",
        "<s2>The unfranked amount is the part of the dividend that carries no imputation credit.",
        "<s3>The franked amount is the part of the dividend on which the company has paid tax.",
        "<s4>The imputation credit (franking credit) is shown on the statement beside the franked "
        "amount.",
        "<s5>Tax file number amounts were withheld because you did not give the company your tax "
        "file number or exemption.",
    });
    // The local copy lets the lambda capture the control pointer by value instead of capturing
    // this.
    ScreenControl* help = help_;
    // Sections count from 1 and columns from 0, hence col + 1. Entering column 2, the franked
    // amount, shows section <s3>. The row argument is ignored.
    table_->gridProps.OnEnterCell = [help](int col, int) { help->SetLabelSection(col + 1); };
  }

 private:
  ScreenControl* table_ = nullptr;
  // Set in the constructor; the cell-enter hook works from its own copy of this pointer.
  ScreenControl* help_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> IncomeItem11Screens() { return ScreenClasses<TQ17_01, TQ17_02>(); }

}  // namespace qelt
