// qelt-scriptc: turns the print-script sources of forms/ into the bytes the
// programs carry, and back.
//
//   qelt-scriptc embed OUT.cpp SOURCE...     a C++ file holding every script
//   qelt-scriptc compile SOURCE OUT.bin      one binary script
//   qelt-scriptc decompile IN.bin            its source on standard output
//
// A script is named after its source file, upper-cased (forms/sample.script
// is SAMPLE). Refusals name the file and line.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "print/ScriptSource.h"
#include "store/Text.h"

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
  return qelt::UpperAscii(std::filesystem::path(path).stem().string());
}

int Fail(const qelt::ScriptCompiler& compiler) {
  for (const auto& e : compiler.Errors()) std::fprintf(stderr, "%s\n", e.c_str());
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "embed") {
    qelt::ScriptCompiler compiler;
    std::ostringstream cpp;
    cpp << "// Written by qelt-scriptc from forms/; do not edit.\n#include \"print/Scripts.h\"\n\n"
           "namespace qelt {\nnamespace {\n";
    std::vector<std::string> names;
    std::vector<size_t> sizes;
    for (size_t i = 2; i < args.size(); ++i) {
      std::string source;
      if (!ReadAll(args[i], source)) {
        std::fprintf(stderr, "%s: cannot read\n", args[i].c_str());
        return 1;
      }
      const auto bytes = compiler.Compile(source, args[i]);
      if (compiler.Failed()) continue;
      cpp << "const std::uint8_t kScript" << names.size() << "[] = {";
      for (size_t b = 0; b < bytes.size(); ++b) cpp << (b % 24 ? "" : "\n    ") << int(bytes[b]) << ',';
      cpp << "};\n";
      names.push_back(ScriptName(args[i]));
      sizes.push_back(bytes.size());
    }
    if (compiler.Failed()) return Fail(compiler);
    cpp << "}  // namespace\n\nextern const EmbeddedScript kEmbeddedScripts[] = {\n";
    for (size_t i = 0; i < names.size(); ++i)
      cpp << "    {\"" << names[i] << "\", kScript" << i << ", " << sizes[i] << "},\n";
    if (names.empty()) cpp << "    {\"\", nullptr, 0},\n";
    cpp << "};\nextern const std::size_t kEmbeddedScriptCount = " << names.size()
        << ";\n\n}  // namespace qelt\n";
    if (!WriteAll(args[1], cpp.str())) {
      std::fprintf(stderr, "%s: cannot write\n", args[1].c_str());
      return 1;
    }
    return 0;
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
  std::fputs("usage: qelt-scriptc embed OUT.cpp SOURCE... | compile SOURCE OUT.bin | decompile IN.bin\n",
             stderr);
  return 2;
}
