#pragma once
// A demonstration screen with tax edits and a table grid with totals, for
// trying the data-entry controls until the real screens use them.

#include <memory>

#include "interview/TChildForm.h"

namespace qelt {

std::unique_ptr<TChildForm> CreateControlsDemoScreen();
// Adds the demonstration's texts and controls to `form`.
void BuildControlsDemoScreen(TChildForm& form);

}  // namespace qelt
