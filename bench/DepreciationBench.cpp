// A Next press on the depreciation worksheet of one business asset, in the
// real frame offscreen: the leave check, storing the asset's controls and its
// worksheet, the kind's totals, destroying the screen and showing the next
// ("another asset?"). The return holds ten assets; the one shown is picked
// from the worksheet list, as a user changing an asset does.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "OffscreenApp.h"
#include "calc/Depreciation.h"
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
#include "store/Worksheets.h"

namespace {

using namespace qelt;

QApplication& App() { return bench::OffscreenApp(); }

void StoreAssets(int count) {
  for (int w = 1; w <= count; ++w) {
    WipeScratchTags();
    SetFieldStr(asset::kDescription, "Asset " + std::to_string(w));
    SetFieldStr(asset::kAcquired, "01/01/2001");
    SetFieldVal(asset::kOriginalCost, 1000 * w);
    SetFieldChecked(w % 2 ? asset::kPrimeCost : asset::kDiminishingValue);
    SetFieldVal(asset::kEffectiveLife, 5);
    SetFieldVal(asset::kOpeningAdjustable, 800 * w);
    SetFieldVal(asset::kOpeningUndeducted, 800 * w);
    SetFieldVal(asset::kPrivateUse, 10);
    StoreWorksheet(11, w);
  }
}

void BM_NextPressDepreciationWorksheet(benchmark::State& state) {
  App();
  InitEngine();
  DeclareFieldTypes();
  SetNewReturnDefaults();
  ScopedScriptedDialogs dialogs;
  ScopedScriptedPlatform platform;
  RegisterControlWidgets();
  RegisterInterviewScreens();
  SetTotalsRecalculation([] { RecalculateTotals(); });
  StoreAssets(10);
  RecalculateTotals();
  constexpr int kAssetScreen = 2610;
  {
    TFrameWnd frame;
    frame.resize(800, 560);
    frame.show();
    InterviewNavigation nav(frame);
    frame.SetController(&nav);
    for (auto _ : state) {
      state.PauseTiming();
      frame.DiscardScreen();
      Navigation() = NavigationState{};
      Interview().depreciationContext = 11;
      Interview().currentSection = kAssetScreen / 100;
      Interview().currentScreen = kAssetScreen % 100;
      nav.ShowCurrentScreen();
      QCoreApplication::processEvents();
      ChooseWorksheet(4, static_cast<int>(WorksheetNames().size()) - 1);  // the fifth asset
      QCoreApplication::processEvents();
      state.ResumeTiming();
      nav.NextClicked();
      platform.DeliverPosted();
      QCoreApplication::processEvents();
      if (Interview().ScreenNumber() != kAssetScreen + 2 || !dialogs.Shown().empty()) {
        state.SkipWithError("the asset screen did not move on");
        break;
      }
    }
    frame.SetController(nullptr);
  }
  for (const std::string& name : RegisteredScreens()) UnregisterScreen(name);
  SetTotalsRecalculation(nullptr);
  Interview() = InterviewPosition{};
  FreeFieldStore();
}
BENCHMARK(BM_NextPressDepreciationWorksheet)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
