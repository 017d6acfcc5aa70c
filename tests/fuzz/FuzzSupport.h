#pragma once
// What the fuzz targets share: a fresh return as the programs start one, and
// a stop that every fuzzer and the corpus replay report as a finding.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/DerivedTotals.h"
#include "print/FieldTypes.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/ReturnFile.h"

namespace qelt::fuzz {

// A property of the code under test does not hold for this input.
[[noreturn]] inline void Broken(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz finding: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
  std::abort();
}

// A new return with the forms' field types, as every program starts one. The
// declarations are taken from the scripts once; applying them is cheap.
inline void FreshReturn() {
  static const std::vector<FieldDeclaration> declarations = [] {
    InitEngine();
    return ReturnFormDeclarations();
  }();
  FreeFieldStore();
  InitFieldStore();
  Interview() = InterviewPosition{};
  StartNewReturn();
  for (const auto& d : declarations) DeclareFieldType(d.tag, d.code);
  SetReturnChanged(false);
}

}  // namespace qelt::fuzz
