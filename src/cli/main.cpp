// qelt-cli: the return engine from the command line, for people who prepare
// many returns.

#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: qelt-cli COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  help       show this text\n"
    "  version    show the program's version\n";

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "version" || command == "--version") {
    std::puts("qelt-cli 2002 (income year 2001-02)");
    return 0;
  }
  std::fprintf(stderr, "qelt-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}
