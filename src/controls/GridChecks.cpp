/*
 * Whole-table checks a screen runs before it may be left. Both walk rows from 1, skipping the
 * title row, stop at the first failing row and return false, reporting it through ShowError only
 * when show is set; out-of-range column indexes never fail a check.
 */
#include "controls/GridChecks.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Dialogs.h"
#include "store/Dates.h"
#include "store/Text.h"

namespace qelt {

namespace {

// Titles may span lines; turning CR and LF into spaces keeps the quoted title on one line, so
// "Gross\npayment" reads "Gross payment".
std::string OneLine(std::string title) {
  std::replace(title.begin(), title.end(), '\n', ' ');
  std::replace(title.begin(), title.end(), '\r', ' ');
  return title;
}

// Only rows whose every cell trims to empty count as blank, and blank rows are exempt from
// required columns.
bool BlankRow(const GridCore& grid, int row) {
  for (int col = 0; col < grid.ColCount(); ++col)
    if (!TrimText(grid.Cell(col, row)).empty()) return false;
  return true;
}

}  // namespace

bool CheckRequiredColumns(const GridCore& grid, std::span<const int> required, bool show) {
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (BlankRow(grid, row)) continue;
    for (int col : required) {
      if (col < 0 || col >= grid.ColCount() || !TrimText(grid.Cell(col, row)).empty()) continue;
      if (show)
        ShowError("At least one instance of required field \"" + OneLine(grid.Column(col).title) +
                  "\" is blank. Please fill in this field before moving on.");
      return false;
    }
  }
  return true;
}

bool CheckDateOrder(const GridCore& grid, int fromCol, int toCol, bool show) {
  if (fromCol < 0 || toCol < 0 || fromCol >= grid.ColCount() || toCol >= grid.ColCount()) return true;
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::string_view fromText = TrimText(grid.Cell(fromCol, row));
    const std::string_view toText = TrimText(grid.Cell(toCol, row));
    // A row missing either date, or with one that fails to parse, passes; only a to date strictly
    // before its from date fails, so equal dates pass.
    if (fromText.empty() || toText.empty()) continue;
    const std::optional<Date> from = ParseDate(fromText);
    const std::optional<Date> to = ParseDate(toText);
    if (!from || !to || !(*to < *from)) continue;
    if (show)
      ShowError(
          "You have at least one instance where dates on a table in this screen are in an incorrect order "
          "(i.e. "
          "from or start date is later than to or end date) please edit the table to correct this error "
          "before "
          "moving on.");
    return false;
  }
  return true;
}

}  // namespace qelt
