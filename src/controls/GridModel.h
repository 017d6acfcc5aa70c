#pragma once
// What a screen declares for a table grid: its column lines and its shape,
// and the handlers it may attach. The grid itself is built on this.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qelt {

struct GridProps {
  // One line per column: title, kind, length, hint, ... separated by "|".
  std::vector<std::string> display;
  int rowCount = 5;  // title row plus the data rows shown
  std::vector<int> colWidths;
  int defaultRowHeight = 20;
  int titleRowHeight = 0;  // 0: from the title lines
  int titleLines = 1;
  bool rowAutoInc = true;
  bool doNotDelete = false;
  bool showColHints = true;
  bool totals = false;  // a totals strip below the grid
  // Background of the title row as 0xRRGGBB; none: the system button face.
  std::optional<std::uint32_t> fixedColor;
  // Kept when set above 0; nothing uses it.
  int tempColCount = 0;

  // A cell (col, row) is entered; rows count from 1, the title row being 0.
  std::function<void(int col, int row)> OnEnterCell;
  // The cell (col, row) is being left for (toCol, toRow); false keeps the user in it.
  std::function<bool(int col, int row, int toCol, int toRow)> OnExitCell;
  // Lets the screen change a column's pick list before it is shown or matched.
  std::function<void(int col, int row, std::vector<std::string>& picklist)> OnPicklistDropdown;
  std::function<void(int col, int row)> OnElippsisclicked;
  // Why the cell (col, row) takes no typing just now, said beside it as the
  // keys are refused; empty when it takes typing.
  std::function<std::string(int col, int row)> TypingRefusal;
};

}  // namespace qelt
