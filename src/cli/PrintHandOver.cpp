/*
 * Replaces qelt-cli with the companion qelt-print, passing argv unchanged; it returns status 2
 * only when that program is not executable or execv fails.
 */
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/PrintCommand.h"
#include "platform/ProgramFiles.h"

namespace qelt {

int HandOverToPrintProgram(char* argv[]) {
  const std::filesystem::path program = CompanionFile("qelt-print", "libexec/qelt");
  if (::access(program.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "qelt-cli: printing needs qelt-print, which is not installed beside %s\n",
                 RunningProgramDir().c_str());
    return 2;
  }
  // execv discards unwritten stream buffers, so they are flushed first.
  std::fflush(nullptr);
  // argv keeps its "print" in place: qelt-print reads it as qelt-cli would.
  ::execv(program.c_str(), argv);
  std::fprintf(stderr, "qelt-cli: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
  return 2;
}

}  // namespace qelt
