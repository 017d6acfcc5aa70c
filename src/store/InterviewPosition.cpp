#include "store/InterviewPosition.h"

#include <array>

#include "store/ReturnState.h"

namespace qelt {

InterviewPosition& Interview() { return CurrentReturn().Position(); }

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
  // Depreciation, pools and projects are sub-flows that return where they
  // were entered from, which a reopened return no longer knows (nor, for a
  // rental property's assets, which property they belong to): they resume
  // at the sub-flow's first screen.
  struct Subflow {
    int first, last, resume;
  };
  constexpr std::array<Subflow, 11> kSubflows = {{{1704, 1706, 1701},
                                                  {2610, 2612, 2609},
                                                  {2614, 2616, 2613},
                                                  {2618, 2620, 2617},
                                                  {2622, 2624, 2621},
                                                  {2625, 2626, 2625},
                                                  {2635, 2638, 2634},
                                                  {2640, 2643, 2639},
                                                  {4005, 4007, 4004},
                                                  {4102, 4105, 4101},
                                                  {4202, 4203, 4201}}};
  const int number = section * 100 + screen;
  for (const Subflow& flow : kSubflows) {
    if (number >= flow.first && number <= flow.last) {
      screen = flow.resume % 100;
      return;
    }
  }
  if (section == 23) {
    if (screen >= 4 && screen <= 7) screen = 3;
    return;
  }
  if (section == 82 && screen >= 3 && screen <= 5) screen = 1;
}

}  // namespace qelt
