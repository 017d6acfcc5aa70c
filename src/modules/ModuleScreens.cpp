/*
 * Puts a library's part into the interview and takes it out again. Hosting registers each screen
 * class by name, lists each number with that name for the catalogue of the part's kind, and sets
 * the part's navigator nodes. Ending clears the rows and the nodes, then unregisters the classes.
 */
#include "modules/ModuleScreens.h"

#include <algorithm>

namespace qelt {

void HostModulePart(const ModulePart& part) {
  std::vector<std::pair<int, std::string>> numbers;
  for (const ModuleScreen& s : part.screens) {
    RegisterScreen(std::string(s.screenClass.name), s.screenClass.make);
    numbers.emplace_back(s.number, std::string(s.screenClass.name));
  }
  HostLibraryScreens(part.kind, std::move(numbers));
  SetNavigatorNodes(part.navigator);
}

void EndModulePart(const ModulePart& part) {
  HostLibraryScreens(part.kind, {});
  SetNavigatorNodes({});
  for (const ModuleScreen& s : part.screens) UnregisterScreen(std::string(s.screenClass.name));
}

int ModuleStartScreen(const ModulePart& part, int asked) {
  const bool known = std::any_of(part.screens.begin(), part.screens.end(),
                                 [asked](const ModuleScreen& s) { return s.number == asked; });
  // For example, with screens only at 2205 and 2217, asking for 2210 gives firstScreen.
  return known ? asked : part.firstScreen;
}

}  // namespace qelt
