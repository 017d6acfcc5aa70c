// The capital gains library's part of the interview: its screens, where
// each is shown, and its navigator.

#include "modules/ModuleScreens.h"
#include "modules/capgain/CapitalGainsScreens.h"

namespace qelt {

ModulePart CapitalGainsPart() {
  ModulePart part;
  part.kind = LibraryKind::CapitalGains;
  part.screens = CapitalGainsScreens();
  part.navigator = {
      {"Capital gains calculator", cgt::kStartScreen, 0},
  };
  part.firstScreen = cgt::kStartScreen;
  return part;
}

}  // namespace qelt
