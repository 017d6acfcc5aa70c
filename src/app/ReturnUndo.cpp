/*
 * Joins the return's change journal to the window's undo and redo. ReturnUndo watches Ctrl+Z,
 * Ctrl+Shift+Z and Ctrl+Y across the application and takes over the Edit menu's Undo and Redo.
 * Typing in the focused box is undone by the box itself first; otherwise the journal steps, after
 * the screen where the change was made is shown, and the changed box is ringed. Leaving a box on a
 * screen marks an action in the journal. JournalEntryWords turns entries into lines for
 * THistoryPanel, whose double-click goes to a change without undoing it. busy_ keeps focus changes
 * and repeated keys out while a step moves between screens.
 */
#include "app/ReturnUndo.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <algorithm>
#include <map>
#include <set>

#include "app/TMainForm.h"
#include "app/TWhatChangedForm.h"
#include "calc/DerivedTotals.h"
#include "calc/TableTotals.h"
#include "controls/EditCommands.h"
#include "controls/TXGrid.h"
#include "explain/Explain.h"
#include "interview/Navigation.h"
#include "interview/ScreenCatalogue.h"
#include "interview/ScreenView.h"
#include "interview/TFrameWnd.h"
#include "platform/Latin1.h"
#include "store/ChangeJournal.h"
#include "store/Worksheets.h"

namespace qelt {

namespace {

std::string Shown(const FieldRecord& r) {
  // A check field reads as its tick state. Any other field reads as its text, or "(blank)" when
  // empty, so a cleared field reads "12 -> (blank)".
  if (r.type == kTypeCheck) return r.Checked() ? "ticked" : "not ticked";
  const std::string text = RecordText(r);
  return text.empty() ? "(blank)" : text;
}

std::string Joined(const TextList& lines, size_t first, size_t last) {
  std::string out;
  // Joins the non-empty cells in [first, last), clamped to the list's size. For example {"a", "",
  // "b"} over 0..3 gives "a b", and all-empty cells give "(blank)".
  for (size_t i = first; i < last && i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    if (!out.empty()) out += ' ';
    out += lines[i];
  }
  return out.empty() ? "(blank)" : out;
}

// A table's rows that differ, each as the row was and became.
void TableWords(const std::string& label, int tag, const FieldRecord& before, const FieldRecord& after,
                std::vector<std::string>& out) {
  static const TextList kNone;
  const TextList& a = before.list ? *before.list : kNone;
  const TextList& b = after.list ? *after.list : kNone;
  const TableTotals* table = FindTableTotals(tag);
  // The column count comes from the table's totals. It is 0 when the tag has no such table, and
  // then the whole list is compared as one line.
  const size_t perRow = table && table->columns > 0 ? static_cast<size_t>(table->columns) : 0;
  if (perRow == 0) {
    out.push_back(label + ": " + Joined(a, 0, a.size()) + " -> " + Joined(b, 0, b.size()));
    return;
  }
  // Rows are rounded up over the longer list. For example, 7 cells in 3 columns give (7 + 2) / 3 =
  // 3 rows, the last one partial.
  const size_t rows = (std::max(a.size(), b.size()) + perRow - 1) / perRow;
  for (size_t row = 0; row < rows; ++row) {
    const size_t first = row * perRow, last = first + perRow;
    const std::string was = Joined(a, first, last), is = Joined(b, first, last);
    // Rows are compared by position, so only rows whose joined text differs are listed.
    if (was != is) out.push_back(label + ": " + was + " -> " + is);
  }
}

using Items = std::map<int, std::map<int, const FieldRecord*>>;  // number -> tag -> record
Items ByWorksheet(const FieldRecord& r) {
  // Items are grouped by worksheet number, then tag. The pointers point into `r`'s items, so the
  // map is only good while `r` is unchanged; a record without worksheets gives an empty map.
  Items items;
  if (r.worksheets)
    for (const WorksheetItem& item : *r.worksheets) items[item.number][item.tag] = &item.record;
  return items;
}

void WorksheetWords(const std::string& label, const FieldRecord& before, const FieldRecord& after,
                    std::vector<std::string>& out) {
  const Items a = ByWorksheet(before), b = ByWorksheet(after);
  // The numbers of both sides are merged, so worksheets that were added and ones that were deleted
  // are both reported.
  std::set<int> numbers;
  for (const auto& [n, _] : a) numbers.insert(n);
  for (const auto& [n, _] : b) numbers.insert(n);
  // A tag present on only one side is compared with a default-made record.
  const FieldRecord blank;
  for (int n : numbers) {
    const std::string sheet = label + " (worksheet " + std::to_string(n) + ")";
    const auto was = a.find(n), is = b.find(n);
    if (was == a.end()) {
      out.push_back(sheet + ": added");
      continue;
    }
    if (is == b.end()) {
      out.push_back(sheet + ": deleted");
      continue;
    }
    std::set<int> tags;
    for (const auto& [t, _] : was->second) tags.insert(t);
    for (const auto& [t, _] : is->second) tags.insert(t);
    for (int t : tags) {
      const auto x = was->second.find(t), y = is->second.find(t);
      const FieldRecord& from = x == was->second.end() ? blank : *x->second;
      const FieldRecord& to = y == is->second.end() ? blank : *y->second;
      // Compared by shown text, so a change that leaves the displayed value the same is not
      // listed.
      if (Shown(from) != Shown(to)) out.push_back(sheet + ": " + Shown(from) + " -> " + Shown(to));
    }
  }
}

// The tags a change shows in on its screen: a worksheet's changed items are
// shown in the scratch tags.
std::vector<int> ShownTags(const JournalEntry& entry) {
  std::vector<int> tags;
  for (const FieldChange& change : entry.changes) {
    if (change.after.type == kTypeWorksheets || change.before.type == kTypeWorksheets) {
      const Items a = ByWorksheet(change.before), b = ByWorksheet(change.after);
      const int n = entry.place.worksheetNumber;
      // Only the worksheet the change was made in, the one in entry.place, is looked at.
      const auto was = a.find(n), is = b.find(n);
      std::set<int> seen;
      if (was != a.end())
        for (const auto& [t, _] : was->second) seen.insert(t);
      if (is != b.end())
        for (const auto& [t, _] : is->second) seen.insert(t);
      for (int t : seen) {
        const FieldRecord* x = was == a.end() || !was->second.count(t) ? nullptr : was->second.at(t);
        const FieldRecord* y = is == b.end() || !is->second.count(t) ? nullptr : is->second.at(t);
        // A tag counts when it was added, removed, or differs by SameAs, so a change that only
        // alters how a value is held still gets ringed.
        if (!x || !y || !x->SameAs(*y)) tags.push_back(t);
      }
    } else {
      tags.push_back(change.tag);
    }
  }
  return tags;
}

}  // namespace

std::vector<std::string> JournalEntryWords(const JournalEntry& entry) {
  std::vector<std::string> out;
  const std::string screen = CatalogueCaption(entry.place.screenNumber);
  // A field the explanations know only by number is named by the screen it was changed on.
  const auto label = [&screen](int tag) {
    std::string words = FieldLabel(tag);
    // For example, a label starting "Field " is replaced by the screen's caption when the
    // catalogue has one.
    return words.starts_with("Field ") && !screen.empty() ? screen : words;
  };
  for (const FieldChange& change : entry.changes) {
    const bool sheets = change.after.type == kTypeWorksheets || change.before.type == kTypeWorksheets;
    if (sheets) {
      // Worksheet changes are labelled by the screen's caption, or by the field's label when the
      // screen has none.
      WorksheetWords(screen.empty() ? FieldLabel(change.tag) : screen, change.before, change.after, out);
    } else if (change.after.type == kTypeTextList || change.before.type == kTypeTextList) {
      TableWords(label(change.tag), change.tag, change.before, change.after, out);
    } else if (Shown(change.before) != Shown(change.after)) {
      out.push_back(label(change.tag) + ": " + Shown(change.before) + " -> " + Shown(change.after));
    }
  }
  // A change only of how a field is held still names the field.
  if (out.empty() && !entry.changes.empty()) out.push_back(label(entry.changes.front().tag) + ": changed");
  return out;
}

// ---------------------------------------------------------------------------

ReturnUndo::ReturnUndo(TMainForm& window) : QObject(&window), window_(window) {
  // As an application-wide filter it sees key presses for every widget; eventFilter narrows them
  // to this window's focus.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget* old, QWidget* now) { FocusChanged(old, now); });

  // The Edit menu's Undo and Redo are these, not only the box's.
  if (auto* edit = window.findChild<QMenu*>(QStringLiteral("EditMenu"))) {
    const struct {
      const char* name;
      bool forward;
    } commands[] = {{"EditUndo", false}, {"EditRedo", true}};
    for (const auto& c : commands) {
      auto* action = edit->findChild<QAction*>(QString::fromLatin1(c.name));
      if (!action) continue;
      // The menu's own handlers act only on the box, so they are removed and Undo or Redo here
      // runs instead.
      QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
      // Redo answers Ctrl+Shift+Z as well as the key the menu shows.
      if (c.forward)
        action->setShortcuts({action->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
      const bool forward = c.forward;
      connect(action, &QAction::triggered, this, [this, forward] { forward ? Redo() : Undo(); });
    }
    // After the menu's own update, which knows only the box.
    connect(edit, &QMenu::aboutToShow, this, [this, edit] {
      if (auto* undo = edit->findChild<QAction*>(QStringLiteral("EditUndo"))) undo->setEnabled(CanUndo());
      if (auto* redo = edit->findChild<QAction*>(QStringLiteral("EditRedo"))) redo->setEnabled(CanRedo());
    });
  }

  // The View menu, made here when no one made it before.
  QMenuBar* bar = window.menuBar();
  auto* view = window.findChild<QMenu*>(QStringLiteral("ViewMenu"));
  if (!view) {
    view = new QMenu(QStringLiteral("&View"), &window);
    view->setObjectName(QStringLiteral("ViewMenu"));
    const QList<QAction*> menus = bar->actions();
    // Before Help, the last.
    bar->insertMenu(menus.isEmpty() ? nullptr : menus.last(), view);
  }
  // The panel is made here through History(), so its toggle exists from the start.
  QAction* toggle = History().toggleViewAction();
  toggle->setText(QStringLiteral("&History"));
  toggle->setObjectName(QStringLiteral("ViewHistory"));
  view->addAction(toggle);
}

ReturnUndo::~ReturnUndo() {
  // qApp may already be gone when this is destroyed at shutdown.
  if (qApp) qApp->removeEventFilter(this);
}

THistoryPanel& ReturnUndo::History() {
  if (!history_) {
    // The panel is made once, docked on the right and hidden; later calls return the same panel.
    history_ = new THistoryPanel(*this, &window_);
    window_.addDockWidget(Qt::RightDockWidgetArea, history_);
    history_->hide();
  }
  return *history_;
}

QWidget* ReturnUndo::FramedBox() const {
  // The ring keeps the box it surrounds in its "box" property, which FocusChanged compares
  // against.
  return frame_ ? frame_->property("box").value<QWidget*>() : nullptr;
}

bool ReturnUndo::CanUndo() const {
  QWidget* focus = QApplication::focusWidget();
  // Box typing comes before the journal, so Undo is enabled even when the journal has nothing to
  // undo.
  if (BoxHasTyping(focus)) return true;
  const ChangeJournal* journal = CurrentJournal();
  return journal && journal->CanUndo();
}

bool ReturnUndo::CanRedo() const {
  QWidget* focus = QApplication::focusWidget();
  auto* edit = qobject_cast<QLineEdit*>(focus);
  // The box's redo counts only after Undo went to the box since it took focus, so older box
  // history never hides the journal's redo.
  if (edit && edit == box_ && boxUndid_ && edit->isRedoAvailable()) return true;
  const ChangeJournal* journal = CurrentJournal();
  return journal && journal->CanRedo();
}

bool ReturnUndo::BoxHasTyping(QWidget* focus) const {
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (!edit || edit != box_) return false;
  // A grid cell with a row deletion to undo counts as typing even when its text is unchanged.
  if (auto* cell = qobject_cast<TXGridInplaceEdit*>(edit); cell && cell->Grid().Core().CanUndoRowDeletion())
    return true;
  // Only typing since focus counts: once the text is back to what it was on arrival, Undo goes to
  // the journal.
  return edit->text() != textAtFocus_ && edit->isUndoAvailable();
}

void ReturnUndo::Undo() {
  QWidget* focus = QApplication::focusWidget();
  if (BoxHasTyping(focus)) {
    RunEditCommand(focus, EditCommand::Undo);
    boxUndid_ = true;
    return;
  }
  Step(false);
}

void ReturnUndo::Redo() {
  QWidget* focus = QApplication::focusWidget();
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (edit && edit == box_ && boxUndid_ && edit->isRedoAvailable()) {
    RunEditCommand(focus, EditCommand::Redo);
    return;
  }
  Step(true);
}

void ReturnUndo::MarkAction() {
  ChangeJournal* journal = CurrentJournal();
  if (!journal) return;
  TFrameWnd& frame = window_.Frame();
  // The controls of the shown screen are stored first, so typing not yet stored becomes part of
  // the marked action. This is skipped while the form view is shown.
  if (TChildForm* screen = frame.Screen(); screen && !window_.FormViewShown()) StoreScreenControls(*screen);
  // The history is refreshed only when Mark reports a new entry.
  if (journal->Mark(PlaceHere(Navigation().screenNumber))) Changed();
}

bool ReturnUndo::ShowPlaceOf(const JournalEntry& entry) {
  const JournalPlace place = entry.place;
  // An entry with no screen number has no place to show.
  if (place.screenNumber <= 0) return false;
  const bool sameSheet = place.worksheetKind == 0 || (WorksheetKind() == place.worksheetKind &&
                                                      WorksheetNumber() == place.worksheetNumber);
  // The screen is already shown with the same worksheet, so there is nothing to navigate.
  if (!window_.FormViewShown() && window_.Frame().Screen() &&
      Navigation().screenNumber == place.screenNumber && sameSheet)
    return true;
  // The worksheet is reopened first so that the jump lands inside it.
  if (place.worksheetKind != 0) GoBackToWorksheet(place.worksheetKind, place.worksheetNumber);
  window_.JumpToScreen(place.screenNumber);
  // True only when the screen shown afterwards is the entry's.
  return Navigation().screenNumber == place.screenNumber;
}

void ReturnUndo::Step(bool forward) {
  // Also keeps FocusChanged from unframing or marking actions while the step navigates.
  if (busy_) return;
  busy_ = true;
  Unframe();
  // The ring is removed and pending typing is marked as an action first, so a step undoes that
  // typing before older entries.
  MarkAction();
  ChangeJournal* journal = CurrentJournal();
  FieldStore* store = CurrentFieldStore();
  if (!journal || !store || !(forward ? journal->CanRedo() : journal->CanUndo())) {
    busy_ = false;
    return;
  }
  // Done() counts the applied entries. For example, with 5 entries and 3 done, Undo takes index 2
  // and Redo takes index 3.
  const size_t index = forward ? journal->Done() : journal->Done() - 1;
  ShowPlaceOf(journal->Entries()[index]);
  // Reaching the screen is no change of the taxpayer's.
  store->ForgetChanges();
  journal = CurrentJournal();
  // The journal is fetched again after navigating, and the index is checked against it again
  // before Undo or Redo is applied.
  const JournalEntry* entry =
      journal && index < journal->Entries().size() ? (forward ? journal->Redo() : journal->Undo()) : nullptr;
  if (entry) {
    // Totals are recalculated and the screen reloaded so its controls show the restored values;
    // the changes from that reload are then dropped too.
    RecalculateTotals();
    TFrameWnd& frame = window_.Frame();
    if (frame.Screen()) frame.ReloadShownScreen(true);
    store->ForgetChanges();
    FrameBoxOf(*entry);
  }
  busy_ = false;
  // Runs even when nothing was applied, so the history always matches the journal.
  Changed();
}

void ReturnUndo::GoTo(std::size_t index) {
  const ChangeJournal* journal = CurrentJournal();
  // Only shows and rings the entry's place; nothing is undone or redone.
  if (!journal || index >= journal->Entries().size() || busy_) return;
  busy_ = true;
  Unframe();
  MarkAction();
  // A copy, so the entry stays usable while the screen changes.
  const JournalEntry entry = journal->Entries()[index];
  ShowPlaceOf(entry);
  if (FieldStore* store = CurrentFieldStore()) store->ForgetChanges();
  FrameBoxOf(entry);
  busy_ = false;
}

void ReturnUndo::FrameBoxOf(const JournalEntry& entry) {
  TFrameWnd& frame = window_.Frame();
  TChildForm* screen = frame.Screen();
  ScreenView* view = frame.View();
  // Rings only when the entry's own screen is the one shown.
  if (!screen || !view || Navigation().screenNumber != entry.place.screenNumber) return;
  const std::vector<int> tags = ShownTags(entry);
  // The first bound, visible control whose tag changed gets the focus and the ring; any others are
  // left.
  for (const auto& control : screen->Controls()) {
    if (!control->Bound() || !control->Visible()) continue;
    if (std::find(tags.begin(), tags.end(), control->Tag()) == tags.end()) continue;
    QWidget* widget = view->WidgetFor(control->Name());
    if (!widget || !widget->parentWidget()) continue;
    // The focus moves while busy_ is set, so FocusChanged returns before it could unframe the ring
    // made next.
    control->Focus();
    frame_ = RingAround(*widget);
    return;
  }
}

void ReturnUndo::Unframe() {
  // The ring is deleted later, not at once, because this can run from its own focus events.
  if (frame_) frame_->deleteLater();
  frame_ = nullptr;
}

void ReturnUndo::FocusChanged(QWidget* old, QWidget* now) {
  // These are reset on every focus change, even while busy, so box undo always starts fresh in the
  // new box.
  box_ = qobject_cast<QLineEdit*>(now);
  textAtFocus_ = box_ ? box_->text() : QString();
  boxUndid_ = false;
  if (busy_) return;
  // The ring goes as soon as focus moves anywhere but the ringed box.
  if (frame_ && now != FramedBox()) Unframe();
  // A box left ends an action, once the focus has settled: if the screen
  // itself is going, leaving it marks what it changed.
  ScreenView* view = window_.Frame().View();
  // An action is marked only when focus leaves a widget inside the current screen view.
  if (!old || !view || !view->isAncestorOf(old)) return;
  QTimer::singleShot(0, this, [this, shown = QPointer<ScreenView>(view)] {
    // Runs after the focus has settled. The QPointer and the check for the same visible view skip
    // the mark when the screen was replaced or hidden meanwhile.
    if (!busy_ && shown && shown == window_.Frame().View() && shown->isVisible()) MarkAction();
  });
}

bool ReturnUndo::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  // Only Ctrl, Shift and Alt are compared, so for example Ctrl+Alt+Z is neither undo nor redo.
  const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  const bool undo = key->key() == Qt::Key_Z && mods == Qt::ControlModifier;
  const bool redo = (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) ||
                    (key->key() == Qt::Key_Y && mods == Qt::ControlModifier);
  if (!undo && !redo) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  QWidget* focus = QApplication::focusWidget();
  // Once, where the key lands, and only in this window.
  if (!widget || widget->window() != &window_ || (focus ? widget != focus : widget != &window_)) return false;
  if (undo) {
    if (BoxHasTyping(focus)) {
      // Returning false lets the box undo its own typing; boxUndid_ then sends a later redo to the
      // box.
      boxUndid_ = true;
      return false;  // the box's own
    }
    Step(false);
    // The key is consumed, so the box does not act on it as well.
    return true;
  }
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (edit && edit == box_ && boxUndid_ && edit->isRedoAvailable()) return false;
  Step(true);
  return true;
}

void ReturnUndo::Changed() {
  // Nothing to refresh until the panel has been made.
  if (history_) history_->Refresh();
}

// ---------------------------------------------------------------------------

THistoryPanel::THistoryPanel(ReturnUndo& undo, QWidget* parent)
    : QDockWidget(QStringLiteral("History"), parent), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("HistoryPanel"));
  list_->setObjectName(QStringLiteral("HistoryList"));
  setWidget(list_);
  connect(list_, &QListWidget::itemDoubleClicked, this, [&undo](QListWidgetItem* item) {
    // Each row holds its entry's index; an entry that gives several lines has several rows with
    // the same index.
    undo.GoTo(static_cast<std::size_t>(item->data(Qt::UserRole).toULongLong()));
  });
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) Refresh();
  });
}

void THistoryPanel::Refresh() {
  // Rebuilt completely from the journal on every refresh.
  list_->clear();
  const ChangeJournal* journal = CurrentJournal();
  if (!journal) return;
  const auto& entries = journal->Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    for (const std::string& line : JournalEntryWords(entries[i])) {
      auto* item = new QListWidgetItem(ToQString(line), list_);
      item->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(i));
      // Undone changes stay listed for redo, greyed.
      if (i >= journal->Done()) item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
  }
  // Scrolls so the newest change is in view.
  if (list_->count() > 0) list_->scrollToBottom();
}

}  // namespace qelt
