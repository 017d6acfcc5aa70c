#pragma once
// Rules tables of several screens share.

#include "interview/TChildForm.h"

namespace qelt {

// A row must be described first: keys typed into another column of a row
// whose first column is empty are refused with this note, and a value that
// came in otherwise is cleared when its cell is left.
inline constexpr const char* kDescribeRowFirst = "Describe the row first, in its first column";
void RequireDescriptionFirst(ScreenControl& table);

// Emptying a row's first column empties the whole row.
void ClearRowWithoutDescription(ScreenControl& table);

}  // namespace qelt
