// Item 9: reportable fringe benefits amounts shown on payment summaries.

#include "platform/Dialogs.h"
#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether any payment summary shows a reportable fringe benefits amount, then takes employer
// names and amounts. The question screen names two fields in clearOnNo, and its help text says a
// No answer removes them. Before the entry screen is left, the sum of the amount column is checked
// against the reporting threshold. A total that is above zero but below the threshold must be
// confirmed. Next then recalculates totals and moves to the next section.
constexpr int kHelp = 29;

// Employers report grossed-up fringe benefits only from this amount.
constexpr long double kReportingThreshold = 1943.0L;
// Above a zero marker: a real amount.
constexpr long double kPositiveAbove = 0.005L;

class TQ08_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ08_01";
  TQ08_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kReportableFringeBenefits, kFringeBenefitList};
    ScreenLayout layout(*this);
    layout.Heading("Does any payment summary show a reportable fringe benefits amount?");
    layout.Text(
        {"When the fringe benefits your employer gave you (such as a car, a cheap loan or school fees "
         "paid for you) have a taxable value above $1,000, your employer shows their grossed-up value "
         "as a <T1>reportable fringe benefits amount<.> on "
         "your payment summary. It is not taxed as your income, but it is used to work out some "
         "benefits, surcharges and repayments."});
    layout.HelpBox(
        {"Answer <T1>No<.> if none of your payment summaries shows one. Any amounts entered before are "
         "then removed."});
  }
};

class TQ08_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ08_02";
  TQ08_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your reportable fringe benefits amounts");
    layout.Text(
        {"Enter one row for each employer whose payment summary shows a reportable fringe benefits "
         "amount."});
    // clang-format off
    table_ = &layout.Table(kFringeBenefitList, {
        {.title = "Name of\remployer", .length = 44, .width = 400},
        {.title = "Reportable fringe\rbenefits amount", .kind = ColumnKind::Amount, .length = 8, .width = 170},
    });
    // clang-format on
    layout.HelpBox({"Copy the amount exactly as your payment summary shows it."});
  }

 protected:
  bool MayLeave() override {
    // The check uses the total of column 1 over all rows, not each employer's amount. A total of
    // 1500 lies between 0.005 and 1943, so the user is asked to confirm. A total of 0.00 or 2000
    // passes without a question.
    const long double total = table_->Table().ColumnTotal(1);
    // A typed zero (the zero marker) is no amount.
    if (total > kPositiveAbove && total < kReportingThreshold) {
      // No is the default answer, and anything other than Yes keeps the user on the screen with
      // focus on the table.
      const MessageAnswer answer = CurrentDialogs().ShowMessage(
          {"Confirm",
           "Please check the amounts you have entered as reportable. Grossed-up taxable values of fringe "
           "benefits less than $1943 from a particular employer are not required to be reported. If the "
           "amounts entered are correct press Yes to continue or else press No to make a correction",
           MessageIcon::Confirmation, MessageButtons::YesNo, MessageAnswer::No});
      if (answer != MessageAnswer::Yes) {
        table_->Focus();
        return false;
      }
    }
    return true;
  }

  void OnNext() override {
    // Totals are recalculated only after the threshold check has let the screen be left.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> IncomeItem09Screens() { return ScreenClasses<TQ08_01, TQ08_02>(); }

}  // namespace qelt
