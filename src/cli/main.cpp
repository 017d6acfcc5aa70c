// qelt-cli: the return engine from the command line, for people who prepare
// many returns.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramVersion.h"
#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "check/Audit.h"
#include "check/FormatChecks.h"
#include "check/MessageReasons.h"
#include "check/Validation.h"
#include "cli/AnswersFile.h"
#include "cli/Batch.h"
#include "cli/CliInput.h"
#include "cli/DiffCommand.h"
#include "cli/ExplainCommand.h"
#include "cli/RunFolder.h"
#include "explain/MessageWords.h"
#include "lodge/LodgmentFile.h"
#include "lodge/PasswordInput.h"
#include "lodge/Signing.h"
#include "print/FieldTypes.h"
#include "store/Amounts.h"
#include "store/Clock.h"
#include "store/Dates.h"
#ifdef QELT_CLI_PRINT
#include "cli/PrintCommand.h"
#endif
#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReturnState.h"
#include "store/SafeFile.h"
#include "store/Text.h"

namespace {

using namespace qelt;

// Printed after every usage error on standard error, and by help on standard output with exit
// status 0.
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
    "  check INPUT... [--tfn DIGITS] [--today dd/mm/yyyy] [--explain] [--json] [--jobs N] [--isolate]\n"
    "             recalculate the derived totals, validate the return (an answers\n"
    "             file, or a .TAX file opened with its tax file number) and, when\n"
    "             it passes, audit it; prints one line per message:\n"
    "             SCREEN<TAB>HELP<TAB>TEXT; exit status 0 with no messages, 1\n"
    "             with messages; --explain follows each message with the answers\n"
    "             its check read, one a line: <TAB>WORDS<TAB>SCREEN (\"reasons\"\n"
    "             with --json)\n"
    "  estimate INPUT... [--tfn DIGITS] [--assessment-only] [--json] [--jobs N] [--isolate]\n"
    "             recalculate the derived totals, work out the estimate of the\n"
    "             assessment and print each output field that holds something:\n"
    "             the tag, a blank, the value (numbers with two decimals); --json\n"
    "             prints one JSON object; --assessment-only skips the derived\n"
    "             totals and assesses the return's totals as they stand\n"
    "  explain INPUT TAG [--tfn DIGITS] [--depth N] [--json]\n"
    "             work the return out as estimate does and show how field TAG\n"
    "             was worked out: one line per figure, the tag, a blank, its\n"
    "             value as estimate prints it, a blank and the rule in words,\n"
    "             with the inputs the rule read indented below it (\"less:\" for\n"
    "             a part taken off), N levels deep (default 1); --json prints\n"
    "             {\"tag\": N, \"value\": TEXT, \"text\": RULE, \"inputs\": [...]};\n"
    "             exit status 1 when the taxpayer types the field (the message\n"
    "             names its screen)\n"
    "  diff A B [--tfn DIGITS [--tfn DIGITS]] [--json]\n"
    "             compare two returns (each an answers file, or a .TAX file opened\n"
    "             with its tax file number: one --tfn for both, or the first for A\n"
    "             and the second for B), both recalculated as estimate does; one\n"
    "             line per field, table row or worksheet that differs:\n"
    "             KIND<TAB>TAG<TAB>WORDS<TAB>OLD<TAB>NEW, KIND \"answer\" for what\n"
    "             the taxpayer gives, then \"figure\" for what is worked out from\n"
    "             it (a value not there is empty; a worksheet there reads\n"
    "             \"entered\"); --json prints one object a line: {\"type\": KIND,\n"
    "             \"what\": \"field\"|\"row\"|\"worksheet\"|\"worksheet field\", \"tag\": N,\n"
    "             \"row\": R, \"worksheet\": {\"kind\": K, \"number\": N}, \"words\": ...,\n"
    "             \"old\": ..., \"new\": ..., \"screen\": S}; exit status 0 the same,\n"
    "             1 they differ\n"
    "  lodge INPUT... [--tfn DIGITS] [--today dd/mm/yyyy] [--json] [--jobs N] [--isolate] -o OUT.VEL\n"
    "             recalculate the derived totals, validate the return and, when\n"
    "             validation finds nothing, write its lodgment file; otherwise\n"
    "             print the messages as check does and write nothing (exit\n"
    "             status 1)\n"
    "  lodge INPUT ... -o OUT.VEL --sign KEY.et2 [--password-fd N | --password-file F]\n"
    "             also sign the lodgment file with the key file, as the program's\n"
    "             password screen does, and write OUT.p7m (signed and enveloped)\n"
    "             and OUT.HTM (the send page) beside OUT.VEL; exit status 1 when\n"
    "             the key does not fit: the password, the taxpayer's names or\n"
    "             date of birth, or its dates (one INPUT only). The password is\n"
    "             read from descriptor N or the first line of F; without either\n"
    "             it is asked for without echo at a terminal, else read from\n"
    "             standard input. --password HEX16 still works, with a warning:\n"
    "             any user of the computer can read a command line\n"
    "\n"
    "  Many returns: check, estimate and lodge take several INPUTs, or a folder\n"
    "  for its .json and .TAX files. Each return starts from a fresh store; --tfn\n"
    "  opens the .TAX files among them (an answers file carries its own tax file\n"
    "  number). Every line a return prints begins with its file name and a tab;\n"
    "  with --json each return prints one line: {\"file\": ..., \"status\": S,\n"
    "  \"estimate\": {...}} or \"messages\": [...] (and \"lodgment\": FILE), or\n"
    "  \"error\": TEXT. A return that fails says why and the others go on. lodge\n"
    "  writes -o FOLDER/NAME.VEL for each (a second input of the same NAME fails).\n"
    "  --jobs N spreads the returns over N threads; --isolate runs them in N worker\n"
    "  processes instead, so that a return that crashes ends only its worker (its\n"
    "  returns fail with the reason). The output keeps the order of the inputs.\n"
    "  The exit status is the highest of the returns'.\n"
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
    "Exit status: 0 done, 1 check or lodge found messages (explain: a typed field; diff: the returns\n"
    "differ), 2 bad arguments or input "
    "(the\n"
    "message names the file and the problem; no output file is left behind).\n";

// Every bad-input failure ends here with exit status 2; CR becomes LF so that a multi-line engine
// message prints as separate lines.
int Fail(const std::string& message) {
  // The engine's messages break their lines with CR.
  std::string lines = message;
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  std::fprintf(stderr, "qelt-cli: %s\n", lines.c_str());
  return 2;
}

// Unlike Fail, follows the message with the whole usage text, for mistakes in the command line
// itself.
int UsageError(const std::string& message) {
  std::fprintf(stderr, "qelt-cli: %s\n\n%s", message.c_str(), kUsage);
  return 2;
}

// Splits the arguments after the command into plain ones and the values of
// the options named in `options`.
bool ParseArguments(int argc, char* argv[], std::vector<std::string>& plain,
                    std::vector<std::pair<std::string, std::string>>& options, std::string& error) {
  // Starts after argv[1], the command. An option that takes a value consumes the next argument;
  // flags are recorded as "yes", so a non-empty Option means given. Example: check a.json --tfn
  // 123 --json gives plain {a.json} and options {--tfn 123, --json yes}.
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" || arg == "--tfn" || arg == "--today" || arg == "--jobs" || arg == "--sign" ||
        arg == "--password" || arg == "--password-fd" || arg == "--password-file" || arg == "--depth") {
      if (i + 1 >= argc) {
        error = "option " + std::string(arg) + " needs a value";
        return false;
      }
      options.emplace_back(std::string(arg), argv[++i]);
    } else if (arg == "--assessment-only" || arg == "--json" || arg == "--isolate" || arg == "--explain") {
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

// When an option repeats, the last occurrence wins; an absent option and one given an empty value
// both give an empty string.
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
  // --tfn is refused because the return is enciphered under the number the answers put in field 1.
  if (plain.size() != 1 || output.empty() || !Option(options, "--tfn").empty())
    return UsageError("import needs ANSWERS.json and -o RETURN.TAX");

  // The engine, a new return and the field types are set up in this order before the answers are
  // applied.
  InitEngine();
  StartNewReturn();
  DeclareFieldTypes();
  if (!LoadAnswers(plain[0], error)) return Fail(error);
  // Checked after loading, since only then does field 1 hold the answers' number; without its
  // digits there is nothing to encipher with.
  if (TfnDigits(GetFieldStr(1)).empty())
    return Fail(plain[0] + ": field 1 holds no tax file number to encipher the return with");
  const ReturnFileResult saved = SaveReturnFile(output);
  if (!saved.ok) return Fail(saved.message.empty() ? "Cannot write " + output : saved.message);
  // A save with a warning still succeeds: the warning goes to standard error and the status stays
  // 0.
  if (!saved.warning.empty()) std::fprintf(stderr, "qelt-cli: %s\n", saved.warning.c_str());
  return 0;
}

int Explain(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  constexpr const char* kHelp = "explain needs INPUT TAG and takes --tfn DIGITS, --depth N and --json";
  for (const auto& [key, value] : options)
    if (key != "--tfn" && key != "--depth" && key != "--json") return UsageError(kHelp);
  if (plain.size() != 2) return UsageError(kHelp);
  // The depth defaults to 1 and JSON to off; ExplainCommand checks the tag text itself.
  ExplainRequest request{plain[0], plain[1], Option(options, "--tfn"), 1, !Option(options, "--json").empty()};
  if (const std::string depth = Option(options, "--depth"); !depth.empty()) {
    // At most two digits, so the depth is 0 to 99 and atoi cannot overflow.
    if (depth.size() > 2 || depth.find_first_not_of("0123456789") != std::string::npos)
      return UsageError("--depth needs a number of levels from 0 to 99");
    request.depth = std::atoi(depth.c_str());
  }
  return ExplainCommand(request);
}

int Diff(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  constexpr const char* kHelp = "diff needs A B and takes --tfn DIGITS (once, or once for each) and --json";
  DiffRequest request;
  for (const auto& [key, value] : options) {
    if (key == "--tfn") {
      // Each --tfn is checked here and kept in the order given, which decides which return it
      // opens.
      if (TfnDigits(value).empty()) return UsageError("--tfn needs the digits of the tax file number");
      request.tfns.push_back(value);
    } else if (key == "--json") {
      request.json = true;
    } else {
      return UsageError(kHelp);
    }
  }
  // A third --tfn is refused, as is anything but exactly two plain arguments.
  if (plain.size() != 2 || request.tfns.size() > 2) return UsageError(kHelp);
  request.before = plain[0];
  request.after = plain[1];
  return DiffCommand(request);
}

int Export(int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  const std::string tfn = Option(options, "--tfn");
  if (plain.size() != 1 || tfn.empty()) return UsageError("export needs RETURN.TAX and --tfn DIGITS");
  // An empty --tfn was refused above; this refuses a value TfnDigits finds no digits in.
  if (TfnDigits(tfn).empty()) return UsageError("--tfn needs the digits of the tax file number");

  InitEngine();
  DeclareFieldTypes();
  // The number is set before opening, since the .TAX file is enciphered under it.
  SetEnteredTfn(tfn);
  const ReturnFileResult opened = OpenReturnFile(plain[0]);
  if (!opened.ok) return Fail(opened.message.empty() ? "Unable to open file - " + plain[0] : opened.message);
  // Where the program would go on with this return, as opening it there does.
  NormaliseResumePoint(Interview().currentSection, Interview().currentScreen);

  // With -o the answers go to that file; without it, the same JSON goes to standard output in one
  // write.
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

// The date rules compare with: --today, or the system date.
std::optional<Date> TodayOption(const std::vector<std::pair<std::string, std::string>>& options) {
  // Gives nullopt for a --today that does not parse, which the caller turns into a usage error.
  const std::string text = Option(options, "--today");
  return text.empty() ? std::optional<Date>(Today()) : ParseDate(text);
}

// As the lodgment section does before its checks, after the totals are
// recalculated: the test-return marker follows the tax file number.
void MarkTestReturn() {
  // Field 870 is set or cleared every time, so a marker the input carries always follows the
  // number in field 1.
  if (IsTestTFN(GetFieldStr(1))) {
    SetFieldChecked(870);
  } else {
    SetFieldUnchecked(870);
  }
}

// The order is relied on: a Command's value indexes kCommandHelp, Check 0, Lodge 1, Estimate 2.
enum class Command { Check, Lodge, Estimate };

// What the command line asked of every return.
struct Settings {
  // Estimate is only the default; ReturnCommand always sets the command.
  Command command = Command::Estimate;
  std::string tfn, output;
  std::string key, password;  // lodge --sign: the key file and its password, once read
  PasswordSource passwordSource;
  bool assessmentOnly = false, json = false;
  bool explain = false;  // check: the answers behind each message
  // Several inputs (or a folder): each return's lines carry its file name and
  // a failing return does not stop the others.
  bool many = false;
  // 1 runs the returns one after another; --jobs sets it from 1 to 999.
  int jobs = 1;
  bool isolate = false;  // --jobs in worker processes rather than threads
};

struct Message {
  int screen = 0, help = 0;
  std::string text;
  std::vector<ReasonLine> reasons;
};

// What one return gave.
struct ReturnRun {
  int status = 0;  // 0 done, 1 messages, 2 failed
  std::string error;
  bool usage = false;  // the failure lies in the arguments
  std::vector<EstimateOutput> estimate;
  std::vector<Message> messages;
  std::string lodged;  // the lodgment file written
};

// The engine's validation messages, in its order, each with its reason lines, as values the run
// keeps.
std::vector<Message> TakeMessages() {
  std::vector<Message> out;
  for (int i = 0; i < ValidationMessageCount(); ++i)
    out.push_back({ValidationMessageScreen(i), ValidationMessageHelp(i), ValidationMessageText(i),
                   MessageReasonLines(i)});
  return out;
}

// Where lodge writes a return's file: -o itself for one input, a file named
// after the input in the -o folder for several.
std::string LodgmentPath(const Settings& s, const std::string& input) {
  // Example: -o out with the input dir/a.json gives out/a.VEL; the input's folder and extension
  // are dropped.
  if (!s.many) return s.output;
  return (std::filesystem::path(s.output) / std::filesystem::path(input).stem()).string() + ".VEL";
}

// Two inputs of one name (a.json and a.TAX, or the same name in two folders)
// would write the same lodgment file, the second over the first: each after
// the first fails instead. The names are compared without case, as a
// folder shared with another system may.
std::vector<std::string> LodgmentClashes(const Settings& s, const std::vector<std::string>& inputs) {
  // One entry per input, empty where there is no clash. Example: with -o OUT, x/a.json and y/A.TAX
  // both give OUT/A.VEL in upper case, so the second input gets the message naming the first.
  std::vector<std::string> clashes(inputs.size());
  std::map<std::string, size_t> first;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const auto [at, added] = first.emplace(UpperAscii(LodgmentPath(s, inputs[i])), i);
    if (!added)
      clashes[i] = inputs[i] + ": " + inputs[at->second] + " already writes " + LodgmentPath(s, inputs[i]) +
                   "; give the two returns different names";
  }
  return clashes;
}

// Signs the return as the password screen does, in a working folder of its
// own, and puts the signed file and the send page beside OUT.VEL. The key
// file is linked into the folder, not copied, and the lodgment file lives in
// memory: nothing of either is left behind however the run ends.
// Gives the exit status and the reason when the return is not signed.
std::optional<std::pair<int, std::string>> SignLodgment(const std::string& output, const std::string& key,
                                                        const std::string& password) {
  // Failures of the program give status 2; the signer's refusals below give 1.
  const auto fail = [](std::string why) { return std::make_pair(2, std::move(why)); };
  namespace fs = std::filesystem;
  std::error_code ec;
  // Made absolute because the symlink below sits in another folder, where a relative target would
  // resolve against that folder.
  const fs::path keyPath = fs::absolute(key, ec);
  if (ec || !fs::is_regular_file(keyPath, ec)) return fail("cannot read the key file " + key);
  // The folder and its lock go with this object on every return path, and the link to the key with
  // them.
  RunFolder work;
  std::string content, error;
  if (!work.Make(fs::temp_directory_path(ec), error)) return fail(error);
  // The signer is pointed at the working folder before the key is linked into it.
  CurrentSigningPlaces().workDir = work.Path();
  // The link keeps the key's file name, so the key appears in the folder under the name it has
  // elsewhere.
  fs::create_symlink(keyPath, work.Path() / keyPath.filename(), ec);
  if (ec) return fail("cannot use the key file " + key + ": " + ec.message());

  const SignOutcome outcome = SignReturn(password);
  // Refusals that depend on the key, the password or the taxpayer give status 1 with the signer's
  // message or a default one; any other result gives 2.
  switch (outcome.result) {
    case SignResult::Signed:
      break;
    case SignResult::NoPassword:
    case SignResult::BadPassword:
    case SignResult::DobMismatch:
    case SignResult::NoMatch:
    case SignResult::SignerReported: {
      return std::make_pair(1,
                            outcome.message.empty() ? "The signer refused the key file." : outcome.message);
    }
    default:
      return fail(outcome.message);
  }
  fs::path target = output;
  // replace_extension works on one path in turn: the output out/R.VEL becomes out/R.p7m for the
  // signed file, then out/R.HTM for the send page.
  for (const auto& [from, extension] :
       {std::pair{kSignedFileName, ".p7m"}, std::pair{kSendPageName, ".HTM"}}) {
    // Each of the signer's outputs is read from the working folder while the folder still exists.
    if (!ReadWholeFile((work.Path() / from).string(), content, error)) return fail(error);
    target.replace_extension(extension);
    SafeWriteOptions ownerOnly;
    // Both files are written readable by the owner only.
    ownerOnly.ownerOnly = true;
    if (!WriteFileSafely(target.string(), content, ownerOnly).ok)
      return fail("cannot write " + target.string());
  }
  // nullopt means the return was signed and both files were written.
  return std::nullopt;
}

// One return, from a fresh store: nothing of the return before it is left.
ReturnRun RunReturn(const Settings& s, const std::string& input) {
  ReturnRun run;
  // Records a failure with status 2 and returns a copy of the run, so each early exit takes one
  // line.
  const auto failed = [&run](std::string message, bool usage = false) {
    run.status = 2;
    run.error = std::move(message);
    run.usage = usage;
    return run;
  };
  // With several inputs --tfn is for the .TAX files among them; an answers
  // file carries its own tax file number.
  const bool taxFile = input.size() >= 4 && UpperAscii(input.substr(input.size() - 4)) == ".TAX";
  InputProblem problem;
  if (!LoadReturnInput(input, s.many && !taxFile ? std::string() : s.tfn, problem))
    return failed(problem.message, problem.usage);

  if (s.command == Command::Estimate) {
    // --assessment-only assesses the totals as the return holds them, for
    // returns whose totals were worked out elsewhere.
    if (!s.assessmentOnly) RecalculateTotals();
    // Estimate stops here and never validates, so it has no messages and status 0 unless loading
    // failed.
    CalculateAssessment();
    run.estimate = EstimateOutputs();
    return run;
  }
  // An opened return always carries the form code of an individual return.
  if (s.command == Command::Lodge) SetFieldStr(1300, "EI");
  // Totals first, then the test marker from field 1, then validation, so the checks see the
  // recalculated values.
  RecalculateTotals();
  MarkTestReturn();
  std::optional<ReasonRecording> reasons;
  // Engaged only with --explain, and in scope through validation, audit and TakeMessages.
  if (s.explain) reasons.emplace();
  const bool valid = ValidateReturn();
  // Only check audits, and only a return that passed validation; what validation left is cleared
  // first.
  if (s.command == Command::Check && valid) {
    ClearValidationMessages();
    AuditReturn();
  }
  run.messages = TakeMessages();
  // Any message gives status 1 and, for lodge, no lodgment file.
  if (!run.messages.empty()) {
    run.status = 1;
    return run;
  }
  if (s.command == Command::Lodge) {
    run.lodged = LodgmentPath(s, input);
    const LodgmentFileResult written = WriteLodgmentFile(run.lodged);
    // An empty error from the writer is replaced by one naming the file.
    if (!written.ok) return failed(written.error.empty() ? "Cannot write " + run.lodged : written.error);
    if (!s.key.empty()) {
      // A refused signature keeps run.lodged, so the written lodgment file is still reported; the
      // status is the 1 or 2 SignLodgment gives.
      if (auto refused = SignLodgment(run.lodged, s.key, s.password)) {
        run.status = refused->first;
        run.error = refused->second;
      }
    }
  }
  return run;
}

std::string EstimateValue(const EstimateOutput& o, bool json) {
  // Numbers go through FormatCents; text is quoted only for JSON.
  return o.number ? FormatCents(o.value) : (json ? JsonQuoted(o.text) : o.text);
}

// The lines one return prints: one per message (SCREEN<TAB>HELP<TAB>TEXT) or
// per estimate output (TAG VALUE), each after `prefix`.
std::string PlainLines(const ReturnRun& run, const std::string& prefix) {
  std::string out;
  for (const Message& m : run.messages) {
    // Example with the prefix a.json<TAB>: a.json<TAB>SCREEN<TAB>HELP<TAB>TEXT, then each reason
    // as a.json<TAB><TAB>WORDS<TAB>SCREEN.
    out += prefix + std::to_string(m.screen) + '\t' + std::to_string(m.help) + '\t' + m.text + '\n';
    for (const ReasonLine& r : m.reasons)
      out += prefix + '\t' + r.words + '\t' + std::to_string(r.screen) + '\n';
  }
  for (const EstimateOutput& o : run.estimate)
    out += prefix + std::to_string(o.tag) + ' ' + EstimateValue(o, false) + '\n';
  return out;
}

// The estimate as one JSON object over several lines, as a single return prints it.
std::string EstimateObject(const ReturnRun& run) {
  std::string out = "{";
  bool first = true;
  for (const EstimateOutput& o : run.estimate) {
    out += (first ? "\n  \"" : ",\n  \"") + std::to_string(o.tag) + "\": " + EstimateValue(o, true);
    first = false;
  }
  // No outputs give "{}" and a newline; otherwise one tag per line, with the closing brace on a
  // line of its own.
  return out + (first ? "}\n" : "\n}\n");
}

// The answers behind a message, when they were asked for.
std::string ReasonsJson(const Message& m) {
  // An empty string leaves the reasons key out of the message altogether.
  if (m.reasons.empty()) return {};
  std::string out = ", \"reasons\": [";
  for (size_t i = 0; i < m.reasons.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"tag\": " + std::to_string(m.reasons[i].tag) +
           ", \"screen\": " + std::to_string(m.reasons[i].screen) +
           ", \"words\": " + JsonQuoted(m.reasons[i].words) + "}";
  return out + "]";
}

// One line of JSON for a return among several: its file, its status and what
// it gave.
std::string JsonLine(const Settings& s, const std::string& input, const ReturnRun& run) {
  std::string out = "{\"file\": " + JsonQuoted(input) + ", \"status\": " + std::to_string(run.status);
  // The error key appears only with status 2, and then nothing else follows it.
  if (run.status == 2) return out + ", \"error\": " + JsonQuoted(run.error) + "}\n";
  // Estimate gives its outputs as one object; check and lodge give their messages and, once
  // written, the lodgment file.
  if (s.command == Command::Estimate) {
    out += ", \"estimate\": {";
    for (size_t i = 0; i < run.estimate.size(); ++i)
      out += (i ? ", \"" : "\"") + std::to_string(run.estimate[i].tag) +
             "\": " + EstimateValue(run.estimate[i], true);
    return out + "}}\n";
  }
  out += ", \"messages\": [";
  for (size_t i = 0; i < run.messages.size(); ++i)
    out += std::string(i ? ", " : "") + "{\"screen\": " + std::to_string(run.messages[i].screen) +
           ", \"help\": " + std::to_string(run.messages[i].help) +
           ", \"text\": " + JsonQuoted(run.messages[i].text) + ReasonsJson(run.messages[i]) + "}";
  out += "]";
  if (!run.lodged.empty()) out += ", \"lodgment\": " + JsonQuoted(run.lodged);
  return out + "}\n";
}

// Same prefix and CR handling as Fail, but the line is returned so that the batch can print it in
// input order.
std::string ErrorLine(std::string message) {
  // The engine's messages break their lines with CR.
  std::replace(message.begin(), message.end(), '\r', '\n');
  return "qelt-cli: " + message + "\n";
}

BatchResult BatchOutput(const Settings& s, const std::string& input, const ReturnRun& run) {
  BatchResult r{run.status, {}, {}};
  if (run.status == 2) {
    // The file name is prefixed unless the error already contains it, so a batch line never names
    // it twice.
    const bool named = run.error.find(input) != std::string::npos;
    r.err = ErrorLine(named ? run.error : input + ": " + run.error);
  }
  // Plain lines carry the file name and a tab; JSON names the file in its own key.
  r.out = s.json ? JsonLine(s, input, run) : PlainLines(run, input + '\t');
  return r;
}

// Indexed by static_cast<int>(Command), so the entries follow the enum's order.
constexpr const char* kCommandHelp[] = {
    ("check needs INPUT... and takes --tfn DIGITS, --today dd/mm/yyyy, --explain, --json, --jobs N and "
     "--isolate"),
    ("lodge needs INPUT... and -o OUT.VEL (a folder for several), and takes --tfn DIGITS, --today "
     "dd/mm/yyyy, --json, --jobs N, --isolate, and --sign KEY.et2 [--password-fd N | --password-file F] "
     "for one INPUT"),
    "estimate needs INPUT... and takes --tfn DIGITS, --assessment-only, --json, --jobs N and --isolate",
};

// check, lodge and estimate: one return as before, or many.
int ReturnCommand(Command command, int argc, char* argv[]) {
  std::vector<std::string> plain;
  std::vector<std::pair<std::string, std::string>> options;
  std::string error;
  if (!ParseArguments(argc, argv, plain, options, error)) return UsageError(error);
  const char* help = kCommandHelp[static_cast<int>(command)];
  Settings s;
  s.command = command;
  s.tfn = Option(options, "--tfn");
  s.output = Option(options, "-o");
  s.assessmentOnly = !Option(options, "--assessment-only").empty();
  s.json = !Option(options, "--json").empty();
  s.explain = !Option(options, "--explain").empty();
  s.key = Option(options, "--sign");
  bool passwordGiven = false;
  // True for a password option; a non-empty error then makes it a usage error.
  for (const auto& [option, value] : options)
    if (TakePasswordOption(option, value, s.passwordSource, error)) {
      if (!error.empty()) return UsageError(error);
      passwordGiven = true;
    }
  // The signing options belong to lodge, and --explain to check.
  if (command != Command::Lodge && (!s.key.empty() || passwordGiven)) return UsageError(help);
  if (command != Command::Check && s.explain) return UsageError(help);
  if (passwordGiven && s.key.empty()) return UsageError("a password is for --sign KEY.et2");
  // (command == Lodge) == output.empty() holds when lodge lacks -o or another command has one,
  // both usage errors.
  if (plain.empty() || (command == Command::Lodge) == s.output.empty() ||
      (command != Command::Estimate && s.assessmentOnly) ||
      (command == Command::Estimate && !Option(options, "--today").empty()))
    return UsageError(help);
  if (const std::string jobs = Option(options, "--jobs"); !jobs.empty()) {
    // atoi gives 0 for "0" and for text without digits, which is below 1; more than three
    // characters would go past 999.
    s.jobs = std::atoi(jobs.c_str());
    if (jobs.size() > 3 || s.jobs < 1 || jobs.find_first_not_of("0123456789") != std::string::npos)
      return UsageError("--jobs needs a number of threads from 1 to 999");
  }
  s.isolate = !Option(options, "--isolate").empty();
  // Estimate keeps the system date, since --today is refused for it above; check and lodge take
  // --today when it is given.
  std::optional<Date> today = Today();
  if (command != Command::Estimate) {
    today = TodayOption(options);
    if (!today) return UsageError("--today needs a date dd/mm/yyyy");
  }
  // Lives until this function returns, so every return run here, batch ones included, runs while
  // it is in place.
  ScopedFixedClock clock(*today);

  std::vector<std::string> inputs;
  // Problems found by ExpandInputs are reported with Fail, without the usage text.
  if (!ExpandInputs(plain, inputs, error)) return Fail(error);
  // Several inputs, or a folder that expanded to a single file, both count as many, so the output
  // carries file names.
  s.many = inputs.size() > 1 || inputs.front() != plain.front();
  if (s.many && !s.key.empty()) return UsageError("--sign signs one return: give one INPUT");
  // Asked once, before any work: never on the command line unless the
  // caller insists (and is warned).
  if (!s.key.empty() && !ReadPassword(s.passwordSource, "qelt-cli", s.password, error)) return Fail(error);
  if (s.many && command == Command::Lodge) {
    std::error_code ec;
    // The folder is made before any return runs; create_directories also succeeds when it exists,
    // and is_directory confirms it.
    std::filesystem::create_directories(s.output, ec);
    if (!std::filesystem::is_directory(s.output, ec))
      return Fail("cannot make the folder " + s.output + " for the lodgment files");
  }

  if (!s.many) {
    const ReturnRun run = RunReturn(s, inputs.front());
    // A single return fails as before: a usage problem prints the usage, any other failure just
    // the message.
    if (run.status == 2) return run.usage ? UsageError(run.error) : Fail(run.error);
    if (!run.error.empty()) std::fputs(ErrorLine(run.error).c_str(), stderr);  // a refused signature
    // With --json the output is JSON whatever the command: the estimate's
    // object, or the line a return of many prints.
    const std::string out = !s.json                        ? PlainLines(run, "")
                            : command == Command::Estimate ? EstimateObject(run)
                                                           : JsonLine(s, inputs.front(), run);
    // Written in one block; a short write or a failed flush becomes status 2.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0)
      return Fail("cannot write to standard output");
    // 0, 1 for messages, or for a refused signature the 1 or 2 it set.
    return run.status;
  }
  // Only lodge can clash; other commands get one empty entry per input.
  const std::vector<std::string> clashes =
      command == Command::Lodge ? LodgmentClashes(s, inputs) : std::vector<std::string>(inputs.size());
  // Each lodgment file is flushed as it is written; the folder once, at the end.
  SafeWriteBatch batch;
  // RunBatch gets the count, the number of jobs, a function that runs input i, and one that turns
  // a reason for a failed input i into its status-2 output.
  return RunBatch(
      inputs.size(), s.jobs,
      [&](size_t i) {
        // A clashing input is reported without loading it.
        if (!clashes[i].empty()) {
          ReturnRun clash;
          clash.status = 2;
          clash.error = clashes[i];
          return BatchOutput(s, inputs[i], clash);
        }
        // Each return in a state of its own, whichever thread runs it.
        ReturnState own;
        // The binding lasts to the end of this lambda, so the state goes with the return.
        const ReturnBinding bound(own);
        return BatchOutput(s, inputs[i], RunReturn(s, inputs[i]));
      },
      [&](size_t i, const std::string& why) {
        ReturnRun failed;
        failed.status = 2;
        failed.error = why;
        return BatchOutput(s, inputs[i], failed);
      },
      s.isolate);
}

int Run(int argc, char* argv[]) {
  // Without a command the usage goes to standard error with status 2.
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const std::string_view command = argv[1];
  // help, --help and -h all print to standard output; with printing built in, the print usage
  // follows.
  if (command == "help" || command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
#ifdef QELT_CLI_PRINT
    std::printf("\nprinting:\n%s", kPrintUsage);
#endif
    return 0;
  }
  if (command == "version" || command == "--version") {
    std::printf("qelt-cli %s (income year 2001-02)\n", kProgramVersion);
    return 0;
  }
  if (command == "import") return Import(argc, argv);
  if (command == "export") return Export(argc, argv);
  if (command == "explain") return Explain(argc, argv);
  if (command == "diff") return Diff(argc, argv);
  if (command == "check") return ReturnCommand(Command::Check, argc, argv);
  if (command == "estimate") return ReturnCommand(Command::Estimate, argc, argv);
#ifdef QELT_CLI_PRINT
  // Returns only when the hand-over fails; otherwise qelt-print takes over the process with the
  // same argv.
  if (command == "print") return HandOverToPrintProgram(argv);
#endif
  if (command == "lodge") return ReturnCommand(Command::Lodge, argc, argv);
  std::fprintf(stderr, "qelt-cli: unknown command '%s'\n\n%s", argv[1], kUsage);
  return 2;
}

}  // namespace

// Nothing a command meets may end the program without a word: whatever
// escapes is reported like any other bad input, and no output file is left
// (every writer puts its file in place only once it is complete).
int main(int argc, char* argv[]) {
  // Run's own statuses pass through; any exception that escapes becomes a status-2 message.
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
