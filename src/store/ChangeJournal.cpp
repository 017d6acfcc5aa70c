#include "store/ChangeJournal.h"

#include "store/Worksheets.h"

namespace qelt {

namespace {

// An existing worksheet open in the scratch tags goes into its list, and the
// scratch is read back from there, as the worksheet and the kind stand. A
// new worksheet not yet in its list is added when the kind is left.
void KeepOpenWorksheet() {
  const WorksheetState open = Worksheets();
  if (open.kind == 0 || open.number < 1 || open.number > LastWorksheetNumber(open.kind)) return;
  StoreWorksheet(open.kind, open.number);
  {
    const ChangesPaused reading;
    LoadWorksheet(open.kind, open.number);
  }
  Worksheets() = open;
}

}  // namespace

JournalPlace PlaceHere(int screenNumber) {
  return JournalPlace{screenNumber, Worksheets().kind, Worksheets().number};
}

bool ChangeJournal::Mark(const JournalPlace& place) {
  KeepOpenWorksheet();
  std::vector<FieldChange> changes = store_.TakeChanges();
  if (changes.empty()) return false;
  entries_.resize(done_);
  JournalEntry& entry = entries_.emplace_back();
  entry.place = place;
  entry.changes = std::move(changes);
  done_ = entries_.size();
  return true;
}

void ChangeJournal::Apply(const JournalEntry& entry, bool forward) {
  const ChangesPaused applying;
  bool openListChanged = false;
  const WorksheetState open = Worksheets();
  auto put = [&](const FieldChange& change) {
    *store_.Record(change.tag) = forward ? change.after : change.before;
    openListChanged = openListChanged || (open.kind != 0 && change.tag == WorksheetListTag(open.kind));
  };
  if (forward) {
    for (const FieldChange& change : entry.changes) put(change);
  } else {
    for (auto it = entry.changes.rbegin(); it != entry.changes.rend(); ++it) put(*it);
  }
  // The open worksheet shows what its list now holds.
  if (openListChanged && open.number >= 1 && open.number <= LastWorksheetNumber(open.kind)) {
    LoadWorksheet(open.kind, open.number);
    Worksheets() = open;
  }
  store_.SetReturnChanged(true);
}

const JournalEntry* ChangeJournal::Undo() {
  if (!CanUndo()) return nullptr;
  const JournalEntry& entry = entries_[--done_];
  Apply(entry, false);
  return &entry;
}

const JournalEntry* ChangeJournal::Redo() {
  if (!CanRedo()) return nullptr;
  const JournalEntry& entry = entries_[done_++];
  Apply(entry, true);
  return &entry;
}

void ChangeJournal::Clear() {
  entries_.clear();
  done_ = 0;
  store_.ForgetChanges();
}

ChangeJournal* CurrentJournal() {
  FieldStore* store = CurrentFieldStore();
  return store ? &store->Journal() : nullptr;
}

}  // namespace qelt
