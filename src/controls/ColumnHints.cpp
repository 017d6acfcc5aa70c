#include "controls/ColumnHints.h"

#include <algorithm>
#include <array>

namespace qelt {

namespace {

// Keep in ascending order: looked up by binary search. Screens add the hints
// of their columns here.
constexpr std::array<ColumnHintEntry, 6> kHints{{
    {1500, "The payer's Australian business number (ABN), as shown on the payment summary"},
    {1501, "The type of payment: choose it from the list"},
    {1502, "Total tax withheld, in whole dollars"},
    {1503, "Gross payment, in dollars and cents"},
    {1504, "The date the payment was made, as dd/mm/yyyy"},
    {1505, "A short description of the payment"},
}};

}  // namespace

std::string_view ColumnHintText(int number) {
  const auto it = std::lower_bound(kHints.begin(), kHints.end(), number,
                                   [](const ColumnHintEntry& e, int n) { return e.number < n; });
  return it != kHints.end() && it->number == number ? std::string_view(it->text) : std::string_view{};
}

std::span<const ColumnHintEntry> ColumnHintEntries() { return kHints; }

}  // namespace qelt
