#pragma once
// A walk whose step tables show each screen on its own: the screen before
// may refuse to be left, as an entry screen with nothing typed does.

#include "screens/ScreenWalk.h"

namespace qelt::test {

class AfreshWalk : public ScreenWalk {
 protected:
  void Steps(std::initializer_list<Step> steps) {
    for (const Step& s : steps) {
      StartAfresh(s.screen);
      PressButton(s.press);
      EXPECT_EQ(At(), s.next) << s.screen << " " << s.press;
      EXPECT_TRUE(TakeMessages().empty()) << s.screen;
    }
  }
};

}  // namespace qelt::test
