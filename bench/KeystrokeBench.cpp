// One keystroke on an interview screen, in the real frame offscreen, on the
// rich return: a digit typed into the box holding the focus and rubbed out
// again (two keystrokes an iteration). On a screen that shows a figure
// worked out from its answers, each keystroke stores the answers, runs the
// return's recalculation and shows the figure again; the Financial
// Supplement screen shows none and is the yardstick.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdlib>
#include <string>

#include "OffscreenApp.h"
#include "RichReturn.h"
#include "calc/DerivedTotals.h"
#include "interview/BoundControls.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/TFrameWnd.h"
#include "platform/ScriptedDialogs.h"
#include "platform/ScriptedPlatform.h"
#include "print/FieldTypes.h"
#include "screens/ScreenKit.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"

namespace {

using namespace qelt;

QApplication& App() { return bench::OffscreenApp(); }

void Key(int key, const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(focus, &release);
}

// Screen number and the context it is shown in (a depreciation kind or 0).
void BM_Keystroke(benchmark::State& state) {
  App();
  InitEngine();
  DeclareFieldTypes();
  SetNewReturnDefaults();
  bench::FillRichReturn();
  ScopedScriptedDialogs dialogs;
  ScopedScriptedPlatform platform;
  RegisterControlWidgets();
  RegisterInterviewScreens();
  RecalculateTotals();
  // Counted, so the figures say how many keystrokes ran the recalculation.
  long recalculations = 0;
  SetTotalsRecalculation([&recalculations] {
    ++recalculations;
    RecalculateTotals();
  });
  const int number = static_cast<int>(state.range(0));
  {
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    frame.activateWindow();
    InterviewNavigation nav(frame);
    frame.SetController(&nav);
    Interview().depreciationContext = static_cast<int>(state.range(1));
    Interview().currentSection = number / 100;
    Interview().currentScreen = number % 100;
    nav.ShowCurrentScreen();
    QCoreApplication::processEvents();
    if (!QApplication::focusWidget()) state.SkipWithError("no box holds the focus");
    recalculations = 0;
    for (auto _ : state) {
      Key(Qt::Key_5, QStringLiteral("5"));
      Key(Qt::Key_Backspace, QString());
    }
    state.counters["recalculations/keystroke"] =
        static_cast<double>(recalculations) / (2.0 * static_cast<double>(state.iterations()));
    frame.SetController(nullptr);
    frame.DiscardScreen();
  }
  for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
  SetTotalsRecalculation(nullptr);
  Interview() = InterviewPosition{};
  FreeFieldStore();
}
BENCHMARK(BM_Keystroke)
    ->Args({7905, 0})    // the Financial Supplement debt: no figure shown
    ->Args({1704, 185})  // a rental property's depreciating asset
    ->Args({3603, 0})    // car, cents per kilometre: the method's claim
    ->Args({7903, 0})    // the HECS debt
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
