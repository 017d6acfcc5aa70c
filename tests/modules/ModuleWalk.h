#pragma once
// A calculation library's screens without a window: the interview's walk
// harness with the library's part hosted, so its numbers show its own
// screens, and the number at which the walk left the part recorded instead
// of shown.

#include "modules/ModuleScreens.h"
#include "screens/ScreenWalk.h"

namespace qelt::test {

class ModuleWalk : public ScreenWalk {
 protected:
  void Host(ModulePart part) {
    part_ = std::move(part);
    HostModulePart(part_);
    SetPartLeftHandler([this](int number) { leftAt = number; });
  }
  void TearDown() override {
    SetPartLeftHandler(nullptr);
    EndModulePart(part_);
    ScreenWalk::TearDown();
  }
  // Inside the part: every move inside it shows its screen.
  void StartIn(int number) {
    leftAt = 0;
    Start(number);
  }

  int leftAt = 0;

 private:
  ModulePart part_;
};

}  // namespace qelt::test
