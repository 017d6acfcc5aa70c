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
#include "calc/Explain.h"
#include "platform/Clock.h"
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

}  // namespace
