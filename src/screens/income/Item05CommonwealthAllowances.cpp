// Item 5: Australian Government allowances and payments (Newstart, Youth
// Allowance, Austudy and the like): the question, the table of payments and
// the beneficiary tax offset they give.

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Help topic number shared by the item's three screens.
constexpr int kHelp = 43;

class TQ01_02 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ01_02";
  TQ01_02() : TQuestionScreen(kName, kHelp) {
    // A No clears the payment table and both amount fields kept with it.
    clearOnNo = {kGovernmentAllowanceList, kGovernmentAllowancesTaxWithheld, kGovernmentAllowancesGross};
    ScreenLayout layout(*this);
    layout.Heading(
        "Did you receive an Australian Government allowance or payment such as Newstart, "
        "Youth Allowance, Austudy or a sickness allowance?");
    layout.Text(
        {"These payments are shown on the payment summary or letter you received from the "
         "paying agency. Pensions (such as the age pension) belong to the next item."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you received none of these payments between 1 July <V99998> and "
         "30 June <V99999>. Any amounts entered before are then removed."});
    // The help box text holds the <V..> year tags, so the year tags are applied to that box rather
    // than to the screen's text.
    UseYearTags(*HelpBoxOf(*this));
  }
};

class TQ01_03 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ01_03";
  // The tax withheld column is capped with max 99999999, which item 2's table does not set.
  TQ01_03() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your allowances and payments");
    layout.Text(
        {"Enter one row for each payment summary or letter: first what the payment was, then the "
         "amount received and the tax withheld from it."});
    // clang-format off
    table_ = &layout.Table(kGovernmentAllowanceList, {
        {.title = "Description of\rallowance or payment", .length = 30, .width = 290},
        {.title = "Gross amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .width = 140},
        {.title = "Tax\rwithheld", .kind = ColumnKind::Amount, .length = 10, .decimals = 2, .max = 99999999, .width = 140},
    });
    // clang-format on
    RequireDescriptionFirst(*table_);
    layout.HelpBox(
        {"Include the amount before tax as the gross amount. If no tax was withheld, leave the "
         "tax withheld empty."});
  }

 private:
  // Set from the reference returned by layout.Table in the constructor.
  ScreenControl* table_ = nullptr;
};

// Information screen after the table. It recalculates every total each time it is shown, so the
// offset follows any change made to the table before returning here.
class TQ01_04 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ01_04";
  TQ01_04() : TInfoScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Beneficiary tax offset");
    layout.Text(
        {"People who receive these allowances may be entitled to a beneficiary tax offset. Qelt "
         "works it out from the amounts you entered and allows it in your estimate; you do not "
         "need to claim it yourself.",
         "", "Press <T1>Next<.> to go on."});
  }

 protected:
  // The offset (423) is the recalculation's.
  void Shown() override { RecalculateAllTotals(); }
};

}  // namespace

// The offset note comes last, after the table whose amounts it depends on.
std::vector<ScreenClass> IncomeItem05Screens() { return ScreenClasses<TQ01_02, TQ01_03, TQ01_04>(); }

}  // namespace qelt
