// Saving and opening a rich return: every section answered and a few dozen
// worksheets. The cipher benchmarks give the share of Triple-DES in both.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

// The same number is stored in field 1 by FillFields, entered with SetEnteredTfn before the opens,
// and passed to DeriveReturnKey, so every benchmark here works with one key.
constexpr const char* kTfn = "123456782";

// A tag counts as a worksheet list when its offset from kWorksheetListBase is 1 to 22, 180 to 199,
// 450 to 470, 602 or 605; for example kWorksheetListBase + 602 is the list that FillWorksheets
// fills for kind 602, and FillFields skips all of these so its generic values never land in them.
bool IsWorksheetListTag(int tag) {
  const int kind = tag - kWorksheetListBase;
  return (kind >= 1 && kind <= 22) || (kind >= 180 && kind <= 199) || (kind >= 450 && kind <= 470) ||
         kind == 602 || kind == 605;
}

// Every ordinary field answered with a value of a kind the return holds.
void FillFields() {
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    // Scratch tags are skipped as well, since FillWorksheets wipes them before each worksheet
    // anyway.
    if (IsScratchTag(tag) || IsWorksheetListTag(tag)) continue;
    // The kind cycles with tag % 6: a tag divisible by 6, such as 300, gets 1234.56 + 300 =
    // 1534.56, the next a cents amount, then a short text, a long text, a check mark and a
    // two-line list.
    switch (tag % 6) {
      case 0:
        SetFieldVal(tag, 1234.56L + tag);
        break;
      case 1:
        SetFieldType(tag, kTypeCents);
        SetFieldVal(tag, 0.0011L);
        break;
      case 2:
        SetFieldStr(tag, "short");
        break;
      case 3:
        SetFieldStr(tag, "a longer text than nine characters");
        break;
      case 4:
        SetFieldChecked(tag);
        break;
      default:
        SetFieldLst(tag, {"line one", "line two"});
        break;
    }
  }
  // Written after the loop so the identifying number replaces whatever the loop may have given tag
  // 1.
  SetFieldStr(1, kTfn);
}

// About forty worksheets of the common kinds, each with a dozen or more fields.
void FillWorksheets() {
  // Kind and count pairs: 5 + 8 + 5 + 3 + 4 + 4 + 5 + 4 makes 38 worksheets, numbered from 1
  // within each kind.
  const std::pair<int, int> kinds[] = {{2, 5},   {4, 8},   {10, 5},  {18, 3},
                                       {180, 4}, {181, 4}, {602, 5}, {605, 4}};
  for (const auto& [kind, count] : kinds) {
    for (int w = 1; w <= count; ++w) {
      // Wiped before each worksheet so fields set for the previous one are not stored again with
      // this one.
      WipeScratchTags();
      SetFieldStr(710, "Worksheet " + std::to_string(w) + " of kind " + std::to_string(kind));
      SetFieldStr(711, "12 Example Street");
      for (int tag = 715; tag <= 740; ++tag) SetFieldVal(tag, 100.25L * tag + w);
      SetFieldChecked(712);
      SetFieldLst(1100, {"a note on this worksheet", "and another"});
      for (int tag = 1101; tag <= 1110; ++tag) SetFieldVal(tag, 7.5L * tag);
      StoreWorksheet(kind, w);
    }
  }
  // A last wipe leaves the scratch fields empty, so the final worksheet's values do not stay in
  // them after filling.
  WipeScratchTags();
}

class RichReturn {
 public:
  RichReturn() {
    InitFieldStore();
    FillFields();
    FillWorksheets();
    // A position and a 60-entry screen history are set because the plain form is built from
    // Interview() as well as from the store.
    Interview().currentSection = 22;
    Interview().currentScreen = 40;
    for (int i = 0; i < 60; ++i) Interview().screenHistory.push_back(100 + i);
    // mkdtemp rewrites the XXXXXX in the buffer it is given, which is why pattern.data() is passed
    // and pattern then names the new directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "qelt-bench-XXXXXX").string();
    dir_ = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    path_ = dir_ + "/BENCH.TAX";
  }
  ~RichReturn() {
    // The error_code overload of remove_all reports a failure in ec instead of throwing from the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    // Each benchmark's RichReturn owns the field store for that benchmark's whole run and releases
    // it here.
    FreeFieldStore();
  }
  const std::string& Path() const { return path_; }

 private:
  std::string dir_, path_;
};

void BM_SaveReturnFile(benchmark::State& state) {
  RichReturn rich;
  for (auto _ : state) benchmark::DoNotOptimize(SaveReturnFile(rich.Path()).ok);
  // Read after the loop, this is the size of the file the last save wrote.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(rich.Path()));
}
BENCHMARK(BM_SaveReturnFile)->Unit(benchmark::kMicrosecond);

void BM_OpenReturnFile(benchmark::State& state) {
  RichReturn rich;
  // Saved once before timing, so every timed open reads the same file.
  SaveReturnFile(rich.Path());
  // Entered once, outside the timed loop, so the timings cover the open alone.
  SetEnteredTfn(kTfn);
  for (auto _ : state) benchmark::DoNotOptimize(OpenReturnFile(rich.Path()).ok);
}
BENCHMARK(BM_OpenReturnFile)->Unit(benchmark::kMicrosecond);

// The parts of a save and an open, to see where the time goes.
void BM_BuildPlainForm(benchmark::State& state) {
  RichReturn rich;
  for (auto _ : state) benchmark::DoNotOptimize(BuildPlainForm(*CurrentFieldStore(), Interview()));
}
BENCHMARK(BM_BuildPlainForm)->Unit(benchmark::kMicrosecond);

void BM_ReadPlainForm(benchmark::State& state) {
  RichReturn rich;
  // Built once outside the loop; each iteration reads it back into the same store and interview
  // position.
  const std::string plain = BuildPlainForm(*CurrentFieldStore(), Interview());
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadPlainForm(plain, *CurrentFieldStore(), Interview()).status);
}
BENCHMARK(BM_ReadPlainForm)->Unit(benchmark::kMicrosecond);

void BM_DeriveReturnKey(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(DeriveReturnKey(kTfn));
}
BENCHMARK(BM_DeriveReturnKey)->Unit(benchmark::kMicrosecond);

void BM_TripleDesEncipher(benchmark::State& state) {
  RichReturn rich;
  const std::string plain = BuildPlainForm(*CurrentFieldStore(), Interview());
  const ReturnKey key = DeriveReturnKey(kTfn);
  std::string out, error;
  for (auto _ : state) benchmark::DoNotOptimize(EncipherReturnData(plain, key, out, error));
  // Reports throughput as the number of iterations times the plain form's length in bytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * plain.size()));
}
BENCHMARK(BM_TripleDesEncipher)->Unit(benchmark::kMicrosecond);

void BM_TripleDesDecipher(benchmark::State& state) {
  RichReturn rich;
  const ReturnKey key = DeriveReturnKey(kTfn);
  std::string enciphered, out, error;
  // Enciphered once before timing, so the loop measures deciphering only.
  EncipherReturnData(BuildPlainForm(*CurrentFieldStore(), Interview()), key, enciphered, error);
  for (auto _ : state) benchmark::DoNotOptimize(DecipherReturnData(enciphered, key, out, error));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * enciphered.size()));
}
BENCHMARK(BM_TripleDesDecipher)->Unit(benchmark::kMicrosecond);

// The write alone: temporary file, flush to the disk, rename, backup.
void BM_SafeWrite(benchmark::State& state) {
  RichReturn rich;
  // A block of range(0) bytes of 'x', 80000 in the registered run.
  const std::string content(static_cast<size_t>(state.range(0)), 'x');
  // Each write also names rich.Path() + ".BAK" as its backup path.
  for (auto _ : state)
    benchmark::DoNotOptimize(WriteFileSafely(rich.Path(), content, {rich.Path() + ".BAK"}).ok);
}
BENCHMARK(BM_SafeWrite)->Arg(80000)->Unit(benchmark::kMicrosecond);

}  // namespace
