#pragma once
// Undo and redo across the whole return, and the History panel that lists
// what was changed. A box being typed in keeps its own undo: Ctrl+Z takes
// back the typing in the focused box until the box is as it was when the
// focus came to it; after that it takes back the last change to the return,
// wherever it was made, and shows that screen with the box framed.

#include <QDockWidget>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <string>
#include <vector>

class QFrame;
class QLineEdit;
class QListWidget;
class QMenu;
class QWidget;

namespace qelt {

struct JournalEntry;
class TMainForm;

// One line per change of an entry, in the words of its screen and box:
// "Item 10 - Interest: Westpac 300 -> 350".
std::vector<std::string> JournalEntryWords(const JournalEntry& entry);

class ReturnUndo;

// The History panel: the journal's entries, newest last; those undone are
// shown greyed. A double click goes to where the change was made.
class THistoryPanel final : public QDockWidget {
 public:
  THistoryPanel(ReturnUndo& undo, QWidget* parent);
  void Refresh();
  QListWidget* List() const { return list_; }

 private:
  QListWidget* list_;
};

class ReturnUndo final : public QObject {
 public:
  explicit ReturnUndo(TMainForm& window);
  ~ReturnUndo() override;

  // The Edit menu's and the keys' commands.
  void Undo();
  void Redo();
  bool CanUndo() const;
  bool CanRedo() const;
  // Ends the taxpayer's action: the shown screen is stored and what changed
  // is journaled.
  void MarkAction();
  // Goes to the screen where entry `index` was made, its box framed.
  void GoTo(std::size_t index);

  THistoryPanel& History();
  // The box framed last, null when none is.
  QWidget* FramedBox() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Step(bool forward);
  // The focused box has typing since the focus came to it (or its table a
  // row deletion it can take back).
  bool BoxHasTyping(QWidget* focus) const;
  void FocusChanged(QWidget* old, QWidget* now);
  // Shows the entry's screen (and worksheet); true when it is shown.
  bool ShowPlaceOf(const JournalEntry& entry);
  void FrameBoxOf(const JournalEntry& entry);
  void Unframe();
  void Changed();

  TMainForm& window_;
  QPointer<QLineEdit> box_;
  QString textAtFocus_;
  bool boxUndid_ = false;
  bool busy_ = false;
  QPointer<QFrame> frame_;
  QPointer<THistoryPanel> history_;
};

}  // namespace qelt
