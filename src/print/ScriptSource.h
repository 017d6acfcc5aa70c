#pragma once
// The readable form of print scripts kept in forms/: one record per line,
// named arguments, compiled into the binary bands at build time and turned
// back into text by the decompiler.
//
//   # a comment
//   band condition=0 letter=A height=2680
//     pen brush=22 bstyle=0 pen=19 width=0 pstyle=5
//     rect x=0 y=0 x2=1860 h=2750
//     font brush=25 face=0 size=8 style=1 color=27 align=0
//     place x=25 y=10
//     text value="Tax File Number"
//     field tag=1 width=11 code=12 flags=0 size=10 screen=102
//
// Kinds: band, place (#), rect (R), ellipse (C), roundrect (D), line (L),
// caution (1), triangle (P), repeat (@), text (T), pen (A), font (F),
// jump (J), edit (E), field (S), begin-/end-pagetop (B b), -heading (H h),
// -rows (G g), -totals (K k), and record kind=X for anything else. Any line
// may carry raw=<36 hex digits> to give the record's bytes verbatim.
// Texts are in double quotes with \\ \" \r \n \0 and \xHH escapes and get a
// closing NUL unless nul=0.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qelt {

// Most E records one page may offer as edit boxes (the form view's overlay).
constexpr int kMaxEditRecordsPerPage = 200;

class ScriptCompiler {
 public:
  // Compiles one script; `file` names it in messages. Empty result and
  // messages in Errors() ("file:line: text") when it is refused.
  std::vector<std::uint8_t> Compile(std::string_view source, const std::string& file);
  const std::vector<std::string>& Errors() const { return errors_; }
  bool Failed() const { return !errors_.empty(); }

 private:
  struct Declaration {
    int code;
    std::string where;
  };
  // Tags and their format codes over every script compiled by this compiler.
  std::map<int, Declaration> declared_;
  std::vector<std::string> errors_;
};

// The source form of a binary script; compiling it gives the same bytes.
// False with the reason when the data is not a whole script: a band cut
// short, or bytes after the last band that start none.
bool DecompileScript(std::span<const std::uint8_t> data, std::string& source, std::string& error);
// The source of as much as reads as a script.
std::string DecompileScript(std::span<const std::uint8_t> data);

}  // namespace qelt
