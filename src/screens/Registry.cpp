#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

// clang-format off
void RegisterInterviewScreens() {
  RegisterStartScreens();
  RegisterSectionScreens();
  RegisterIncomeItem05Screens();
  RegisterIncomeItem06Screens();
  RegisterIncomeItem07Screens();
  RegisterIncomeItem10Screens();
  RegisterIncomeItem11Screens();
  RegisterIncomeVeteranScreens();
}
// clang-format on

}  // namespace qelt
