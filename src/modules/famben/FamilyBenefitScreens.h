#pragma once
// The family tax benefit claim's screens, shown by the family tax benefit
// module at 7803 on.

#include <vector>

#include "modules/ModuleScreens.h"

namespace qelt {

std::vector<ModuleScreen> FamilyBenefitScreens();

}  // namespace qelt
