/*
 * Gathers every family's screen classes, in the order of the family list, and registers each one
 * by name.
 */
#include "screens/Families.h"
#include "screens/ScreenKit.h"

namespace qelt {

std::vector<ScreenClass> InterviewScreenClasses() {
  std::vector<ScreenClass> all;
  auto add = [&all](std::vector<ScreenClass> family) {
    for (ScreenClass& c : family) all.push_back(std::move(c));
  };
#define QELT_ADD_SCREEN_FAMILY(name) add(name##Screens());
  QELT_SCREEN_FAMILIES(QELT_ADD_SCREEN_FAMILY)
#undef QELT_ADD_SCREEN_FAMILY
  return all;
}

void RegisterInterviewScreens() {
  // Each class's name and factory are moved into the screen registry.
  for (ScreenClass& c : InterviewScreenClasses()) RegisterScreen(std::string(c.name), std::move(c.make));
}

}  // namespace qelt
