#pragma once
// The screens of the hand-over to the external calculation libraries that
// belong to the interview itself: the missing-library screen, and the plain
// screen shown while a library runs (the family tax benefit hand-over, and a
// library's row whose class is not registered).

#include <string>

namespace qelt {

// The missing-library screen's title for a value of field 1070.
std::string NoLibraryTitle(int code);

void RegisterLibraryScreens();

}  // namespace qelt
