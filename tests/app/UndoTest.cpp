// Undo and redo across the return through the real main window: a change
// made on one screen is taken back from another, which shows that screen
// with the box framed; a box being typed in keeps its own undo; a deleted
// item comes back with its worksheets; the journal outlives a save and
// starts afresh with New and Open.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/ReturnUndo.h"
#include "explain/Explain.h"
#include "interview/ScreenView.h"
#include "store/ChangeJournal.h"
#include "store/FieldTags.h"
#include "support/WidgetFill.h"

namespace qelt {
namespace {

// Screens with a box of whole dollars: a tax offset, other deductions.
constexpr int kOffsets = 5902;
constexpr int kOtherDeductions = 5102;
constexpr int kRentQuestion = 1701;
constexpr int kRentalKind = 4;

class UndoTest : public test::MainWindowTest, protected test::WidgetFill {
 protected:
  TFrameWnd& Frame() const override { return MainFrame(); }
  void Settle() override { DeliverAll(); }
  std::string Boxes() const override { return MessageBoxes(); }
  int At() const { return ShownNumber(); }
  ReturnUndo& Undo() const { return window->Undo(); }

  // The first box of dollars on the shown screen that takes typing.
  ScreenControl* AmountBox() const {
    if (!Frame().Screen() || !Frame().View()) return nullptr;
    for (const auto& c : Frame().Screen()->Controls()) {
      if (c->Kind() != ControlKind::TaxEdit || !c->Bound() || c->readOnly || !c->Visible()) continue;
      if (c->numericType != TNumericType::ntCurrency) continue;
      if (QWidget* w = Frame().View()->WidgetFor(c->Name()); w && w->isEnabled()) return c.get();
    }
    return nullptr;
  }
  QLineEdit* Edit(const ScreenControl& c) const {
    return qobject_cast<QLineEdit*>(Frame().View()->WidgetFor(c.Name()));
  }
  // Types into the screen's amount box and leaves it, as a person does.
  int TypeAmount(const std::string& text) {
    ScreenControl* c = AmountBox();
    EXPECT_NE(c, nullptr) << "no amount box on screen " << At();
    if (!c) return 0;
    QLineEdit* edit = Edit(*c);
    edit->setFocus();
    QCoreApplication::processEvents();
    edit->selectAll();
    Keys(edit, text);
    FocusAway();
    Settle();
    return c->Tag();
  }
  // The keys, where the focus is.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : window.get(), key, modifiers);
    Settle();
  }
  void PressUndo() { Press(Qt::Key_Z, Qt::ControlModifier); }
  void PressRedo() { Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
  void Click(const char* button) {
    auto* b = Frame().findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    b->click();
    Settle();
  }
  // What the shown screen's box for `tag` reads.
  std::string BoxText(int tag) const {
    for (const auto& c : Frame().Screen()->Controls())
      if (c->Tag() == tag)
        if (QLineEdit* e = Edit(*c)) return Q(e->text());
    return "(no box)";
  }
  QWidget* BoxOf(int tag) const {
    for (const auto& c : Frame().Screen()->Controls())
      if (c->Tag() == tag) return Frame().View()->WidgetFor(c->Name());
    return nullptr;
  }
  std::vector<std::string> HistoryLines() {
    Undo().History().Refresh();
    std::vector<std::string> lines;
    QListWidget* list = Undo().History().List();
    for (int i = 0; i < list->count(); ++i) lines.push_back(Q(list->item(i)->text()));
    return lines;
  }
};

TEST_F(UndoTest, AChangeIsTakenBackFromAnotherScreenWhichShowsItFramedAndRedoMakesItAgain) {
  StartAt(kOffsets);
  const int first = TypeAmount("1500");
  ASSERT_GT(first, 0);
  ASSERT_EQ(GetFieldInt(first), 1500);
  Navigate(kOtherDeductions);
  ASSERT_EQ(At(), kOtherDeductions) << Boxes();
  const int second = TypeAmount("250");
  ASSERT_EQ(GetFieldInt(second), 250);
  Navigate(test::kElsewhere);
  ASSERT_EQ(At(), test::kElsewhere);

  // Undone and redone, newest first: {screen shown, first's value, second's value}.
  struct Expect {
    const char* key;
    int screen;
    long long first, second;
    int framed;
  };
  const Expect steps[] = {
      {"undo", kOtherDeductions, 1500, 0, second},
      {"undo", kOffsets, 0, 0, first},
      {"undo", kOffsets, 0, 0, 0},  // nothing more to undo: nothing moves
      {"redo", kOffsets, 1500, 0, first},
      {"redo", kOtherDeductions, 1500, 250, second},
  };
  for (const Expect& e : steps) {
    SCOPED_TRACE(std::string(e.key) + " to screen " + std::to_string(e.screen));
    std::string key = e.key;
    key == "undo" ? PressUndo() : PressRedo();
    ASSERT_EQ(At(), e.screen) << Boxes();
    EXPECT_EQ(GetFieldInt(first), e.first);
    EXPECT_EQ(GetFieldInt(second), e.second);
    const int shownTag = e.screen == kOffsets ? first : second;
    EXPECT_EQ(BoxText(shownTag), FieldText(shownTag)) << "the box shows what the store holds";
    if (e.framed) {
      EXPECT_EQ(Undo().FramedBox(), BoxOf(e.framed));
      EXPECT_EQ(QApplication::focusWidget(), BoxOf(e.framed));
    }
  }
  EXPECT_TRUE(dialogs.Shown().empty()) << Boxes();
}

TEST_F(UndoTest, TheHistoryNamesEachChangeAndADoubleClickGoesThere) {
  StartAt(kOffsets);
  const int first = TypeAmount("1500");
  Navigate(kOtherDeductions);
  const int second = TypeAmount("250");
  Navigate(test::kElsewhere);

  const std::vector<std::string> lines = HistoryLines();
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& [line, tag] : {std::pair{lines[0], first}, std::pair{lines[1], second}}) {
    EXPECT_EQ(line.rfind(FieldLabel(tag) + ": ", 0), 0u) << line;
    EXPECT_NE(line.find("-> " + FieldText(tag)), std::string::npos) << line;
  }
  // Undone, the change stays listed for redo.
  PressUndo();
  EXPECT_EQ(HistoryLines().size(), 2u);

  Navigate(test::kElsewhere);
  Undo().History().show();
  Settle();
  QListWidget* list = Undo().History().List();
  const QRect row = list->visualItemRect(list->item(0));
  // The first click of a double click, then the second.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  Settle();
  EXPECT_EQ(At(), kOffsets);
  EXPECT_EQ(Undo().FramedBox(), BoxOf(first));
  EXPECT_EQ(GetFieldInt(first), 1500) << "going there changes nothing";
}

TEST_F(UndoTest, TypingInTheFocusedBoxIsTakenBackFirstThenTheReturnsLastChange) {
  StartAt(kOtherDeductions);
  const int earlier = TypeAmount("250");
  Navigate(kOffsets);
  ScreenControl* c = AmountBox();
  ASSERT_NE(c, nullptr);
  QLineEdit* edit = Edit(*c);
  edit->setFocus();
  QCoreApplication::processEvents();
  const QString found = edit->text();
  Keys(edit, "77");
  ASSERT_NE(edit->text(), found);

  for (int i = 0; i < 4 && edit->text() != found; ++i) {
    PressUndo();
    ASSERT_EQ(At(), kOffsets) << "the box's own undo stays on the screen";
    ASSERT_EQ(GetFieldInt(earlier), 250) << "the return is not touched while the box has typing";
  }
  ASSERT_EQ(edit->text(), found);
  // The box is as it was found: the next undo is the return's.
  PressUndo();
  EXPECT_EQ(At(), kOtherDeductions);
  EXPECT_EQ(GetFieldInt(earlier), 0);
}

TEST_F(UndoTest, ADeletedItemComesBackWithItsWorksheets) {
  StartAt(kRentQuestion);
  ASSERT_EQ(At(), kRentQuestion) << Boxes();
  // A return opened with two rental properties and the rent they make.
  for (int n = 1; n <= 2; ++n) {
    WipeScratchTags();
    SetFieldStr(710, n == 1 ? "12 Beach Rd" : "3 Hill St");
    for (int tag = 717; tag <= 722; ++tag) SetFieldVal(tag, 1000 * n + tag);
    StoreWorksheet(kRentalKind, n);
  }
  RecalculateTotals();
  CurrentJournal()->Clear();
  const FieldRecord properties = *CurrentFieldStore()->Record(fields::kRentalWorksheets);
  const std::string rent = FieldText(195);
  ASSERT_EQ(LastWorksheetNumber(kRentalKind), 2);
  ASSERT_FALSE(rent.empty()) << "the properties make rent";

  dialogs.QueueAnswer(MessageAnswer::Yes);  // yes, delete what was entered
  Click("BtnNo");
  ASSERT_NE(At(), kRentQuestion) << Boxes();
  ASSERT_TRUE(WorksheetKindEmpty(kRentalKind)) << Boxes();
  ASSERT_EQ(FieldText(195), "");

  PressUndo();
  EXPECT_EQ(At(), kRentQuestion);
  EXPECT_EQ(FieldText(195), rent) << "worked out again from the properties";
  EXPECT_TRUE(CurrentFieldStore()->Record(fields::kRentalWorksheets)->SameAs(properties))
      << "both properties, with all they held";

  PressRedo();
  EXPECT_TRUE(WorksheetKindEmpty(kRentalKind));
  EXPECT_EQ(FieldText(195), "");
}

TEST_F(UndoTest, TheJournalOutlivesASaveAndStartsAfreshWithNewAndOpen) {
  StartAt(kOffsets);
  const int tag = TypeAmount("1500");
  ASSERT_TRUE(window->Commands().Save()) << Boxes();
  ASSERT_FALSE(ReturnChanged());
  PressUndo();
  EXPECT_EQ(GetFieldInt(tag), 0) << "saving kept the journal";
  EXPECT_TRUE(ReturnChanged()) << "the undo is a change to save";
  PressRedo();
  ASSERT_EQ(GetFieldInt(tag), 1500);
  ASSERT_TRUE(window->Commands().Save()) << Boxes();

  window->Commands().New();
  Settle();
  EXPECT_FALSE(CurrentJournal()->CanUndo()) << "New";
  EXPECT_TRUE(HistoryLines().empty());

  dialogs.QueuePromptAnswer(kTfn);
  window->Commands().Open();
  Settle();
  ASSERT_EQ(GetFieldInt(tag), 1500) << Boxes();
  EXPECT_FALSE(CurrentJournal()->CanUndo()) << "Open";
  EXPECT_TRUE(HistoryLines().empty());
  PressUndo();
  EXPECT_EQ(GetFieldInt(tag), 1500) << "nothing of the return before is undone";
}

// The Edit menu's Undo and Redo do what the keys do, and say when there is
// something to take back.
TEST_F(UndoTest, TheEditMenusUndoAndRedoAreTheReturns) {
  StartAt(kOtherDeductions);
  auto* menu = window->findChild<QMenu*>(QStringLiteral("EditMenu"));
  ASSERT_NE(menu, nullptr);
  auto* undo = menu->findChild<QAction*>(QStringLiteral("EditUndo"));
  auto* redo = menu->findChild<QAction*>(QStringLiteral("EditRedo"));
  ASSERT_TRUE(undo && redo);
  emit menu->aboutToShow();
  EXPECT_FALSE(undo->isEnabled()) << "nothing changed yet";
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)));

  const int tag = TypeAmount("250");
  Navigate(test::kElsewhere);
  emit menu->aboutToShow();
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  Settle();
  EXPECT_EQ(At(), kOtherDeductions);
  EXPECT_EQ(GetFieldInt(tag), 0);
  emit menu->aboutToShow();
  EXPECT_FALSE(undo->isEnabled());
  ASSERT_TRUE(redo->isEnabled());
  redo->trigger();
  Settle();
  EXPECT_EQ(GetFieldInt(tag), 250);
}

// A table's change is told row by row, each row as it was and became, in
// the words of the screen where the table has no words of its own.
TEST_F(UndoTest, TheHistoryTellsATablesChangedRowsOnly) {
  using fields::kInterestList;
  ChangeJournal& journal = *CurrentJournal();
  journal.Clear();
  SetFieldLst(kInterestList, {"Westpac", "300", "", "ANZ", "120", ""});
  ASSERT_TRUE(journal.Mark(PlaceHere(1502)));
  SetFieldLst(kInterestList, {"Westpac", "350", "", "ANZ", "120", ""});
  ASSERT_TRUE(journal.Mark(PlaceHere(1502)));
  const std::vector<std::string> words = JournalEntryWords(journal.Entries().back());
  ASSERT_EQ(words.size(), 1u) << "only the row that changed";
  EXPECT_NE(words[0].find(": Westpac 300 -> Westpac 350"), std::string::npos) << words[0];
  EXPECT_EQ(words[0].find("ANZ"), std::string::npos) << words[0];
  EXPECT_FALSE(words[0].starts_with("Field ")) << words[0];
}

}  // namespace
}  // namespace qelt
