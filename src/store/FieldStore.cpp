/*
 * Keeps the return's fields as typed records, one per tag: amounts, short text and check marks sit
 * in an inline byte payload, while long text, lists and worksheets live in owned storage. Most
 * setters give an unset field a type, refuse other types through an optional type-error handler,
 * raise the changed flag on a real difference and echo the value to the form overlay. Settling
 * scopes recompute that flag from earlier records when the outermost one closes, and noted records
 * become journal changes in TakeChanges. Free functions forward to the current return's store,
 * reporting reads to a per-thread observer.
 */
#include "store/FieldStore.h"
#include "store/ReturnState.h"
#include "store/Text.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "platform/Dialogs.h"
#include "store/Amounts.h"
#include "store/ChangeJournal.h"
#include "store/FieldReads.h"
#include "store/SavedRecords.h"
#include "store/Worksheets.h"

namespace qelt {

// ---------------------------------------------------------------------------
// FieldRecord

FieldRecord::FieldRecord() = default;
FieldRecord::~FieldRecord() = default;
FieldRecord::FieldRecord(FieldRecord&&) noexcept = default;
FieldRecord& FieldRecord::operator=(FieldRecord&&) noexcept = default;

// Deep copy: owned text, list and worksheet data are cloned, so the copies kept for settling and
// change notes are not reached by later edits to the live field.
FieldRecord::FieldRecord(const FieldRecord& other) : type(other.type), payload(other.payload) {
  if (other.longText) longText = std::make_unique<std::string>(*other.longText);
  if (other.list) list = std::make_unique<TextList>(*other.list);
  if (other.worksheets) worksheets = std::make_unique<WorksheetList>(*other.worksheets);
}

// Builds the copy first and then moves it in, so a failed allocation leaves this record as it was.
FieldRecord& FieldRecord::operator=(const FieldRecord& other) {
  if (this != &other) {
    FieldRecord copy(other);
    *this = std::move(copy);
  }
  return *this;
}

// Copies the payload bytes over a zeroed long double, so any bytes past the payload read as zero.
long double FieldRecord::Value() const {
  long double v = 0.0L;
  std::memcpy(&v, payload.data(), payload.size());
  return v;
}

void FieldRecord::SetValue(long double value) {
  // Only the ten bytes of the x87 format carry the value; the rest of the
  // in-memory long double is padding.
  std::memcpy(payload.data(), &value, payload.size());
}

std::string FieldRecord::Text() const {
  if (type == kTypeShortText) {
    // payload[0] holds the length, clamped to kMaxShortText against a stray count; the characters
    // start at byte 1.
    const size_t n = std::min<size_t>(payload[0], kMaxShortText);
    return std::string(reinterpret_cast<const char*>(payload.data() + 1), n);
  }
  if (type == kTypeLongText && longText) return *longText;
  return {};
}

namespace {
// Owned data compares by content; none is the same as an empty one.
template <typename T>
bool SameOwned(const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
  // When either side is missing, they match only if each is missing or empty.
  if (!a || !b) return (!a || a->empty()) && (!b || b->empty());
  return *a == *b;
}
}  // namespace

// Type and inline bytes first, then owned content, then each worksheet item by number, tag and
// record, recursing into the record.
bool FieldRecord::SameAs(const FieldRecord& other) const {
  if (type != other.type || payload != other.payload) return false;
  if (!SameOwned(longText, other.longText) || !SameOwned(list, other.list)) return false;
  const size_t items = worksheets ? worksheets->size() : 0;
  if (items != (other.worksheets ? other.worksheets->size() : 0)) return false;
  for (size_t i = 0; i < items; ++i) {
    const WorksheetItem& a = (*worksheets)[i];
    const WorksheetItem& b = (*other.worksheets)[i];
    if (a.number != b.number || a.tag != b.tag || !a.record.SameAs(b.record)) return false;
  }
  return true;
}

// False for records that carry nothing: zero amounts, unchecked boxes, missing long text, empty
// lists or worksheets, and unknown types; whole numbers and short text always count.
bool WrittenBySave(const FieldRecord& r) {
  switch (r.type) {
    case kTypeWhole:
    case kTypeShortText:
      return true;
    case kTypeDollars:
    case kTypeCents:
      return r.Value() != 0.0L;
    case kTypeLongText:
      return r.longText != nullptr;
    case kTypeCheck:
      return r.Checked();
    case kTypeTextList:
      return r.list && !r.list->empty();
    case kTypeWorksheets:
      return r.worksheets && !r.worksheets->empty();
    default:
      return false;
  }
}

// Back to unset with every owned object released; ClearField uses it for the owned types, so they
// lose their type as well.
void FieldRecord::Wipe() {
  type = kTypeUnset;
  payload.fill(0);
  longText.reset();
  list.reset();
  worksheets.reset();
}

// ---------------------------------------------------------------------------
// FieldStore

namespace {

// The overlay in place while none is set; the overlay helpers compare against it to skip
// searching.
NullFormOverlay gNullOverlay;

// Pairs of check fields that exclude each other (answers such as Yes/No).
constexpr std::array<std::array<int, 2>, 10> kLinkedPairs = {{
    {9, 10},
    {17, 18},
    {19, 20},
    {33, 34},
    {132, 133},
    {134, 135},
    {136, 137},
    {138, 139},
    {140, 141},
    {142, 143},
}};

// Searches both columns of the pairs and gives the other member, or 0 for a tag in no pair.
int LinkedPartner(int tag) {
  for (const auto& pair : kLinkedPairs) {
    if (pair[0] == tag) return pair[1];
    if (pair[1] == tag) return pair[0];
  }
  return 0;
}

// Types in one family share an inline layout, so SetFieldType keeps their bytes when the type
// moves within a family.
int TypeFamily(int type) {
  if (IsNumericType(type)) return 1;
  if (type == kTypeShortText) return 2;
  if (type == kTypeCheck) return 3;
  return 0;  // no inline payload
}

}  // namespace

// What a settling scope found: the first record of each field written since
// the outermost scope opened.
struct FieldStore::Settling {
  int depth = 0;
  // EndSettling starts from this, so writes that leave a field as it was do not mark the return,
  // even though the setters raised the flag in the meantime.
  bool changedBefore = false;
  // One flag per tag; touched_ points at it while a scope is open and is null otherwise.
  std::array<bool, kLastTag + 1> touched{};
  std::vector<std::pair<int, FieldRecord>> before;
};

// Every tag from 0 to kLastTag gets a record, so a tag indexes fields_ directly; overlay_ is never
// null, and SetOverlay keeps it that way.
FieldStore::FieldStore()
    : fields_(static_cast<size_t>(kLastTag) + 1),
      overlay_(&gNullOverlay),
      worksheets_(std::make_unique<WorksheetState>()),
      journal_(std::make_unique<ChangeJournal>(*this)) {}

FieldStore::~FieldStore() = default;

// Only the outermost call allocates the state and keeps the changed flag; nested calls only deepen
// the count.
void FieldStore::BeginSettling() {
  if (!settling_) {
    settling_ = std::make_unique<Settling>();
    settling_->changedBefore = returnChanged_;
    // A full recalculation writes some hundreds of fields.
    settling_->before.reserve(512);
    touched_ = settling_->touched.data();
  }
  ++settling_->depth;
}

void FieldStore::EndSettling() {
  if (!settling_ || --settling_->depth > 0) return;
  bool changed = settling_->changedBefore;
  // Records the save leaves out are alike however they are typed: a return
  // read back has none of them, and a recalculation writes its zeros again.
  for (const auto& [tag, record] : settling_->before) {
    const FieldRecord& now = fields_[static_cast<size_t>(tag)];
    // Example: a field unset before and dollars 0 now is written by neither, so it does not count
    // even though its type changed; 0 before and 12 now does count.
    changed = changed || ((WrittenBySave(record) || WrittenBySave(now)) && !record.SameAs(now));
  }
  returnChanged_ = changed;
  touched_ = nullptr;
  settling_.reset();
}

// Needs an open scope, because settling_ and touched_ are used without a check. Each call appends
// a copy of the record as it stands.
void FieldStore::Touch(int tag) {
  const auto i = static_cast<size_t>(tag);
  touched_[i] = true;
  settling_->before.emplace_back(tag, fields_[i]);
}

void FieldStore::Note(int tag) {
  const auto i = static_cast<size_t>(tag);
  noted_[i] = true;
  // Scratch tags are flagged but never copied, so they never reach the journal; the journal's Mark
  // first stores the open worksheet into its list.
  if (!IsScratchTag(tag)) notedBefore_.emplace_back(tag, fields_[i]);
}

// Pairs each noted record with the field now, in the order noted, and keeps only real differences;
// before is moved out because ForgetChanges drops the list next.
std::vector<FieldChange> FieldStore::TakeChanges() {
  std::vector<FieldChange> changes;
  for (auto& [tag, before] : notedBefore_) {
    const FieldRecord& now = fields_[static_cast<size_t>(tag)];
    // As for settling: records the save leaves out are alike however typed.
    if ((WrittenBySave(before) || WrittenBySave(now)) && !before.SameAs(now))
      changes.push_back(FieldChange{tag, std::move(before), now});
  }
  ForgetChanges();
  return changes;
}

void FieldStore::ForgetChanges() {
  notedBefore_.clear();
  noted_.fill(false);
}

void FieldStore::SetOverlay(FormOverlay* overlay) { overlay_ = overlay ? overlay : &gNullOverlay; }

// Silent without a handler; the caller then returns its default result (0, empty text or null).
void FieldStore::TypeError(int tag, const char* operation) const {
  if (typeError_) typeError_(tag, operation);
}

int FieldStore::FirstEntry(int tag) const {
  if (overlay_ == &gNullOverlay) return -1;  // no window: nothing to search
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay_->EntryTag(e) == tag) return e;
  return -1;
}

void FieldStore::ShowNumberFirst(int tag, long double value) {
  if (const int e = FirstEntry(tag); e >= 0) overlay_->ShowNumber(e, value);
}

void FieldStore::ShowTextFirst(int tag, std::string_view text) {
  if (const int e = FirstEntry(tag); e >= 0) overlay_->ShowText(e, text);
}

void FieldStore::ClearFirst(int tag) {
  if (const int e = FirstEntry(tag); e >= 0) overlay_->ClearEntry(e);
}

void FieldStore::ShowTextAll(int tag, std::string_view text) {
  if (overlay_ == &gNullOverlay) return;
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay_->EntryTag(e) == tag) overlay_->ShowText(e, text);
}

void FieldStore::ClearAll(int tag) {
  if (overlay_ == &gNullOverlay) return;
  for (int e = 0; e < FormOverlay::kEntryCount; ++e)
    if (overlay_->EntryTag(e) == tag) overlay_->ClearEntry(e);
}

// Gives an unset field unsetBecomes first, then requires the type to be in accepted; otherwise it
// reports and returns null. Example: SetFieldVal on an unset field makes it dollars, and on a
// check field it writes nothing.
FieldRecord* FieldStore::Settable(int tag, std::uint8_t unsetBecomes, std::initializer_list<int> accepted,
                                  const char* operation) {
  FieldRecord* r = Record(tag);
  if (!r) return nullptr;
  if (r->type == kTypeUnset) r->type = unsetBecomes;
  for (int type : accepted)
    if (r->type == type) return r;
  TypeError(tag, operation);
  return nullptr;
}

void FieldStore::SetFieldVal(int tag, long double value, bool show) {
  FieldRecord* r = Settable(tag, kTypeDollars, {kTypeWhole, kTypeDollars, kTypeCents}, "SetFieldVal");
  if (!r) return;
  // Only a real difference raises the changed flag; writing the same value leaves it alone.
  if (r->Value() != value) returnChanged_ = true;
  r->SetValue(value);
  if (show) ShowNumberFirst(tag, value);
}

void FieldStore::SetFieldStr(int tag, std::string_view text, bool show) {
  FieldRecord* r = Settable(tag, kTypeShortText, {kTypeLongText, kTypeShortText}, "SetFieldStr");
  if (!r) return;
  // Cut to kMaxFieldText before both the comparison and the store, so an over-long repeat of the
  // same text counts as unchanged.
  const std::string_view kept = text.substr(0, std::min(text.size(), kMaxFieldText));
  // A refused setting above changes nothing, so it does not mark the return
  // as changed either.
  if (r->Text() != kept) returnChanged_ = true;
  // Both forms are reset first, so a field moving between inline and long text keeps no trace of
  // the other.
  r->longText.reset();
  r->payload.fill(0);
  // Input under ten characters goes inline after a length byte and takes the short type; longer
  // input becomes owned long text.
  if (text.size() < 10) {
    r->type = kTypeShortText;
    r->payload[0] = static_cast<std::uint8_t>(kept.size());
    std::memcpy(r->payload.data() + 1, kept.data(), kept.size());
  } else {
    r->type = kTypeLongText;
    r->longText = std::make_unique<std::string>(kept);
  }
  if (show) ShowTextFirst(tag, kept);
}

// Reuses an existing list object, so a pointer from GetFieldLst stays valid across the write.
void FieldStore::SetFieldLst(int tag, TextList lines) {
  FieldRecord* r = Settable(tag, kTypeTextList, {kTypeTextList}, "SetFieldLst");
  if (!r) return;
  if (r->list) {
    *r->list = std::move(lines);
  } else {
    r->list = std::make_unique<TextList>(std::move(lines));
  }
}

// Indexes fields_ directly, since its caller has already passed the field through Settable as a
// check field. Clears every byte but the display code, then marks all overlay entries.
void FieldStore::CheckOne(int tag) {
  FieldRecord& r = fields_[static_cast<size_t>(tag)];
  if (!r.Checked()) returnChanged_ = true;
  // The second byte is the tick's display code from the printed form; it stays.
  const std::uint8_t displayCode = r.payload[1];
  r.payload.fill(0);
  r.payload[0] = 1;
  r.payload[1] = displayCode;
  ShowTextAll(tag, "X");
}

void FieldStore::UncheckPartner(int tag) {
  FieldRecord& r = *Record(tag);
  // The partner keeps its type; only a check field has a mark to remove (an
  // unset field has none, and any other payload is not ours to touch).
  if (r.type == kTypeCheck && r.Checked()) {
    returnChanged_ = true;
    r.payload[0] = 0;
  }
  // The overlay entries are cleared even when no mark was removed.
  ClearAll(tag);
}

// The lower tag of a pair is always written first: for 10, partner 9 is unchecked and then 10 is
// checked; for 9, 9 is checked and then 10 is unchecked.
void FieldStore::SetFieldChecked(int tag) {
  if (!Settable(tag, kTypeCheck, {kTypeCheck}, "SetFieldChecked")) return;
  const int partner = LinkedPartner(tag);
  if (partner == 0) {
    CheckOne(tag);
  } else if (partner > tag) {
    CheckOne(tag);
    UncheckPartner(partner);
  } else {
    UncheckPartner(partner);
    CheckOne(tag);
  }
}

void FieldStore::SetFieldUnchecked(int tag) {
  FieldRecord* r = Settable(tag, kTypeCheck, {kTypeCheck}, "SetFieldUnchecked");
  if (!r) return;
  if (r->Checked()) returnChanged_ = true;
  r->payload[0] = 0;
  // Only the first overlay entry is cleared here, whereas checking marks every entry.
  ClearFirst(tag);
}

// Shared by both tests: gives none for a missing record or a wrong type (reported), and otherwise
// whether the tick is set; an unset field reads as unchecked.
std::optional<bool> FieldStore::CheckState(int tag, const char* operation) const {
  const FieldRecord* r = Record(tag);
  if (!r) return std::nullopt;
  if (r->type != kTypeUnset && r->type != kTypeCheck) {
    TypeError(tag, operation);
    return std::nullopt;
  }
  return r->type == kTypeCheck && r->Checked();
}

bool FieldStore::FieldChecked(int tag) const { return CheckState(tag, "FieldChecked").value_or(false); }

// Not the negation of FieldChecked: a missing or wrongly typed field is neither, so both return
// false.
bool FieldStore::FieldNotChecked(int tag) const {
  const auto checked = CheckState(tag, "FieldNotChecked");
  return checked && !*checked;
}

long double FieldStore::GetFieldVal(int tag, bool net) const {
  const FieldRecord* r = Record(tag);
  if (!r || r->type == kTypeUnset) return 0.0L;
  if (!IsNumericType(r->type)) {
    TypeError(tag, "GetFieldVal");
    return 0.0L;
  }
  const long double v = r->Value();
  // With net, positive amounts under half a cent read as 0: 0.004 gives 0, while -0.004 comes back
  // unchanged.
  if (net && v > 0.0L && v < 0.005L) return 0.0L;
  return v;
}

// Halves go to even before the clamp: 2.5 gives 2, and 3.5 gives 4.
std::int64_t FieldStore::GetFieldInt(int tag) const { return SaturatingToInt64(Round(GetFieldVal(tag))); }

std::string FieldStore::GetFieldStr(int tag) const {
  const FieldRecord* r = Record(tag);
  if (!r) return {};
  if (r->type != kTypeUnset && r->type != kTypeLongText && r->type != kTypeShortText) {
    TypeError(tag, "GetFieldStr");
    return {};
  }
  return r->Text();
}

TextList* FieldStore::GetFieldLst(int tag) {
  FieldRecord* r = Record(tag);
  if (!r) return nullptr;
  if (r->type != kTypeUnset && r->type != kTypeTextList) {
    TypeError(tag, "GetFieldLst");
    return nullptr;
  }
  // An unset field gives null without a report, because it has no list yet.
  return r->type == kTypeTextList ? r->list.get() : nullptr;
}

const TextList* FieldStore::GetFieldLst(int tag) const {
  return const_cast<FieldStore*>(this)->GetFieldLst(tag);
}

int FieldStore::FieldType(int tag) const {
  const FieldRecord* r = Record(tag);
  return r ? r->type : 0;
}

void FieldStore::SetFieldType(int tag, int type) {
  FieldRecord* r = Record(tag);
  // The record keeps its type in one byte, so types outside 0 to 255 are ignored.
  if (!r || type < 0 || type > 255) return;
  // Setting type 4 or 7, even again, discards the text or list it held.
  if (r->type == kTypeLongText) r->longText.reset();
  if (r->type == kTypeTextList) r->list.reset();
  if (r->type == kTypeWorksheets && type != kTypeWorksheets) r->worksheets.reset();
  // Numeric payloads carry over between the numeric types (a dollar amount
  // asked for in cents keeps its value); bytes of another kind of payload
  // would read as garbage, so they start from zero.
  if (TypeFamily(r->type) != TypeFamily(type)) r->payload.fill(0);
  r->type = static_cast<std::uint8_t>(type);
}

std::string FieldStore::FieldText(int tag) const {
  const FieldRecord* r = Record(tag);
  return r ? RecordText(*r) : std::string();
}

std::string RecordText(const FieldRecord& record) {
  const FieldRecord* r = &record;
  // Amounts smaller in size than kEmptyBelow print as nothing, matching FieldEmpty; each list line
  // ends in CR LF.
  if (IsNumericType(r->type) && std::fabs(r->Value()) < kEmptyBelow) return {};
  switch (r->type) {
    case kTypeWhole:
      return FormatInteger(SaturatingToInt64(Round(r->Value())));
    case kTypeDollars:
      return FormatWhole(r->Value());
    case kTypeCents:
      return FormatCents(r->Value());
    case kTypeLongText:
    case kTypeShortText:
      return r->Text();
    case kTypeCheck:
      return r->Checked() ? "X" : "";
    case kTypeTextList: {
      std::string out;
      if (r->list)
        for (const auto& line : *r->list) out.append(line).append("\r\n");
      return out;
    }
    default:
      return {};
  }
}

bool FieldStore::FieldEmpty(int tag) const {
  const FieldRecord* r = Record(tag);
  if (!r) return true;
  switch (r->type) {
    case kTypeWhole:
    case kTypeDollars:
    case kTypeCents:
      return !(std::fabs(r->Value()) >= kEmptyBelow);  // NaN reads as empty
    case kTypeLongText:
    case kTypeShortText:
      return TrimText(r->Text()).empty();
    case kTypeCheck:
      return !r->Checked();
    case kTypeTextList:
      return !r->list || r->list->empty();
    case kTypeWorksheets:
      return !r->worksheets || r->worksheets->empty();
    default:
      return true;
  }
}

// Inline types keep their type and lose only their bytes, so a cleared dollar field stays dollars
// at 0; owned types are wiped to unset, but only when their data exists.
void FieldStore::ClearField(int tag) {
  FieldRecord* r = Record(tag);
  if (!r) return;
  switch (r->type) {
    case kTypeLongText:
      if (r->longText) r->Wipe();
      break;
    case kTypeShortText:
      r->payload.fill(0);
      break;
    case kTypeCheck:
      // Only the tick byte is cleared; the display code in byte 1 stays.
      r->payload[0] = 0;
      break;
    case kTypeTextList:
      if (r->list) r->Wipe();
      break;
    case kTypeWorksheets:
      // Items release their own payloads with them.
      if (r->worksheets) r->Wipe();
      break;
    default:
      r->payload.fill(0);
      break;
  }
}

// Clears per-return state, wipes scratch tags to unset, then clears every real tag according to
// its type.
void FieldStore::ClearAllFields() {
  buttonFlags_ = QuestionButtonFlags{};
  // Where the taxpayer was in the worksheets belongs to the return that goes.
  worksheets_->lastLeft.clear();
  worksheets_->newAsked = 0;
  worksheets_->backKind = worksheets_->backNumber = 0;
  ForEachScratchTag([this](int tag) { Record(tag)->Wipe(); });
  for (int tag = kFirstTag; tag <= kLastTag; ++tag) ClearField(tag);
}

// Asks only when something would be lost: all-empty tags return true with no prompt, and a refusal
// returns false and clears nothing.
bool FieldStore::DeleteItemData(std::span<const int> tags, bool ask) {
  bool anyData = false;
  for (int tag : tags) {
    if (FieldNotEmpty(tag)) {
      anyData = true;
      break;
    }
  }
  if (!anyData) return true;
  if (ask && !ConfirmItemDeletion()) return false;
  for (int tag : tags) ClearField(tag);
  return true;
}

void FieldStore::SetNewReturnDefaults() {
  // Goes through SetFieldChecked, so each tag's linked partner, where it has one, is unchecked as
  // well.
  for (int tag : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193}) SetFieldChecked(tag);
  SetFieldStr(997, "11110047");
  SetFieldVal(514, -1);
  SetFieldVal(587, -1);
}

// ---------------------------------------------------------------------------
// The current return's store

namespace {
// Inlined into every procedure below: they run on every read and write.
FieldStore* Current() { return CurrentReturn().Store(); }
// Per thread, as the return a thread works on is: a check on one thread
// must not hear the reads of another.
thread_local FieldReadObserver tReadObserver = nullptr;
inline void NoteRead(int tag) {
  if (tReadObserver) [[unlikely]]
    tReadObserver(tag);
}
}  // namespace

void InitFieldStore() { CurrentReturn().MakeStore(); }
void FreeFieldStore() { CurrentReturn().FreeStore(); }
FieldStore* CurrentFieldStore() { return Current(); }
void SetFieldReadObserver(FieldReadObserver observer) { tReadObserver = observer; }

// Writers and type queries do nothing without a store and are not reported to the read observer.
void SetFieldVal(int tag, long double value, bool show) {
  FieldStore* const store = Current();
  if (store) store->SetFieldVal(tag, value, show);
}
void SetFieldStr(int tag, std::string_view text, bool show) {
  FieldStore* const store = Current();
  if (store) store->SetFieldStr(tag, text, show);
}
void SetFieldLst(int tag, TextList lines) {
  FieldStore* const store = Current();
  if (store) store->SetFieldLst(tag, std::move(lines));
}
void SetFieldChecked(int tag) {
  FieldStore* const store = Current();
  if (store) store->SetFieldChecked(tag);
}
void SetFieldUnchecked(int tag) {
  FieldStore* const store = Current();
  if (store) store->SetFieldUnchecked(tag);
}
bool FieldChecked(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store && store->FieldChecked(tag);
}
bool FieldNotChecked(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store && store->FieldNotChecked(tag);
}
long double GetFieldVal(int tag, bool net) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store ? store->GetFieldVal(tag, net) : 0.0L;
}
std::int64_t GetFieldInt(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store ? store->GetFieldInt(tag) : 0;
}
std::string GetFieldStr(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store ? store->GetFieldStr(tag) : std::string();
}
TextList* GetFieldLst(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store ? store->GetFieldLst(tag) : nullptr;
}
int FieldType(int tag) {
  FieldStore* const store = Current();
  return store ? store->FieldType(tag) : 0;
}
void SetFieldType(int tag, int type) {
  FieldStore* const store = Current();
  if (store) store->SetFieldType(tag, type);
}
std::string FieldText(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store ? store->FieldText(tag) : std::string();
}
bool FieldEmpty(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  // Without a store every field reads as empty, so FieldEmpty gives true and FieldNotEmpty gives
  // false.
  return !store || store->FieldEmpty(tag);
}
bool FieldNotEmpty(int tag) {
  NoteRead(tag);
  FieldStore* const store = Current();
  return store && store->FieldNotEmpty(tag);
}
void ClearField(int tag) {
  FieldStore* const store = Current();
  if (store) store->ClearField(tag);
}
void ClearAllFields() {
  FieldStore* const store = Current();
  if (store) store->ClearAllFields();
}
bool ConfirmItemDeletion() {
  const MessageRequest question{"Warning",
                                "Data exists for this item\r\rAre you sure you want to delete it?\r\r"
                                "If you select 'Yes' all data for this item will be lost",
                                MessageIcon::Warning, MessageButtons::YesNo, MessageAnswer::No};
  return CurrentDialogs().ShowMessage(question) == MessageAnswer::Yes;
}
bool DeleteItemData(std::span<const int> tags, bool ask) {
  FieldStore* const store = Current();
  return !store || store->DeleteItemData(tags, ask);
}
void SetNewReturnDefaults() {
  FieldStore* const store = Current();
  if (store) store->SetNewReturnDefaults();
}
bool ReturnChanged() {
  FieldStore* const store = Current();
  return store && store->ReturnChanged();
}

ChangesPaused::ChangesPaused() : store_(CurrentFieldStore()) {
  if (store_) store_->PauseChanges();
}
// Resumes only while the paused store is still current; a store replaced in the meantime is left
// alone.
ChangesPaused::~ChangesPaused() {
  if (store_ && store_ == CurrentFieldStore()) store_->ResumeChanges();
}

SettlingScope::SettlingScope() : store_(CurrentFieldStore()) {
  if (store_) store_->BeginSettling();
}
SettlingScope::~SettlingScope() {
  // The store may have been replaced meanwhile; only the one that opened ends.
  if (store_ && store_ == CurrentFieldStore()) store_->EndSettling();
}
void SetReturnChanged(bool changed) {
  FieldStore* const store = Current();
  if (store) store->SetReturnChanged(changed);
}

}  // namespace qelt
