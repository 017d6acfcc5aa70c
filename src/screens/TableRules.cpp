#include "screens/TableRules.h"

#include <memory>

#include "store/Text.h"

namespace qelt {

namespace {

bool Blank(const std::string& cell) { return TrimText(cell).empty(); }

}  // namespace

void RequireDescriptionFirst(ScreenControl& table) {
  ScreenControl* c = &table;
  // Keys into such a cell are refused as they are typed, with the reason,
  // rather than what was typed vanishing when the cell is left.
  table.gridProps.TypingRefusal = [c](int col, int row) -> std::string {
    const GridCore& grid = c->Table();
    if (col > 0 && row >= 1 && row < grid.RowCount() && Blank(grid.Cell(0, row))) return kDescribeRowFirst;
    return {};
  };
  // What came in otherwise (a pick, an older return) still goes.
  table.gridProps.OnExitCell = [c](int col, int row, int, int) {
    GridCore& grid = c->Table();
    if (col > 0 && row >= 1 && row < grid.RowCount() && Blank(grid.Cell(0, row))) grid.SetCell(col, row, {});
    return true;
  };
}

void ClearRowWithoutDescription(ScreenControl& table) {
  ScreenControl* c = &table;
  // Only a description the taxpayer emptied empties its row: passing through
  // the first cell of a row that never had one keeps what the row holds.
  auto described = std::make_shared<bool>(false);
  table.gridProps.OnEnterCell = [c, described](int col, int row) {
    *described = col == 0 && !Blank(c->Table().Cell(0, row));
  };
  table.gridProps.OnExitCell = [c, described](int col, int row, int, int) {
    GridCore& grid = c->Table();
    if (col == 0 && *described && row >= 1 && row < grid.RowCount() && Blank(grid.Cell(0, row)))
      for (int other = 1; other < grid.ColCount(); ++other) grid.SetCell(other, row, {});
    return true;
  };
}

}  // namespace qelt
