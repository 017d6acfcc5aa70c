/*
 * Finds the running program's folder through /proc/self/exe, else the current folder. A companion
 * file is looked for there first, then in the installed folder under the prefix.
 */
#include "platform/ProgramFiles.h"

#include <system_error>

namespace qelt {

namespace fs = std::filesystem;

fs::path RunningProgramDir() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return self.parent_path();
  return fs::current_path(ec);
}

fs::path CompanionFile(std::string_view name, std::string_view installedDir) {
  const fs::path dir = RunningProgramDir();
  const fs::path beside = dir / name;
  std::error_code ec;
  if (fs::exists(beside, ec)) return beside;
  // With the program in prefix/bin, this looks in prefix/INSTALLED_DIR.
  const fs::path installed = dir.parent_path() / installedDir / name;
  if (fs::exists(installed, ec)) return installed;
  return beside;
}

}  // namespace qelt
