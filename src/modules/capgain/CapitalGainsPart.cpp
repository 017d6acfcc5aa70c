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
      {"Your assets", 2205, 0},
      {"Shares in listed companies", 2205, 1},
      {"Other shares and units", 2206, 1},
      {"Real estate", 2207, 1},
      {"Collectables", 2208, 1},
      {"Other assets", 2209, 1},
      {"Personal use assets", 2210, 1},
      {"Assets of a business", 2211, 1},
      {"Other events with a cost", 2212, 1},
      {"Trusts and managed funds", 2213, 0},
      {"Other capital gains events", 2214, 0},
      {"Earlier losses, exemptions, earnouts", 2215, 0},
      {"Indexation or discount", 2216, 0},
      {"Small business concessions", 2218, 0},
      {"Your capital gains", 2217, 0},
  };
  // The module opens on the same screen that the navigator's first entry names.
  part.firstScreen = cgt::kStartScreen;
  return part;
}

}  // namespace qelt
