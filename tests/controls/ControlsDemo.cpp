/*
 * Builds a demonstration screen titled "1 - Salary or wages" in code: a payments grid with totals,
 * then three edit fields for allowances, a date of birth and a tax file number.
 * CreateControlsDemoScreen makes a new TChildForm and passes it to BuildControlsDemoScreen, which
 * can also fill a form the caller already owns. The grid and each edit are bound to their own
 * field tag from 1995 to 1998, and they get tab orders 0 to 3 with the grid first.
 */
#include "controls/ControlsDemo.h"

namespace qelt {

namespace {

// Fields only this screen writes.
constexpr int kPaymentsTag = 1995;
constexpr int kAllowancesTag = 1996;
constexpr int kBirthDateTag = 1997;
constexpr int kTfnTag = 1998;

}  // namespace

std::unique_ptr<TChildForm> CreateControlsDemoScreen() {
  auto form = std::make_unique<TChildForm>("TDemoPayments");
  BuildControlsDemoScreen(*form);
  return form;
}

void BuildControlsDemoScreen(TChildForm& screen) {
  TChildForm* form = &screen;
  form->Caption = "1 - Salary or wages";
  form->HelpContext = 8;
  form->IconKind = TChildForm::kIconForm;
  form->ShowNextButton = form->ShowPrevButton = true;

  form->AddTextLabel("TextLbl1", {20, 10, 590, 44},
                     {"<S12;T1>Your payment summaries<.>",
                      "Enter one row for each payment summary. Tab past the last row for another."});

  // The grid's rows are kept under kPaymentsTag, and it comes first in tab order.
  ScreenControl& grid = form->AddControl(ControlKind::Grid, "XGrid1", kPaymentsTag, {20, 60, 590, 170});
  grid.tabOrder = 0;
  GridProps& g = grid.gridProps;
  g.display = {
      "Payer's ABN|0|3|11|1500|F|F|",
      "Type|2|0|1|1501|F|T|1||||4|1|2|S - Labour hire or other specified payments|V - Voluntary agreement|F|",
      "Tax\rWithheld|2|1|8|1502|F|F|0|F|0|99999999",
      "Gross\rPayment|2|1|10|1503|F|F|2|F|0|99999999",
      "Date Paid|0|2|10|1504|F|F|",
  };
  // Five widths, one for each display column, in the same order.
  g.colWidths = {130, 60, 110, 130, 100};
  g.rowCount = 6;
  g.titleRowHeight = 40;
  g.totals = true;

  // Labels are given field tag 0 and placed two units below the top of the edit beside them at x
  // 230.
  auto label = [&form](const char* name, int top, const char* text) {
    form->AddControl(ControlKind::Label, name, 0, {20, top + 2, 200, 22}).SetText(text);
  };
  label("Label1", 270, "Allowances and tips");
  ScreenControl& allowances =
      form->AddControl(ControlKind::TaxEdit, "TaxEdit1", kAllowancesTag, {230, 270, 120, 24});
  allowances.numericType = TNumericType::ntCurrencyCnt;
  allowances.maxLength = 11;
  allowances.tabOrder = 1;

  label("Label2", 306, "Date of birth");
  ScreenControl& birth =
      form->AddControl(ControlKind::TaxEdit, "TaxEdit2", kBirthDateTag, {230, 306, 120, 24});
  birth.numericType = TNumericType::ntDate;
  // The date of birth is set as both a date numeric type and the atDate8 data type.
  birth.taxEdit.ornDataType = TOrnDataType::atDate8;
  birth.tabOrder = 2;

  label("Label3", 342, "Tax file number");
  ScreenControl& tfn = form->AddControl(ControlKind::TaxEdit, "TaxEdit3", kTfnTag, {230, 342, 120, 24});
  tfn.numericType = TNumericType::ntTFN;
  tfn.maxLength = 11;
  tfn.tabOrder = 3;
}

}  // namespace qelt
