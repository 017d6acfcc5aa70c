#pragma once
// Sections 0 to 2 of the interview: opening or starting a return, the
// taxpayer's identity and addresses, whether a return must be lodged at all,
// the future-lodgment and Simplified Tax System answers, the spouse, the
// refund account and the consent to pay a spouse's family tax benefit debt.

#include <string_view>

#include "interview/TChildForm.h"

namespace qelt {

// --- helpers the start screens share ---------------------------------------------

// State codes typed as letters (A gives ACT, N then S gives NSW ...).
void UseStateCodeKeys(ScreenControl& edit);

}  // namespace qelt
