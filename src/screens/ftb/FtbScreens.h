#pragma once
// The family tax benefit claim's screens: the interview's question whether a
// claim is made (7801), and the claim itself, which the family tax benefit
// module shows (7803 on).

namespace qelt {

inline constexpr int kFtbFirstModuleScreen = 7803;
// After the claim the interview goes on with the next section.
inline constexpr int kFtbAfterModule = 7901;

// Help topics.
inline constexpr int kFtbClaimHelp = 781;
inline constexpr int kFtbSpouseHelp = 782;
inline constexpr int kFtbDependantHelp = 783;
inline constexpr int kFtbProfileHelp = 784;

}  // namespace qelt
