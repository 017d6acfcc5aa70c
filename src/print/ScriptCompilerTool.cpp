// qelt-scriptc: turns the print-script sources of forms/ into the bytes the
// programs carry, and back.
//
//   qelt-scriptc embed OUT.cpp SOURCE...     a C++ file holding every script
//   qelt-scriptc register OUT.cpp FUNCTION SOURCE...
//                                            a C++ file whose qelt::FUNCTION()
//                                            adds the scripts for a run (tests)
//   qelt-scriptc compile SOURCE OUT.bin      one binary script
//   qelt-scriptc decompile IN.bin            its source on standard output
//
// A script is named after its source file, upper-cased (forms/MAINFORM.script
// is MAINFORM). Refusals name the file and line.

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "print/ScriptSource.h"

namespace {

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool WriteAll(const std::string& path, const std::string& content) {
  // Only rewrite when the content changes, so that the programs do not relink needlessly.
  std::string old;
  if (ReadAll(path, old) && old == content) return true;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out.flush());
}

std::string ScriptName(const std::string& path) {
  std::string name = std::filesystem::path(path).stem().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

int Fail(const qelt::ScriptCompiler& compiler) {
  for (const auto& e : compiler.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
  return 1;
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
    if (!ReadAll(path, source)) {
      std::fprintf(stderr, "%s: cannot read\n", path.c_str());
      return false;
    }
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

// The exit status of writing a generated C++ file.
int WriteGenerated(const std::string& path, const std::string& content) {
  if (WriteAll(path, content)) return 0;
  std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "embed") {
    CompiledSources compiled;
    if (!CompileSources({args.begin() + 2, args.end()}, compiled)) return 1;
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
    if (!CompileSources({args.begin() + 3, args.end()}, compiled)) return 1;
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
  if (args.size() == 3 && args[0] == "compile") {
    std::string source;
    if (!ReadAll(args[1], source)) {
      std::fprintf(stderr, "%s: cannot read\n", args[1].c_str());
      return 1;
    }
    qelt::ScriptCompiler compiler;
    const auto bytes = compiler.Compile(source, args[1]);
    if (compiler.Failed()) return Fail(compiler);
    return WriteAll(args[2], std::string(bytes.begin(), bytes.end())) ? 0 : 1;
  }
  if (args.size() == 2 && args[0] == "decompile") {
    std::string data;
    if (!ReadAll(args[1], data)) {
      std::fprintf(stderr, "%s: cannot read\n", args[1].c_str());
      return 1;
    }
    const std::vector<std::uint8_t> bytes(data.begin(), data.end());
    std::fputs(qelt::DecompileScript(bytes).c_str(), stdout);
    return 0;
  }
  std::fputs(
      "usage: qelt-scriptc embed OUT.cpp SOURCE... | register OUT.cpp FUNCTION SOURCE... |"
      " compile SOURCE OUT.bin | decompile IN.bin\n",
      stderr);
  return 2;
}
