#pragma once
// Random keystrokes through the real widgets of one screen, seeded and
// replayable: digits, letters, separators, editing and moving keys, undo,
// Alt+letters, paste, clicks on ticks, drop-downs and cells. After every step
// each bound widget that is not being typed in must read as what the store
// holds once the screen is stored; a run of plain characters typed into a
// box or cell entered afresh must be held as typed (or refused with a
// message, or a note beside the box saying why); an Alt+letter never reaches a box; Tab out of a cell goes to
// the next cell. Every few steps, Next and Prev: every answer given and every figure the screen shows come
// back the same, as the engine works them out afresh (what was blank may come back with its default). A
// failing sequence is shrunk to the fewest steps that still fail.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/LineTyping.h"
#include "controls/TaxEditCore.h"
#include "explain/Explain.h"
#include "store/ChangeJournal.h"
#include "store/SavedRecords.h"
#include "store/Worksheets.h"
#include "support/WidgetFill.h"

namespace qelt::test {

// One step of a sequence; `pick` chooses among what the screen offers at
// the time, so a shrunk sequence stays meaningful.
struct FuzzStep {
  enum Kind {
    Char,        // a character typed (text)
    Key,         // an editing or moving key (key, modifiers)
    AltLetter,   // Alt and a letter (text)
    Paste,       // text put on the clipboard, then Ctrl+V
    ClickInput,  // a click on an input: a tick, an edit, a drop-down's choice, a cell
    TimedSave,   // what the main window's timed save does: the shown screen stored
    RoundTrip,   // Next, then Prev back
  };
  Kind kind = Char;
  std::string text;
  int key = 0;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  unsigned pick = 0;
};

inline std::string Describe(const FuzzStep& s) {
  switch (s.kind) {
    case FuzzStep::Char:
      return "type '" + s.text + "'";
    case FuzzStep::Key: {
      std::string name =
          QKeySequence(QKeyCombination(s.modifiers, static_cast<Qt::Key>(s.key))).toString().toStdString();
      return "key " + name;
    }
    case FuzzStep::AltLetter:
      return "Alt+" + s.text;
    case FuzzStep::Paste:
      return "paste '" + s.text + "'";
    case FuzzStep::ClickInput:
      return "click input #" + std::to_string(s.pick);
    case FuzzStep::TimedSave:
      return "timed save";
    case FuzzStep::RoundTrip:
      return "Next and Prev";
  }
  return "?";
}

// The sequence a seed gives for one screen.
inline std::vector<FuzzStep> FuzzSequence(std::uint64_t seed, int screen, int steps) {
  std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(screen));
  auto below = [&rng](unsigned n) { return static_cast<unsigned>(rng() % n); };
  static const std::string kChars = "0123456789012345678901234567890123456789.,.$-  /ABCXYZabcxyz";
  static const int kKeys[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab,      Qt::Key_Backtab,
                              Qt::Key_Return,    Qt::Key_Left,   Qt::Key_Right,    Qt::Key_Up,
                              Qt::Key_Down,      Qt::Key_Home,   Qt::Key_End,      Qt::Key_F2,
                              Qt::Key_Tab,       Qt::Key_Tab,    Qt::Key_Backspace};
  static const char* kPastes[] = {"1,000", "$2,500", "428.57",     "12.50", "-35",
                                  "  77 ", "abc",    "01/07/2001", "1e5"};
  std::vector<FuzzStep> out;
  for (int i = 0; i < steps; ++i) {
    FuzzStep s;
    s.pick = static_cast<unsigned>(rng() & 0xFFFF);
    const unsigned roll = below(100);
    if (roll < 50) {
      s.kind = FuzzStep::Char;
      s.text = std::string(1, kChars[below(static_cast<unsigned>(kChars.size()))]);
    } else if (roll < 74) {
      s.kind = FuzzStep::Key;
      s.key = kKeys[below(std::size(kKeys))];
    } else if (roll < 76) {
      // Undo, and now and then redo.
      s.kind = FuzzStep::Key;
      s.key = Qt::Key_Z;
      s.modifiers = roll == 75 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
    } else if (roll < 80) {
      s.kind = FuzzStep::AltLetter;
      s.text = std::string(1, static_cast<char>('A' + below(26)));
    } else if (roll < 83) {
      s.kind = FuzzStep::Paste;
      s.text = kPastes[below(std::size(kPastes))];
    } else if (roll < 94) {
      s.kind = FuzzStep::ClickInput;
    } else if (roll < 97) {
      s.kind = FuzzStep::TimedSave;
    } else {
      s.kind = FuzzStep::RoundTrip;
    }
    out.push_back(s);
  }
  return out;
}

// Reads "$1,234.50", " 77 " or "-35" as a number; nothing for other text.
inline std::optional<long double> ReadAmount(std::string text) {
  std::erase_if(text, [](char c) { return c == '$' || c == ',' || c == ' '; });
  if (text.empty()) return 0.0L;
  bool digit = false, point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else if (!(c == '-' && i == 0)) {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  return std::strtold(text.c_str(), nullptr);
}

class KeyFuzzer : protected WidgetFill {
 protected:
  // The screen's number as the navigation has it; the screen shown afresh
  // (a new return, or the library started again); Next and Prev.
  virtual int At() const = 0;
  virtual void ShowAfresh(int number) = 0;
  virtual void Press(const char* button) = 0;
  // How many message boxes were shown so far.
  virtual size_t Messages() const = 0;
  // Put back where the user was when a key took them elsewhere (Return on
  // Next): false when that cannot be done.
  virtual bool BackTo(int number) {
    if (At() != number) Press("BtnPrev");
    return At() == number;
  }
  // Buttons outside the screen whose Alt+letter would end the run.
  virtual bool Harmless(const QAbstractButton& b) const {
    const QString name = b.objectName();
    return name == QStringLiteral("BtnNext") || name == QStringLiteral("BtnPrev") ||
           name == QStringLiteral("BtnYes") || name == QStringLiteral("BtnNo") ||
           (Frame().View() && Frame().View()->isAncestorOf(&b));
  }

 public:
  struct Fault {
    int step = -1;
    std::string what;
  };

  // Runs the sequence on the screen shown afresh; the first fault, if any.
  std::optional<Fault> RunSequence(int number, const std::vector<FuzzStep>& steps) {
    ShowAfresh(number);
    if (At() != number) return std::nullopt;  // not reached from where the return starts: nothing to judge
    StartJournal();
    typed_.reset();
    for (size_t i = 0; i < steps.size(); ++i) {
      if (auto f = Step(number, steps[i])) return Fault{static_cast<int>(i), *f};
      if (At() != number && !BackTo(number)) return std::nullopt;  // left for good: nothing more to try here
    }
    if (auto f = CheckJournalReplay()) return Fault{static_cast<int>(steps.size()), *f};
    if (auto f = CheckRoundTrip(number)) return Fault{static_cast<int>(steps.size()), *f};
    return std::nullopt;
  }

  // Greedy shrinking: steps are dropped while the sequence still fails.
  std::vector<FuzzStep> Shrink(int number, std::vector<FuzzStep> steps, const Fault& fault,
                               std::chrono::steady_clock::time_point until) {
    if (fault.step >= 0 && static_cast<size_t>(fault.step) + 1 < steps.size())
      steps.resize(static_cast<size_t>(fault.step) + 1);
    for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
      for (size_t at = 0; at + chunk <= steps.size();) {
        if (std::chrono::steady_clock::now() > until) return steps;
        std::vector<FuzzStep> fewer = steps;
        fewer.erase(fewer.begin() + static_cast<long>(at), fewer.begin() + static_cast<long>(at + chunk));
        if (RunSequence(number, fewer))
          steps = std::move(fewer);
        else
          at += chunk;
      }
      if (chunk == 1) break;
    }
    return steps;
  }

  static std::string Listing(const std::vector<FuzzStep>& steps) {
    std::string out;
    for (size_t i = 0; i < steps.size(); ++i) out += "\n    " + std::to_string(i) + ": " + Describe(steps[i]);
    return out;
  }

 private:
  // A run of plain characters typed into one box or cell entered afresh.
  struct TypedRun {
    QWidget* widget = nullptr;  // the edit, or the grid
    int tag = 0;
    int col = -1, row = -1;  // a cell
    std::string text;
    bool clean = true;   // only plain characters since it was entered, nothing there before
    bool noted = false;  // a note beside the box said why a key was not taken
    size_t messages = 0;
  };
  std::optional<TypedRun> typed_;

  static QWidget* Focused() { return QApplication::focusWidget(); }

  // The notes a box shows beside it while the keys go on.
  static std::vector<QLabel*> Notes() {
    std::vector<QLabel*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* label = qobject_cast<QLabel*>(w);
          label && w->objectName() == QString::fromLatin1(kTypingNoteName))
        out.push_back(label);
    return out;
  }
  static void HideNotes() {
    for (QLabel* note : Notes()) note->hide();
  }
  // A key just typed was refused with a note saying why (the notes on cents
  // and fractions left out are judged by what the run means).
  void NoteRefusals() {
    if (!typed_) return;
    for (QLabel* note : Notes()) {
      const QString text = note->text();
      if (note->isVisible() && text != QString::fromLatin1(kCentsLeftOutNote) &&
          text != QString::fromLatin1(kFractionLeftOutNote))
        typed_->noted = true;
    }
  }

  ScreenControl* ControlOf(QWidget* w) const {
    ScreenView* view = Frame().View();
    for (QWidget* p = w; p && view; p = p->parentWidget())
      if (ScreenControl* c = view->ControlFor(p)) return c;
    return nullptr;
  }
  TXGrid* GridOf(QWidget* w) const {
    for (QWidget* p = w; p; p = p->parentWidget())
      if (auto* g = dynamic_cast<TXGrid*>(p)) return g;
    return nullptr;
  }

  std::vector<std::pair<ScreenControl*, QWidget*>> Inputs() const {
    std::vector<std::pair<ScreenControl*, QWidget*>> out;
    ScreenView* view = Frame().View();
    if (!view || !Frame().Screen()) return out;
    for (const auto& c : Frame().Screen()->Controls()) {
      if (!Fillable(*c)) continue;
      QWidget* w = view->WidgetFor(c->Name());
      if (w && w->isVisible() && w->isEnabled()) out.emplace_back(c.get(), w);
    }
    return out;
  }

  // What typing the run means: the amount typed, cents left out of a whole-dollar box.
  static std::optional<long double> Meant(const std::string& text, bool cents) {
    // Without a digit nothing was typed to keep ("$", a blank): left to the box.
    if (text.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    std::optional<long double> v = ReadAmount(text);
    if (!v) return v;
    if (!cents) return std::trunc(*v);
    return std::round(*v * 100.0L) / 100.0L;
  }

  // The run ends (focus moved on): a clean run of an amount must be held as typed.
  std::optional<std::string> EndRun() {
    if (!typed_) return std::nullopt;
    TypedRun run = *typed_;
    typed_.reset();
    if (!run.clean || run.noted || run.text.empty() || Messages() != run.messages) return std::nullopt;
    Frame().StoreShownScreen();
    if (run.col >= 0) {
      auto* grid = dynamic_cast<TXGrid*>(run.widget);
      if (!grid || run.row >= grid->Core().RowCount() || run.col >= grid->Core().ColCount())
        return std::nullopt;
      const ColumnDef& def = grid->Core().Column(run.col);
      if (def.kind != ColumnKind::Amount || def.HasPicklist()) return std::nullopt;
      const auto meant = Meant(run.text, def.decimals > 0);
      if (!meant || (def.maxLength > 0 && static_cast<int>(run.text.size()) > def.maxLength))
        return std::nullopt;
      const std::string cell = grid->Core().Cell(run.col, run.row);
      const auto held = ReadAmount(cell);
      if (!held || std::fabs(*held - *meant) > 0.005L)
        return "typed \"" + run.text + "\" into cell (" + std::to_string(run.col) + "," +
               std::to_string(run.row) + ") of the table of field " + std::to_string(run.tag) +
               ": it holds \"" + cell + "\", no message";
      return std::nullopt;
    }
    ScreenControl* c = ControlOf(run.widget);
    if (!c || c->Kind() != ControlKind::TaxEdit || !c->Bound()) return std::nullopt;
    bool cents = false;
    switch (c->numericType) {
      case TNumericType::ntCurrency:
      case TNumericType::ntNumeric:
        break;
      case TNumericType::ntCurrencyCnt:
        cents = true;
        break;
      default:
        return std::nullopt;
    }
    if (c->maxLength > 0 && static_cast<int>(run.text.size()) > c->maxLength) return std::nullopt;
    const auto meant = Meant(run.text, cents);
    if (!meant) return std::nullopt;
    const long double held = GetFieldVal(c->Tag());
    if (std::fabs(held - *meant) > 0.005L)
      return "typed \"" + run.text + "\" into " + c->Name() + " (field " + std::to_string(c->Tag()) +
             "): it holds " + FieldText(c->Tag()) + ", no message";
    return std::nullopt;
  }

  // Where a typed character lands: a run goes on, or a new one starts.
  void NoteTyped(QWidget* target, const std::string& text, bool plain) {
    TXGrid* grid = GridOf(target);
    int col = -1, row = -1;
    if (grid && grid->Editor()) {
      col = grid->Editor()->Col();
      row = grid->Editor()->Row();
    }
    const bool same = typed_ && typed_->widget == (grid ? static_cast<QWidget*>(grid) : target) &&
                      typed_->col == col && typed_->row == row;
    if (!same) return;  // a run starts only where the focus arrived (see Arrived)
    typed_->text += text;
    if (!plain) typed_->clean = false;
  }

  // The focus has come to a box or cell: typing there starts a run.
  void Arrived(QWidget* before) {
    QWidget* now = Focused();
    if (now == before && !(GridOf(now) && GridOf(now)->Editor())) return;
    TypedRun run;
    run.messages = Messages();
    if (TXGrid* grid = GridOf(now)) {
      run.widget = grid;
      if (grid->Editor()) {
        run.col = grid->Editor()->Col();
        run.row = grid->Editor()->Row();
      } else {
        run.col = grid->Col();
        run.row = grid->Row();
      }
      if (typed_ && typed_->widget == grid && typed_->col == run.col && typed_->row == run.row) return;
      if (ScreenControl* c = ControlOf(grid)) run.tag = c->Tag();
      typed_ = run;
      return;
    }
    if (auto* edit = qobject_cast<QLineEdit*>(now)) {
      // A box the screen only shows takes no typing: nothing typed there is judged.
      if (edit->isReadOnly()) {
        typed_.reset();
        return;
      }
      if (typed_ && typed_->widget == now) return;
      run.widget = now;
      typed_ = run;
      return;
    }
    typed_.reset();
  }

  std::optional<std::string> Step(int number, const FuzzStep& s) {
    QWidget* focus = Focused();
    if ((!focus || !Frame().isAncestorOf(focus)) && Frame().View()) {
      Frame().View()->FocusFirstControl();
      QCoreApplication::processEvents();
      focus = Focused();
      typed_.reset();
      Arrived(nullptr);
    }
    if (!focus) focus = &Frame();
    switch (s.kind) {
      case FuzzStep::Char: {
        if (auto* b = qobject_cast<QAbstractButton*>(focus); b && !Harmless(*b)) break;
        NoteTyped(focus, s.text, true);
        HideNotes();
        QTest::keyClick(focus, s.text[0]);
        NoteRefusals();
        break;
      }
      case FuzzStep::Key: {
        // Return and space on a button other than the screen's own ones would
        // close the window or open another.
        if (auto* b = qobject_cast<QAbstractButton*>(focus); b && !Harmless(*b) && s.key == Qt::Key_Return)
          break;
        const bool moves = s.key == Qt::Key_Tab || s.key == Qt::Key_Backtab || s.key == Qt::Key_Return ||
                           s.key == Qt::Key_Up || s.key == Qt::Key_Down;
        TXGrid* grid = GridOf(focus);
        const int col = grid ? grid->Col() : -1, row = grid ? grid->Row() : -1;
        const bool editing = grid && grid->Editor();
        if (!moves) {
          if (typed_) typed_->clean = false;
          QTest::keyClick(focus, static_cast<Qt::Key>(s.key), s.modifiers);
          break;
        }
        QTest::keyClick(focus, static_cast<Qt::Key>(s.key), s.modifiers);
        Settle();
        if (At() != number) return EndRunAfterLeaving();
        if (auto f = EndRunIfMoved()) return f;
        if (s.key == Qt::Key_Tab && grid && editing && Messages() == 0)
          if (auto f = CheckTabInGrid(*grid, col, row)) return f;
        Arrived(focus);
        break;
      }
      case FuzzStep::AltLetter: {
        for (QAbstractButton* b : Frame().window()->findChildren<QAbstractButton*>())
          if (b->isVisible() && !Harmless(*b) &&
              b->text().contains(QStringLiteral("&") + QString::fromLatin1(s.text), Qt::CaseInsensitive))
            return std::nullopt;
        auto* edit = qobject_cast<QLineEdit*>(focus);
        const QString before = edit ? edit->text() : QString();
        QTest::keyClick(focus, static_cast<char>(s.text[0] - 'A' + 'a'), Qt::AltModifier);
        Settle();
        if (At() != number) return EndRunAfterLeaving();
        if (edit && Focused() == edit && edit->text() != before)
          return "Alt+" + s.text + " was typed into the box: [" + Q(before) + "] became [" + Q(edit->text()) +
                 "]";
        if (auto f = EndRunIfMoved()) return f;
        Arrived(focus);
        break;
      }
      case FuzzStep::Paste: {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(s.text));
        NoteTyped(focus, s.text, true);
        HideNotes();
        QTest::keyClick(focus, Qt::Key_V, Qt::ControlModifier);
        NoteRefusals();
        break;
      }
      case FuzzStep::ClickInput: {
        const auto inputs = Inputs();
        if (inputs.empty()) break;
        auto [c, w] = inputs[s.pick % inputs.size()];
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
          if (combo->count() == 0) break;
          const int index = static_cast<int>((s.pick / 7) % static_cast<unsigned>(combo->count()));
          combo->setFocus(Qt::MouseFocusReason);
          combo->setCurrentIndex(index);
          emit combo->activated(index);
        } else if (auto* grid = dynamic_cast<TXGrid*>(w)) {
          const GridCore& core = grid->Core();
          const int col =
              static_cast<int>((s.pick / 7) % static_cast<unsigned>(std::max(1, core.ColCount())));
          const int row =
              1 + static_cast<int>((s.pick / 97) % static_cast<unsigned>(std::max(1, core.RowCount() - 1)));
          if (col >= core.ColCount() || row >= core.RowCount() || grid->isColumnHidden(col)) break;
          const QRect r = grid->visualRect(grid->model()->index(row, col));
          if (!r.isValid()) break;
          QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
          Settle();
          if (At() != number) return EndRunAfterLeaving();
          if (auto f = EndRunIfMoved()) return f;
          // A cell with a list: a choice from it, as the mouse makes one.
          if (TXGridInplaceEdit* editor = grid->Editor();
              editor && core.Column(editor->Col()).HasPicklist() && (s.pick & 1)) {
            const auto items = core.Picklist(editor->Col(), editor->Row());
            if (!items.empty()) {
              editor->OpenList();
              if (editor->List() && editor->List()->count() > 0) {
                editor->List()->setCurrentRow(
                    static_cast<int>((s.pick / 3) % static_cast<unsigned>(editor->List()->count())));
                editor->CloseList(true);
              }
            }
          }
          Arrived(nullptr);
          if (typed_ && (s.pick & 1)) typed_->clean = false;
          break;
        } else {
          QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier,
                            QPoint(std::min(6, w->width() / 2), w->height() / 2));
        }
        Settle();
        if (At() != number) return EndRunAfterLeaving();
        if (auto f = EndRunIfMoved()) return f;
        Arrived(focus);
        // A click into a filled box puts the caret where it lands.
        if (typed_ && qobject_cast<QLineEdit*>(typed_->widget)) {
          auto* edit = qobject_cast<QLineEdit*>(typed_->widget);
          if (!edit->text().trimmed().isEmpty() && !edit->hasSelectedText()) typed_->clean = false;
        }
        break;
      }
      case FuzzStep::TimedSave: {
        Frame().StoreShownScreen();
        break;
      }
      case FuzzStep::RoundTrip: {
        if (auto f = EndRunIfMoved(true)) return f;
        return CheckRoundTrip(number);
      }
    }
    Settle();
    if (At() != number) return EndRunAfterLeaving();
    // A box or cell entered afresh holds text only when it was filled before,
    // and then the text is selected for typing to replace; a key that moved
    // nowhere (Up in the top row) leaves the caret where it was.
    if (typed_ && typed_->text.empty()) {
      QLineEdit* edit = qobject_cast<QLineEdit*>(typed_->widget);
      if (auto* grid = dynamic_cast<TXGrid*>(typed_->widget)) edit = grid->Editor();
      if (edit && !edit->text().trimmed().isEmpty() && edit->selectedText() != edit->text())
        typed_->clean = false;
    }
    return CheckShownIsHeld();
  }

  // The journal from the screen shown afresh, as from a return just opened.
  std::vector<FieldRecord> journalStart_;
  void StartJournal() {
    journalStart_.clear();
    FieldStore* store = CurrentFieldStore();
    if (!store) return;
    store->Journal().Clear();
    const FieldStore& held = *store;
    for (int tag = 0; tag <= kLastTag; ++tag)
      journalStart_.push_back(ValidTag(tag) ? *held.Record(tag) : FieldRecord{});
  }
  // Whatever undo and redo did, what the screen's boxes, tables and lists
  // hold is the start with the changes still done applied in order: nothing
  // typed escaped the journal, and nothing undone stayed. (Ticks are left
  // out: screens set some of them as they are shown, which is no change of
  // the taxpayer's.)
  std::optional<std::string> CheckJournalReplay() {
    FieldStore* store = CurrentFieldStore();
    if (!store || journalStart_.empty()) return std::nullopt;
    std::set<int> typed;
    for (const auto& [c, w] : Inputs())
      if (c->Bound() && c->Kind() != ControlKind::CheckBox && c->Kind() != ControlKind::RadioButton)
        typed.insert(c->Tag());
    Frame().StoreShownScreen();
    ChangeJournal& journal = store->Journal();
    journal.Mark(PlaceHere(At()));
    std::vector<FieldRecord> replay = journalStart_;
    for (size_t i = 0; i < journal.Done(); ++i)
      for (const FieldChange& c : journal.Entries()[i].changes) replay[static_cast<size_t>(c.tag)] = c.after;
    const FieldStore& held = *store;
    for (int tag : typed) {
      if (IsScratchTag(tag) || IsWorkedOut(tag)) continue;
      const FieldRecord& now = *held.Record(tag);
      const FieldRecord& want = replay[static_cast<size_t>(tag)];
      if (now.SameAs(want) || (!WrittenBySave(now) && !WrittenBySave(want))) continue;
      if (now.type != kTypeWorksheets && RecordText(now) == RecordText(want)) continue;
      return "field " + std::to_string(tag) + " holds [" + RecordText(now) +
             "]; the journal replayed gives [" + RecordText(want) + "] (" + std::to_string(journal.Done()) +
             " of " + std::to_string(journal.Entries().size()) + " changes done)";
    }
    return std::nullopt;
  }

  std::optional<std::string> EndRunAfterLeaving() {
    typed_.reset();
    return std::nullopt;
  }
  // The run ends when the focus left its box or cell.
  std::optional<std::string> EndRunIfMoved(bool always = false) {
    if (!typed_) return std::nullopt;
    QWidget* now = Focused();
    bool moved = always;
    if (auto* grid = dynamic_cast<TXGrid*>(typed_->widget)) {
      const bool inGrid = now && GridOf(now) == grid;
      moved = moved || !inGrid || !grid->Editor() || grid->Editor()->Col() != typed_->col ||
              grid->Editor()->Row() != typed_->row;
    } else {
      moved = moved || now != typed_->widget;
    }
    if (!moved) return std::nullopt;
    return EndRun();
  }

  // Tab from a cell: the next cell that takes typing, in the row or the next.
  static std::optional<std::string> CheckTabInGrid(TXGrid& grid, int col, int row) {
    const GridCore& core = grid.Core();
    int expect = -1;
    for (int c = col + 1; c < core.ColCount(); ++c)
      if (!core.Column(c).readOnly && !grid.isColumnHidden(c) && grid.columnWidth(c) > 0) {
        expect = c;
        break;
      }
    if (expect < 0) return std::nullopt;  // on to the next row or out: not judged
    if (!grid.hasFocus() && !(grid.Editor() && grid.Editor()->hasFocus())) return std::nullopt;
    if (grid.Row() == row && grid.Col() == expect) return std::nullopt;
    return "Tab from cell (" + std::to_string(col) + "," + std::to_string(row) + ") went to (" +
           std::to_string(grid.Col()) + "," + std::to_string(grid.Row()) + "), not (" +
           std::to_string(expect) + "," + std::to_string(row) + ")";
  }

  // Every bound widget not being typed in reads as what the store holds.
  std::optional<std::string> CheckShownIsHeld() {
    if (!Frame().Screen() || !Frame().View()) return std::nullopt;
    Frame().StoreShownScreen();
    QWidget* focus = Focused();
    for (const auto& c : Frame().Screen()->Controls()) {
      if (!c->Bound() || !c->Visible()) continue;
      QWidget* w = Frame().View()->WidgetFor(c->Name());
      if (!w) continue;
      const int tag = c->Tag();
      if (auto* grid = dynamic_cast<TXGrid*>(w)) {
        // Judged between edits: a blank row is not kept, so rows are compared in order.
        if (grid->Editor()) continue;
        const GridCore& shown = grid->Core();
        GridCore held = shown;
        held.ListToGrid(GetFieldLst(tag));
        auto rows = [](const GridCore& g) {
          std::vector<std::string> out;
          for (int row = 1; row < g.RowCount(); ++row) {
            std::string line;
            bool blank = true;
            for (int col = 0; col < g.ColCount(); ++col) {
              if (g.Column(col).readOnly) continue;
              const std::string cell = g.StrippedCell(col, row);
              blank = blank && cell.find_first_not_of(' ') == std::string::npos;
              line += cell + "|";
            }
            if (!blank) out.push_back(line);
          }
          return out;
        };
        const auto a = rows(shown), b = rows(held);
        for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
          const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
          if (x != y)
            return "the table of field " + std::to_string(tag) + " shows the row [" + x +
                   "] where the store holds [" + y + "]";
        }
        continue;
      }
      if (w == focus) continue;
      if (auto* box = qobject_cast<QCheckBox*>(w)) {
        if (box->isChecked() != FieldChecked(tag))
          return c->Name() + (box->isChecked() ? " is ticked" : " is not ticked") + " but field " +
                 std::to_string(tag) + " holds [" + FieldText(tag) + "]";
        continue;
      }
      auto* edit = qobject_cast<QLineEdit*>(w);
      if (!edit || c->Kind() != ControlKind::TaxEdit) continue;
      const std::string text = Q(edit->text());
      switch (c->numericType) {
        case TNumericType::ntCurrency:
        case TNumericType::ntCurrencyCnt:
        case TNumericType::ntNumeric:
        case TNumericType::ntPercentage:
        case TNumericType::ntDec2: {
          const auto shownValue = ReadAmount(text);
          const long double held = GetFieldVal(tag);
          if (!shownValue)
            return c->Name() + " shows [" + text + "], which is no number, and field " + std::to_string(tag) +
                   " holds [" + FieldText(tag) + "]";
          if (std::fabs(*shownValue - held) > 0.005L)
            return c->Name() + " shows [" + text + "] but field " + std::to_string(tag) + " holds [" +
                   FieldText(tag) + "]";
          break;
        }
        default: {
          std::string held = GetFieldStr(tag);
          std::string shown = text;
          auto trim = [](std::string& s) {
            while (!s.empty() && s.back() == ' ') s.pop_back();
            while (!s.empty() && s.front() == ' ') s.erase(s.begin());
          };
          trim(held);
          trim(shown);
          if (held != shown)
            return c->Name() + " shows [" + text + "] but field " + std::to_string(tag) + " holds [" + held +
                   "]";
        }
      }
    }
    return std::nullopt;
  }

  // What the screen shows, figures included.
  Shown ShownWithFigures() {
    Shown shown = Read(*Frame().View(), *Frame().Screen());
    for (const auto& c : Frame().Screen()->Controls()) {
      // A table's blank rows are not kept: its rows in order, and its totals.
      if (auto* grid = dynamic_cast<TXGrid*>(Frame().View()->WidgetFor(c->Name()))) {
        std::string& out = shown[c->Name()];
        out.clear();
        const GridCore& g = grid->Core();
        for (int row = 1; row < g.RowCount(); ++row) {
          std::string line;
          bool blank = true;
          for (int col = 0; col < g.ColCount(); ++col) {
            blank = blank &&
                    (g.Column(col).readOnly || g.Cell(col, row).find_first_not_of(' ') == std::string::npos);
            line += g.Cell(col, row) + "|";
          }
          if (!blank) out += "[" + line + "]";
        }
        if (TXGridTotals* totals = grid->Totals())
          for (const auto& cell : totals->Layout()) out += " total " + Q(cell.total);
      }
      if (c->Kind() != ControlKind::TextLabel || !c->Visible() || !c->Label()) continue;
      TaggedText& label = *c->Label();
      std::string all;
      for (const std::string& line : label.text) all += line + "/";
      if (label.OnScreenTag)
        for (int id = 0; id < 40; ++id) {
          std::string figure;
          label.OnScreenTag(id, figure);
          if (!figure.empty()) all += " [" + std::to_string(id) + "]=" + figure;
        }
      shown["label " + c->Name()] = all;
    }
    return shown;
  }
  std::optional<std::string> CheckRoundTrip(int number) {
    FocusAway();
    Settle();
    if (At() != number) return std::nullopt;
    const size_t messages = Messages();
    Frame().StoreShownScreen();
    const Shown shown = ShownWithFigures();
    Held held;
    for (const auto& [tag, value] : Store(*Frame().Screen())) held[tag] = value;
    const int kind = WorksheetKind(), sheet = WorksheetNumber();
    if (!Frame().ButtonVisible(FrameButton::Next) || !Frame().ButtonEnabled(FrameButton::Next))
      return std::nullopt;
    Press("BtnNext");
    if (At() == number) return std::nullopt;          // refused, with its message
    if (Messages() != messages) return std::nullopt;  // a question was answered on the way
    Press("BtnPrev");
    if (At() != number) return std::nullopt;  // not the way back: not judged
    if (kind != 0) {
      // A worksheet left blank is not kept: coming back shows another.
      if (WorksheetKind() != kind || sheet > LastWorksheetNumber(kind)) return std::nullopt;
      // Back on the worksheet that was shown, as the user picks it from the list.
      auto* list = Frame().findChild<QListWidget*>(QStringLiteral("lstPickList"));
      if (WorksheetNumber() != sheet && list && sheet - 1 < list->count()) list->setCurrentRow(sheet - 1);
      Settle();
      if (WorksheetNumber() != sheet)
        return "Next and Prev left worksheet " + std::to_string(sheet) + " for " +
               std::to_string(WorksheetNumber());
    }
    FocusAway();
    Settle();
    Shown shownAfter = ShownWithFigures();
    Frame().StoreShownScreen();
    Held after;
    for (const auto& [tag, value] : Store(*Frame().Screen())) after[tag] = value;
    // Next may answer what was left blank with its default (a choice none was
    // made of, a worksheet's name), and what the screen says of it follows:
    // judged are the answers that were there.
    bool defaulted = false;
    auto blankBefore = [&defaulted](auto& before, auto& now) {
      for (auto it = before.begin(); it != before.end();) {
        if (it->second.empty()) {
          defaulted = defaulted || (now.count(it->first) && !now[it->first].empty());
          now.erase(it->first);
          it = before.erase(it);
        } else {
          ++it;
        }
      }
    };
    Shown shownBefore = shown;
    Held heldBefore = held;
    // Blanks around a text are not kept once the screen is left: judged without them.
    auto trimmed = [](auto& values) {
      for (auto& entry : values) {
        std::string& text = entry.second;
        text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
        text.erase(text.find_last_not_of(' ') + 1);
      }
    };
    trimmed(shownBefore);
    trimmed(shownAfter);
    trimmed(heldBefore);
    trimmed(after);
    blankBefore(shownBefore, shownAfter);
    blankBefore(heldBefore, after);
    if (defaulted)
      std::erase_if(shownBefore, [](const auto& entry) { return entry.first.rfind("label ", 0) == 0; });
    const std::string shownDiff = Differences(shownBefore, shownAfter);
    const std::string heldDiff = Differences(heldBefore, after);
    if (!shownDiff.empty() || !heldDiff.empty())
      return "Next and Prev changed the screen or the store:" + shownDiff + heldDiff;
    return std::nullopt;
  }
};

}  // namespace qelt::test
