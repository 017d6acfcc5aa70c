/*
 * Shared pieces of the deduction screens: a click handler that follows the screen links in a text
 * and records where a jump to the occupation summary came from, the column sets of plain claim
 * tables and work expense schedules, and reading a table cell as an amount.
 */
#include "screens/deductions/DeductionScreens.h"

#include "store/Amounts.h"
#include "store/InterviewPosition.h"

namespace qelt {

namespace {
constexpr int kOccupationSummary = 3502;
}

void LinkOccupationSummary(ScreenControl& text) {
  if (!text.Label()) return;
  // Every link number is followed, but only the summary's number records the return point that
  // TQEmpSum reads on Next.
  text.Label()->OnScreenClick = [](int number) {
    if (number == kOccupationSummary) Interview().occupationReturnPoint = CurrentScreenNumber();
    GoToScreen(number);
    ShowPosition();
  };
}

std::vector<Column> ClaimColumns(const std::string& description, int decimals) {
  // The description column holds up to 30 characters; only the amount column's decimals vary
  // between callers.
  return {
      {.title = description + "\rNot sent to the Orn", .length = 30, .width = 330},
      {.title = "Amount\rclaimed",
       .kind = ColumnKind::Amount,
       .length = 8,
       .decimals = decimals,
       .width = 150},
  };
}

std::vector<Column> WorkExpenseColumns(const std::vector<std::string>& categories) {
  return {
      {.title = "Description\rNot sent to the Orn", .length = 30, .width = 150},
      {.title = "Category", .length = 1, .pickList = categories, .textCase = TextCase::Upper, .width = 64},
      {.title = "Other\rcategory", .length = 40, .width = 90},
      {.title = "Evidence\rcodes", .length = 4, .textCase = TextCase::Upper, .width = 64},
      {.title = "Other\revidence", .length = 240, .width = 100},
      {.title = "Amount\rclaimed", .kind = ColumnKind::Amount, .length = 8, .width = 100},
  };
}

// Characters that cannot be part of a number are stripped before parsing, and a cell that still
// fails to parse counts as 0.
long double CellAmount(const GridCore& grid, int col, int row) {
  long double value = 0.0L;
  return ParseAmount(KeepNumberChars(grid.Cell(col, row)), value) ? value : 0.0L;
}

}  // namespace qelt
