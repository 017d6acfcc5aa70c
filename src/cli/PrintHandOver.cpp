#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/PrintCommand.h"

namespace qelt {

int HandOverToPrintProgram(char* argv[]) {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) {
    std::fprintf(stderr, "qelt-cli: cannot find where qelt-cli is: %s\n", ec.message().c_str());
    return 2;
  }
  const std::filesystem::path dir = self.parent_path();
  for (const std::filesystem::path& candidate : {dir / "qelt-print", dir / "../libexec/qelt/qelt-print"}) {
    if (::access(candidate.c_str(), X_OK) != 0) continue;
    std::fflush(nullptr);
    // argv keeps its "print" in place: qelt-print reads it as qelt-cli would.
    ::execv(candidate.c_str(), argv);
    std::fprintf(stderr, "qelt-cli: cannot start %s: %s\n", candidate.c_str(), std::strerror(errno));
    return 2;
  }
  std::fprintf(stderr, "qelt-cli: printing needs qelt-print, which is not installed beside %s\n",
               self.c_str());
  return 2;
}

}  // namespace qelt
