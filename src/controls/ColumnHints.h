#pragma once
// The texts the table grid shows over its title row: numbered from 1500 up,
// apart from the message catalogue, which starts at 5001.

#include <span>
#include <string_view>

namespace qelt {

struct ColumnHintEntry {
  int number;
  const char* text;
};

// The hint text of a number, or empty when there is none.
std::string_view ColumnHintText(int number);
// Every hint, in ascending number order.
std::span<const ColumnHintEntry> ColumnHintEntries();

}  // namespace qelt
