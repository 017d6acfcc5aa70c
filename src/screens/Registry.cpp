#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

void RegisterInterviewScreens() {
  RegisterDeductionsOccupationSummaryScreens();
  RegisterIncomeItem01Screens();
  RegisterIncomeItem02Screens();
  RegisterIncomeItem04Screens();
  RegisterIncomeItem05Screens();
  RegisterIncomeItem08Screens();
  RegisterIncomeItem09Screens();
}

}  // namespace qelt
