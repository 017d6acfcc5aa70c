/*
 * Checks for the supplement's income tables. Each refusal shows an error box, focuses the
 * offending cell and answers false at the first fault found. Rows are read from row 1, so row 0 is
 * never checked.
 */
#include "screens/income/SupplementScreens.h"

#include "platform/Dialogs.h"
#include "store/Amounts.h"
#include "store/Text.h"

namespace qelt {

namespace {

void RefuseCell(ScreenControl& table, const std::string& message, int col, int row) {
  CurrentDialogs().ShowMessage({"Error", message, MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok});
  table.FocusCell(col, row);
}

// Cell amount after dropping non-number characters. A cell that does not parse counts as zero, so
// an empty deduction never exceeds income.
long double CellAmount(const GridCore& grid, int col, int row) {
  long double value = 0.0L;
  return ParseAmount(KeepNumberChars(grid.Cell(col, row)), value) ? value : 0.0L;
}

}  // namespace

bool RowsComplete(ScreenControl& table, const std::vector<int>& required, bool anyCell,
                  const std::string& message) {
  GridCore& grid = table.Table();
  for (int row = 1; row < grid.RowCount(); ++row) {
    // A row counts as started when its first column is filled, or with anyCell when any required
    // cell is filled.
    bool started = !TrimText(grid.Cell(0, row)).empty();
    if (anyCell)
      for (int col : required) started = started || !TrimText(grid.Cell(col, row)).empty();
    if (!started) continue;
    for (int col : required) {
      if (!TrimText(grid.Cell(col, row)).empty()) continue;
      RefuseCell(table, message, col, row);
      return false;
    }
  }
  return true;
}

bool DeductionsWithinIncome(ScreenControl& table) {
  GridCore& grid = table.Table();
  for (int row = 1; row < grid.RowCount(); ++row) {
    // Equal amounts pass; only deductions strictly greater are refused, e.g. income 100.00 with
    // deductions 100.01.
    if (CellAmount(grid, 2, row) <= CellAmount(grid, 1, row)) continue;
    RefuseCell(table, "Deductions claimed cannot be greater than income received.", 2, row);
    return false;
  }
  return true;
}

}  // namespace qelt
