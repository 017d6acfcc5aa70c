#pragma once
// What the taxpayer changed in the open return, one entry per action (a box
// left, a Next, a deletion with its worksheets), for undo and redo across
// the whole return. It holds the records as they were and became, in
// memory only: it is never written anywhere, and it starts afresh when a
// return is opened or begun.
//
// Figures the recalculation works out are not journaled (the store pauses
// its noting while they are written); after an undo or a redo the caller
// recalculates them.

#include <cstddef>
#include <vector>

#include "store/FieldStore.h"

namespace qelt {

// Where a change was made: the screen (section x 100 + screen) and the
// worksheet open there (kind 0: none).
struct JournalPlace {
  int screenNumber = 0;
  int worksheetKind = 0;
  int worksheetNumber = 0;
};

// The screen given, with the worksheet open now.
JournalPlace PlaceHere(int screenNumber);

struct JournalEntry {
  JournalPlace place;
  std::vector<FieldChange> changes;
};

class ChangeJournal {
 public:
  explicit ChangeJournal(FieldStore& store) : store_(store) {}

  // Ends an action: what was written since the last one and now differs
  // becomes an entry, and whatever was undone can no longer be redone.
  // False when nothing changed. The worksheet being edited is first kept in
  // its list, so its changes are journaled where they live.
  bool Mark(const JournalPlace& place);

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < entries_.size(); }
  // Puts the records of the last entry done back as they were; null when
  // there is none. The open worksheet is read again from its list.
  const JournalEntry* Undo();
  // Makes the next entry undone again; null when there is none.
  const JournalEntry* Redo();

  // Forgets every entry and whatever was written since the last mark.
  void Clear();

  const std::vector<JournalEntry>& Entries() const { return entries_; }
  // Entries before this one are done; those from it on were undone.
  std::size_t Done() const { return done_; }

 private:
  void Apply(const JournalEntry& entry, bool forward);

  FieldStore& store_;
  std::vector<JournalEntry> entries_;
  std::size_t done_ = 0;
};

// The journal of the current return's store; null without a store.
ChangeJournal* CurrentJournal();

}  // namespace qelt
