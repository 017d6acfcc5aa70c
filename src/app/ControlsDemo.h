#pragma once
// A demonstration screen with tax edits and a table grid with totals, for
// trying the data-entry controls until the real screens use them.

#include <memory>

#include "interview/TChildForm.h"

namespace qelt {

std::unique_ptr<TChildForm> CreateControlsDemoScreen();

}  // namespace qelt
