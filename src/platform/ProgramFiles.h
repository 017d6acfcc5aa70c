// The files a program takes with it (the print program, the send page, the
// service's certificate): beside the running program in a build tree, or in
// the folders the installed layout gives them (prefix/libexec/qelt,
// prefix/share/qelt, with the programs in prefix/bin).
#pragma once

#include <filesystem>
#include <string_view>

namespace qelt {

// The folder of the running program; the current folder when the system
// does not say.
std::filesystem::path RunningProgramDir();

// NAME beside the running program when it is there, else NAME in
// INSTALLED_DIR (relative to the prefix above the program's folder) when it
// is there; otherwise the place beside the program, for the message that
// names what is missing.
std::filesystem::path CompanionFile(std::string_view name, std::string_view installedDir);

}  // namespace qelt
