#pragma once
// Opens a document, a web page or a program with the desktop's default
// action for it.

#include <string>

namespace qelt {

// True when it was opened. On failure, when `report` is set, tells the user
// the file could not be found.
bool OpenFile(const std::string& target, bool report = true);

}  // namespace qelt
