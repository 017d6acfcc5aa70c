#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

void RegisterInterviewScreens() {
  RegisterIncomeItem05Screens();
  RegisterStartScreens();
}

}  // namespace qelt
