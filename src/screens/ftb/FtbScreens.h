#pragma once
// The family tax benefit claim's screens: the interview's question whether a
// claim is made (7801), and the claim itself, which the family tax benefit
// module shows (7803 on).

#include <string_view>
#include <vector>

#include "screens/ScreenKit.h"

namespace qelt {

inline constexpr int kFtbFirstModuleScreen = 7803;
// After the claim the interview goes on with the next section.
inline constexpr int kFtbAfterModule = 7901;

// Help topics.
inline constexpr int kFtbClaimHelp = 781;
inline constexpr int kFtbSpouseHelp = 782;
inline constexpr int kFtbDependantHelp = 783;
inline constexpr int kFtbProfileHelp = 784;

// One screen of the module: its number, class and caption.
struct FtbModuleScreen {
  int number;
  std::string_view className;
  const char* caption;
};
const std::vector<FtbModuleScreen>& FtbModuleScreenTable();

// The module's screen classes.
std::vector<ScreenClass> FamilyBenefitModuleScreens();

}  // namespace qelt
