#include "store/InterviewPosition.h"

#include <array>

namespace qelt {

InterviewPosition& Interview() {
  static InterviewPosition position;
  return position;
}

void NormaliseResumePoint(int& section, int& screen) {
  if (section == 0) {
    // The screens before 3 pick or start a return; a resumed return goes on after them.
    if (screen < 3) screen = 7;
    return;
  }
  if (section == 22) {
    // Screens of one group resume at the group's first screen.
    constexpr std::array<int, 11> kGroupStarts = {6, 18, 31, 42, 52, 62, 72, 82, 85, 88, 96};
    if (screen < 6 || screen > 98) return;
    for (auto it = kGroupStarts.rbegin(); it != kGroupStarts.rend(); ++it) {
      if (screen >= *it) {
        screen = *it;
        return;
      }
    }
    return;
  }
  if (section == 23) {
    if (screen >= 4 && screen <= 7) screen = 3;
    return;
  }
  if (section == 82 && screen >= 3 && screen <= 5) screen = 1;
}

}  // namespace qelt
