/*
 * Shared checks over health fund tables: each scans a grid's data rows from row 1 and reports
 * either the first offending row or whether any row matches, with fund codes compared trimmed and
 * upper-cased.
 */
#include "screens/HealthFunds.h"

#include "check/FormatChecks.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

std::vector<std::string> HealthFundCodeList() {
  std::vector<std::string> codes;
  for (const char* code : HealthFundCodes()) codes.emplace_back(code);
  return codes;
}

std::optional<int> PeriodEndingBeforeItsStart(const GridCore& grid, int startColumn, int endColumn) {
  for (int row = 1; row < grid.RowCount(); ++row) {
    const std::optional<Date> start = ParseDate(grid.Cell(startColumn, row));
    const std::optional<Date> end = ParseDate(grid.Cell(endColumn, row));
    // A row whose start or end is missing or does not parse is skipped, not reported.
    if (start && end && *end < *start) return row;
  }
  return std::nullopt;
}

bool HasOtherFund(const GridCore& grid, int codeColumn) {
  // Trimming and upper-casing let " oth " count as OTH.
  for (int row = 1; row < grid.RowCount(); ++row)
    if (UpperAscii(TrimText(grid.Cell(codeColumn, row))) == "OTH") return true;
  return false;
}

std::optional<int> OtherFundWithoutName(const GridCore& grid, int codeColumn, int nameColumn) {
  for (int row = 1; row < grid.RowCount(); ++row)
    if (UpperAscii(TrimText(grid.Cell(codeColumn, row))) == "OTH" &&
        TrimText(grid.Cell(nameColumn, row)).empty())
      return row;
  return std::nullopt;
}

}  // namespace qelt
