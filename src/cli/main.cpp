// qelt-cli: the return engine from the command line, for people who prepare
// many returns.

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/AnswersFile.h"
#ifdef QELT_CLI_PRINT
#include "cli/PrintCommand.h"
#endif
#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"

namespace {

using namespace qelt;

constexpr const char* kUsage =
    "usage: qelt-cli COMMAND [ARGS]\n"
    "\n"
    "commands:\n"
    "  import ANSWERS.json -o RETURN.TAX\n"
    "             build a new return (defaults applied) from an answers file and\n"
    "             save it, enciphered under the tax file number in field 1; an\n"
    "             existing RETURN.TAX is kept as RETURN.BAK\n"
    "  export RETURN.TAX --tfn DIGITS [-o OUT.json]\n"
    "             open a return with its tax file number and write its answers\n"
    "             file (to standard output without -o)\n"
    "  help       show this text\n"
    "  version    show the program's version\n"
    "\n"
    "Answers file (JSON, every part optional):\n"
    "  {\"types\": {\"TAG\": CODE, ...},\n"
    "   \"fields\": {\"TAG\": VALUE, ...},\n"
    "   \"worksheets\": {\"KIND\": [{\"TAG\": VALUE, ...}, ...], ...},\n"
    "   \"position\": {\"section\": S, \"screen\": N, \"history\": [...]}}\n"
    "  Tags are 1..1999. Types are applied before values. A text is set as text,\n"
    "  a number as an amount, true/false checks or unchecks, a list of texts is a\n"
    "  text list.\n"
    "  Each worksheet fills the worksheet fields (710-749, 1100-1199) and is stored\n"
    "  as the next worksheet of its kind; its own \"types\" may mark amounts as\n"
    "  whole numbers (1) or cents (3).\n"
    "\n"
    "Exit status: 0 done, 2 bad arguments or input (the message names the file\n"
    "and the problem; no output file is left behind).\n";

int Fail(const std::string& message) {
  std::fprintf(stderr, "qelt-cli: %s\n", message.c_str());
  return 2;
}

int UsageError(const std::string& message) {
  std::fprintf(stderr, "qelt-cli: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

// Splits the arguments after the command into plain ones and the values of
// the options named in `options`.
bool ParseArguments(int argc, char* argv[], std::vector<std::string>& plain,
                    std::vector<std::pair<std::string, std::string>>& options, std::string& error) {
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" || arg == "--tfn") {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      options.emplace_back(std::string(arg), argv[++i]);
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + std::string(arg);
      return false;
    } else {
      plain.emplace_back(arg);
    }
  }
  return true;
}

std::string Option(const std::vector<std::pair<std::string, std::string>>& options, const char* name) {
  std::string value;
  for (const auto& [key, v] : options)
    if (key == name) value = v;
  return value;
}

int Import(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  const std::string output = Option(options, "-o");
  if (plain.size() != 1 || output.empty() || !Option(options, "--tfn").empty())
    return UsageError("import needs ANSWERS.json and -o RETURN.TAX");

  InitFieldStore();
  StartNewReturn();
  if (!LoadAnswers(plain[0], error)) return Fail(error);
  if (TfnDigits(GetFieldStr(1)).empty())
    return Fail(plain[0] + ": field 1 holds no tax file number to encipher the return with");
  const ReturnFileResult saved = SaveReturnFile(output);
  if (!saved.ok) return Fail(saved.message.empty() ? "Cannot write " + output : saved.message);
  if (!saved.warning.empty()) std::fprintf(stderr, "qelt-cli: %s\n", saved.warning.c_str());
  return 0;
}

int Export(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  const std::string tfn = Option(options, "--tfn");
  if (plain.size() != 1 || tfn.empty()) return UsageError("export needs RETURN.TAX and --tfn DIGITS");
  if (TfnDigits(tfn).empty()) return UsageError("--tfn needs the digits of the tax file number");

  InitFieldStore();
  SetEnteredTfn(tfn);
  const ReturnFileResult opened = OpenReturnFile(plain[0]);
  if (!opened.ok) return Fail(opened.message.empty() ? "Unable to open file - " + plain[0] : opened.message);

  const std::string output = Option(options, "-o");
  if (!output.empty()) {
    if (!SaveAnswers(output, error)) return Fail(error);
    return 0;
  }
  std::string json;
  if (!AnswersJson(json, error)) return Fail(plain[0] + ": " + error);
  if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() || std::fflush(stdout) != 0)
    return Fail("cannot write to standard output");
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string_view command = argv[1];
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
#ifdef QELT_CLI_PRINT
    std::printf("\nprinting:\n%s", kPrintUsage);
#endif
    return 0;
  }
  if (command == "version" || command == "--version") {
    std::puts("qelt-cli 2002 (income year 2001-02)");
    return 0;
  }
  if (command == "import") return Import(argc, argv);
  if (command == "export") return Export(argc, argv);
#ifdef QELT_CLI_PRINT
  if (command == "print") return PrintCommand(argc, argv);
#endif
  std::fprintf(stderr, "qelt-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}
