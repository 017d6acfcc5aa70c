#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

// clang-format off
void RegisterInterviewScreens() {
  RegisterIncomeItem05Screens();
  RegisterSectionScreens();
}
// clang-format on

}  // namespace qelt
