// The store's hot paths: starting a new return, and reading every field of a
// filled one (what the totals, checks, lodgment writer and printing do).

#include <benchmark/benchmark.h>

#include "SampleValues.h"
#include "calc/WorksheetTotals.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

// Every tag gets a value of a kind the return really holds.
void FillStore() {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) bench::SetSampleValue(tag);
}

void BM_ClearAllAndNewReturnDefaults(benchmark::State& state) {
  InitFieldStore();
  for (auto _ : state) {
    state.PauseTiming();
    FillStore();
    state.ResumeTiming();
    ClearAllFields();
    SetNewReturnDefaults();
  }
  FreeFieldStore();
}
BENCHMARK(BM_ClearAllAndNewReturnDefaults);

void BM_ReadEveryField(benchmark::State& state) {
  InitFieldStore();
  FillStore();
  for (auto _ : state) {
    long double sum = 0.0L;
    size_t chars = 0;
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
      switch (FieldType(tag)) {
        case kTypeDollars:
        case kTypeCents:
          sum += GetFieldVal(tag, true);
          break;
        case kTypeShortText:
        case kTypeLongText:
          chars += GetFieldStr(tag).size();
          break;
        default:
          chars += FieldEmpty(tag) ? 0 : 1;
          break;
      }
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(chars);
  }
  FreeFieldStore();
}
BENCHMARK(BM_ReadEveryField);

void BM_FieldTextOfEveryField(benchmark::State& state) {
  InitFieldStore();
  FillStore();
  for (auto _ : state) {
    size_t chars = 0;
    for (int tag = kFirstTag; tag <= kLastTag; ++tag) chars += FieldText(tag).size();
    benchmark::DoNotOptimize(chars);
  }
  FreeFieldStore();
}
BENCHMARK(BM_FieldTextOfEveryField);

// N worksheets stored one after another, then each visited in turn, as an
// import and a total do: the time per worksheet must not grow with N.
void BM_StoreAndVisitWorksheets(benchmark::State& state) {
  InitFieldStore();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    ClearField(WorksheetListTag(602));
    for (int w = 1; w <= n; ++w) {
      WipeScratchTags();
      SetFieldStr(kWorksheetNameTag, "Sheet");
      SetFieldVal(715, w + 0.5L);
      StoreWorksheet(602, LastWorksheetNumber(602) + 1);
    }
    WorksheetTotals(602);
    benchmark::DoNotOptimize(GetFieldVal(1233));
  }
  state.SetItemsProcessed(state.iterations() * n);
  FreeFieldStore();
}
BENCHMARK(BM_StoreAndVisitWorksheets)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

}  // namespace
