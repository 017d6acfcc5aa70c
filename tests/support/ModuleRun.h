#pragma once
// A calculation library run in a test as the program runs it: the return
// saved to a file first, then the library's frame started on that file at
// one of its screens.

#include <memory>
#include <string>

#include "calc/DerivedTotals.h"
#include "modules/ModuleFrame.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"

namespace qelt::test {

// A new return with the tax file number and a family name, what `prepare`
// adds, saved to `path`; the store is freed after, as the program's own is
// not the library's. False when the save failed.
inline bool SaveHandedReturn(const std::string& path, const char* tfn, void (*prepare)()) {
  InitEngine();
  DeclareFieldTypes();
  SetNewReturnDefaults();
  SetFieldStr(1, tfn);
  SetFieldStr(7, "Smith");
  prepare();
  SetEnteredTfn(tfn);
  const bool saved = SaveReturnFile(path).ok;
  FreeFieldStore();
  return saved;
}

// The library's frame on `path`, at screen `number`, in the test's platform.
inline std::unique_ptr<ModuleFrame> StartModuleFrame(const ModulePart& part, QeltLibraryHost* host,
                                                     const std::string& path, const char* tfn, int number) {
  ModuleRun run;
  run.fileName = path;
  run.tfn = tfn;
  run.screen = number;
  run.placement = {0, 0, 1024, 720, false, false};
  run.ownPlatform = false;
  return std::make_unique<ModuleFrame>(part, host, run);
}

}  // namespace qelt::test
