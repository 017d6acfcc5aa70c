// qelt-cli: the return engine from the command line, for people who prepare
// many returns.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "check/Audit.h"
#include "check/FormatChecks.h"
#include "check/Validation.h"
#include "cli/AnswersFile.h"
#include "cli/CliInput.h"
#include "lodge/LodgmentFile.h"
#include "lodge/Signing.h"
#include "platform/Clock.h"
#include "print/FieldTypes.h"
#include "store/Amounts.h"
#include "store/Dates.h"
#ifdef QELT_CLI_PRINT
#include "cli/PrintCommand.h"
#endif
#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"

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
    "  check INPUT [--tfn DIGITS] [--today dd/mm/yyyy]\n"
    "             recalculate the derived totals, validate the return (an answers\n"
    "             file, or a .TAX file opened with its tax file number) and, when\n"
    "             it passes, audit it; prints one line per message:\n"
    "             SCREEN<TAB>HELP<TAB>TEXT; exit status 0 with no messages, 1\n"
    "             with messages\n"
    "  estimate INPUT [--tfn DIGITS] [--assessment-only] [--json]\n"
    "             recalculate the derived totals, work out the estimate of the\n"
    "             assessment and print each output field that holds something:\n"
    "             the tag, a blank, the value (numbers with two decimals); --json\n"
    "             prints one JSON object; --assessment-only skips the derived\n"
    "             totals and assesses the return's totals as they stand\n"
    "  lodge INPUT [--tfn DIGITS] [--today dd/mm/yyyy] -o OUT.VEL\n"
    "             recalculate the derived totals, validate the return and, when\n"
    "             validation finds nothing, write its lodgment file; otherwise\n"
    "             print the messages as check does and write nothing (exit\n"
    "             status 1)\n"
    "  lodge INPUT ... -o OUT.VEL --sign KEY.et2 --password HEX16\n"
    "             also sign the lodgment file with the key file, as the program's\n"
    "             password screen does, and write OUT.p7m (signed and enveloped)\n"
    "             and OUT.HTM (the send page) beside OUT.VEL; exit status 1 when\n"
    "             the password or the date of birth does not fit\n"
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
    "Exit status: 0 done, 1 check or lodge found messages, 2 bad arguments or input (the\n"
    "message names the file and the problem; no output file is left behind).\n";

int Fail(const std::string& message) {
  // The engine's messages break their lines with CR.
  std::string lines = message;
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  std::fprintf(stderr, "qelt-cli: %s\n", lines.c_str());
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
    if (arg == "-o" || arg == "--tfn" || arg == "--today" || arg == "--sign" || arg == "--password") {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      options.emplace_back(std::string(arg), argv[++i]);
    } else if (arg == "--assessment-only" || arg == "--json") {
      options.emplace_back(std::string(arg), "yes");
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

  InitEngine();
  StartNewReturn();
  DeclareFieldTypes();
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

  InitEngine();
  DeclareFieldTypes();
  SetEnteredTfn(tfn);
  const ReturnFileResult opened = OpenReturnFile(plain[0]);
  if (!opened.ok) return Fail(opened.message.empty() ? "Unable to open file - " + plain[0] : opened.message);
  // Where the program would go on with this return, as opening it there does.
  NormaliseResumePoint(Interview().currentSection, Interview().currentScreen);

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

// Reads INPUT into a fresh store; 0 when read, else the exit status.
int LoadInput(const std::string& input, const std::string& tfn) {
  InputProblem problem;
  if (LoadReturnInput(input, tfn, problem)) return 0;
  return problem.usage ? UsageError(problem.message) : Fail(problem.message);
}

// The date rules compare with: --today, or the system date.
std::optional<Date> TodayOption(const std::vector<std::pair<std::string, std::string>>& options) {
  const std::string text = Option(options, "--today");
  return text.empty() ? std::optional<Date>(Today()) : ParseDate(text);
}

// As the lodgment section does before its checks, after the totals are
// recalculated: the test-return marker follows the tax file number.
void MarkTestReturn() {
  if (IsTestTFN(GetFieldStr(1))) {
    SetFieldChecked(870);
  } else {
    SetFieldUnchecked(870);
  }
}

// One line per message: SCREEN<TAB>HELP<TAB>TEXT. False when standard output fails.
bool PrintMessages() {
  for (int i = 0; i < ValidationMessageCount(); ++i)
    std::printf("%d\t%d\t%s\n", ValidationMessageScreen(i), ValidationMessageHelp(i),
                ValidationMessageText(i).c_str());
  return std::fflush(stdout) == 0;
}

int Check(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  if (plain.size() != 1 || !Option(options, "-o").empty())
    return UsageError("check needs INPUT and takes --tfn DIGITS and --today dd/mm/yyyy");
  const std::optional<Date> today = TodayOption(options);
  if (!today) return UsageError("--today needs a date dd/mm/yyyy");
  ScopedFixedClock clock(*today);

  if (const int status = LoadInput(plain[0], Option(options, "--tfn")); status != 0) return status;

  RecalculateTotals();
  MarkTestReturn();
  if (ValidateReturn()) {
    ClearValidationMessages();
    AuditReturn();
  }
  if (!PrintMessages()) return Fail("cannot write to standard output");
  return ValidationMessageCount() == 0 ? 0 : 1;
}

// Signs the return as the password screen does, in a working folder of its
// own, and puts the signed file and the send page beside OUT.VEL.
int SignLodgment(const std::string& output, const std::string& key, const std::string& password) {
  namespace fs = std::filesystem;
  std::string work = (fs::temp_directory_path() / "qelt-lodge-XXXXXX").string();
  if (!mkdtemp(work.data())) return Fail("cannot make a working folder");
  struct RemoveWork {
    std::string path;
    ~RemoveWork() {
      std::error_code ec;
      fs::remove_all(path, ec);
    }
  } removeWork{work};
  CurrentSigningPlaces().workDir = work;
  std::string content, error;
  if (!ReadWholeFile(key, content, error)) return Fail(error);
  if (!WriteFileSafely((fs::path(work) / fs::path(key).filename()).string(), content, {}).ok)
    return Fail("cannot copy " + key);

  const SignOutcome outcome = SignReturn(password);
  switch (outcome.result) {
    case SignResult::Signed:
      break;
    case SignResult::NoPassword:
    case SignResult::BadPassword:
    case SignResult::DobMismatch:
    case SignResult::NoMatch:
    case SignResult::SignerReported: {
      std::string text = outcome.message.empty() ? "The signer refused the key file." : outcome.message;
      std::replace(text.begin(), text.end(), '\r', '\n');
      std::fprintf(stderr, "qelt-cli: %s\n", text.c_str());
      return 1;
    }
    default:
      return Fail(outcome.message);
  }
  fs::path target = output;
  for (const auto& [from, extension] :
       {std::pair{kSignedFileName, ".p7m"}, std::pair{kSendPageName, ".HTM"}}) {
    if (!ReadWholeFile((fs::path(work) / from).string(), content, error)) return Fail(error);
    target.replace_extension(extension);
    SafeWriteOptions ownerOnly;
    ownerOnly.ownerOnly = true;
    if (!WriteFileSafely(target.string(), content, ownerOnly).ok)
      return Fail("cannot write " + target.string());
  }
  return 0;
}

int Lodge(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  const std::string output = Option(options, "-o");
  if (plain.size() != 1 || output.empty())
    return UsageError(
        "lodge needs INPUT and -o OUT.VEL, and takes --tfn DIGITS, --today dd/mm/yyyy and --sign KEY.et2 "
        "--password HEX16");
  const std::optional<Date> today = TodayOption(options);
  if (!today) return UsageError("--today needs a date dd/mm/yyyy");
  ScopedFixedClock clock(*today);

  if (const int status = LoadInput(plain[0], Option(options, "--tfn")); status != 0) return status;
  // An opened return always carries the form code of an individual return.
  SetFieldStr(1300, "EI");

  RecalculateTotals();
  MarkTestReturn();
  if (!ValidateReturn()) {
    if (!PrintMessages()) return Fail("cannot write to standard output");
    return 1;
  }
  const LodgmentFileResult written = WriteLodgmentFile(output);
  if (!written.ok) return Fail(written.error.empty() ? "Cannot write " + output : written.error);
  const std::string key = Option(options, "--sign");
  if (key.empty()) return 0;
  return SignLodgment(output, key, Option(options, "--password"));
}

int Estimate(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  if (plain.size() != 1 || !Option(options, "-o").empty() || !Option(options, "--today").empty())
    return UsageError("estimate needs INPUT and takes --tfn DIGITS, --assessment-only and --json");
  if (const int status = LoadInput(plain[0], Option(options, "--tfn")); status != 0) return status;

  // --assessment-only assesses the totals as the return holds them, for
  // returns whose totals were worked out elsewhere.
  if (Option(options, "--assessment-only").empty()) RecalculateTotals();
  CalculateAssessment();

  const bool json = !Option(options, "--json").empty();
  std::string out = json ? "{" : "";
  bool first = true;
  for (const EstimateOutput& o : EstimateOutputs()) {
    const std::string value = o.number ? FormatCents(o.value) : (json ? JsonQuoted(o.text) : o.text);
    if (json) {
      out += (first ? "\n  \"" : ",\n  \"") + std::to_string(o.tag) + "\": " + value;
    } else {
      out += std::to_string(o.tag) + " " + value + "\n";
    }
    first = false;
  }
  if (json) out += first ? "}\n" : "\n}\n";
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
    return Fail("cannot write to standard output");
  return 0;
}

int Run(int argc, char* argv[]) {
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
  if (command == "check") return Check(argc, argv);
  if (command == "estimate") return Estimate(argc, argv);
#ifdef QELT_CLI_PRINT
  if (command == "print") return PrintCommand(argc, argv);
#endif
  if (command == "lodge") return Lodge(argc, argv);
  std::fprintf(stderr, "qelt-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}

}  // namespace

// Nothing a command meets may end the program without a word: whatever
// escapes is reported like any other bad input, and no output file is left
// (every writer puts its file in place only once it is complete).
int main(int argc, char* argv[]) {
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    return Fail("not enough memory for this input");
  } catch (const std::exception& ex) {
    return Fail(std::string("stopped: ") + ex.what());
  } catch (...) {
    return Fail("stopped by an unexpected error");
  }
}
