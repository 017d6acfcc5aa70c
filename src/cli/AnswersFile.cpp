/*
 * Loads and saves a return's answers as JSON. Loading feeds the text through the library's SAX
 * interface into a tree of Node values built by TreeBuilder, keeping each number at extended
 * precision. A Checker then walks that tree against field types, tags and limits and builds a
 * Plan. The field store is changed only once the whole document has passed, and Apply then writes
 * worksheets first and the return's own types, fields and position after them. Text is UTF-8 in
 * the file and Latin-1 in the return. Saving writes the same four parts the loader reads: types,
 * fields, worksheets grouped by number, and the interview position.
 */
#include "cli/AnswersFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <new>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "check/FormatChecks.h"
#include "store/Amounts.h"
#include "store/FieldStore.h"
#include "store/InterviewPosition.h"
#include "store/SafeFile.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

// ---------------------------------------------------------------------------
// The parsed document. The JSON library reads the text; its SAX events give
// every number's own text, which is read here at full extended precision
// (through a double it would lose the digits that tell 0.0011 from its
// neighbours).

struct Member;

// Which members matter depends on kind: number, text and beyondExtended for Number, text for
// String, items for Array and members for Object. Members keep the file's order and keep duplicate
// names too.
struct Node {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  // Integer events give their value converted from the library's 64-bit integer types. Float
  // events give it re-read from the number's own text.
  long double number = 0.0L;
  bool beyondExtended = false;  // a number too large or too small even for the extended format
  std::string text;             // UTF-8 as in the file; a number's own text
  std::vector<Node> items;
  // A named member: a pair<string, Node> here would need Node complete.
  std::vector<Member> members;
};

struct Member {
  std::string name;
  Node value;
};

// The library's lexer checks a number's range in its float type; with long
// double that is the range of the amounts themselves.
using ExtendedJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

// The SAX handler sax_parse calls for every event. A false return from any callback stops the
// parse, with error set except where noted. stack_ holds the containers that are still open,
// innermost last.
class TreeBuilder {
 public:
  using json = ExtendedJson;
  // The 65th nested container is refused, with "nested too deeply".
  static constexpr size_t kMaxDepth = 64;

  Node root;
  std::string error;

  // A default Node is of kind Null.
  bool null() { return Add(Node{}) != nullptr; }
  bool boolean(bool b) {
    Node n;
    n.kind = Node::Kind::Bool;
    n.boolean = b;
    return Add(std::move(n));
  }
  bool number_integer(json::number_integer_t v) {
    // The integer's text is rebuilt from its value, so "-12" is kept as "-12".
    return Integer(static_cast<long double>(v), std::to_string(v));
  }
  bool number_unsigned(json::number_unsigned_t v) {
    return Integer(static_cast<long double>(v), std::to_string(v));
  }
  bool number_float(json::number_float_t lexed, const json::string_t& text) {
    Node n;
    n.kind = Node::Kind::Number;
    n.text = text;
    // Re-reading the number's text into a long double keeps digits that the library's lexed value
    // may already have rounded away.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n.number);
    // Out of range for the extended format: kept with its text, so that the
    // field it was meant for can be named when it is refused.
    if (ec == std::errc::result_out_of_range) {
      // The lexed value stays as a fallback, but beyondExtended makes Checker refuse the number
      // while still quoting its text.
      n.number = lexed;
      n.beyondExtended = true;
    } else if (ec != std::errc() || end != text.data() + text.size()) {
      error = "the number " + text + " is not a number";
      return false;
    }
    return Add(std::move(n)) != nullptr;
  }
  bool string(json::string_t& s) {
    Node n;
    n.kind = Node::Kind::String;
    n.text = std::move(s);
    return Add(std::move(n)) != nullptr;
  }
  // Refusing stops the parse with error left empty, so the caller reports the plain "not valid
  // JSON".
  bool binary(json::binary_t&) { return false; }
  bool start_object(std::size_t) { return Open(Node::Kind::Object); }
  // The key waits here until the next value's Add moves it into the object's member.
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Node::Kind::Array); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) {
    std::string what = ex.what();
    // "[json.exception.parse_error.101] parse error at line 2, ..." without the library's tag.
    if (const size_t close = what.find("] "); what.rfind("[json.", 0) == 0 && close != std::string::npos)
      what.erase(0, close + 2);
    error = "not valid JSON: " + what;
    return false;
  }

 private:
  bool Integer(long double v, std::string text) {
    Node n;
    n.kind = Node::Kind::Number;
    n.number = v;
    n.text = std::move(text);
    return Add(std::move(n)) != nullptr;
  }
  // With no container open, the value becomes the root. Otherwise it is appended to the innermost
  // open container, and inside an object it takes the pending key.
  Node* Add(Node n) {
    if (stack_.empty()) {
      root = std::move(n);
      return &root;
    }
    Node* parent = stack_.back();
    if (parent->kind == Node::Kind::Array) {
      parent->items.push_back(std::move(n));
      return &parent->items.back();
    }
    parent->members.push_back(Member{std::move(key_), std::move(n)});
    return &parent->members.back().value;
  }
  // The container is first added to its parent and then pushed, so the events that follow fill it
  // in place.
  bool Open(Node::Kind kind) {
    if (stack_.size() >= kMaxDepth) {
      error = "nested too deeply";
      return false;
    }
    Node n;
    n.kind = kind;
    stack_.push_back(Add(std::move(n)));
    return true;
  }
  // The library pairs each end event with the start event that opened the container, so the pop
  // removes that same container.
  bool Close() {
    stack_.pop_back();
    return true;
  }

  // A pointer here stays valid: while a container is open, its parent receives no new item or
  // member, so the parent's vector is not reallocated under it. The root's address never moves.
  std::vector<Node*> stack_;
  std::string key_;
};

// ---------------------------------------------------------------------------
// Text: UTF-8 in the file, Latin-1 in the return.

bool Utf8ToLatin1(const std::string& in, std::string& out) {
  // Only U+0000 to U+00FF are accepted: ASCII is copied, and lead byte C2 or C3 with one
  // continuation byte gives 0x80-0xFF. For example, C3 A9 gives ((0x03 & 0x03) << 6) | 0x29 =
  // 0xE9.
  out.clear();
  for (size_t i = 0; i < in.size(); ++i) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < in.size()) {
      const auto d = static_cast<unsigned char>(in[++i]);
      out.push_back(static_cast<char>(((c & 0x03) << 6) | (d & 0x3F)));
    } else {
      return false;  // beyond Latin-1 (the parser has already checked the UTF-8)
    }
  }
  return true;
}

// The inverse of Utf8ToLatin1: for example 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
std::string Latin1ToUtf8(std::string_view in) {
  std::string out;
  for (char ch : in) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out.push_back(ch);
    } else {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// ---------------------------------------------------------------------------
// Checking, then applying. Everything is checked before the store is touched,
// so a bad file changes nothing.

bool ParseTag(const std::string& key, int& tag) {
  // Only 1 to 6 plain decimal digits are taken, with no sign or spaces, so v stays below 1000000
  // and cannot overflow. "007" reads as 7.
  if (key.empty() || key.size() > 6) return false;
  int v = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  tag = v;
  return true;
}

const char* KindName(Node::Kind kind) {
  switch (kind) {
    case Node::Kind::Null:
      return "null";
    case Node::Kind::Bool:
      return "true/false";
    case Node::Kind::Number:
      return "a number";
    case Node::Kind::String:
      return "a text";
    case Node::Kind::Array:
      return "a list";
    case Node::Kind::Object:
      return "an object";
  }
  return "a value";
}

bool AsInt(const Node& n, long long low, long long high, int& out) {
  if (n.kind != Node::Kind::Number || n.number != std::floor(n.number) || n.number < low || n.number > high)
    return false;
  out = static_cast<int>(n.number);
  return true;
}

// One value for one field, checked against the type the field will have.
struct Assignment {
  // value points into the parsed tree, which lives in LoadAnswersText until Apply has run. latin1
  // and lines hold text already converted for the store.
  int tag = 0;
  const Node* value = nullptr;
  std::string latin1;  // strings
  TextList lines;      // lists
};

struct Worksheet {
  // (tag, type code) pairs set on the scratch tags before the sheet's values are written.
  std::vector<std::pair<int, int>> types;
  std::vector<Assignment> values;
};

// Everything Apply needs, gathered while the store is untouched. position is set only when the
// file has a "position" part.
struct Plan {
  std::vector<std::pair<int, int>> types;
  std::vector<Assignment> fields;
  std::vector<std::pair<int, std::vector<Worksheet>>> worksheets;
  std::optional<InterviewPosition> position;
};

class Checker {
 public:
  explicit Checker(Plan& plan) : plan_(plan) {}
  std::string error;

  // Two passes: every "types" part is read first wherever it stands, so values are checked against
  // the declared types whatever the member order. If "types" appears twice, both parts are checked
  // and for each tag the later declaration wins in declared_.
  bool Document(const Node& root) {
    if (root.kind != Node::Kind::Object) return Fail("the answers must be a JSON object");
    for (const auto& [name, part] : root.members) {
      if (name == "types") {
        if (!Types(part, "types", plan_.types, false)) return false;
        for (const auto& [tag, type] : plan_.types) declared_[tag] = type;
      }
    }
    for (const auto& [name, part] : root.members) {
      if (name == "types") continue;
      if (name == "fields") {
        if (!Fields(part)) return false;
      } else if (name == "worksheets") {
        if (!Worksheets(part)) return false;
      } else if (name == "position") {
        if (!Position(part)) return false;
      } else {
        // An unknown part refuses the whole file.
        return Fail("unknown part \"" + name + "\" (expected types, fields, worksheets or position)");
      }
    }
    return true;
  }

 private:
  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  bool Tag(const std::string& where, const std::string& key, bool scratchOnly, int& tag) {
    // The key must parse as a tag and pass ValidTag. Worksheet entries must also be scratch tags.
    if (!ParseTag(key, tag) || !ValidTag(tag))
      return Fail(where + ": tag \"" + key + "\" is outside 1..1999");
    if (scratchOnly && !IsScratchTag(tag))
      return Fail(where + ": tag " + key + " is not a worksheet field (710-749, 1100-1199)");
    return true;
  }

  bool Types(const Node& part, const std::string& where, std::vector<std::pair<int, int>>& out,
             bool scratchOnly) {
    if (part.kind != Node::Kind::Object) return Fail(where + " must be an object of tags and type codes");
    for (const auto& [key, value] : part.members) {
      int tag = 0, type = 0;
      if (!Tag(where, key, scratchOnly, tag)) return false;
      // Codes run from 0 to kTypeWorksheets.
      if (!AsInt(value, 0, kTypeWorksheets, type))
        return Fail(where + ": tag " + key + ": the type code must be 0..8");
      // Calculations read these fields as amounts; a return file holding
      // anything else there would be taken for a damaged one.
      if (!scratchOnly && IsNumericType(CurrentFieldStore()->DeclaredType(tag)) && type != kTypeUnset &&
          !IsNumericType(type))
        return Fail(where + ": tag " + key + ": the forms show an amount here; type " + std::to_string(type) +
                    " cannot hold one");
      out.emplace_back(tag, type);
    }
    return true;
  }

  // Whether a field of `type` takes the value, the way the typed setters decide.
  bool Value(const std::string& where, int tag, int type, const Node& value, Assignment& a) {
    a.tag = tag;
    a.value = &value;
    const std::string at = where + ": tag " + std::to_string(tag) + ": ";
    bool accepted = false;
    switch (value.kind) {
      case Node::Kind::Number:
        if (value.beyondExtended || !AmountInRange(value.number))
          return Fail(at + "the number " + value.text + " is outside what a field can hold (less than " +
                      FormatWhole(kAmountLimit) + " either way)");
        accepted = type == kTypeUnset || IsNumericType(type);
        break;
      case Node::Kind::String:
        // Length is counted after conversion, so "é" counts as one character although it is two
        // bytes in UTF-8.
        if (!Text(at, value.text, a.latin1)) return false;
        // The return file counts a text's characters in one byte.
        if (a.latin1.size() > kMaxFieldText)
          return Fail(at + "the text is " + std::to_string(a.latin1.size()) +
                      " characters long; a field holds " + std::to_string(kMaxFieldText));
        accepted = type == kTypeUnset || type == kTypeLongText || type == kTypeShortText;
        break;
      case Node::Kind::Bool:
        accepted = type == kTypeUnset || type == kTypeCheck;
        break;
      case Node::Kind::Array:
        // Each line is converted as it is read. On the first bad line the half-filled Assignment
        // is dropped along with the whole Plan.
        for (const auto& line : value.items) {
          std::string latin1;
          if (line.kind != Node::Kind::String) return Fail(at + "a text list may only hold texts");
          if (!Text(at, line.text, latin1)) return false;
          a.lines.push_back(std::move(latin1));
        }
        accepted = type == kTypeUnset || type == kTypeTextList;
        break;
      // Null and object values are refused for every field.
      default:
        return Fail(at + std::string(KindName(value.kind)) + " cannot be stored in a field");
    }
    if (!accepted)
      return Fail(at + "a field of type " + std::to_string(type) + " does not take " + KindName(value.kind));
    return true;
  }

  // A text as the return holds it: Latin-1, and no control characters (a
  // tab aside; C1 controls included), which nobody types and which would
  // split a list's lines.
  bool Text(const std::string& at, const std::string& utf8, std::string& latin1) {
    // Conversion comes first, so the control-character test sees Latin-1 bytes, C1 controls
    // included.
    if (!Utf8ToLatin1(utf8, latin1)) return Fail(at + "the text has characters outside Latin-1");
    for (const char c : latin1)
      if (ControlCharacter(c)) return Fail(at + "the text holds a control character");
    return true;
  }

  int TypeOf(int tag) const {
    const auto it = declared_.find(tag);
    // A type the file declares overrides the store's current type, so a file can retype a field
    // and fill it in one go.
    return it != declared_.end() ? it->second : FieldType(tag);
  }

  bool Fields(const Node& part) {
    if (part.kind != Node::Kind::Object) return Fail("fields must be an object of tags and values");
    for (const auto& [key, value] : part.members) {
      int tag = 0;
      Assignment a;
      if (!Tag("fields", key, false, tag) || !Value("fields", tag, TypeOf(tag), value, a)) return false;
      // Recorded so that Worksheets can refuse a list tag that this part has already written.
      filled_.insert(tag);
      plan_.fields.push_back(std::move(a));
    }
    return true;
  }

  bool Worksheets(const Node& part) {
    if (part.kind != Node::Kind::Object) return Fail("worksheets must be an object of kinds and lists");
    for (const auto& [key, list] : part.members) {
      int kind = 0;
      const std::string where = "worksheets: kind " + key;
      // Kinds use the same digit rules as tags, then must pass ValidWorksheetKind.
      if (!ParseTag(key, kind) || !ValidWorksheetKind(kind))
        return Fail("worksheets: kind \"" + key + "\" is not a worksheet kind (1.." +
                    std::to_string(kLastTag - kWorksheetListBase) + ")");
      const int listTag = WorksheetListTag(kind);
      const int listType = TypeOf(listTag);
      // count() runs before operator[], so operator[] never inserts into declared_.
      const bool declaredOther = declared_.count(listTag) && declared_[listTag] != kTypeWorksheets;
      // The list field must be unset or already hold worksheets, must not be declared as another
      // type, and must not be written under fields.
      if ((listType != kTypeUnset && listType != kTypeWorksheets) || declaredOther || filled_.count(listTag))
        return Fail(where + ": field " + std::to_string(listTag) + " holds other data");
      if (list.kind != Node::Kind::Array) return Fail(where + " must be a list of worksheets");
      // The return file numbers worksheets in 16 bits.
      size_t& count = sheetCounts_[kind];
      // The running count starts from the worksheets the return already holds. A kind repeated in
      // the file keeps adding to it: 3 held plus 2 added makes 5.
      if (count == 0) count = static_cast<size_t>(LastWorksheetNumber(kind));
      count += list.items.size();
      if (count > static_cast<size_t>(kMaxWorksheets))
        return Fail(where + ": more than " + std::to_string(kMaxWorksheets) +
                    " worksheets, more than a return holds");
      std::vector<Worksheet> sheets;
      for (const auto& sheet : list.items) {
        if (sheet.kind != Node::Kind::Object) return Fail(where + ": each worksheet must be an object");
        Worksheet w;
        std::map<int, int> types;
        // As in Document, a sheet's "types" member is read before its values, whatever its
        // position in the sheet.
        for (const auto& [name, value] : sheet.members)
          if (name == "types" && !Types(value, where + ": types", w.types, true)) return false;
        for (const auto& [t, code] : w.types) types[t] = code;
        for (const auto& [name, value] : sheet.members) {
          if (name == "types") continue;
          int tag = 0;
          Assignment a;
          if (!Tag(where, name, true, tag)) return false;
          const auto declared = types.find(tag);
          // A tag with no type declared in the sheet is checked as unset and accepts any storable
          // form; the store's types are not consulted here.
          const int type = declared != types.end() ? declared->second : kTypeUnset;
          if (!Value(where, tag, type, value, a)) return false;
          w.values.push_back(std::move(a));
        }
        sheets.push_back(std::move(w));
      }
      plan_.worksheets.emplace_back(kind, std::move(sheets));
    }
    return true;
  }

  bool Position(const Node& part) {
    if (part.kind != Node::Kind::Object) return Fail("position must be an object");
    // Starting from the current position, entries the file leaves out keep their values. A given
    // history replaces the old one entirely.
    InterviewPosition position = Interview();
    for (const auto& [name, value] : part.members) {
      if (name == "section") {
        if (!AsInt(value, 0, 82, position.currentSection)) return Fail("position: section must be 0..82");
      } else if (name == "screen") {
        if (!AsInt(value, 0, 99, position.currentScreen)) return Fail("position: screen must be 0..99");
      } else if (name == "history") {
        if (value.kind != Node::Kind::Array)
          return Fail("position: history must be a list of screen numbers");
        position.screenHistory.clear();
        for (const auto& entry : value.items) {
          int number = 0;
          if (!AsInt(entry, 0, 8299, number))
            return Fail("position: history entries are screen numbers 0..8299");
          position.screenHistory.push_back(number);
        }
      } else {
        return Fail("position: unknown entry \"" + name + "\" (expected section, screen or history)");
      }
    }
    // Interview() is left unchanged until Apply copies this in.
    plan_.position = std::move(position);
    return true;
  }

  Plan& plan_;
  std::map<int, int> declared_;
  std::set<int> filled_;
  std::map<int, size_t> sheetCounts_;
};

// `worksheetKind` is 0 for a field of the return itself.
void Apply(const Assignment& a, int worksheetKind) {
  // Null and object values never reach here, because Value refuses them.
  switch (a.value->kind) {
    case Node::Kind::Number:
      SetFieldVal(a.tag, a.value->number);
      break;
    case Node::Kind::String:
      // An identifier is kept as its edit keeps it: "123456782" is "123 456 782".
      SetFieldStr(a.tag, IdentifierNormalForm(worksheetKind, a.tag, a.latin1));
      break;
    case Node::Kind::Bool:
      if (a.value->boolean)
        SetFieldChecked(a.tag);
      else
        SetFieldUnchecked(a.tag);
      break;
    case Node::Kind::Array:
      SetFieldLst(a.tag, a.lines);
      break;
    default:
      break;
  }
}

void Apply(const Plan& plan) {
  // Worksheets pass through the scratch fields and wipe them, so they go
  // first; the scratch fields of the return itself are set after them.
  for (const auto& [kind, sheets] : plan.worksheets) {
    for (const auto& sheet : sheets) {
      // Each sheet starts from wiped scratch fields, gets its types and values, and is stored
      // under the next free number, after any the return already held.
      WipeScratchTags();
      for (const auto& [tag, type] : sheet.types) SetFieldType(tag, type);
      for (const auto& a : sheet.values) Apply(a, kind);
      StoreWorksheet(kind, LastWorksheetNumber(kind) + 1);
    }
  }
  // Types are set before values so each setter works on the declared type. Both come after the
  // worksheets, whose scratch wipes would otherwise clear the return's own scratch fields.
  for (const auto& [tag, type] : plan.types) SetFieldType(tag, type);
  for (const auto& a : plan.fields) Apply(a, 0);
  if (plan.position) {
    InterviewPosition& position = Interview();
    position.currentSection = plan.position->currentSection;
    position.currentScreen = plan.position->currentScreen;
    position.screenHistory = plan.position->screenHistory;
  }
}

// ---------------------------------------------------------------------------
// Writing

bool NumberText(long double v, std::string& out) {
  // NaN and infinity are refused, and any to_chars failure is reported as well.
  if (!std::isfinite(v)) return false;
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
  if (ec != std::errc()) return false;
  out.assign(buffer, end);
  // "-0" would read back as the integer 0 and lose its sign.
  if (out == "-0") out = "-0.0";
  return true;
}

class JsonWriter {
 public:
  std::string out;
  std::string error;

  // A field's value as JSON; false when the field holds nothing to write.
  bool Value(int tag, const FieldRecord& r, std::string& text) {
    // Amount types are always written, short text and check boxes always, and long text and lists
    // only when their storage exists. Any other type, worksheets included, writes nothing here.
    switch (r.type) {
      case kTypeWhole:
      case kTypeDollars:
      case kTypeCents:
        if (!NumberText(r.Value(), text)) {
          error = "field " + std::to_string(tag) + " holds a value that is not a number";
          return false;
        }
        return true;
      case kTypeLongText:
        if (!r.longText) return false;
        text = JsonQuoted(*r.longText);
        return true;
      case kTypeShortText:
        text = JsonQuoted(r.Text());
        return true;
      case kTypeCheck:
        text = r.Checked() ? "true" : "false";
        return true;
      case kTypeTextList: {
        if (!r.list) return false;
        text = "[";
        for (size_t i = 0; i < r.list->size(); ++i) text += (i ? ", " : "") + JsonQuoted((*r.list)[i]);
        text += "]";
        return true;
      }
      default:
        return false;
    }
  }
};

// The first member starts with a bare newline and later ones with ",\n". The caller closes the
// brace.
void AppendMember(std::string& out, bool& first, const std::string& indent, const std::string& key,
                  const std::string& value) {
  out += first ? "\n" : ",\n";
  first = false;
  out += indent + "\"" + key + "\": " + value;
}

}  // namespace

bool LoadAnswersText(std::string_view json, const std::string& name, std::string& error) {
  // Without an open return, nothing is parsed or changed.
  if (!CurrentFieldStore()) {
    error = name + ": no return is open";
    return false;
  }
  // The parser takes a NUL byte for the end of the text and would read the
  // file only up to it; JSON has no place for one.
  if (const size_t nul = json.find('\0'); nul != std::string_view::npos) {
    error = name + ": not valid JSON: a NUL byte at offset " + std::to_string(nul);
    return false;
  }
  TreeBuilder builder;
  bool parsed = false;
  try {
    // sax_parse returns false as soon as a callback returns false.
    parsed = ExtendedJson::sax_parse(json.begin(), json.end(), &builder);
  } catch (const std::bad_alloc&) {
    throw;  // not the file's fault: the command says so
  } catch (const std::exception& ex) {
    // Any other exception from the library is reported as a parse error of the file.
    builder.error = std::string("not valid JSON: ") + ex.what();
  }
  if (!parsed) {
    error = name + ": " + (builder.error.empty() ? std::string("not valid JSON") : builder.error);
    return false;
  }
  Plan plan;
  Checker checker(plan);
  if (!checker.Document(builder.root)) {
    error = name + ": " + checker.error;
    return false;
  }
  // Apply runs only once the Checker has passed the whole document, so a refused file leaves the
  // store as it was.
  Apply(plan);
  return true;
}

bool LoadAnswers(const std::string& path, std::string& error) {
  std::string text;
  if (!ReadWholeFile(path, text, error)) return false;
  return LoadAnswersText(text, path, error);
}

bool AnswersJson(std::string& json, std::string& error) {
  const FieldStore* store = CurrentFieldStore();
  if (!store) {
    error = "no return is open";
    return false;
  }
  JsonWriter writer;
  std::string& out = writer.out;
  out = "{\n  \"types\": {";
  bool first = true;
  // Every tag whose type is set is listed, in tag order.
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    const int type = store->FieldType(tag);
    if (type != kTypeUnset) AppendMember(out, first, "    ", std::to_string(tag), std::to_string(type));
  }
  // An empty part closes as "{}". A part with members closes on its own line.
  out += first ? "},\n" : "\n  },\n";

  out += "  \"fields\": {";
  first = true;
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) {
    std::string text;
    if (writer.Value(tag, *store->Record(tag), text))
      AppendMember(out, first, "    ", std::to_string(tag), text);
    // The first field that fails to write stops the scan. The worksheet loop then does not start,
    // and the error is returned below.
    if (!writer.error.empty()) break;
  }
  out += first ? "},\n" : "\n  },\n";

  out += "  \"worksheets\": {";
  first = true;
  // Each worksheet list is written under the key tag - kWorksheetListBase.
  for (int tag = kWorksheetListBase + 1; tag <= kLastTag && writer.error.empty(); ++tag) {
    const FieldRecord& r = *store->Record(tag);
    if (r.type != kTypeWorksheets || !r.worksheets || r.worksheets->empty()) continue;
    // One pass: the items of a worksheet stand together, in worksheet order.
    std::string sheets = "[";
    const WorksheetList& items = *r.worksheets;
    // Items are read in runs of equal number, and each run becomes one worksheet object, in the
    // order the runs stand.
    for (size_t i = 0; i < items.size();) {
      const int w = items[i].number;
      std::string types, members;
      bool firstType = true, firstMember = true;
      for (; i < items.size() && items[i].number == w; ++i) {
        const WorksheetItem& item = items[i];
        std::string text;
        if (!writer.Value(item.tag, item.record, text)) continue;
        // Amounts come back as dollars unless the worksheet says otherwise.
        if (item.record.type == kTypeWhole || item.record.type == kTypeCents) {
          types += (firstType ? "" : ", ") + ("\"" + std::to_string(item.tag) + "\": ") +
                   std::to_string(item.record.type);
          firstType = false;
        }
        AppendMember(members, firstMember, "        ", std::to_string(item.tag), text);
      }
      // The types member is placed first in the sheet's object, ahead of its values.
      if (!types.empty()) {
        bool none = true;
        std::string typesMember;
        AppendMember(typesMember, none, "        ", "types", "{" + types + "}");
        members = typesMember + (members.empty() ? "" : "," + members);
      }
      // No comma goes before the first sheet, and a sheet with nothing to write becomes "{}".
      sheets +=
          (sheets.size() > 1 ? ",\n      {" : "\n      {") + members + (members.empty() ? "}" : "\n      }");
    }
    sheets += "\n    ]";
    AppendMember(out, first, "    ", std::to_string(tag - kWorksheetListBase), sheets);
  }
  // A failure met while writing worksheets is returned before the position part is written.
  if (!writer.error.empty()) {
    error = writer.error;
    return false;
  }
  out += first ? "},\n" : "\n  },\n";

  const InterviewPosition& position = Interview();
  out += "  \"position\": {\"section\": " + std::to_string(position.currentSection) +
         ", \"screen\": " + std::to_string(position.currentScreen) + ", \"history\": [";
  for (size_t i = 0; i < position.screenHistory.size(); ++i)
    out += (i ? ", " : "") + std::to_string(position.screenHistory[i]);
  out += "]}\n}\n";
  json = std::move(out);
  return true;
}

bool SaveAnswers(const std::string& path, std::string& error) {
  std::string json;
  if (!AnswersJson(json, error)) return false;
  // The answer and error come from WriteFileSafely, so a failed write reports that call's error.
  const SafeWriteResult written = WriteFileSafely(path, json);
  if (!written.ok) error = written.error;
  return written.ok;
}

// Latin-1 is turned into UTF-8 first, and the library's dump then adds the quotes and escapes.
std::string JsonQuoted(std::string_view latin1) { return nlohmann::json(Latin1ToUtf8(latin1)).dump(); }

}  // namespace qelt
