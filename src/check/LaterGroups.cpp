#include "check/Validation.h"

// Rule groups whose rules are written in later work. Each already runs in its
// place in ValidateReturn, so the order of the messages never changes when
// one of them is filled in.

namespace qelt {

void ValidateFamilyBenefit() {}
void ValidateBabyBonus() {}

}  // namespace qelt
