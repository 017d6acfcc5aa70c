#pragma once
// Checks a screen makes of a whole table before it may be left: rows that
// hold anything fill the required columns, and date pairs run forward.

#include <initializer_list>
#include <span>

#include "controls/GridCore.h"

namespace qelt {

// A table's rows (the title row aside) that hold anything must fill every
// required column; the first blank is reported when `show` is set.
bool CheckRequiredColumns(const GridCore& grid, std::span<const int> required, bool show);
inline bool CheckRequiredColumns(const GridCore& grid, std::initializer_list<int> required, bool show) {
  return CheckRequiredColumns(grid, std::span<const int>(required.begin(), required.size()), show);
}
// Where a row holds both dates, the second is not before the first.
bool CheckDateOrder(const GridCore& grid, int fromCol, int toCol, bool show);

}  // namespace qelt
