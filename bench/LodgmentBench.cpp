// Writing the lodgment file of a rich return: every field the dictionary names
// answered, every group with several rows, every memo, and five worksheets of
// each kind the file carries.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "lodge/LodgmentFile.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace {

using namespace qelt;

// A value of the kind the record encodes.
void Answer(const LodgmentRecord& r) {
  const int tag = r.tag;
  switch (r.type) {
    case 'T':
    case 'U':
      SetFieldStr(tag, "Sample answer text");
      break;
    case 'I':
      SetFieldStr(tag, "12345");
      break;
    case '$':
      SetFieldVal(tag, 1234 + tag);
      break;
    case 'C':
      SetFieldType(tag, kTypeCents);
      SetFieldVal(tag, 1234.56L);
      break;
    case 'L':
      SetFieldVal(tag, -1500);
      break;
    case 'D':
      SetFieldStr(tag, "05/11/1960");
      break;
    case 'y':
      SetFieldVal(tag, 4);
      break;
    case 'G':
    case 'M': {
      TextList lines;
      for (int cell = 0; cell < 4 * std::max<int>(r.width, 1); ++cell) lines.push_back("123.45");
      SetFieldLst(tag, lines);
      break;
    }
    default:
      SetFieldChecked(tag);
      break;
  }
}

void FillRichReturn() {
  const auto records = LodgmentDictionary();
  for (size_t i = 0; i < records.size() && records[i].tag != kLodgmentTerminatorTag; ++i) {
    const LodgmentRecord& r = records[i];
    if (r.type != 'W' && r.type != 'w') {
      if (r.flag != 'M' && r.flag != 'E' && ValidTag(r.tag)) Answer(r);
      continue;
    }
    // A block: its members answered in the scratch tags, stored five times.
    size_t end = i + 1;
    while (end < records.size() && records[end].flag != 'E') ++end;
    for (int number = 1; number <= 5; ++number) {
      WipeScratchTags();
      for (size_t j = i + 1; j < end; ++j)
        if (records[j].flag != 'M') Answer(records[j]);
      StoreWorksheet(r.tag - kWorksheetListBase, number);
    }
    i = end;
  }
  SetFieldStr(201, "C");
  SetFieldChecked(275);
  SetFieldVal(89, 6000);
  SetFieldVal(169, 20000);
  SetFieldVal(370, 6000);
  SetFieldStr(1300, "EI");
}

void BM_LodgmentFileText(benchmark::State& state) {
  InitFieldStore();
  FillRichReturn();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = LodgmentFileText();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  FreeFieldStore();
}
BENCHMARK(BM_LodgmentFileText);

// The same, written through the safe writer (flushed to the disk).
void BM_WriteLodgmentFile(benchmark::State& state) {
  InitFieldStore();
  FillRichReturn();
  std::string dir = (std::filesystem::temp_directory_path() / "qelt-lodge-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary directory");
    return;
  }
  const std::string path = dir + "/" + kLodgmentFileName;
  for (auto _ : state) {
    if (!WriteLodgmentFile(path).ok) state.SkipWithError("write failed");
  }
  std::filesystem::remove_all(dir);
  FreeFieldStore();
}
BENCHMARK(BM_WriteLodgmentFile);

}  // namespace
