#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

// clang-format off
void RegisterInterviewScreens() {
  RegisterStartScreens();
  RegisterSectionScreens();
  RegisterIncomeItem01Screens();
  RegisterIncomeItem02Screens();
  RegisterIncomeItem04Screens();
  RegisterIncomeItem05Screens();
  RegisterIncomeItem06Screens();
  RegisterIncomeItem07Screens();
  RegisterIncomeItem08Screens();
  RegisterIncomeItem09Screens();
  RegisterIncomeItem10Screens();
  RegisterIncomeItem11Screens();
  RegisterIncomeVeteranScreens();
  RegisterDeductionsOccupationSummaryScreens();
}
// clang-format on

}  // namespace qelt
