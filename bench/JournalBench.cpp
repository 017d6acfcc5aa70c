// What the undo journal adds to a box left on the rich return: the screen's
// twenty answers written (one of them changed), then, with the journal, the
// action marked. Arguments: journal off (0, its noting paused and no mark)
// or on (1); and whether a rental property's worksheet is open in the
// scratch tags (its list is kept in step on every mark).

#include <benchmark/benchmark.h>

#include "RichReturn.h"
#include "calc/DerivedTotals.h"
#include "store/ChangeJournal.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

void BM_BoxLeft(benchmark::State& state) {
  const bool journal = state.range(0) == 1;
  const bool worksheet = state.range(1) == 1;
  InitEngine();
  bench::FillRichReturn();
  RecalculateTotals();
  FieldStore& store = *CurrentFieldStore();
  if (worksheet) {
    OpenWorksheetKind(4, 1);
    if (WorksheetNumber() != 1) state.SkipWithError("no rental property to open");
  }
  store.Journal().Clear();
  if (!journal) store.PauseChanges();
  // Twenty boxes of the screen: in a worksheet its own, else plain answers.
  const int first = worksheet ? 717 : 40;
  long long typed = 0;
  for (auto _ : state) {
    ++typed;
    for (int i = 0; i < 20; ++i) SetFieldVal(first + i, i == 0 ? typed % 1000 + 1 : 100 * (i + 1));
    if (journal) {
      store.Journal().Mark(PlaceHere(503));
      // A long session's entries, not an ever-growing one's.
      if (store.Journal().Entries().size() >= 1000) store.Journal().Clear();
    }
  }
  if (!journal) store.ResumeChanges();
  if (worksheet) CloseWorksheetKind();
  FreeFieldStore();
}
BENCHMARK(BM_BoxLeft)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
