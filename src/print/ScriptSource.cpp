#include "print/ScriptSource.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "print/ScriptFormat.h"
#include "store/Worksheets.h"

namespace qelt {
namespace {

struct ArgSpec {
  const char* name;
  int at;
  int size;  // 1 or 2 bytes
  int fallback = 0;
};

// Maps a source word to its record kind byte and its arguments; text marks the kinds whose lines
// may take value= and nul=.
struct KindSpec {
  const char* word;
  char kind;
  std::vector<ArgSpec> args;
  bool text = false;  // takes value= (T always; @ when it repeats a text)
};

// Built once as function-local statics; each kind byte and each word appears once, so SpecByWord
// and SpecByKind each have at most one match. Shape kinds share x/y/x2/h at offsets 2, 4, 6 and 8,
// and Compile's relative-bottom sum reads y and h from offsets 4 and 8.
const std::vector<KindSpec>& Kinds() {
  static const std::vector<ArgSpec> shape = {{"x", 2, 2}, {"y", 4, 2}, {"x2", 6, 2}, {"h", 8, 2}};
  static const std::vector<ArgSpec> field = {{"width", 2, 1}, {"tag", 3, 2},   {"screen", 5, 2},
                                             {"code", 7, 1},  {"flags", 8, 1}, {"size", 9, 1}};
  static const std::vector<KindSpec> kinds = {
      {"place", '#', shape},
      {"rect", 'R', shape},
      {"ellipse", 'C', shape},
      {"roundrect", 'D', shape},
      {"line", 'L', shape},
      {"caution", '1', shape},
      {"triangle", 'P', {{"dx1", 2, 2}, {"dy1", 4, 2}, {"dx2", 6, 2}, {"dy2", 8, 2}}},
      {"repeat", '@', {{"dx", 2, 2}, {"dy", 4, 2}}, true},
      {"text", 'T', {{"x", 2, 2}, {"y", 4, 2}, {"flags", 10, 1}, {"boxed", 11, 1}}, true},
      {"pen", 'A', {{"brush", 2, 1}, {"bstyle", 3, 1}, {"pen", 4, 1}, {"width", 5, 1}, {"pstyle", 6, 1}}},
      {"font",
       'F',
       {{"brush", 2, 1},
        {"face", 3, 1},
        {"size", 4, 1},
        {"style", 5, 1},
        {"color", 6, 1},
        {"align", 7, 1},
        {"spacing", 8, 2}}},
      {"jump", 'J', {{"id", 2, 2}}},
      {"field", 'S', field},
      {"edit", 'E', field},
      {"begin-pagetop", 'B', {{"on", 2, 1, 1}, {"height", 3, 2}}},
      {"end-pagetop", 'b', {}},
      {"begin-heading", 'H', {{"on", 2, 1, 1}, {"height", 3, 2}}},
      {"end-heading", 'h', {}},
      {"begin-rows",
       'G',
       {{"on", 2, 1, 1},
        {"height", 3, 2},
        {"list", 5, 2},
        {"columns", 7, 2},
        {"min", 9, 2},
        {"suppress", 11, 2}}},
      {"end-rows", 'g', {{"n", 5, 2}}},
      {"begin-totals", 'K', {{"on", 2, 1, 1}, {"height", 3, 2}, {"n", 5, 2}}},
      {"end-totals", 'k', {{"n", 5, 2}}},
  };
  return kinds;
}

// List-code fields name their bytes after the list cell they show.
const char* FieldAlias(const char* name) {
  if (std::strcmp(name, "width") == 0) return "columns";
  if (std::strcmp(name, "screen") == 0) return "column";
  if (std::strcmp(name, "size") == 0) return "row";
  return name;
}

// Linear search over the small table; null makes Compile report an unknown word.
const KindSpec* SpecByWord(std::string_view word) {
  for (const auto& k : Kinds())
    if (word == k.word) return &k;
  return nullptr;
}
const KindSpec* SpecByKind(char kind) {
  for (const auto& k : Kinds())
    if (kind == k.kind) return &k;
  return nullptr;
}

// A one-byte argument keeps only the low 8 bits and a two-byte one the low 16, so the callers'
// range checks decide what may be stored.
void Put(TPageRec& r, const ArgSpec& a, long v) {
  if (a.size == 1)
    r[static_cast<size_t>(a.at)] = static_cast<std::uint8_t>(v);
  else
    PutI16(r, a.at, static_cast<int>(v));
}
// One-byte values read as 0..255; two-byte values read as signed unless unsignedWide, so a stored
// 0xFFFF reads as -1 or as 65535.
long Get(const TPageRec& r, const ArgSpec& a, bool unsignedWide = false) {
  if (a.size == 1) return r[static_cast<size_t>(a.at)];
  return unsignedWide ? GetU16(r, a.at) : GetI16(r, a.at);
}

// Two uppercase digits per byte, high nibble first, so Unhex reads the result back byte for byte.
std::string Hex(const std::uint8_t* p, size_t n) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s += digits[p[i] >> 4];
    s += digits[p[i] & 15];
  }
  return s;
}
bool Unhex(std::string_view s, std::uint8_t* out, size_t n) {
  // Requires exactly two digits per byte and accepts either case; any other length or character
  // fails and can leave out partly written.
  if (s.size() != n * 2) return false;
  auto nib = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (size_t i = 0; i < n; ++i) {
    const int hi = nib(s[2 * i]), lo = nib(s[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

std::string Quote(std::string_view text) {
  std::string s = "\"";
  for (unsigned char c : text) {
    if (c == '\\' || c == '"') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c == '\r') {
      s += "\\r";
    } else if (c == '\n') {
      s += "\\n";
    } else if (c == 0) {
      s += "\\0";
    } else if (c < 0x20 || c >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      s += buf;
    } else {
      s += static_cast<char>(c);
    }
  }
  return s + "\"";
}

struct Token {
  std::string name;
  std::string value;
  bool quoted = false;
};

// Splits "word a=1 b="x y"" into the word and its arguments; false with a
// reason on a malformed line.
bool Tokenize(std::string_view line, std::string& word, std::vector<Token>& args, std::string& why) {
  // i is a single cursor shared by the word and every argument; the first run of non-blank
  // characters is the word, even if it holds '='.
  size_t i = 0;
  auto skip = [&] {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  };
  skip();
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
  for (;;) {
    skip();
    if (i >= line.size()) return true;
    Token t;
    while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') t.name += line[i++];
    // An argument must have '='; a lone name, or a name cut off by the line's end, is refused.
    if (i >= line.size() || line[i] != '=') {
      why = "argument '" + t.name + "' needs name=value";
      return false;
    }
    ++i;
    if (i < line.size() && line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c != '\\') {
          t.value += c;
          continue;
        }
        // A backslash as the last character leaves closed false, so the line is reported as
        // unterminated text.
        if (i >= line.size()) break;
        c = line[i++];
        switch (c) {
          case 'r':
            t.value += '\r';
            break;
          case 'n':
            t.value += '\n';
            break;
          case '0':
            t.value += '\0';
            break;
          case '\\':
            t.value += '\\';
            break;
          case '"':
            t.value += '"';
            break;
          case 'x': {
            std::uint8_t b = 0;
            // Exactly two hex digits must follow \x; fewer left on the line, or a non-hex digit,
            // is refused.
            if (i + 2 > line.size() || !Unhex(line.substr(i, 2), &b, 1)) {
              why = "bad \\x escape";
              return false;
            }
            t.value += static_cast<char>(b);
            i += 2;
            break;
          }
          default:
            why = std::string("unknown escape \\") + c;
            return false;
        }
      }
      if (!closed) {
        why = "unterminated text";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') t.value += line[i++];
    }
    // The loop ends only at the line's end or on an error, so every well-formed argument is
    // collected in order.
    args.push_back(std::move(t));
  }
}

std::optional<long> ParseNumber(std::string_view s) {
  // Accepts an optional sign and decimal digits only; "", "+", "-" and anything with spaces or
  // letters give nothing.
  if (s.empty()) return std::nullopt;
  bool neg = false;
  size_t i = 0;
  if (s[0] == '-' || s[0] == '+') {
    neg = s[0] == '-';
    i = 1;
  }
  if (i >= s.size()) return std::nullopt;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    // The cap keeps v far from overflowing long and rejects any value beyond every range the
    // compiler accepts.
    if (v > 1000000) return std::nullopt;
  }
  return neg ? -v : v;
}

// The group open in the band being built: its opening kind (0 when none), its line for messages,
// its declared height and the relative bottom when it opened.
struct GroupState {
  char open = 0;
  int line = 0;
  int height = 0;
  long long startBottom = 0;
};

}  // namespace

std::vector<std::uint8_t> ScriptCompiler::Compile(std::string_view source, const std::string& file) {
  // errors_ keeps the messages of earlier calls, so only messages added by this call decide
  // whether its result is empty.
  const size_t errorsBefore = errors_.size();
  std::vector<std::uint8_t> out;
  int lineNo = 0;
  auto fail = [&](const std::string& why) {
    errors_.push_back(file + ":" + std::to_string(lineNo) + ": " + why);
  };

  // The band being built.
  bool inBand = false;
  int bandLine = 0;
  int bandIndex = 0;
  BandHeader header;
  std::vector<ScriptRecord> records;
  // The kind that an @ repeats; reset at every band, so a repeat at the start of a band has
  // nothing to repeat.
  char governing = 0;
  GroupState group;
  int editCount = 0;  // in the band being read
  int pageEdits = 0;  // on the page that band lands on, at most
  // Relative bands: running bottom of the shapes. A band may hold 65535
  // shapes of up to 65534 units each, more than an int can count.
  long long bottom = 0, maxBottom = 0;

  // Checks the finished band, then writes its header with the real record count and each record,
  // followed for records with text by a little-endian 16-bit length and the text bytes.
  auto finishBand = [&] {
    if (!inBand) return;
    // fail() stamps messages with lineNo, so it is pointed at the group's and the band's own lines
    // and restored afterwards.
    const int saved = lineNo;
    if (group.open) {
      lineNo = group.line;
      fail(std::string("group '") + group.open + "' is not closed in its band");
    }
    lineNo = bandLine;
    const int cond = header.Condition();
    // An always-printed band opens a page; the bands after it may all land
    // on that page, so their edit fields count together.
    pageEdits = (cond == kAlwaysPrinted ? 0 : pageEdits) + editCount;
    if (pageEdits > kMaxEditRecordsPerPage)
      fail("more than " + std::to_string(kMaxEditRecordsPerPage) + " edit fields on one page (" +
           std::to_string(pageEdits) + ")");
    if (header.Relative() && (cond == kAlwaysPrinted || cond == kPrintedWhenAnyField) &&
        maxBottom > header.Height())
      fail("relative band's shapes reach " + std::to_string(maxBottom) + ", beyond its height " +
           std::to_string(header.Height()));
    if (records.size() > 0xFFFF) fail("too many records in one band");
    lineNo = saved;
    // The count always comes from the records collected, replacing whatever raw= put at bytes 3
    // and 4.
    PutI16(header.bytes, 3, static_cast<int>(records.size()));
    out.insert(out.end(), header.bytes.begin(), header.bytes.end());
    for (const auto& r : records) {
      out.insert(out.end(), r.bytes.begin(), r.bytes.end());
      if (r.hasText) {
        const int len = static_cast<int>(r.text.size());
        out.push_back(static_cast<std::uint8_t>(len & 0xFF));
        out.push_back(static_cast<std::uint8_t>(len >> 8));
        out.insert(out.end(), r.text.begin(), r.text.end());
      }
    }
    inBand = false;
  };

  size_t pos = 0;
  // The <= also handles the text after the last newline; for "a\n" the loop reads "a", then an
  // empty second line, and stops with pos at 3.
  while (pos <= source.size()) {
    size_t end = source.find('\n', pos);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Drops a CR so that files with CRLF line endings tokenize the same as files with LF.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;

    std::string word, why;
    std::vector<Token> args;
    if (!Tokenize(line, word, args, why)) {
      fail(why);
      continue;
    }
    std::optional<std::string> raw;
    // raw= is taken out of the arguments so that no kind refuses it as unknown; when it appears
    // twice, the last one wins.
    std::erase_if(args, [&](const Token& t) {
      if (t.name != "raw") return false;
      raw = t.value;
      return true;
    });

    if (word == "band") {
      finishBand();
      inBand = true;
      bandLine = lineNo;
      ++bandIndex;
      header = BandHeader{};
      records.clear();
      governing = 0;
      group = GroupState{};
      editCount = 0;
      bottom = maxBottom = 0;
      header.bytes[0] = '!';
      header.bytes[1] = bandIndex == 1 ? '6' : 0;
      header.bytes[2] = static_cast<std::uint8_t>(bandIndex);
      header.bytes[7] = 'A';
      // raw= is applied before the named arguments, so any named argument overrides the matching
      // raw bytes.
      if (raw && !Unhex(*raw, header.bytes.data(), kRecordSize)) fail("raw= needs 36 hex digits");
      for (const auto& a : args) {
        if (a.name == "letter" && a.value.size() == 1) {
          header.bytes[7] = static_cast<std::uint8_t>(a.value[0]);
          continue;
        }
        if (a.name == "tail") {
          if (!Unhex(a.value, header.bytes.data() + 12, 6)) fail("tail= needs 12 hex digits");
          continue;
        }
        const auto v = ParseNumber(a.value);
        if (!v) {
          fail("'" + a.name + "' needs a number");
          continue;
        }
        if (a.name == "condition" && *v >= 0 && *v <= 0xFFFF)
          PutI16(header.bytes, 5, static_cast<int>(*v));
        else if (a.name == "height" && *v >= -32768 && *v <= 32767)
          PutI16(header.bytes, 8, static_cast<int>(*v));
        else if (a.name == "height2" && *v >= -32768 && *v <= 32767)
          PutI16(header.bytes, 10, static_cast<int>(*v));
        else if (a.name == "mark" && *v >= 0 && *v <= 255)
          header.bytes[1] = static_cast<std::uint8_t>(*v);
        else if (a.name == "number" && *v >= 0 && *v <= 255)
          header.bytes[2] = static_cast<std::uint8_t>(*v);
        else
          fail("band: unknown argument or value out of range: " + a.name + "=" + a.value);
      }
      // Set again because raw= may have replaced byte 0, and the reader ends the script at any
      // header not starting with '!'.
      header.bytes[0] = '!';
      continue;
    }

    if (!inBand) {
      fail("'" + word + "' before the first band");
      continue;
    }
    ScriptRecord rec;
    const KindSpec* spec = nullptr;
    std::optional<std::string> value;
    bool nul = true;
    if (word == "record") {
      auto kindArg = std::find_if(args.begin(), args.end(), [](const Token& t) { return t.name == "kind"; });
      std::uint8_t rawKind = 0;
      if (kindArg != args.end() && kindArg->value.size() == 1) {
        rec.bytes[0] = static_cast<std::uint8_t>(kindArg->value[0]);
        args.erase(kindArg);
      } else if (kindArg == args.end() && raw && Unhex(raw->substr(0, 2), &rawKind, 1)) {
        rec.bytes[0] = rawKind;
      } else {
        fail("record needs kind=<one character> or raw=");
        continue;
      }
    } else {
      spec = SpecByWord(word);
      if (!spec) {
        fail("unknown record kind '" + word + "'");
        continue;
      }
      rec.bytes[0] = static_cast<std::uint8_t>(spec->kind);
      // Only the "on" arguments of group openings have a nonzero fallback, so for example a
      // begin-rows line without on= stores 1.
      for (const auto& a : spec->args)
        if (a.fallback) Put(rec.bytes, a, a.fallback);
    }
    for (const auto& t : args) {
      if (spec && spec->text && t.name == "value") {
        value = t.value;
        continue;
      }
      if (spec && spec->text && t.name == "nul") {
        nul = t.value != "0";
        continue;
      }
      const ArgSpec* arg = nullptr;
      if (spec)
        for (const auto& a : spec->args)
          if (t.name == a.name || ((spec->kind == 'S' || spec->kind == 'E') && t.name == FieldAlias(a.name)))
            arg = &a;
      if (!arg) {
        fail(word + ": unknown argument '" + t.name + "'");
        continue;
      }
      const auto v = ParseNumber(t.value);
      // Two-byte values accept -32768..65535 so that both signed and unsigned readings compile;
      // Put keeps the low 16 bits, so 65535 and -1 store the same bytes.
      const long lo = arg->size == 1 ? 0 : -32768, hi = arg->size == 1 ? 255 : 65535;
      if (!v || *v < lo || *v > hi) {
        fail(word + ": '" + t.name + "' needs a number from " + std::to_string(lo) + " to " +
             std::to_string(hi));
        continue;
      }
      Put(rec.bytes, *arg, *v);
    }
    if (raw) {
      TPageRec bytes{};
      // raw= replaces every byte, including any that named arguments set, and must start with the
      // kind already chosen.
      if (!Unhex(*raw, bytes.data(), kRecordSize) || bytes[0] != rec.bytes[0])
        fail("raw= needs 36 hex digits starting with the record's kind");
      else
        rec.bytes = bytes;
    }
    const char kind = Kind(rec.bytes);
    if (!IsRecordKind(rec.bytes[0]))
      fail("record kind 0x" + Hex(rec.bytes.data(), 1) + " is not a character");

    // Payload rules: a T always carries text, an @ exactly when it repeats a T.
    if (kind == '@' && governing == 0) fail("repeat with nothing before it to repeat");
    // A text record is governing after it until a later kind that sets the governing kind; for
    // example, text, then place, then repeat still repeats the text, so that repeat needs value=.
    const bool carries = kind == 'T' || (kind == '@' && governing == 'T');
    if (kind == '@' && value && !carries)
      fail(std::string("repeat of '") + governing + "' cannot carry a text: only a repeated text does");
    if (kind == '@' && !value && carries) fail("repeat of a text needs value=");
    if (carries) {
      rec.hasText = true;
      rec.text = value.value_or("");
      // The NUL is added only when value= was given and nul=0 is absent; value="Tax" stores the
      // four bytes Tax and NUL.
      if (nul && value) rec.text += '\0';
      // The length is written as two bytes at the band's end, and this keeps it within a signed
      // 16-bit count.
      if (rec.text.size() > 32767) fail("text longer than 32767 bytes");
    }
    if (SetsGoverningKind(kind)) governing = kind;

    // Pens, brushes and fonts must name real colours and faces.
    if (kind == 'A' || kind == 'F') {
      const int brush = rec.bytes[2];
      const int other = kind == 'A' ? rec.bytes[4] : rec.bytes[6];
      if (!ValidColour(brush)) fail("brush colour " + std::to_string(brush) + " is not from 1 to 27");
      if (!ValidColour(other))
        fail(std::string(kind == 'A' ? "pen" : "font") + " colour " + std::to_string(other) +
             " is not from 1 to 27");
      if (kind == 'F' && rec.bytes[3] >= kFaceCount)
        fail("font face " + std::to_string(rec.bytes[3]) + " is not from 0 to 3");
    }

    if (kind == 'E' || kind == 'S') {
      const int tag = GetI16(rec.bytes, 3);
      const int code = rec.bytes[7];
      if (IsListCode(code) && rec.bytes[2] == 0)
        fail("list code " + std::to_string(code) + " without columns");
      if (kind == 'E') ++editCount;
      // A worksheet's scratch fields hold whichever worksheet is loaded, so
      // each script may show them as its own worksheet needs.
      if (DeclaresFieldType(code) && GetI16(rec.bytes, 5) != kDroppedField && !IsScratchTag(tag)) {
        const std::string where = file + ":" + std::to_string(lineNo);
        auto [it, fresh] = declared_.try_emplace(tag, Declaration{code, where});
        if (!fresh && it->second.code != code)
          fail("field " + std::to_string(tag) + " has format code " + std::to_string(code) + " here but " +
               std::to_string(it->second.code) + " at " + it->second.where);
      }
    }

    // Groups: one at a time, closed in the band that opens them, only in conditional bands.
    if (IsGroupOpening(kind)) {
      if (header.Condition() == kAlwaysPrinted) fail("groups belong in conditional bands only");
      if (group.open) fail(std::string("group '") + kind + "' opened inside group '" + group.open + "'");
      // The height comes from bytes 3 and 4, where every opening kind stores its height= argument.
      group = GroupState{kind, lineNo, GetI16(rec.bytes, 3), bottom};
    } else if (IsGroupClosing(kind)) {
      // Maps a closing kind to its opening kind, for example 'g' to 'G'; a closer with no open
      // group, or with a different one, is refused.
      if (group.open != static_cast<char>(kind - 'a' + 'A')) {
        fail(std::string("'") + kind + "' closes no open '" + static_cast<char>(kind - 'a' + 'A') +
             "' group");
      } else {
        // Checks only the growth since the opening; a group height of 0 or less skips the check.
        if (header.Relative() && group.height > 0 && bottom - group.startBottom > group.height)
          fail("relative group's shapes reach " + std::to_string(bottom - group.startBottom) +
               ", beyond its height " + std::to_string(group.height));
        group = GroupState{};
      }
    }
    if (header.Relative() && IsShapeKind(kind)) {
      // In a relative band each shape adds its y and height, so rect y=10 h=50 followed by rect
      // y=5 h=20 gives a bottom of 60 and then 85.
      bottom += GetI16(rec.bytes, 4) + GetI16(rec.bytes, 8);
      maxBottom = std::max(maxBottom, bottom);
    }
    records.push_back(std::move(rec));
  }
  // finishBand sets its own line numbers for its messages, so the 0 here appears in no message.
  lineNo = 0;
  finishBand();
  // Any message added by this call refuses the whole script, even when bytes were built.
  if (errors_.size() != errorsBefore) return {};
  return out;
}

// Returns whatever source was built, even when the data is refused.
std::string DecompileScript(std::span<const std::uint8_t> data) {
  std::string source, error;
  DecompileScript(data, source, error);
  return source;
}

bool DecompileScript(std::span<const std::uint8_t> data, std::string& source, std::string& error) {
  std::string s;
  ScriptReader reader(data);
  int index = 0;
  // Advances by each header, record and text length, so a fault can name its byte offset and any
  // trailing bytes that start no band are detected.
  size_t used = 0;  // bytes of the bands read so far
  // Where each source line's band or record starts, to say where a fault is.
  struct Place {
    int band, record;
    size_t byte;
  };
  std::vector<Place> places;
  const auto where = [](const Place& p) {
    return "band " + std::to_string(p.band) +
           (p.record ? ", record " + std::to_string(p.record) : std::string()) + " (byte " +
           std::to_string(p.byte) + ")";
  };
  std::string fault;
  while (auto band = reader.NextBand()) {
    ++index;
    places.push_back({index, 0, used});
    used += kRecordSize;
    const TPageRec& h = band->header.bytes;
    s += "band condition=" + std::to_string(band->header.Condition());
    const char letter = band->header.Letter();
    const bool plainLetter = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (plainLetter) s += std::string(" letter=") + letter;
    s += " height=" + std::to_string(band->header.Height());
    if (GetI16(h, 10) != 0) s += " height2=" + std::to_string(GetI16(h, 10));
    // These defaults match what Compile writes, so a round trip reproduces the mark and number
    // bytes.
    if (h[1] != (index == 1 ? '6' : 0)) s += " mark=" + std::to_string(h[1]);
    if (h[2] != (index & 0xFF)) s += " number=" + std::to_string(h[2]);
    if (std::any_of(h.begin() + 12, h.end(), [](auto b) { return b != 0; }))
      s += " tail=" + Hex(h.data() + 12, 6);
    // Any header letter that is not an ASCII letter is carried by raw=; the named arguments
    // written before it compile to the same bytes.
    if (!plainLetter) s += " raw=" + Hex(h.data(), kRecordSize);
    s += '\n';
    int number = 0;
    for (const auto& r : band->records) {
      places.push_back({index, ++number, used});
      used += kRecordSize + (r.hasText ? 2 + r.text.size() : 0);
      if (fault.empty() && !IsRecordKind(r.bytes[0]))
        fault = where(places.back()) + ": 0x" + Hex(r.bytes.data(), 1) + " is no record kind";
      const char kind = Kind(r.bytes);
      const KindSpec* spec = SpecByKind(kind);
      TPageRec rebuilt{};
      std::string line = "  ";
      if (!spec) {
        line += "record";  // raw= below names the kind too
        // The flipped byte makes rebuilt differ from the record, so raw= is always written for a
        // kind the table lacks.
        rebuilt[0] = static_cast<std::uint8_t>(r.bytes[0] ^ 0xFF);
      } else {
        line += spec->word;
        rebuilt[0] = r.bytes[0];
        const bool listField = (kind == 'S' || kind == 'E') && IsListCode(r.bytes[7]);
        for (const auto& a : spec->args) {
          // Begin-rows fields read unsigned, so for example suppress=65535 is written instead of
          // -1.
          const long v = Get(r.bytes, a, kind == 'G');
          // A value equal to its fallback is left out, since Compile writes the fallback itself;
          // rebuilt still receives it so the comparison below holds.
          if (v == a.fallback) {
            Put(rebuilt, a, v);
            continue;
          }
          line += std::string(" ") + (listField ? FieldAlias(a.name) : a.name) + "=" + std::to_string(v);
          Put(rebuilt, a, v);
        }
      }
      if (r.hasText) {
        std::string_view text = r.text;
        // A trailing NUL is stripped because Compile adds it back; text without one gets nul=0,
        // and an empty text gives value="" nul=0.
        const bool nul = !text.empty() && text.back() == '\0';
        if (nul) text.remove_suffix(1);
        line += " value=" + Quote(text);
        if (!nul) line += " nul=0";
      }
      // rebuilt holds only what the named arguments set, so a nonzero byte outside them makes the
      // line add raw= with all 18 bytes.
      if (rebuilt != r.bytes) line += " raw=" + Hex(r.bytes.data(), kRecordSize);
      s += line + '\n';
    }
  }
  source = std::move(s);
  if (reader.Damaged()) {
    // index+1 is the band after the last whole band read.
    error = "band " + std::to_string(index + 1) + " is cut short: not a whole script";
    return false;
  }
  // The reader stops at a header not starting with '!', so the bytes from there on make the data
  // no script.
  if (used != data.size()) {
    error = "byte " + std::to_string(used) + " starts no band: not a script";
    return false;
  }
  // Whole bands of garbage read as records of raw bytes: what the compiler
  // would refuse in the source is no script, and is said in its words.
  if (fault.empty()) {
    // A fresh compiler, so no field declarations from other scripts apply; the empty file name
    // makes each message start with ':'.
    ScriptCompiler compiler;
    compiler.Compile(source, "");
    if (compiler.Failed()) {
      // ":LINE: why", one line of the source for each band and record.
      const std::string& first = compiler.Errors().front();
      // Searching from 1 skips the leading ':'; for ":7: repeat with nothing" the colon is found
      // at 2, line is 7 and why starts at index 4.
      const size_t colon = first.find(':', 1);
      const size_t line = colon == std::string::npos ? 0 : std::strtoul(first.c_str() + 1, nullptr, 10);
      const std::string why = colon == std::string::npos ? first : first.substr(colon + 2);
      // Each source line is one band or record, so line N maps to places[N-1]; a line outside that
      // range keeps only the reason.
      fault = line >= 1 && line <= places.size() ? where(places[line - 1]) + ": " + why : why;
    }
  }
  if (!fault.empty()) {
    error = fault + ": not a script";
    return false;
  }
  return true;
}

}  // namespace qelt
