#pragma once
// The one store of numbered fields that holds the whole return.
//
// Every answer lives here, addressed by a tag from 1 to 1999. Typed access
// never fails loudly: an invalid tag or a field of the wrong type makes a
// setter do nothing and a getter return its neutral value.

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FormOverlay.h"

namespace qelt {

constexpr int kFirstTag = 1;
constexpr int kLastTag = 1999;
constexpr bool ValidTag(int tag) { return tag >= kFirstTag && tag <= kLastTag; }

// Type codes of a field record; they are also the codes of the return file.
enum FieldTypeCode : std::uint8_t {
  kTypeUnset = 0,
  kTypeWhole = 1,       // whole number
  kTypeDollars = 2,     // amount in whole dollars
  kTypeCents = 3,       // amount in dollars and cents
  kTypeLongText = 4,    // 10 to 255 characters, held apart from the record
  kTypeShortText = 5,   // 0 to 9 characters, inline
  kTypeCheck = 6,       // check mark
  kTypeTextList = 7,    // list of text lines
  kTypeWorksheets = 8,  // worksheet item list of one worksheet kind
};

constexpr bool IsNumericType(int type) { return type >= kTypeWhole && type <= kTypeCents; }

constexpr size_t kMaxFieldText = 255;
constexpr size_t kMaxShortText = 9;
// Values whose magnitude is below this count as empty.
constexpr long double kEmptyBelow = 0.001L;
// The two values that mean "an amount of zero was given".
constexpr long double kZeroMarker = 0.0011L;
constexpr long double kZeroMarkerAlt = 0.0049L;

using TextList = std::vector<std::string>;
using FieldPayload = std::array<std::uint8_t, 10>;

struct WorksheetItem;
using WorksheetList = std::vector<WorksheetItem>;

// One field: a type code and a 10-byte payload. Long text, lists and worksheet
// lists are owned by the record; copying a record copies them, so no two
// records ever share one text or list.
struct FieldRecord {
  std::uint8_t type = kTypeUnset;
  FieldPayload payload{};
  std::unique_ptr<std::string> longText;      // type 4
  std::unique_ptr<TextList> list;             // type 7
  std::unique_ptr<WorksheetList> worksheets;  // type 8

  FieldRecord();
  ~FieldRecord();
  FieldRecord(const FieldRecord& other);
  FieldRecord& operator=(const FieldRecord& other);
  FieldRecord(FieldRecord&&) noexcept;
  FieldRecord& operator=(FieldRecord&&) noexcept;

  // The 80-bit value in the payload (little-endian x87 format).
  long double Value() const;
  void SetValue(long double value);
  bool Checked() const { return payload[0] == 1; }
  // Text of a type-4 or type-5 record; empty for any other type.
  std::string Text() const;
  // Back to type 0 with zero bytes, releasing whatever the record owned.
  void Wipe();
  // The same type, bytes and owned text, list or worksheets.
  bool SameAs(const FieldRecord& other) const;
};

struct WorksheetItem {
  std::uint16_t number = 0;  // 1-based worksheet number within its kind
  std::int32_t tag = 0;
  FieldRecord record;
};

// Flags that two question screens keep outside the fields; a new or opened
// return starts with all of them false.
// A record written since the journal last took the changes, as it was
// before and as it is now.
struct FieldChange {
  int tag = 0;
  FieldRecord before;
  FieldRecord after;
};

// The text a record shows in its field (see FieldStore::FieldText).
std::string RecordText(const FieldRecord& r);

struct QuestionButtonFlags {
  std::array<bool, 4> fourWay{};
  std::array<bool, 5> fiveWay{};
};

struct WorksheetState;
class ChangeJournal;

using FieldTypeErrorHook = std::function<void(int tag, const char* operation)>;

class FieldStore {
 public:
  FieldStore();
  ~FieldStore();
  FieldStore(const FieldStore&) = delete;
  FieldStore& operator=(const FieldStore&) = delete;

  void SetFieldVal(int tag, long double value, bool show = false);
  template <std::integral I>
  void SetFieldVal(int tag, I value, bool show = false) {
    SetFieldVal(tag, static_cast<long double>(value), show);
  }
  void SetFieldVal(int, double, bool = false) = delete;  // amounts are long double: write 1.5L
  void SetFieldStr(int tag, std::string_view text, bool show = false);
  void SetFieldLst(int tag, TextList lines);
  void SetFieldChecked(int tag);
  void SetFieldUnchecked(int tag);

  bool FieldChecked(int tag) const;
  bool FieldNotChecked(int tag) const;
  long double GetFieldVal(int tag, bool net = false) const;
  std::int64_t GetFieldInt(int tag) const;
  std::string GetFieldStr(int tag) const;
  // The store's own list (null when the field holds none). Callers may edit it
  // in place; it stays owned by the store.
  TextList* GetFieldLst(int tag);
  const TextList* GetFieldLst(int tag) const;

  int FieldType(int tag) const;
  void SetFieldType(int tag, int type);
  std::string FieldText(int tag) const;
  bool FieldEmpty(int tag) const;
  bool FieldNotEmpty(int tag) const { return !FieldEmpty(tag); }

  void ClearField(int tag);
  void ClearAllFields();
  // Clears the listed fields; when some hold data and `ask` is set, only after
  // the user agrees. False when the user declined.
  bool DeleteItemData(std::span<const int> tags, bool ask);
  void SetNewReturnDefaults();

  // The type the printed forms give a field, noted as the scripts load; 0 for
  // a field they do not show. Unlike FieldType it does not follow the content.
  void NoteDeclaredType(int tag, int type) {
    if (ValidTag(tag)) declared_[static_cast<size_t>(tag)] = static_cast<std::uint8_t>(type);
  }
  int DeclaredType(int tag) const { return ValidTag(tag) ? declared_[static_cast<size_t>(tag)] : 0; }

  bool ReturnChanged() const { return returnChanged_; }
  void SetReturnChanged(bool changed) { returnChanged_ = changed; }

  // While a settling scope is open (scopes nest), writing a field does not by
  // itself mark the return as changed: when the outermost scope closes, the
  // return is changed if it was before or if some field ends different from
  // how the scope found it. A recalculation clears totals and sets them again;
  // when they come out the same, nothing changed.
  void BeginSettling();
  void EndSettling();

  // What the taxpayer changed, for the undo journal: every record written
  // since the last take (outside a pause) that now differs from how it was.
  // The scratch tags are left out: they are a view of one worksheet, which
  // the journal follows in the worksheet's own list.
  std::vector<FieldChange> TakeChanges();
  void ForgetChanges();
  // While paused (pauses nest), writes are not noted: a recalculation works
  // out figures, which are not the taxpayer's changes.
  void PauseChanges() {
    if (changesPaused_++ == 0) noting_ = nullptr;
  }
  void ResumeChanges() {
    if (changesPaused_ > 0 && --changesPaused_ == 0) noting_ = noted_.data();
  }

  // Whole-record access for worksheets and the return file. Null for an invalid tag.
  FieldRecord* Record(int tag) {
    if (!ValidTag(tag)) return nullptr;
    if (noting_ && !noting_[tag]) Note(tag);
    if (touched_ && !touched_[tag]) Touch(tag);
    return &fields_[static_cast<size_t>(tag)];
  }
  const FieldRecord* Record(int tag) const {
    return ValidTag(tag) ? &fields_[static_cast<size_t>(tag)] : nullptr;
  }

  // The overlay is not owned; nullptr means no window.
  void SetOverlay(FormOverlay* overlay);
  FormOverlay& Overlay() { return *overlay_; }
  void SetTypeErrorHook(FieldTypeErrorHook hook) { typeError_ = std::move(hook); }

  QuestionButtonFlags& ButtonFlags() { return buttonFlags_; }
  // The open worksheet kind and what its totals found (see Worksheets.h).
  WorksheetState& Worksheets() { return *worksheets_; }
  // What the taxpayer changed while the return is open (ChangeJournal.h).
  ChangeJournal& Journal() { return *journal_; }

 private:
  struct Settling;
  // Keeps the record as the settling scope found it, before its first write.
  void Touch(int tag);
  // Keeps the record as it was before its first write since the last take.
  void Note(int tag);
  void TypeError(int tag, const char* operation) const;
  // The record a setter may write: an unset field takes `unsetBecomes` first;
  // any type outside `accepted` is reported and gives null.
  FieldRecord* Settable(int tag, std::uint8_t unsetBecomes, std::initializer_list<int> accepted,
                        const char* operation);
  // The first overlay entry bound to `tag`, or -1.
  int FirstEntry(int tag) const;
  // Checked or not for a check field (or unset one); none for a bad tag or type.
  std::optional<bool> CheckState(int tag, const char* operation) const;
  void ShowNumberFirst(int tag, long double value);
  void ShowTextFirst(int tag, std::string_view text);
  void ShowTextAll(int tag, std::string_view text);
  void ClearFirst(int tag);
  void ClearAll(int tag);
  void CheckOne(int tag);
  void UncheckPartner(int tag);

  // Index 0 is unused so that a tag is its own index.
  std::vector<FieldRecord> fields_;
  std::array<std::uint8_t, kLastTag + 1> declared_{};
  bool returnChanged_ = false;
  FormOverlay* overlay_;
  FieldTypeErrorHook typeError_;
  QuestionButtonFlags buttonFlags_;
  std::unique_ptr<WorksheetState> worksheets_;
  std::unique_ptr<ChangeJournal> journal_;
  std::unique_ptr<Settling> settling_;
  // While settling: a flag per tag, set once its first record is kept.
  bool* touched_ = nullptr;
  // The same for the changes the journal takes; null while paused.
  std::array<bool, kLastTag + 1> noted_{};
  std::vector<std::pair<int, FieldRecord>> notedBefore_;
  bool* noting_ = noted_.data();
  int changesPaused_ = 0;
};

// ---------------------------------------------------------------------------
// The current return's store (store/ReturnState.h: the return bound on the
// calling thread). The rest of the program reads and writes answers through
// these procedures; without a store they do nothing and read neutral.

void InitFieldStore();
void FreeFieldStore();
FieldStore* CurrentFieldStore();

void SetFieldVal(int tag, long double value, bool show = false);
template <std::integral I>
void SetFieldVal(int tag, I value, bool show = false) {
  SetFieldVal(tag, static_cast<long double>(value), show);
}
void SetFieldVal(int, double, bool = false) = delete;
void SetFieldStr(int tag, std::string_view text, bool show = false);
void SetFieldLst(int tag, TextList lines);
void SetFieldChecked(int tag);
void SetFieldUnchecked(int tag);
bool FieldChecked(int tag);
bool FieldNotChecked(int tag);
long double GetFieldVal(int tag, bool net = false);
std::int64_t GetFieldInt(int tag);
std::string GetFieldStr(int tag);
TextList* GetFieldLst(int tag);
int FieldType(int tag);
void SetFieldType(int tag, int type);
std::string FieldText(int tag);
bool FieldEmpty(int tag);
bool FieldNotEmpty(int tag);
void ClearField(int tag);
void ClearAllFields();
bool DeleteItemData(std::span<const int> tags, bool ask);
// The question DeleteItemData asks, for data it cannot name by tag (columns
// of a table): true when the user answered Yes.
bool ConfirmItemDeletion();
inline bool DeleteItemData(std::initializer_list<int> tags, bool ask) {
  return DeleteItemData(std::span<const int>(tags.begin(), tags.size()), ask);
}
void SetNewReturnDefaults();
bool ReturnChanged();
void SetReturnChanged(bool changed);

// Writes to the current store are not noted for the journal for as long as
// the object lives.
class ChangesPaused {
 public:
  ChangesPaused();
  ~ChangesPaused();
  ChangesPaused(const ChangesPaused&) = delete;
  ChangesPaused& operator=(const ChangesPaused&) = delete;

 private:
  FieldStore* store_;
};

// A settling scope of the process-wide store (see FieldStore::BeginSettling)
// for as long as the object lives.
class SettlingScope {
 public:
  SettlingScope();
  ~SettlingScope();
  SettlingScope(const SettlingScope&) = delete;
  SettlingScope& operator=(const SettlingScope&) = delete;

 private:
  FieldStore* store_;
};

}  // namespace qelt
