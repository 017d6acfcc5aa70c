#pragma once
// Runs the real qelt-cli as its users do and collects what it printed.

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/TempDir.h"

namespace qelt::test {

struct CliRun {
  int status = -1;
  std::string out, err;
};

// `args` is shell text: quote paths with Quote().
inline CliRun RunCli(const TempDir& dir, const std::string& args) {
  const std::string out = dir.File("stdout"), err = dir.File("stderr");
  const std::string command = std::string("'") + QELT_CLI + "' " + args + " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  CliRun run;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = ReadBytes(out);
  run.err = ReadBytes(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

inline std::string Quote(const std::string& path) { return "'" + path + "'"; }

}  // namespace qelt::test
