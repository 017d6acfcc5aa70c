#include "store/ReturnFile.h"
#include "store/ReturnState.h"

#include <openssl/crypto.h>

#include <bitset>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "store/Amounts.h"
#include "store/ChangeJournal.h"
#include "store/ReturnCipher.h"
#include "store/SafeFile.h"
#include "store/SavedRecords.h"
#include "store/Text.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

struct ReturnFileState {
  std::string fileName;
  std::string enteredTfn;
  bool loaded = false;
  std::function<void()> nameChanged;
};

ReturnFileState& State() { return CurrentReturn().Part<ReturnFileState>(); }

// Every change of the name goes through here, so whoever shows it is told.
void NameReturn(std::string path) {
  ReturnFileState& state = State();
  if (path == state.fileName) return;
  state.fileName = std::move(path);
  if (state.nameChanged) state.nameChanged();
}

// Plain return content lives only in memory, and not longer than needed there.
struct WipedString {
  std::string text;
  ~WipedString() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
};

// ---------------------------------------------------------------------------
// Writing

void PutI32(std::string& out, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((u >> shift) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutPayload(std::string& out, const FieldPayload& payload) {
  out.append(reinterpret_cast<const char*>(payload.data()), payload.size());
}

void PutShortString(std::string& out, const std::string& text) {
  const size_t n = std::min(text.size(), kMaxFieldText);
  out.push_back(static_cast<char>(n));
  out.append(text, 0, n);
}

// A list as stored: every line followed by CR LF, a NUL and two filler bytes,
// preceded by the byte count.
void PutList(std::string& out, const TextList& lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append("\r\n");
  PutI32(out, static_cast<std::int32_t>(text.size() + 3));
  out.append(text);
  out.append(3, '\0');
}

bool ListHasLines(const FieldRecord& r) { return r.list && !r.list->empty(); }

void PutWorksheetItem(std::string& out, const WorksheetItem& item) {
  const FieldRecord& r = item.record;
  PutU16(out, item.number);
  PutI32(out, item.tag);
  out.push_back(static_cast<char>(r.type));
  out.push_back('\0');
  if (r.type == kTypeLongText || r.type == kTypeTextList) {
    out.append(10, '\0');  // these carry their content after the record
  } else {
    PutPayload(out, r.payload);
  }
  if (r.type == kTypeLongText) {
    PutShortString(out, r.longText ? *r.longText : std::string());
  } else if (r.type == kTypeTextList) {
    if (ListHasLines(r)) {
      PutList(out, *r.list);
    } else {
      PutI32(out, 0);
    }
  }
}

void PutField(std::string& out, int tag, const FieldRecord& r) {
  if (!WrittenBySave(r)) return;
  PutI32(out, tag);
  out.push_back(static_cast<char>(r.type));
  switch (r.type) {
    case kTypeLongText:
      PutShortString(out, *r.longText);
      break;
    case kTypeShortText:
      PutShortString(out, r.Text());
      break;
    case kTypeTextList:
      PutList(out, *r.list);
      break;
    case kTypeWorksheets:
      PutI32(out, static_cast<std::int32_t>(r.worksheets->size()));
      for (const auto& item : *r.worksheets) PutWorksheetItem(out, item);
      break;
    default:
      PutPayload(out, r.payload);
      break;
  }
}

// ---------------------------------------------------------------------------
// Reading: every read is checked against the end of the data.

class Reader {
 public:
  explicit Reader(std::string_view data) : data_(data) {}

  size_t Left() const { return data_.size() - pos_; }
  bool AtEnd() const { return pos_ == data_.size(); }

  bool Bytes(size_t n, std::string_view& out) {
    if (Left() < n) return false;
    out = data_.substr(pos_, n);
    pos_ += n;
    return true;
  }
  bool I32(std::int32_t& v) {
    std::string_view b;
    if (!Bytes(4, b)) return false;
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<std::uint8_t>(b[static_cast<size_t>(i)]);
    v = static_cast<std::int32_t>(u);
    return true;
  }
  bool U16(std::uint16_t& v) {
    std::string_view b;
    if (!Bytes(2, b)) return false;
    v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[0]) | static_cast<std::uint8_t>(b[1]) << 8);
    return true;
  }
  bool U8(std::uint8_t& v) {
    std::string_view b;
    if (!Bytes(1, b)) return false;
    v = static_cast<std::uint8_t>(b[0]);
    return true;
  }
  bool Payload(FieldPayload& payload) {
    std::string_view b;
    if (!Bytes(payload.size(), b)) return false;
    std::memcpy(payload.data(), b.data(), payload.size());
    return true;
  }
  bool ShortString(std::string& text) {
    std::uint8_t n = 0;
    std::string_view b;
    if (!U8(n) || !Bytes(n, b)) return false;
    text.assign(b);
    return true;
  }

 private:
  std::string_view data_;
  size_t pos_ = 0;
};

bool PlainBytes(std::string_view text) {
  for (const char c : text)
    if (ControlCharacter(c)) return false;
  return true;
}

// Typed texts hold no control characters (a tab aside, C1 included); lines
// are split before they are looked at. Eight bytes at a time: a return is
// mostly ASCII text, and only a word that may hold one (or a byte above 127)
// is looked at byte by byte.
bool PlainText(std::string_view text) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t w = 0;
    std::memcpy(&w, text.data() + i, 8);
    const std::uint64_t del = w ^ (kOnes * 0x7F);
    const std::uint64_t suspect = (((w - kOnes * 0x20) | (del - kOnes) | w) & kHighs);
    if (suspect != 0 && !PlainBytes(text.substr(i, 8))) return false;
  }
  return PlainBytes(text.substr(i));
}

// The magnitude of an x87 value as its exponent and significand, which order
// normal numbers as their values do: range checks without loading the value.
struct Magnitude {
  unsigned exponent = 0;
  std::uint64_t significand = 0;
  auto operator<=>(const Magnitude&) const = default;
};

Magnitude MagnitudeOf(const std::uint8_t* bytes) {
  Magnitude m;
  std::memcpy(&m.significand, bytes, 8);
  m.exponent = static_cast<unsigned>(bytes[9] & 0x7F) << 8 | bytes[8];
  return m;
}

Magnitude MagnitudeOf(long double v) {
  std::uint8_t bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &v, sizeof v);
  return MagnitudeOf(bytes);
}

// The decimals a value keeps. Whatever the field's type (1 whole numbers, 2
// whole dollars, 3 dollars and cents), none keeps more than eight: typed
// amounts have at most two (rates and percentages three), the zero markers
// four, an amount's percentage share up to seven, and the assessment rounds
// its rates to eight. Where 64 bits cannot tell eight decimals (92 billion and
// more) three are the most: nobody takes a share of such an amount. More is
// damage: a garbled low byte reads a salary as 41528.50713... The margins take
// in what sums and differences leave in the last bits (a leftover of 1e-18
// where an exact sum gives 0; a few units in the last place of a large sum).
bool KeepsTheDecimalsOfAField(const FieldPayload& p) {
  long double v = 0.0L;
  std::memcpy(&v, p.data(), p.size());
  const long double size = std::fabs(v);
  const long double scaled = size * (size * 1e8L < 0x1p63L ? 1e8L : 1e3L);
  if (scaled >= 0x1p63L) return true;  // whole at this size: no decimals to tell
  const long double off = std::fabs(scaled - std::nearbyint(scaled));
  return off <= 1e-4L || off <= scaled * 0x1p-60L;
}

// A value a field can hold, in the canonical x87 form: no infinity or NaN, no
// unnormal (which no x87 since the 387 makes), nothing so small that only
// damage explains it (the range of AmountInRange), and no more decimals than
// any field keeps.
bool ValueFieldCanHold(const FieldPayload& p) {
  static const Magnitude smallest = MagnitudeOf(kSmallestAmount), limit = MagnitudeOf(kAmountLimit);
  const Magnitude m = MagnitudeOf(p.data());
  if (m.exponent == 0) return m.significand == 0;  // zero; a denormal is far below any amount
  if (m.exponent == 0x7FFF || (m.significand >> 63) == 0) return false;
  return m >= smallest && m < limit && KeepsTheDecimalsOfAField(p);
}

bool IsZero(const FieldPayload& p) { return MagnitudeOf(p.data()) == Magnitude{}; }

// A value that shows something (FieldText is not empty): at least 0.001.
bool ShowsSomething(const FieldPayload& p) {
  static const Magnitude least = MagnitudeOf(kEmptyBelow);
  return MagnitudeOf(p.data()) >= least;
}

// A list's counted text: every line ended by CR LF, then a NUL and two filler
// bytes (not looked at: writers leave anything there).
bool ReadListBytes(Reader& in, std::uint32_t count, TextList& lines) {
  std::string_view bytes;
  if (count < 5 || !in.Bytes(count, bytes)) return false;
  const std::string_view text = bytes.substr(0, count - 3);
  if (bytes[count - 3] != '\0' || !text.ends_with("\r\n")) return false;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, end - start);
    if (!PlainText(line)) return false;
    lines.emplace_back(line);
    start = end + 2;
  }
  return true;
}

bool ReadCount(Reader& in, std::uint32_t& count) {
  std::int32_t v = 0;
  if (!in.I32(v)) return false;
  count = static_cast<std::uint32_t>(v);
  return true;
}

bool ReadText(Reader& in, size_t shortest, size_t longest, std::string& text) {
  return in.ShortString(text) && text.size() >= shortest && text.size() <= longest && PlainText(text);
}

// One worksheet item. Only fields that show something are kept as items, the
// worksheets follow each other from 1 without gaps, and one worksheet's items
// come in the order of the scratch tags.
bool ReadWorksheetItem(Reader& in, WorksheetItem& item, const WorksheetItem* previous) {
  std::uint8_t type = 0, unused = 0;
  FieldRecord& r = item.record;
  if (!in.U16(item.number) || !in.I32(item.tag) || !in.U8(type) || !in.U8(unused) || !in.Payload(r.payload))
    return false;
  if (!IsScratchTag(item.tag)) return false;
  const bool inOrder = previous ? (item.number == previous->number && item.tag > previous->tag) ||
                                      item.number == previous->number + 1
                                : item.number == 1;
  if (!inOrder) return false;
  r.type = type;
  switch (type) {
    case kTypeWhole:
    case kTypeDollars:
    case kTypeCents:
      return ValueFieldCanHold(r.payload) && ShowsSomething(r.payload);
    case kTypeCheck:
      return r.Checked();
    case kTypeShortText:
      return r.payload[0] >= 1 && r.payload[0] <= kMaxShortText &&
             PlainText(std::string_view(reinterpret_cast<const char*>(r.payload.data() + 1), r.payload[0]));
    case kTypeLongText: {
      r.payload.fill(0);  // carries nothing in the file
      std::string text;
      if (!ReadText(in, kMaxShortText + 1, kMaxFieldText, text)) return false;
      r.longText = std::make_unique<std::string>(std::move(text));
      return true;
    }
    case kTypeTextList: {
      r.payload.fill(0);
      std::uint32_t count = 0;
      if (!ReadCount(in, count)) return false;
      if (count > 0) {
        TextList lines;
        if (!ReadListBytes(in, count, lines)) return false;
        r.list = std::make_unique<TextList>(std::move(lines));
      }
      return true;
    }
    default:
      return false;  // nothing else shows in a worksheet
  }
}

// One field's payload into `r`, whose type is already set, by what the
// writer writes for that type.
bool ReadFieldPayload(Reader& in, int tag, FieldRecord& r) {
  switch (r.type) {
    case kTypeWhole:
      return in.Payload(r.payload) && ValueFieldCanHold(r.payload);
    case kTypeDollars:
    case kTypeCents:
      // Amounts of exactly 0 are not written.
      return in.Payload(r.payload) && ValueFieldCanHold(r.payload) && !IsZero(r.payload);
    case kTypeCheck:
      // Only a checked field is written.
      return in.Payload(r.payload) && r.Checked();
    case kTypeShortText: {
      std::string text;
      if (!ReadText(in, 0, kMaxShortText, text)) return false;
      r.payload[0] = static_cast<std::uint8_t>(text.size());
      std::memcpy(r.payload.data() + 1, text.data(), text.size());
      return true;
    }
    case kTypeLongText: {
      std::string text;
      if (!ReadText(in, kMaxShortText + 1, kMaxFieldText, text)) return false;
      r.longText = std::make_unique<std::string>(std::move(text));
      return true;
    }
    case kTypeTextList: {
      std::uint32_t count = 0;
      TextList lines;
      if (!ReadCount(in, count) || !ReadListBytes(in, count, lines)) return false;
      r.list = std::make_unique<TextList>(std::move(lines));
      return true;
    }
    case kTypeWorksheets: {
      std::uint32_t count = 0;
      if (!ValidWorksheetKind(tag - kWorksheetListBase) || !ReadCount(in, count)) return false;
      // Every item takes at least 18 bytes: a larger count cannot be true.
      if (count == 0 || count > in.Left() / 18) return false;
      auto items = std::make_unique<WorksheetList>(count);
      for (size_t i = 0; i < items->size(); ++i)
        if (!ReadWorksheetItem(in, (*items)[i], i ? &(*items)[i - 1] : nullptr)) return false;
      r.worksheets = std::move(items);
      return true;
    }
    default:
      return false;  // no writer writes other codes
  }
}

// Where the interview can be: sections 0 to 82 of up to 100 screens each.
constexpr bool RealSection(std::int32_t section) { return section >= 0 && section <= 82; }
constexpr bool RealScreen(std::int32_t screen) { return screen >= 0 && screen <= 99; }
constexpr bool RealScreenNumber(std::int32_t number) { return number >= 0 && number <= 82 * 100 + 99; }

void FailedOpenState() {
  NameReturn({});
  State().loaded = false;
  Interview().currentSection = 0;
  Interview().currentScreen = 0;
}

std::string CurrentDirectory() {
  std::error_code ec;
  const std::filesystem::path dir = std::filesystem::current_path(ec);
  return ec ? std::string(".") : dir.string();
}

}  // namespace

// ---------------------------------------------------------------------------
// State

const std::string& ReturnFileName() { return State().fileName; }
void SetReturnFileName(std::string path) { NameReturn(std::move(path)); }
void SetReturnFileNameListener(std::function<void()> changed) { State().nameChanged = std::move(changed); }
const std::string& EnteredTfn() { return State().enteredTfn; }
void SetEnteredTfn(std::string_view typed) { State().enteredTfn = TfnDigits(typed); }
bool ReturnLoaded() { return State().loaded; }
void SetReturnLoaded(bool loaded) { State().loaded = loaded; }

std::string UnableToOpenMessage(const std::string& fileName) {
  return kUnableToOpenPrefix + fileName +
         "\rThe tax file number entered may not be the one this return was saved under.";
}

std::string ReturnCaption() {
  const std::string& path = ReturnFileName();
  if (path.empty()) return "Qelt 2002";
  return "Qelt 2002 - " + path;
}

// ---------------------------------------------------------------------------
// Plain form

std::string BuildPlainForm(const FieldStore& store, const InterviewPosition& position) {
  std::string out;
  out.reserve(64 * 1024);
  out.append(kReturnBanner);
  PutI32(out, position.currentSection);
  PutI32(out, position.currentScreen);
  PutI32(out, static_cast<std::int32_t>(position.screenHistory.size()));
  for (int number : position.screenHistory) PutI32(out, number);
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) PutField(out, tag, *store.Record(tag));
  return out;
}

PlainFormRead ReadPlainForm(std::string_view plain, FieldStore& store, InterviewPosition& position) {
  PlainFormRead result;
  if (plain.size() < kReturnBanner.size() || plain.substr(0, kReturnBanner.size()) != kReturnBanner) {
    result.status = PlainFormStatus::BadBanner;
    return result;
  }
  Reader in(plain.substr(kReturnBanner.size()));
  std::int32_t section = 0, screen = 0, count = 0;
  if (!in.I32(section) || !in.I32(screen) || !in.I32(count)) return result;
  if (!RealSection(section) || !RealScreen(screen) || count < 0) return result;
  std::vector<int> history;
  // History entries only while the data lasts: a count larger than the rest
  // gives a shorter history (and then no fields).
  for (std::int32_t i = 0; i < count && !in.AtEnd(); ++i) {
    std::int32_t number = 0;
    if (!in.I32(number) || !RealScreenNumber(number)) return result;
    history.push_back(number);
  }

  // The fields go to a staging table first, so that a bad file changes nothing.
  std::vector<FieldRecord> staged(static_cast<size_t>(kLastTag) + 1);
  std::bitset<kLastTag + 1> present;
  int previousTag = 0;
  while (!in.AtEnd()) {
    std::int32_t tag = 0;
    std::uint8_t type = 0;
    result.damagedTag = 0;
    if (!in.I32(tag)) return result;
    if (!ValidTag(tag)) {
      result.status = PlainFormStatus::BadTag;
      result.badTag = tag;
      return result;
    }
    result.damagedTag = tag;
    // Fields are written once each, in ascending tag order.
    if (tag <= previousTag || !in.U8(type)) return result;
    // An amount the forms declare stays an amount whatever else a return holds there.
    if (IsNumericType(store.DeclaredType(tag)) && !IsNumericType(type)) return result;
    FieldRecord& r = staged[static_cast<size_t>(tag)];
    r.type = type;
    if (!ReadFieldPayload(in, tag, r)) return result;
    present.set(static_cast<size_t>(tag));
    previousTag = result.lastTag = tag;
    result.anyField = true;
  }

  store.ClearAllFields();
  for (int tag = kFirstTag; tag <= kLastTag; ++tag)
    if (present.test(static_cast<size_t>(tag)))
      *store.Record(tag) = std::move(staged[static_cast<size_t>(tag)]);
  position.currentSection = section;
  position.currentScreen = screen;
  position.screenHistory = std::move(history);
  position.ClearReturnPoints();
  // The journal starts with the return as it was read.
  store.Journal().Clear();
  result.status = PlainFormStatus::Read;
  return result;
}

// ---------------------------------------------------------------------------
// Save and open

std::string ReturnCompanionName(const std::string& fileName, std::string_view extension) {
  const size_t slash = fileName.rfind('/');
  const size_t dot = fileName.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  std::string base = hasExtension ? fileName.substr(0, dot) : fileName;
  // A name given in lower case gets its companion in lower case.
  const std::string ext = hasExtension ? fileName.substr(dot + 1) : std::string();
  const bool lower = !ext.empty() && UpperAscii(ext) != ext;
  std::string companion(extension);
  if (lower)
    for (char& c : companion)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return base + "." + companion;
}

ReturnFileResult SaveReturnFile(const std::string& fileName, bool replaceReadOnly) {
  ReturnFileResult result;
  FieldStore* store = CurrentFieldStore();
  if (fileName.empty() || !store) return result;
  {
    // The file's own mark, not the taxpayer's change: no entry to undo.
    const ChangesPaused mark;
    store->SetFieldStr(1300, "EI");
  }
  const ReturnKey key = DeriveReturnKey(TfnDigits(store->GetFieldStr(1)));

  WipedString plain{BuildPlainForm(*store, Interview())};
  std::string enciphered;
  if (!EncipherReturnData(plain.text, key, enciphered, result.message)) return result;
  SafeWriteOptions options{ReturnCompanionName(fileName, "BAK"), true};
  options.keepReadOnly = !replaceReadOnly;
  const SafeWriteResult written = WriteFileSafely(fileName, enciphered, options);
  result.ok = written.ok;
  result.readOnly = written.readOnly;
  result.message = written.error;
  result.warning = written.warning;
  return result;
}

ReturnFileResult OpenReturnFile(const std::string& fileName) {
  ReturnFileResult result;
  FieldStore* store = CurrentFieldStore();
  ReturnFileState& state = State();
  const std::string passphrase =
      state.loaded && state.enteredTfn.empty() && store ? TfnDigits(store->GetFieldStr(1)) : state.enteredTfn;
  state.loaded = false;
  NameReturn(fileName);
  if (!store) {
    FailedOpenState();
    return result;
  }

  std::string enciphered;
  if (!ReadWholeFile(fileName, enciphered, result.message)) {
    FailedOpenState();
    return result;
  }
  // Every save writes whole blocks, at least those of the banner: a file of
  // another length is no return, whatever the tax file number.
  constexpr size_t kBlock = 8;
  constexpr size_t kShortestReturn = kBlock * (kReturnBanner.size() / kBlock + 1);
  if (enciphered.size() < kShortestReturn || enciphered.size() % kBlock != 0) {
    result.message = std::string(kInvalidFileFormat) + ": " + fileName + " is not a return file";
    result.damaged = true;  // a cut file: its backup may still be whole
    FailedOpenState();
    return result;
  }
  WipedString plain;
  bool endIntact = true;
  if (!DecipherReturnData(enciphered, DeriveReturnKey(passphrase), plain.text, result.message, &endIntact)) {
    FailedOpenState();
    return result;
  }
  // A damaged last block is only told from a wrong key once the banner matched.
  const PlainFormRead read = endIntact || !plain.text.starts_with(kReturnBanner)
                                 ? ReadPlainForm(plain.text, *store, Interview())
                                 : PlainFormRead{};
  switch (read.status) {
    case PlainFormStatus::Read:
      state.loaded = read.anyField;
      result.ok = true;
      return result;
    case PlainFormStatus::BadTag:
      // Reported like the other damage, and the open fails: a half-read
      // return must never be saved back over the file.
      result.message = "Error reading file, field tag = " + std::to_string(read.badTag) +
                       " last tag = " + std::to_string(read.lastTag);
      result.damaged = true;
      break;
    case PlainFormStatus::Damaged:
      result.message = kUnableToOpenPrefix + fileName + " (" + kDamagedFileText +
                       (read.damagedTag ? " at field " + std::to_string(read.damagedTag) : std::string()) +
                       ")";
      result.damaged = true;
      break;
    case PlainFormStatus::BadBanner:
      result.message = UnableToOpenMessage(fileName);
      break;
  }
  FailedOpenState();
  return result;
}

bool ReturnFileTakesTfn(const std::string& fileName, std::string_view tfn) {
  std::string enciphered, error;
  if (!ReadWholeFile(fileName, enciphered, error)) return true;
  WipedString plain;
  if (!DecipherReturnData(enciphered, DeriveReturnKey(TfnDigits(tfn)), plain.text, error)) return true;
  return plain.text.starts_with(kReturnBanner);
}

void StartNewReturn() {
  FieldStore* store = CurrentFieldStore();
  if (!store) return;
  store->ClearAllFields();
  Interview().screenHistory.clear();
  Interview().ClearReturnPoints();
  NameReturn({});
  for (int e = 0; e < FormOverlay::kEntryCount; ++e) store->Overlay().ClearEntry(e);
  store->SetNewReturnDefaults();
  // The defaults are where every return starts, not a change by the user.
  store->SetReturnChanged(false);
  store->Journal().Clear();
}

// ---------------------------------------------------------------------------
// File names

CompletedFileName CompleteReturnFileName(std::string_view typed, const std::string& directory) {
  CompletedFileName result;
  const size_t first = typed.find_first_not_of(' ');
  std::string name = first == std::string_view::npos
                         ? std::string()
                         : std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
  if (name.find('.') == std::string::npos) {
    name += ".tax";
  } else if (name.back() == '.') {
    name += "tax";
  } else {
    const std::string upper = UpperAscii(name);
    if (upper.size() <= 4 || upper.compare(upper.size() - 4, 4, ".TAX") != 0) {
      result.status = FileNameStatus::BadExtension;
      result.message = kBadExtensionMessage;
      return result;
    }
  }
  bool valid = name.front() != '.';
  for (char c : name) {
    const bool allowed = c == ' ' || c == '-' || c == '.' || c == '~' || (c >= '0' && c <= '9') ||
                         (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    valid = valid && allowed;
  }
  if (!valid) {
    result.status = FileNameStatus::Invalid;
    result.message = kInvalidFileNameMessage;
    return result;
  }
  std::string dir = directory.empty() ? std::string(".") : directory;
  if (dir.back() != '/') dir += '/';
  result.status = FileNameStatus::Ok;
  result.path = dir + UpperAscii(name);
  return result;
}

CompletedFileName CompleteReturnFileName(std::string_view typed) {
  return CompleteReturnFileName(typed, CurrentDirectory());
}

std::string CheckNewReturnEntries(std::string_view fileName, std::string_view tfn, bool& tfnAtFault) {
  const auto blank = [](std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; };
  tfnAtFault = false;
  if (blank(fileName)) return "Filename must be entered before continuing";
  tfnAtFault = true;
  const size_t first = tfn.find_first_not_of(' ');
  const std::string_view trimmed = first == std::string_view::npos
                                       ? std::string_view()
                                       : tfn.substr(first, tfn.find_last_not_of(' ') - first + 1);
  if (trimmed.empty() || trimmed == "0") return "Tax File Number must be entered before continuing";
  const std::string digits = TfnDigits(tfn);
  if (digits == "000000000") return "Tax File Number entered is incorrect";
  if (digits.size() != 9) return "Tax File Number entered must be 9 numbers in length";
  tfnAtFault = false;
  return {};
}

ReturnFileResult CreateNewReturnFile(const std::string& path, std::string_view typedFileName,
                                     std::string_view typedTfn) {
  SetFieldStr(1, typedTfn);
  SetFieldStr(930, typedFileName);
  ReturnFileResult saved = SaveReturnFile(path);
  if (!saved.ok) return saved;
  SetReturnLoaded(true);
  SetReturnFileName(path);
  // Read back under tag 1's key, as every later save will write it.
  State().enteredTfn.clear();
  ReturnFileResult opened = OpenReturnFile(path);
  if (opened.ok) opened.warning = saved.warning;
  return opened;
}

}  // namespace qelt
