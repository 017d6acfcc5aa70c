// The assessment estimate on a rich return: every step runs, the ETP and
// baby bonus worksheets are read through the scratch tags, and the foreign
// tax credit classes are filled.

#include <benchmark/benchmark.h>

#include "calc/Assessment.h"
#include "store/Clock.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

// Fills the scratch tags through `fill` and stores them as worksheet `number` of `kind`, so each
// record starts from empty scratch tags.
template <typename F>
void AddRecord(int kind, int number, F&& fill) {
  // Wiping first keeps one record's scratch answers out of the next; without it the second kind-2
  // record would also carry 726, 727 and 776-like leftovers such as 726 and 727.
  WipeScratchTags();
  fill();
  StoreWorksheet(kind, number);
}

// Only field 191 depends on `exemptForeignIncome`; every other answer and all three worksheets are
// the same in both runs.
void FillRichReturn(bool exemptForeignIncome) {
  SetFieldChecked(2);
  SetFieldChecked(5);
  SetFieldStr(7, "Smith");
  SetFieldStr(8, "Anna Maria");
  SetFieldStr(27, "12/03/1945");
  SetFieldStr(1311, "V - You are a veteran");
  SetFieldVal(96, 48250.37L);
  SetFieldVal(58, 3000);
  SetFieldVal(61, 26000);
  SetFieldVal(62, 500);
  SetFieldVal(65, 4000);
  SetFieldVal(67, 9000);
  SetFieldStr(68, "Q");
  SetFieldVal(72, 9100.45L);
  SetFieldVal(206, 120);
  SetFieldVal(90, 350);
  SetFieldVal(93, 120);
  SetFieldVal(214, 800);
  SetFieldVal(99, 1437);
  SetFieldVal(106, 450);
  SetFieldVal(109, 200);
  SetFieldVal(113, 2);
  SetFieldVal(114, 20);
  SetFieldVal(116, 10);
  SetFieldVal(117, 200);
  SetFieldVal(126, 2500);
  SetFieldVal(186, 1200);
  SetFieldVal(199, -1800);
  SetFieldVal(200, 1500);
  SetFieldStr(201, "C");
  SetFieldLst(540, {"Policy A", "800", "A", "Policy B", "700", "F"});
  SetFieldVal(219, 100);
  SetFieldVal(220, 338);
  SetFieldVal(221, 600);
  SetFieldChecked(266);
  SetFieldStr(265, "01/01/1940");
  SetFieldVal(270, 12000);
  SetFieldVal(271, 2000);
  SetFieldVal(272, 500);
  SetFieldVal(544, 8000);
  SetFieldVal(824, 3000);
  SetFieldVal(887, 150);
  SetFieldVal(1318, 2500);
  SetFieldVal(1319, 1000);
  SetFieldVal(1325, 200);
  SetFieldVal(1421, 400);
  SetFieldVal(1423, 350);
  SetFieldVal(1391, 75);
  SetFieldVal(226, 12);
  if (exemptForeignIncome) SetFieldVal(191, 15000);
  // Two records of kind 2, numbered 1 and 2, then one of kind 18; the numbers passed must differ
  // within a kind for both to be stored.
  AddRecord(2, 1, [] {
    SetFieldStr(713, "15/08/2001");
    SetFieldVal(726, 20000);
    SetFieldVal(727, 4000);
    SetFieldVal(728, 12000);
  });
  AddRecord(2, 2, [] {
    SetFieldStr(713, "20/02/2002");
    SetFieldVal(728, 9000);
    SetFieldChecked(711);
  });
  AddRecord(18, 1, [] {
    SetFieldStr(714, "03/09/2001");
    SetFieldStr(719, "2001");
    SetFieldVal(721, 52000);
    SetFieldVal(722, 9800);
    SetFieldChecked(731);
  });
}

void BM_CalculateAssessment(benchmark::State& state) {
  InitFieldStore();
  // Fixing today's date makes any date-dependent step give the same result on every run.
  ScopedFixedClock today(Date{2002, 9, 15});
  FillRichReturn(state.range(0) != 0);
  // Each iteration recalculates from the same unchanged answers, so every iteration does the same
  // work.
  for (auto _ : state) {
    CalculateAssessment();
    // Reading field 91 after each calculation keeps the call's result in use.
    benchmark::DoNotOptimize(GetFieldVal(91));
  }
  FreeFieldStore();
}
// Arg 0 runs without field 191 and arg 1 with it set to 15000.
BENCHMARK(BM_CalculateAssessment)->ArgName("exempt_foreign_income")->Arg(0)->Arg(1);

}  // namespace
