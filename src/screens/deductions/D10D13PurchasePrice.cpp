// D10 and D13: the deductible amount of the undeducted purchase price of an
// Australian pension or annuity (item 7's table) and of a foreign pension
// (the foreign pension table of the supplement), and D11 and D12: the cost
// of managing tax affairs and film industry incentives.

#include <string>
#include <vector>

#include "screens/Families.h"
#include "screens/ScreenKit.h"
#include "screens/TableRules.h"
#include "screens/deductions/DeductionScreens.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/ListRows.h"

namespace qelt {

using namespace fields;

namespace {

// The help numbers for D10, D11, D12 and D13.
constexpr int kUppHelp = 270;
constexpr int kTaxAffairsHelp = 271;
constexpr int kFilmHelp = 272;
constexpr int kForeignUppHelp = 273;

// kAnnuityList is read as a flat list of ten cells per row, matching the ten columns TQ31_01
// builds. The deductible amount is cell 4 of each row.
constexpr int kAnnuityColumns = 10;
constexpr int kDeductibleColumn = 4;

class TQ31_00 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ31_00";
  TQ31_00() : DeductionQuestion(kName, kUppHelp) {
    // Only the deductible amount and the schedule text are listed here. The annuity rows
    // themselves are changed in AfterClear.
    clearOnNo = {kAnnuityDeductibleAmount, kPurchasePriceList};
    ScreenLayout layout(*this);
    layout.Heading(
        "Is part of an Australian pension or annuity you received a return of its purchase "
        "price?");
    layout.Text(
        {"The undeducted purchase price is the part of what you paid for a pension or annuity that "
         "you did not claim as a deduction. A share of it each year is deductible."});
    layout.HelpBox({"Your fund or company tells you the deductible amount each year."});
  }

 protected:
  void OnYes() override {
    // With less than a cent of annuities received there is nothing to claim against. The amount
    // and schedule text are emptied and screen 4604 follows; otherwise screen 4602 follows.
    if (GetFieldVal(kAnnuitiesReceived) < 0.01L) {
      ClearField(kAnnuityDeductibleAmount);
      ClearField(kPurchasePriceList);
      GoToScreen(4604);
    } else {
      GoToScreen(4602);
    }
  }
  // Nothing happens unless cleared is true. Otherwise the loop walks the flat list from index 4 in
  // steps of 10, one step per row, and index i - 4 is the row's payer cell. Only rows with a payer
  // get their deductible amount set to the single character 0. For example, a list of 30 cells
  // checks indexes 4, 14 and 24.
  void AfterClear(bool cleared) override {
    // The annuity rows stay; only their deductible amounts go.
    if (TextList* rows = cleared ? GetFieldLst(kAnnuityList) : nullptr)
      for (size_t i = kDeductibleColumn; i < rows->size(); i += kAnnuityColumns)
        if (!(*rows)[i - kDeductibleColumn].empty()) (*rows)[i].assign(1, '0');
    // The base class's AfterClear runs after the rows are changed.
    DeductionQuestion::AfterClear(cleared);
  }
};

class TQ31_01 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ31_01";
  TQ31_01() : TEntryScreen(kName, kUppHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Deductible amounts of your pensions and annuities");
    layout.Text(
        {"Enter the deductible amount of each pension or annuity you received, as your fund or "
         "company told you."});
    // clang-format off
    std::vector<Column> columns = {
        {.title = "Payer", .length = 36, .readOnly = true, .width = 230},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 110},
        {.title = "Tax\rwithheld", .length = 14, .hidden = true},
        {.title = "Kept", .length = 30, .hidden = true},
        {.title = "Deductible\ramount", .kind = ColumnKind::Amount, .length = 8, .width = 130},
    };
    // clang-format on
    for (int col = kDeductibleColumn + 1; col < kAnnuityColumns; ++col)
      columns.push_back({.title = "Kept", .length = 30, .hidden = true});
    // Five hidden columns, 5 to 9, were appended above. The table therefore has the ten columns
    // the list holds per row, with the deductible amount in column 4.
    table_ = &layout.Table(kAnnuityList, columns);
    ScreenControl& button = layout.Button("Schedule", 120);
    // The lambda captures nothing; it moves to screen 4603 and then updates the position shown.
    button.OnClick = [] {
      GoToScreen(4603);
      ShowPosition();
    };
    layout.HelpBox(
        {"Press <T1>Schedule<.> to give the details of the purchase price on the schedule of "
         "additional information."});
  }

 protected:
  bool MayLeave() override {
    const GridCore& grid = table_->Table();
    // Rows are checked from 1, so row 0 is never tested. Rows with an empty payer cell are
    // skipped.
    for (int row = 1; row < grid.RowCount(); ++row)
      if (!grid.Cell(0, row).empty() && CellAmount(grid, kDeductibleColumn, row) > CellAmount(grid, 1, row)) {
        // For example, 1,000 received with a deductible amount of 1,200 is refused, focus moves to
        // that cell, and leaving is blocked. 1,000 against 1,000 passes.
        Refuse("Deductible amount cannot be greater than the amount received", table_);
        table_->FocusCell(kDeductibleColumn, row);
        return false;
      }
    // Reached only when every row with a payer passes.
    return true;
  }
  void OnNext() override {
    // Totals are recalculated before the section is left.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

// The explanation the office asks for with a deductible amount; it is
// printed and lodged with the return.
class TQ31_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ31_02";
  TQ31_02() : TEntryScreen(kName, kUppHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Schedule of additional information");
    layout.Text(
        {"Write below, for each pension or annuity, the name of the payer, the purchase price, the "
         "amount you have already claimed and how you worked out this year's deductible amount."});
    // The free text is kept in the kPurchasePriceList field, which TQ31_00 also lists for
    // clearing.
    layout.Memo(kPurchasePriceList, 8);
    layout.Text({"Press <T1>Next<.> to go on."});
  }

 protected:
  void OnNext() override { GoToNextSection(); }
};

class TQ31_01a final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ31_01a";
  TQ31_01a() : TInfoScreen(kName, kUppHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No pension or annuity shown");
    layout.Text(
        {"You have not shown an Australian pension or annuity at item 7, so there is nothing to "
         "claim its purchase price against. Enter the pension or annuity at item 7 first.",
         "", "Press <T1>Next<.> to go on."});
  }
};

// --- D11 and D12 ----------------------------------------------------------------------

class TQ32_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ32_01";
  TQ32_01() : DeductionQuestion(kName, kTaxAffairsHelp) {
    // Tag 461 is the table that TQ32_02 fills; tag 93 is cleared along with it.
    clearOnNo = {93, 461};
    ScreenLayout layout(*this);
    layout.Heading("Did you pay to manage your tax affairs, such as a tax agent's fee?");
    layout.Text(
        {"You can claim fees paid to a registered tax agent, the cost of tax reference books, travel "
         "to your tax agent, and the interest charged by the Orn on late payment of tax."});
    layout.HelpBox(
        {"<T1>Answer No<.> if you paid nothing of this kind. Any entered before is then removed."});
  }
};

class TQ32_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ32_02";
  TQ32_02() : TEntryScreen(kName, kTaxAffairsHelp) {
    ScreenLayout layout(*this);
    layout.Heading("The cost of managing your tax affairs");
    RequireDescriptionFirst(layout.Table(461, ClaimColumns("Description of expense")));
  }
};

class TQ27_01 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ27_01";
  TQ27_01() : DeductionQuestion(kName, kFilmHelp) {
    // Tag 510 is TQ27_02's table; tag 210 is cleared along with it.
    clearOnNo = {210, 510};
    ScreenLayout layout(*this);
    layout.Heading("Can you claim a deduction for investing in Australian films?");
    layout.Text(
        {"This applies to money you put into a qualifying Australian film under a film industry "
         "incentive scheme."});
  }
};

class TQ27_02 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ27_02";
  TQ27_02() : TEntryScreen(kName, kFilmHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Your film industry incentive deductions");
    RequireDescriptionFirst(layout.Table(510, ClaimColumns("Film")));
  }
};

// --- D13 ----------------------------------------------------------------------------------

class TQ31_03 final : public DeductionQuestion {
 public:
  static constexpr std::string_view kName = "TQ31_03";
  TQ31_03() : DeductionQuestion(kName, kForeignUppHelp) {
    clearOnNo = {kForeignPurchasePrice};
    ScreenLayout layout(*this);
    layout.Heading("Is part of a foreign pension or annuity you received a return of its purchase price?");
    layout.Text({"A share each year of the purchase price you did not claim as a deduction is deductible."});
  }

 protected:
  void OnYes() override {
    // Less than a cent of foreign pensions received empties the purchase price and goes to screen
    // 4903; otherwise screen 4902 follows.
    if (GetFieldVal(kForeignPensionsReceived) < 0.01L) {
      ClearField(kForeignPurchasePrice);
      GoToScreen(4903);
    } else {
      GoToScreen(4902);
    }
  }
};

class TQ31_04 final : public TEntryScreen {
 public:
  static constexpr std::string_view kName = "TQ31_04";
  TQ31_04() : TEntryScreen(kName, kForeignUppHelp) {
    ScreenLayout layout(*this);
    layout.Heading("Undeducted purchase price of your foreign pensions");
    // clang-format off
    table_ = &layout.Table(kForeignPensionWithPriceList, {
        {.title = "Pension or annuity", .length = 30, .readOnly = true, .width = 200},
        {.title = "Kind", .length = 1, .hidden = true},
        {.title = "Amount\rreceived", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 110},
        {.title = "Deductions", .kind = ColumnKind::Amount, .length = 8, .readOnly = true, .width = 110},
        {.title = "Foreign tax", .kind = ColumnKind::Amount, .length = 11, .decimals = 2, .hidden = true},
        {.title = "Purchase\rprice", .kind = ColumnKind::Amount, .length = 8, .width = 120},
    });
    // clang-format on
  }

 protected:
  // Column 0 is the pension, 2 the amount received, 3 the deductions and 5 the purchase price. As
  // in TQ31_01, row 0 is not checked and rows with no name are skipped.
  bool MayLeave() override {
    const GridCore& grid = table_->Table();
    for (int row = 1; row < grid.RowCount(); ++row)
      if (!grid.Cell(0, row).empty() &&
          CellAmount(grid, 5, row) > CellAmount(grid, 2, row) - CellAmount(grid, 3, row)) {
        // For example, 5,000 received less 1,000 of deductions leaves 4,000. A purchase price of
        // 4,500 is then refused with focus on column 5, while 4,000 passes.
        Refuse("Deductible amount cannot be greater than the amount received less deductions", table_);
        table_->FocusCell(5, row);
        return false;
      }
    return true;
  }
  void OnNext() override {
    // Totals are recalculated before the section is left.
    RecalculateAllTotals();
    GoToNextSection();
  }

 private:
  ScreenControl* table_ = nullptr;
};

class TQ31_05 final : public TInfoScreen {
 public:
  static constexpr std::string_view kName = "TQ31_05";
  TQ31_05() : TInfoScreen(kName, kForeignUppHelp) {
    ScreenLayout layout(*this);
    layout.Heading("No foreign pension shown");
    layout.Text(
        {"You have not shown a foreign pension or annuity at item 19, so there is nothing to claim "
         "its purchase price against.",
         "", "Press <T1>Next<.> to go on."});
  }
};

}  // namespace

// D10's screens: the question, the entry table, the schedule, and the note for when no annuity is
// shown.
std::vector<ScreenClass> DeductionsD10Screens() {
  return ScreenClasses<TQ31_00, TQ31_01, TQ31_02, TQ31_01a>();
}
std::vector<ScreenClass> DeductionsD11Screens() {
  // D11's list also carries the film screens, TQ27_01 and TQ27_02.
  return ScreenClasses<TQ32_01, TQ32_02, TQ27_01, TQ27_02>();
}
// D13's question, its table, and the note for when no foreign pension is shown.
std::vector<ScreenClass> DeductionsD13Screens() { return ScreenClasses<TQ31_03, TQ31_04, TQ31_05>(); }

}  // namespace qelt
