// C1: the credit for interest on tax paid early. The taxpayer lists each
// payment made more than 14 days before it was due with the interest the
// tax office allowed on it; the engine adds the credits up.

#include <string>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

using namespace fields;

namespace {

// Asks whether any tax was paid more than 14 days early and, if so, takes a table of those
// payments. A No on the question screen clears the credit and the payment list, and all totals are
// then recalculated so the removed credits drop out. The table screen keeps the user there while
// any filled Date paid cell is not a date inside the tax year. Going on from the table
// recalculates totals before the next section, and OtherItemC1Screens hands both screen classes to
// the caller.
constexpr int kHelp = 690;
// Index of the Date paid column, counting the first declared column as 0.
constexpr int kPaidColumn = 2;

class TQ45_01 final : public TQuestionScreen {
 public:
  static constexpr std::string_view kName = "TQ45_01";
  TQ45_01() : TQuestionScreen(kName, kHelp) {
    clearOnNo = {kEarlyPaymentCredit, kEarlyPaymentList};
    ScreenLayout layout(*this);
    layout.Heading("Did you pay any tax more than 14 days before it was due?");
    UseYearTags(layout.Text(
        {"Between 1 July <V99998> and 30 June <V99999> you may have paid an amount of tax, such as an "
         "assessment or an instalment, more than 14 days before it was due. The tax office then allows "
         "you a credit for interest on the payment."}));
    layout.HelpBox(
        {"<T1>Answer No<.> if you made no such payment. What you entered for them is then removed."});
  }

 protected:
  void AfterClear(bool /*cleared*/) override { RecalculateAllTotals(); }
};

class TQ45_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ45_02";
  TQ45_02() : TEntryScreen(kName, kHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your early payments");
    layout.Text(
        {"Enter one row for each payment: what it paid, the amount, the date you paid it (or the "
         "date of issue of the cheque), the date it was due and the interest credit the tax office "
         "allowed on it."});
    // clang-format off
    table_ = &layout.Table(kEarlyPaymentList, {
        {.title = "What the payment was for", .length = 30, .width = 200},
        {.title = "Amount paid", .kind = ColumnKind::Amount, .length = 9, .decimals = 2, .noTotal = true,
         .width = 110},
        {.title = "Date paid", .kind = ColumnKind::Date, .width = 90},
        {.title = "Date due", .kind = ColumnKind::Date, .width = 90},
        {.title = "Interest\rcredit", .kind = ColumnKind::Amount, .length = 7, .decimals = 2, .width = 100},
    });
    // clang-format on
  }

 protected:
  bool MayLeave() override {
    const GridCore& grid = table_->Table();
    // Row 0 is not checked; every later row is.
    for (int row = 1; row < grid.RowCount(); ++row) {
      const std::string paid{TrimText(grid.Cell(kPaidColumn, row))};
      // A blank Date paid cell is accepted, so rows may be left without a date.
      if (paid.empty()) continue;
      const std::optional<Date> date = ParseDate(paid);
      // A text that does not parse is refused in the same way as a date outside kYearStart to
      // kYearEnd; the first bad row stops the scan and gets the focus.
      if (!date || *date < kYearStart || *date > kYearEnd) {
        Refuse("Date of payment (or issue) must have been during the tax year");
        table_->FocusCell(kPaidColumn, row);
        return false;
      }
    }
    return true;
  }

  void OnNext() override {
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

}  // namespace

std::vector<ScreenClass> OtherItemC1Screens() { return ScreenClasses<TQ45_01, TQ45_02>(); }

}  // namespace qelt
