/*
 * Enters the shared sub-flows. Each entry saves in the interview position the worksheet kind being
 * edited, and for some the screen to come back to, then jumps to the sub-flow's first screen.
 * ReturnFromSubflow goes back to a saved screen number, or, when that is zero or less, on to the
 * next section.
 */
#include "screens/business/BusinessFlow.h"

#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/FieldTags.h"
#include "store/InterviewPosition.h"

namespace qelt {

void OpenBusinessDepreciation(bool primary) {
  InterviewPosition& pos = Interview();
  pos.subflowReturn = CurrentScreenNumber();
  pos.depreciationContext = primary ? kPrimaryDepreciationKind : kNonPrimaryDepreciationKind;
  if (FieldChecked(fields::kStsElecting))
    GoToScreen(primary ? kPrimaryStsSummary : kNonPrimaryStsSummary);
  else
    GoToScreen(primary ? kPrimaryDepreciationSummary : kNonPrimaryDepreciationSummary);
  ShowPosition();
}

void OpenRentalDepreciation(int kind) {
  Interview().depreciationContext = kind;
  GoToScreen(kRentalDepreciationScreen);
}

void OpenWorkDepreciation() {
  Interview().depreciationContext = kWorkDepreciationKind;
  GoToScreen(kWorkDepreciationScreen);
}

void OpenLowValuePool() {
  Interview().poolReturn = CurrentScreenNumber();
  // Screens are grouped by hundreds. From any 42xx screen, such as 4201, the pool opens at 4202;
  // from elsewhere, such as 2608, it opens at 2625.
  GoToScreen(CurrentScreenNumber() / 100 == kLowValuePoolDeductionScreen / 100 ? kLowValuePoolDeductionScreen
                                                                               : kLowValuePoolScreen);
  ShowPosition();
}

void ReturnFromSubflow(int returnPoint) {
  if (returnPoint > 0)
    GoToScreen(returnPoint);
  else
    GoToNextSection();
}

}  // namespace qelt
