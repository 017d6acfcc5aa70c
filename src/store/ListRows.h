#pragma once
// The rows of a list field: a table's cells kept row-major, a fixed number
// of texts a row. Every reader of a table (the derived totals, validation,
// the lodgment writer) reads rows here, so all of them see the same rows.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace qelt {

struct ListRow {
  int number;  // counted from 1
  // A short last row holds fewer cells than a row has texts.
  std::span<const std::string> cells;
  // A cell that is not there is empty.
  std::string_view Text(size_t column) const {
    return column < cells.size() ? cells[column] : std::string_view();
  }
  // The cell as a number; a cell that is not a number counts as 0.
  long double Amount(size_t column) const;
  // Every cell blank: no payer, fund or claim.
  bool Blank() const;
};

// Visits each row of the list in `tag`, `perRow` texts a row, in order. A
// list whose length is not a multiple of `perRow` ends in a short row whose
// missing cells are empty, as the table grid shows it: what is lodged from a
// row is what was checked. A field without a list has no rows.
void ForEachListRow(int tag, size_t perRow, const std::function<void(const ListRow&)>& visit);

// A table column's total as the grid's totals strip shows it: each cell
// stripped to "-", digits and the decimal separator and read as a number (a
// cell that cannot be read adds nothing); a typed zero ("0", "0.00") makes a
// total that comes to exactly nothing the zero marker, so the amount counts
// as given.
class ColumnSum {
 public:
  void Add(std::string_view cell);
  long double Total() const;
  // The plain sum, without the zero marker.
  long double Sum() const { return sum_; }

 private:
  long double sum_ = 0.0L;
  bool typedZero_ = false;
};

}  // namespace qelt
