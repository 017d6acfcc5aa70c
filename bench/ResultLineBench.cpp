// The result line's update on the rich return, in the real frame offscreen:
// the return copied with the shown screen's boxes (and its open worksheet)
// stored in the copy, recalculated, and the estimate's result shown.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "OffscreenApp.h"
#include "RichReturn.h"
#include "app/TResultLine.h"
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

// Screen number and the context it is shown in (a depreciation kind or 0).
void BM_ResultLineUpdate(benchmark::State& state) {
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
  const int number = static_cast<int>(state.range(0));
  {
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    InterviewNavigation nav(frame);
    frame.SetController(&nav);
    Interview().depreciationContext = static_cast<int>(state.range(1));
    Interview().currentSection = number / 100;
    Interview().currentScreen = number % 100;
    nav.ShowCurrentScreen();
    QCoreApplication::processEvents();
    if (!frame.Screen()) state.SkipWithError("no screen shown");
    TResultLine line;
    for (auto _ : state) {
      line.Update(frame.Screen());
      benchmark::DoNotOptimize(line.text());
    }
    state.SetLabel(line.text().toStdString());
    frame.SetController(nullptr);
    frame.DiscardScreen();
  }
  for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
  Interview() = InterviewPosition{};
  FreeFieldStore();
}
BENCHMARK(BM_ResultLineUpdate)
    ->Args({5102, 0})    // other deductions: a table and a box
    ->Args({1704, 185})  // a rental property's depreciating asset: a worksheet open
    ->Unit(benchmark::kMicrosecond);

}  // namespace
