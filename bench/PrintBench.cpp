// Printing a 20-page document: laying it out, painting it on a canvas that
// draws nothing (the engine's own cost), and painting it into a PDF.

#include <benchmark/benchmark.h>

#include <memory>

#include "RichReturn.h"
#include "calc/DerivedTotals.h"
#include "print/FieldPainter.h"
#include "print/FieldTypes.h"
#include "print/PrintSelection.h"
#include "print/Report.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "support/TestScripts.h"
#ifdef QELT_BENCH_PDF
#include <QGuiApplication>

#include "print/QtCanvas.h"
#endif

namespace {

using namespace qelt;

// The tests' sample script twice a load: its form page and one schedule page of 40 payers.
constexpr int kLoads = 10;

void FillReturn() {
  RegisterTestScripts();
  InitFieldStore();
  SetFieldStr(1, "123456782");
  SetFieldStr(397, "CITIZEN Jane Mary");
  SetFieldType(42, kTypeDollars);
  SetFieldVal(42, 52000);
  SetFieldType(41, kTypeCents);
  SetFieldVal(41, 123.45L);
  TextList payers;
  for (int i = 1; i <= 40; ++i) {
    payers.push_back("Payer number " + std::to_string(i));
    payers.push_back(std::to_string(i * 100) + ".00");
    payers.push_back(std::to_string(i * 1000) + ".50");
  }
  SetFieldLst(404, payers);
}

std::unique_ptr<TXReport> LaidOut(FieldPainter& painter) {
  auto report = std::make_unique<TXReport>(CurrentFieldStore());
  report->UnitFactor = 0.1;
  report->EditableFields = false;
  report->OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                   double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  for (int i = 0; i < kLoads; ++i) report->LoadScript("SAMPLE", 1, 4);
  return report;
}

void BM_LayOut20Pages(benchmark::State& state) {
  FillReturn();
  TXReport report(CurrentFieldStore());
  for (auto _ : state) {
    report.Clear();
    for (int i = 0; i < kLoads; ++i) report.LoadScript("SAMPLE", 1, 4);
    benchmark::DoNotOptimize(report.PageCount());
  }
  state.counters["pages"] = report.PageCount();
}
BENCHMARK(BM_LayOut20Pages);

// Measures like a font of fixed size and draws nothing.
class NullCanvas final : public Canvas {
 public:
  double PixelsPerInchX() const override { return 600; }
  double PixelsPerInchY() const override { return 600; }
  bool IsPrinter() const override { return false; }
  int TextWidth(std::string_view text) override { return static_cast<int>(text.size()) * font.size * 4; }
  FontMetrics Metrics() override { return {font.size * 7, font.size * 2, font.size, 1}; }
  void FillRect(const Rect&) override {}
  void Rectangle(const Rect&) override {}
  void RoundRect(const Rect&, int, int) override {}
  void Ellipse(const Rect&) override {}
  void Polygon(std::span<const Point>) override {}
  void Line(Point, Point) override {}
  void Text(int, int, std::string_view) override {}
  void TextClipped(const Rect&, int, int, std::string_view) override {}
  void TextWrapped(const Rect&, std::string_view, TextAlign) override {}
};

void BM_Paint20PagesEngineOnly(benchmark::State& state) {
  FillReturn();
  FieldPainter painter(CurrentFieldStore());
  auto report = LaidOut(painter);
  NullCanvas canvas;
  for (auto _ : state)
    for (int page = 1; page <= report->PageCount(); ++page) report->PaintPage(page, canvas, true, 1.0);
}
BENCHMARK(BM_Paint20PagesEngineOnly)->Unit(benchmark::kMicrosecond);

#ifdef QELT_BENCH_PDF
// One application object for the whole program, made by the first benchmark
// that paints with Qt. Qt allows only one, and it is never destroyed: at exit
// the platform may already be gone, so tearing it down could only crash.
void EnsureGuiApplication() {
  if (QGuiApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "print_bench";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

void BM_Paint20PagesToPdf(benchmark::State& state) {
  EnsureGuiApplication();
  FillReturn();
  FieldPainter painter(CurrentFieldStore());
  auto report = LaidOut(painter);
  size_t bytes = 0;
  for (auto _ : state) bytes = static_cast<size_t>(ReportPdf(*report, QStringLiteral("bench"), 600).size());
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Paint20PagesToPdf)->Unit(benchmark::kMillisecond);

// The printed return: its 16 pages with a return filled through every kind of box.
void FillTheReturnForm() {
  InitEngine();
  SetNewReturnDefaults();
  DeclareFieldTypes();
  SetFieldStr(1, "123456782");
  SetFieldStr(7, "CITIZEN");
  SetFieldStr(576, "John");
  SetFieldStr(27, "14/03/1961");
  SetFieldChecked(2);
  SetFieldStr(11, "12 Harbour Street");
  SetFieldLst(404, {"", "Bridgeworks Pty Ltd", "61250", "", "", "14820.55", ""});
  SetFieldLst(409, {"Bank", "845", ""});
  SetFieldVal(81, 1450);
  SetFieldVal(151, -2300);
  SetFieldVal(174, 3250);
  SetFieldVal(293, 18200);
  SetFieldVal(1342, 4000);
  RecalculateTotals();
}

void BM_ReturnForm16PagesToPdf(benchmark::State& state) {
  EnsureGuiApplication();
  FillTheReturnForm();
  FieldPainter painter(CurrentFieldStore());
  TXReport report(CurrentFieldStore());
  report.UnitFactor = 0.1;
  report.EditableFields = false;
  report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                  double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
  size_t bytes = 0;
  for (auto _ : state) {
    // Laying out is part of every print: the page list is made afresh.
    report.Clear();
    for (const char* script : kReturnFormScripts) report.LoadScript(script, 1, 255);
    bytes = static_cast<size_t>(ReportPdf(report, QStringLiteral("bench"), 600).size());
  }
  state.counters["pages"] = report.PageCount();
  state.counters["pdf_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReturnForm16PagesToPdf)->Unit(benchmark::kMillisecond);

// "All details" of the rich return, as Preview or Print builds it and the
// printer (here a PDF) receives it: totals, every part, every page painted.
void BM_AllDetailsToPdf(benchmark::State& state) {
  EnsureGuiApplication();
  InitEngine();
  ScopedFixedClock today(Date{2002, 9, 15});
  SetNewReturnDefaults();
  DeclareFieldTypes();
  bench::FillRichReturn();
  FieldPainter painter(CurrentFieldStore());
  int pages = 0;
  for (auto _ : state) {
    TXReport report(CurrentFieldStore());
    report.UnitFactor = 0.1;
    report.EditableFields = false;
    report.OnDrawField = [&painter](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double fs,
                                    double xs, double ys) { painter(kind, rec, c, r, fs, xs, ys); };
    BuildPrintOut(report, PrintSelection::All());
    benchmark::DoNotOptimize(ReportPdf(report, QStringLiteral("bench"), 600).size());
    pages = report.PageCount();
  }
  state.counters["pages"] = pages;
}
BENCHMARK(BM_AllDetailsToPdf)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
