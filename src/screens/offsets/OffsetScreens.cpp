/*
 * Holds the checks and routing that the offset screens share. These are a day-count check for an
 * edit, a hook that fills a text's value tags from stored fields, and the way through the chosen
 * other offsets. That route is read from the bit flags of kOtherOffsetsChosen and taken with
 * GoToScreen.
 */
#include "screens/offsets/OffsetScreens.h"

#include "platform/Dialogs.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"

namespace qelt {

using namespace fields;

bool DaysInYearGiven(ScreenControl& edit, const std::string& emptyMessage) {
  const std::string limit = std::to_string(kDaysInYear);
  if (FieldEmpty(edit.Tag())) {
    ShowInformation(emptyMessage + "\nIf zero enter zero or if full year enter " + limit + ".");
    edit.Focus();
    return false;
  }
  // Over 365 the value is reset both in the store and in the edit, yet the leave is still refused
  // once.
  if (GetFieldVal(edit.Tag()) > kDaysInYear) {
    ShowInformation("You entered a number of days greater than " + limit + "\nThe value will be reset to " +
                    limit + ".");
    SetFieldVal(edit.Tag(), kDaysInYear);
    edit.SetValue(kDaysInYear);
    edit.Focus();
    return false;
  }
  return true;
}

void ShowFieldValues(ScreenControl& text) {
  UseYearTags(text, [](int id, std::string& shown) {
    // Tag ids from 1 to 1999 show that field's display text; other ids are left as UseYearTags has
    // them.
    if (id > 0 && id < 2000) shown = FieldText(id);
  });
}

// Shifts the flags right by k-1 and takes the lowest set bit (place 10 when there is none), so
// flag 2^b maps to case b+2. With flags 24 and k=1, bit 3 gives place 4 and case 5. With k=5,
// 24>>4 is 1, giving case 6 and 6501. With k=6 nothing is left, so 6701 follows.
int NextOtherOffsetScreen(int k) {
  const unsigned chosen = static_cast<unsigned>(GetFieldInt(kOtherOffsetsChosen)) >> (k - 1);
  int place = 10;
  for (int i = 1; i <= 9; ++i)
    if (chosen & (1u << (i - 1))) {
      place = i;
      break;
    }
  switch (k + place) {
    case 2:
      return 6201;
    case 3:
      return 6301;
    case 4:
      return 6312;
    case 5:
      return FieldChecked(2) ? 6401 : 6402;
    case 6:
      return 6501;
    case 7:
      return 6601;
    case 8:
      return 6602;
    case 9:
      return 6603;
    default:
      return 6701;
  }
}

void GoToNextOtherOffset(int k) { GoToScreen(NextOtherOffsetScreen(k)); }

}  // namespace qelt
