#pragma once
// The capital gains calculator's screens and the numbers they are shown at.

#include <vector>

#include "modules/ModuleScreens.h"

namespace qelt {

namespace cgt {

constexpr int kStartScreen = 2204;
// Leaving forward: section 24 is passed over, the interview goes on with the next item.
constexpr int kAfterTheItem = 2401;
// Leaving back: the item's options screen.
constexpr int kItemOptions = 2201;

}  // namespace cgt

std::vector<ModuleScreen> CapitalGainsScreens();

}  // namespace qelt
