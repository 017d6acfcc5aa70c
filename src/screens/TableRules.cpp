#include "screens/TableRules.h"

#include "store/Text.h"

namespace qelt {

namespace {

bool Blank(const std::string& cell) { return TrimText(cell).empty(); }

}  // namespace

void RequireDescriptionFirst(ScreenControl& table) {
  ScreenControl* c = &table;
  table.gridProps.OnExitCell = [c](int col, int row, int, int) {
    GridCore& grid = c->Table();
    if (col > 0 && row >= 1 && row < grid.RowCount() && Blank(grid.Cell(0, row))) grid.SetCell(col, row, {});
    return true;
  };
}

void ClearRowWithoutDescription(ScreenControl& table) {
  ScreenControl* c = &table;
  table.gridProps.OnExitCell = [c](int col, int row, int, int) {
    GridCore& grid = c->Table();
    if (col == 0 && row >= 1 && row < grid.RowCount() && Blank(grid.Cell(0, row)))
      for (int other = 1; other < grid.ColCount(); ++other) grid.SetCell(other, row, {});
    return true;
  };
}

}  // namespace qelt
