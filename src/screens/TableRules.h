#pragma once
// Rules tables of several screens share.

#include "interview/TChildForm.h"

namespace qelt {

// A row must be described first: a value typed into another column of a
// row whose first column is empty is cleared when the cell is left.
void RequireDescriptionFirst(ScreenControl& table);

// Emptying a row's first column empties the whole row.
void ClearRowWithoutDescription(ScreenControl& table);

}  // namespace qelt
