#pragma once
// The compiled-in table of message texts, by message number.

#include <span>
#include <string_view>

namespace qelt {

struct CatalogueEntry {
  int number;
  const char* text;
};

// The number ranges the catalogue uses. The table grid's column hints live in
// the same string numbering from 1500 up and must stay below the first range.
constexpr int kFirstColumnHint = 1500;
constexpr int kLastColumnHint = 4999;
constexpr int kFirstCatalogueNumber = 5001;

// The text of a message, or empty when the catalogue has none.
std::string_view CatalogueText(int number);
// Every entry, in ascending number order.
std::span<const CatalogueEntry> CatalogueEntries();

}  // namespace qelt
