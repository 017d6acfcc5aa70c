#pragma once
// Every table of the interview whose column totals go to fields of the
// return: its list field, the texts of a row, and for each totalled column
// the field it goes to and how. The derived totals apply it to the stored
// lists, so the program and qelt-cli give the same figures; a table screen
// stores its list and asks for a recalculation.

#include <cstdint>
#include <functional>
#include <span>

#include "store/ListRows.h"

namespace qelt {

enum class TotalRounding : std::uint8_t {
  None,
  // The cents go; an amount that was given stays given (the zero marker)
  // when nothing is left of it.
  WholeDollars,
  // The nearest dollar, halves to even; a total of nothing stays nothing.
  NearestDollar,
};

struct TotalField {
  int column = 0;
  int field = 0;
  TotalRounding rounding = TotalRounding::None;
  // A typed zero in a column that totals nothing gives the zero marker, as the
  // grid's totals strip shows it. Off for columns the user does not type.
  bool zeroMarker = true;
  // The field takes this type before its total is stored (0 keeps its type).
  int fieldType = 0;
  // Only the rows whose text in `keyColumn` begins with `key` are summed
  // (a payment type, a deduction category); -1 sums every row.
  int keyColumn = -1;
  char key = 0;
};

struct TableTotals {
  int list = 0;
  int columns = 0;  // texts per row
  std::span<const TotalField> fields = {};
};

// The whole table, one entry per list.
std::span<const TableTotals> AllTableTotals();
// The entry of `list`, or null.
const TableTotals* FindTableTotals(int list);
// Texts per row of `list` (0 for a list not in the table).
int TableColumns(int list);

// Visits the rows of a table's list, as many texts a row as the table has.
void ForEachTableRow(int list, const std::function<void(const ListRow&)>& visit);
// The total of one column of a table's stored list, summed as the grid sums
// it (the zero marker included).
long double TableColumnTotal(int list, int column);
// Stores each totalled column of the table in its field.
void ApplyTableTotals(const TableTotals& table);
void ApplyTableTotals(int list);
void ApplyAllTableTotals();

}  // namespace qelt
