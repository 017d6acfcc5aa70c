// qelt-scriptc: turns the print-script sources of forms/ into the bytes the
// programs carry, and back.
//
//   qelt-scriptc embed OUT.cpp SOURCE...     a C++ file holding every script
//   qelt-scriptc register OUT.cpp FUNCTION SOURCE...
//                                            a C++ file whose qelt::FUNCTION()
//                                            adds the scripts for a run (tests)
//   qelt-scriptc field-types OUT.cpp SOURCE...
//                                            a C++ file with the table of the
//                                            field types the scripts declare
//   qelt-scriptc compile SOURCE OUT.bin      one binary script
//   qelt-scriptc decompile IN.bin            its source on standard output
//
// A script is named after its source file, upper-cased (forms/MAINFORM.script
// is MAINFORM). Refusals name the file (and line) and exit with status 2;
// output files are written whole or not at all.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "print/ScriptFormat.h"
#include "print/ScriptSource.h"
#include "store/SafeFile.h"
#include "store/Text.h"

namespace {

bool ReadAll(const std::string& path, std::string& out) {
  std::string error;
  if (qelt::ReadWholeFile(path, out, error)) return true;
  std::fprintf(stderr, "%s\n", error.c_str());
  return false;
}

bool WriteAll(const std::string& path, const std::string& content) {
  // Only rewrite when the content changes, so that the programs do not relink needlessly.
  std::string old, error;
  if (qelt::ReadWholeFile(path, old, error) && old == content) return true;
  const qelt::SafeWriteResult written = qelt::WriteFileSafely(path, content);
  if (!written.ok) std::fprintf(stderr, "%s\n", written.error.c_str());
  return written.ok;
}

std::string ScriptName(const std::string& path) {
  return qelt::UpperAscii(std::filesystem::path(path).stem().string());
}

int Fail(const qelt::ScriptCompiler& compiler) {
  for (const auto& e : compiler.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
  return 2;
}

// The scripts' bytes as C++ arrays kScript0, kScript1 ... in an unnamed
// namespace, with their names and sizes. False (errors printed) when a source
// cannot be read or compiled.
struct CompiledSources {
  std::string arrays;
  std::vector<std::string> names;
  std::vector<size_t> sizes;
};

bool CompileSources(const std::vector<std::string>& sources, CompiledSources& out) {
  qelt::ScriptCompiler compiler;
  std::ostringstream cpp;
  for (const std::string& path : sources) {
    std::string source;
    if (!ReadAll(path, source)) return false;
    const auto bytes = compiler.Compile(source, path);
    if (compiler.Failed()) continue;
    cpp << "const std::uint8_t kScript" << out.names.size() << "[] = {";
    for (size_t b = 0; b < bytes.size(); ++b) cpp << (b % 24 ? "" : "\n    ") << int(bytes[b]) << ',';
    cpp << "};\n";
    out.names.push_back(ScriptName(path));
    out.sizes.push_back(bytes.size());
  }
  if (compiler.Failed()) {
    Fail(compiler);
    return false;
  }
  out.arrays = cpp.str();
  return true;
}

// Every field a script declares a type for, in script order, each tag once
// (the compiler has refused a tag declared with two codes). A table made here
// lets the programs type the store without loading the scripts. Fields in
// conditional bands count too: the return decides whether those bands print,
// but a field's type must not depend on what the return holds.
std::string FieldTypeTable(const std::vector<std::string>& sources) {
  qelt::ScriptCompiler compiler;
  std::ostringstream cpp;
  cpp << "// Written by qelt-scriptc field-types from forms/; do not edit.\n"
         "#include \"print/FieldTypes.h\"\n\nnamespace qelt {\n\n"
         "extern const FieldTypeEntry kReturnFieldTypes[] = {";
  std::vector<bool> seen(65536, false);
  size_t count = 0;
  for (const std::string& path : sources) {
    std::string source;
    if (!ReadAll(path, source)) return {};
    const auto bytes = compiler.Compile(source, path);
    if (compiler.Failed()) {
      Fail(compiler);
      return {};
    }
    for (const qelt::ScriptBand& band : qelt::ReadScript(bytes)) {
      for (const qelt::ScriptRecord& r : band.records) {
        const char kind = qelt::Kind(r.bytes);
        if (kind != 'E' && kind != 'S') continue;
        const int code = r.bytes[7];
        const int tag = qelt::GetI16(r.bytes, 3);
        if (!qelt::DeclaresFieldType(code) || qelt::GetI16(r.bytes, 5) == qelt::kDroppedField) continue;
        if (seen[static_cast<std::uint16_t>(tag)]) continue;
        seen[static_cast<std::uint16_t>(tag)] = true;
        cpp << (count % 8 ? " " : "\n    ") << '{' << tag << ", " << code << "},";
        ++count;
      }
    }
  }
  if (count == 0) cpp << "\n    {0, 0},";  // an array needs an element; tag 0 is no field
  cpp << "\n};\nextern const std::size_t kReturnFieldTypeCount = " << count << ";\n\n}  // namespace qelt\n";
  return cpp.str();
}

// The exit status of writing a generated C++ file.
int WriteGenerated(const std::string& path, const std::string& content) {
  return WriteAll(path, content) ? 0 : 2;
}

int Run(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "embed") {
    CompiledSources compiled;
    if (!CompileSources({args.begin() + 2, args.end()}, compiled)) return 2;
    std::ostringstream cpp;
    cpp << "// Written by qelt-scriptc from forms/; do not edit.\n#include \"print/Scripts.h\"\n\n"
           "namespace qelt {\nnamespace {\n"
        << compiled.arrays << "}  // namespace\n\nextern const EmbeddedScript kEmbeddedScripts[] = {\n";
    for (size_t i = 0; i < compiled.names.size(); ++i)
      cpp << "    {\"" << compiled.names[i] << "\", kScript" << i << ", " << compiled.sizes[i] << "},\n";
    if (compiled.names.empty()) cpp << "    {\"\", nullptr, 0},\n";
    cpp << "};\nextern const std::size_t kEmbeddedScriptCount = " << compiled.names.size()
        << ";\n\n}  // namespace qelt\n";
    return WriteGenerated(args[1], cpp.str());
  }
  if (args.size() >= 3 && args[0] == "register") {
    CompiledSources compiled;
    if (!CompileSources({args.begin() + 3, args.end()}, compiled)) return 2;
    std::ostringstream cpp;
    cpp << "// Written by qelt-scriptc; do not edit.\n#include \"print/Scripts.h\"\n\n"
           "namespace qelt {\nnamespace {\n"
        << compiled.arrays << "}  // namespace\n\nvoid " << args[2] << "() {\n";
    for (size_t i = 0; i < compiled.names.size(); ++i)
      cpp << "  RegisterScript(\"" << compiled.names[i] << "\", {kScript" << i << ", kScript" << i << " + "
          << compiled.sizes[i] << "});\n";
    cpp << "}\n\n}  // namespace qelt\n";
    return WriteGenerated(args[1], cpp.str());
  }
  if (args.size() >= 3 && args[0] == "field-types") {
    const std::string cpp = FieldTypeTable({args.begin() + 2, args.end()});
    return cpp.empty() ? 2 : WriteGenerated(args[1], cpp);
  }
  if (args.size() == 3 && args[0] == "compile") {
    std::string source;
    if (!ReadAll(args[1], source)) return 2;
    qelt::ScriptCompiler compiler;
    const auto bytes = compiler.Compile(source, args[1]);
    if (compiler.Failed()) return Fail(compiler);
    return WriteAll(args[2], std::string(bytes.begin(), bytes.end())) ? 0 : 2;
  }
  if (args.size() == 2 && args[0] == "decompile") {
    std::string data;
    if (!ReadAll(args[1], data)) return 2;
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    std::string source, error;
    if (!qelt::DecompileScript(bytes, source, error)) {
      std::fprintf(stderr, "%s: %s\n", args[1].c_str(), error.c_str());
      return 2;
    }
    if (std::fputs(source.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
      std::fprintf(stderr, "cannot write to standard output\n");
      return 2;
    }
    return 0;
  }
  std::fputs(
      "usage: qelt-scriptc embed OUT.cpp SOURCE... | register OUT.cpp FUNCTION SOURCE... |"
      " field-types OUT.cpp SOURCE... |"
      " compile SOURCE OUT.bin | decompile IN.bin\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "qelt-scriptc: stopped: %s\n", ex.what());
    return 2;
  }
}
