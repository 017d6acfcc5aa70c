#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

// clang-format off
void RegisterInterviewScreens() {
  RegisterStartScreens();
  RegisterSectionScreens();
  RegisterIncomeItem05Screens();
}
// clang-format on

}  // namespace qelt
