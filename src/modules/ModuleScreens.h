#pragma once
// A calculation library's part of the interview: its screen classes, each
// shown at one number of the catalogue rows handed to the library, and the
// navigator of that part. The screens are ScreenKit screens like the
// interview's; the library's frame (ModuleFrame) hosts them.

#include <string>
#include <vector>

#include "interview/FrameRules.h"
#include "interview/ScreenCatalogue.h"
#include "screens/ScreenKit.h"

namespace qelt {

struct ModuleScreen {
  int number;
  ScreenClass screenClass;
};

// The classes of a module's family, each at its kNumber under its kName.
template <typename... Screens>
std::vector<ModuleScreen> ModuleScreens() {
  return {ModuleScreen{Screens::kNumber,
                       ScreenClass{Screens::kName, [] { return std::make_unique<Screens>(); }}}...};
}

struct ModulePart {
  LibraryKind kind = LibraryKind::None;
  std::vector<ModuleScreen> screens;
  std::vector<NavigatorNode> navigator;
  // Where the part starts when it is asked for a number it has no screen at.
  int firstScreen = 0;
};

// The two libraries' parts (each library builds only its own).
ModulePart CapitalGainsPart();
ModulePart FamilyBenefitPart();

// Registers the part's screens, makes the catalogue show them at their
// numbers and gives the navigator the part's nodes.
void HostModulePart(const ModulePart& part);
// Undoes HostModulePart.
void EndModulePart(const ModulePart& part);
// The number the part opens at when asked for `asked`.
int ModuleStartScreen(const ModulePart& part, int asked);

// The screen base of a module: its caption is the catalogue's for its
// number, since the library's rows carry one caption for the whole range.
template <typename Kind>
class TModuleScreen : public Kind {
 public:
  TModuleScreen(std::string_view className, int number, int helpContext) : Kind(className, helpContext) {
    this->Caption = CatalogueCaption(number);
  }
};

}  // namespace qelt
