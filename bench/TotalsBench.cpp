// The derived totals and the assessment on a rich return: every section
// answered, payer and fund lists, and a few dozen worksheets (termination
// payments, rental properties, project pools, business depreciation, a baby
// bonus child), with the Medicare levy surcharge steps running; and what
// explaining every figure of it costs.

#include <benchmark/benchmark.h>

#include <string>

#include "RichReturn.h"
#include "calc/Assessment.h"
#include "calc/DerivedTotals.h"
#include "explain/Explain.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;
using qelt::bench::FillRichReturn;

void BM_RecalculateTotalsAndAssessment(benchmark::State& state) {
  InitEngine();
  ScopedFixedClock today(Date{2002, 9, 15});
  FillRichReturn();
  for (auto _ : state) {
    RecalculateTotals();
    CalculateAssessment();
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  FreeFieldStore();
}
BENCHMARK(BM_RecalculateTotalsAndAssessment)->Unit(benchmark::kMicrosecond);

void BM_RecalculateTotals(benchmark::State& state) {
  InitEngine();
  ScopedFixedClock today(Date{2002, 9, 15});
  FillRichReturn();
  for (auto _ : state) {
    RecalculateTotals();
    benchmark::DoNotOptimize(GetFieldVal(96));
  }
  FreeFieldStore();
}
BENCHMARK(BM_RecalculateTotals)->Unit(benchmark::kMicrosecond);

// What one explanation costs: the totals and the assessment worked out
// aside with every figure recorded, the store kept and put back.
void BM_ExplainAllFields(benchmark::State& state) {
  InitEngine();
  ScopedFixedClock today(Date{2002, 9, 15});
  FillRichReturn();
  RecalculateTotals();
  CalculateAssessment();
  for (auto _ : state) benchmark::DoNotOptimize(ExplainAllFields().size());
  FreeFieldStore();
}
BENCHMARK(BM_ExplainAllFields)->Unit(benchmark::kMicrosecond);

// The recalculation over many worksheets of one kind: it must grow with
// their number, not with its square (each worksheet is written back).
void FillWorksheets(int kind, int count) {
  for (int w = 1; w <= count; ++w) {
    WipeScratchTags();
    SetFieldStr(710, "Sheet " + std::to_string(w));
    if (kind == 4) {  // a rental property
      SetFieldVal(717, 10000.0L + w);
      SetFieldVal(720, 100.0L);
      SetFieldVal(727, 50.0L);
    } else {  // a depreciating asset
      SetFieldStr(711, "01/09/2001");
      SetFieldVal(712, 3000.0L + w);
      SetFieldVal(717, 5.0L);
      SetFieldChecked(745);
    }
    StoreWorksheet(kind, w);
  }
}

void BM_RecalculateManyWorksheets(benchmark::State& state, int kind) {
  InitEngine();
  ScopedFixedClock today(Date{2002, 9, 15});
  FillWorksheets(kind, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    RecalculateTotals();
    benchmark::DoNotOptimize(GetFieldVal(96));
  }
  state.SetComplexityN(state.range(0));
  FreeFieldStore();
}
BENCHMARK_CAPTURE(BM_RecalculateManyWorksheets, rental, 4)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK_CAPTURE(BM_RecalculateManyWorksheets, depreciation, 12)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(60000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
