// qelt-print: the print command of qelt-cli, in a program of its own so that
// only printing pays for loading Qt. Run it as qelt-cli print ...

#include <cstdio>
#include <exception>
#include <new>

#include "cli/PrintCommand.h"

int main(int argc, char* argv[]) {
  try {
    return qelt::PrintCommand(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("qelt-cli: not enough memory for this input\n", stderr);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "qelt-cli: stopped: %s\n", ex.what());
  }
  return 2;
}
