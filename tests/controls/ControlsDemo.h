#pragma once
// A screen with tax edits and a table grid with totals: the data-entry
// controls exercised together in their widgets.

#include <memory>

#include "interview/TChildForm.h"

namespace qelt {

std::unique_ptr<TChildForm> CreateControlsDemoScreen();
// Adds the demonstration's texts and controls to `form`.
void BuildControlsDemoScreen(TChildForm& form);

}  // namespace qelt
