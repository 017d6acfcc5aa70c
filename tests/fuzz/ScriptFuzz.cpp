// The print-script compiler and decompiler: whatever the input, neither
// crashes; a compiled source decompiles and compiles again to the same bytes,
// and a binary the decompiler takes compiles back to itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "print/ScriptSource.h"

using namespace qelt;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ScriptCompiler compiler;
  const std::vector<std::uint8_t> bytes = compiler.Compile(text, "fuzz.script");
  if (!compiler.Failed()) {
    std::string source, error;
    if (!DecompileScript(bytes, source, error)) fuzz::Broken("a compiled script does not decompile", error);
    ScriptCompiler again;
    if (again.Compile(source, "again.script") != bytes || again.Failed())
      fuzz::Broken("a decompiled script compiles to other bytes");
  }

  // The same bytes as a binary script.
  std::string source, error;
  if (DecompileScript(std::span<const std::uint8_t>(data, size), source, error)) {
    ScriptCompiler back;
    const std::vector<std::uint8_t> rebuilt = back.Compile(source, "decompiled.script");
    // The compiler may refuse what a binary holds (a colour out of range, say);
    // what it takes must be the binary itself.
    if (!back.Failed() && rebuilt != std::vector<std::uint8_t>(data, data + size))
      fuzz::Broken("a decompiled binary compiles to other bytes");
  }
  return 0;
}
