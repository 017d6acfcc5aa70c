/*
 * Runs the print command inside qelt-print: it parses its own options, loads the return and
 * recalculates its totals, then lays pages out into a TXReport whose fields a FieldPainter draws.
 * It writes them as one PDF, as numbered PNG files, or both. The parts come from the --select
 * ticks merged into one PrintSelection, followed by each --script range in the order given; with
 * neither, PrintSelection::ForReturn is used. Every failure prints one message and returns 2;
 * success reports the page count on standard error.
 */
#include "cli/PrintCommand.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "cli/CliInput.h"
#include "print/FieldPainter.h"
#include "print/PrintSelection.h"
#include "print/QtCanvas.h"
#include "print/Report.h"
#include "print/Scripts.h"
#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "store/Text.h"

namespace qelt {

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "qelt-cli: %s\n", message.c_str());
  return 2;
}

// The defaults 1 to 9999 are kept when the argument names no range.
struct ScriptChoice {
  std::string name;
  int first = 1, last = 9999;
};

// Digits only and at most six of them, so atoi cannot overflow: the largest value accepted is
// 999999; an empty string, a sign or a space is refused.
bool ParseInt(const std::string& s, int& out) {
  if (s.empty() || s.size() > 6 ||
      !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  out = std::atoi(s.c_str());
  return true;
}

// NAME, NAME:N or NAME:FIRST-LAST.
bool ParseScript(const std::string& arg, ScriptChoice& choice) {
  // The name is everything before the first colon: "MAINFORM:2-4" gives MAINFORM, first 2, last 4;
  // "MAINFORM:3" gives 3 to 3; "MAINFORM:" fails on its empty number.
  const size_t colon = arg.find(':');
  choice.name = arg.substr(0, colon);
  if (choice.name.empty()) return false;
  if (colon == std::string::npos) return true;
  const std::string range = arg.substr(colon + 1);
  const size_t dash = range.find('-');
  if (dash == std::string::npos) {
    if (!ParseInt(range, choice.first)) return false;
    choice.last = choice.first;
  } else if (!ParseInt(range.substr(0, dash), choice.first) ||
             !ParseInt(range.substr(dash + 1), choice.last)) {
    return false;
  }
  // A range that starts at 0 or runs backwards, such as 4-2, is refused.
  return choice.first >= 1 && choice.first <= choice.last;
}

}  // namespace

int PrintCommand(int argc, char* argv[]) {
  std::string input, tfn, pdf, pngDir;
  int dpi = 150;
  std::vector<ScriptChoice> scripts;
  std::optional<PrintSelection> selection;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool takesValue = arg == "--tfn" || arg == "--pdf" || arg == "--png" || arg == "--dpi" ||
                            arg == "--script" || arg == "--select";
    // Checked before any branch reads argv[++i], so an option at the end of the line never reads
    // past argv.
    if (takesValue && i + 1 >= argc) return Fail("option " + arg + " needs a value");
    if (arg == "--tfn") {
      tfn = argv[++i];
    } else if (arg == "--pdf") {
      pdf = argv[++i];
    } else if (arg == "--png") {
      pngDir = argv[++i];
    } else if (arg == "--dpi") {
      if (!ParseInt(argv[++i], dpi) || dpi < 10 || dpi > 1200)
        return Fail("--dpi needs a number from 10 to 1200");
    } else if (arg == "--select") {
      std::string problem;
      auto chosen = ParsePrintSelection(argv[++i], problem);
      if (!chosen)
        return Fail("--select: " + (problem.empty() ? std::string("name the parts to print") : problem));
      // Ticks from several --select options add up; selection stays empty until some part is
      // ticked, so the default below still applies when none is.
      for (size_t b = 0; b < chosen->ticked.size(); ++b)
        if (chosen->ticked[b]) {
          if (!selection) selection = PrintSelection{};
          selection->ticked[b] = true;
        }
    } else if (arg == "--script") {
      ScriptChoice choice;
      if (!ParseScript(argv[++i], choice)) return Fail("--script needs NAME, NAME:N or NAME:FIRST-LAST");
      scripts.push_back(choice);
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Fail("unknown option " + arg);
    } else if (input.empty()) {
      input = arg;
    } else {
      return Fail("print takes one INPUT");
    }
  }
  if (input.empty() || (pdf.empty() && pngDir.empty()))
    return Fail("print needs INPUT and --pdf OUT.pdf or --png DIR");
  // Every script name is checked before the return is loaded, and the error lists the built-in
  // names.
  for (const auto& s : scripts)
    if (!ScriptExists(s.name)) {
      std::string known;
      for (const auto& name : ScriptNames()) known += " " + name;
      return Fail("no print script " + s.name + " (built in:" + known + ")");
    }

  // The return, with its totals as printing from the program has them.
  if (InputProblem problem; !LoadReturnInput(input, tfn, problem)) return Fail(problem.message);
  // Done before the default selection and the head fields are taken from the store.
  RecalculateTotals();
  // Without a choice, the return as it is lodged on paper, as the selection screen ticks it at first.
  if (scripts.empty() && !selection) selection = PrintSelection::ForReturn();
  // The name and address in the head of schedule pages, as the print selection fills them.
  FillPrintHeadFields();

  // Painting needs Qt GUI; without a display the offscreen platform will do.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt gets only the program name, so it sees none of the command's options; qtArgc must outlive
  // app, which keeps a reference to it.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QGuiApplication app(qtArgc, qtArgv);
  SetPrintFontWarning([](const QString& problem) {
    std::fprintf(stderr, "qelt-cli: warning: %s\n", problem.toLocal8Bit().constData());
  });

  TXReport report(CurrentFieldStore());
  report.UnitFactor = 0.1;
  report.EditableFields = false;
  // The 186 × 275 mm form in the middle of an A4 sheet.
  report.SetLeftMargin(12);
  report.SetTopMargin(11);
  FieldPainter painter(CurrentFieldStore());
  // Every field the report draws goes to the painter, which is captured by reference.
  report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                  double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  // The selected parts come first, then each script's pages in command-line order.
  if (selection) BuildPrintOut(report, *selection);
  for (const auto& s : scripts) BuildScriptPrintOut(report, s.name, s.first, s.last);
  if (report.PageCount() == 0) return Fail("the chosen scripts print no pages for this return");

  if (!pdf.empty()) {
    const QByteArray bytes = ReportPdf(report, QStringLiteral("Qelt 2002 return"), 600);
    if (bytes.isEmpty()) return Fail("cannot make the PDF document");
    // The PDF and each page image go through WriteFileSafely, and the command stops at the first
    // file that cannot be written.
    const SafeWriteResult written = WriteFileSafely(pdf, std::string_view(bytes.constData(), bytes.size()));
    if (!written.ok) return Fail(written.error);
  }
  if (!pngDir.empty()) {
    // mkpath also makes missing parent folders and succeeds when the folder already exists.
    if (!QDir().mkpath(QString::fromLocal8Bit(pngDir.c_str())))
      return Fail("cannot make the folder " + pngDir);
    const std::vector<QImage> pages = RenderReportImages(report, dpi);
    for (size_t i = 0; i < pages.size(); ++i) {
      QByteArray bytes;
      QBuffer buffer(&bytes);
      buffer.open(QIODevice::WriteOnly);
      if (!pages[i].save(&buffer, "PNG")) return Fail("cannot make page image " + std::to_string(i + 1));
      char name[32];
      // Numbered from 1 with at least three digits: page 1 becomes DIR/page-001.png, page 1000
      // DIR/page-1000.png.
      std::snprintf(name, sizeof name, "/page-%03zu.png", i + 1);
      const SafeWriteResult written = WriteFileSafely(
          pngDir + name, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
      if (!written.ok) return Fail(written.error);
    }
  }
  std::fprintf(stderr, "qelt-cli: printed %d page%s\n", report.PageCount(),
               report.PageCount() == 1 ? "" : "s");
  return 0;
}

}  // namespace qelt
