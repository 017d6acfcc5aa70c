/*
 * Reads a list field's texts as fixed-width rows, each a span over the stored list with nothing
 * copied, and sums table columns while keeping track of whether a zero was typed.
 */
#include "store/ListRows.h"

#include <algorithm>

#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/Predicates.h"
#include "store/Text.h"

namespace qelt {

long double ListRow::Amount(size_t column) const { return TextToNumber(Text(column), 0.0L); }

bool ListRow::Blank() const {
  return std::all_of(cells.begin(), cells.end(),
                     [](const std::string& cell) { return TrimText(cell).empty(); });
}

void ForEachListRow(int tag, size_t perRow, const std::function<void(const ListRow&)>& visit) {
  // Read through the store's const side: reading a list is no write.
  const FieldStore* store = CurrentFieldStore();
  const TextList* list = store ? store->GetFieldLst(tag) : nullptr;
  // With perRow 0 the loop below would never move on, so it visits nothing.
  if (!list || perRow == 0) return;
  const std::span<const std::string> all(*list);
  // Rows run while their first cell is inside the list: 7 texts at 3 a row give rows 1 to 3, and
  // row 3 holds only the seventh text.
  for (size_t row = 0; row * perRow < all.size(); ++row) {
    const size_t first = row * perRow;
    visit(ListRow{static_cast<int>(row) + 1, all.subspan(first, std::min(perRow, all.size() - first))});
  }
}

void ColumnSum::Add(std::string_view cell) {
  long double value = 0.0L;
  if (!ParseAmount(KeepNumberChars(cell), value)) return;
  if (value == 0.0L) typedZero_ = true;
  sum_ += value;
}

// Cells of 5 and -5 with no typed zero total a plain 0; a single typed "0" totals kZeroMarker.
long double ColumnSum::Total() const { return sum_ == 0.0L && typedZero_ ? kZeroMarker : sum_; }

}  // namespace qelt
