#pragma once
// What the tax offset screens share: the day counts asked of a dependant,
// the amounts the engine works out shown in a screen's text, and the way
// through the "other" offsets the taxpayer chose.

#include <string>

#include "interview/TChildForm.h"

namespace qelt {

inline constexpr int kDaysInYear = 365;

// A count of days for the year in its edit: more than 365 is brought back to
// 365 and refused, nothing at all is refused with `emptyMessage`. True when
// the count may stand.
bool DaysInYearGiven(ScreenControl& edit, const std::string& emptyMessage);

// A text that shows fields' display texts through value tags (<V469>) and
// the year's value tags.
void ShowFieldValues(ScreenControl& text);

// The screen after position `k` of the other offsets chosen (field 485):
// the chooser is position 1, T5 2, T6 4, T7 5, T9 6, the first two T10
// screens 7 and 8; 6701 (the offsets summary) when none is left.
int NextOtherOffsetScreen(int k);
// Goes there.
void GoToNextOtherOffset(int k);

}  // namespace qelt
