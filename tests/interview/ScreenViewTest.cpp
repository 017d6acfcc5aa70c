// The screen view's keys: type-ahead in drop-down lists and the keys a
// screen handles itself.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "interview/ScreenView.h"
#include "support/QtApp.h"

namespace qelt::test {
namespace {

// sendEvent delivers the key synchronously, so the widget has handled it when Press returns. The
// text is what an editor would insert.
void Press(QWidget* w, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(w, &press);
}

TEST(ScreenView, TypedKeysChooseADropDownItemAndBackspaceClearsIt) {
  TestApplication();
  TChildForm form("T");
  // The items, type-ahead and change handler are all set on the control state before the view is
  // built from the form.
  ScreenControl& state = form.AddControl(ControlKind::ComboBox, "ComboBox1", 0, {10, 10, 80, 24});
  state.SetItems({"ACT", "NSW", "NT", "QLD"});
  state.typeAhead = true;
  int changes = 0;
  state.OnChange = [&] { ++changes; };
  ScreenView view(form, nullptr);
  auto* combo = qobject_cast<QComboBox*>(view.WidgetFor("ComboBox1"));
  ASSERT_NE(combo, nullptr);

  // "n" picks the first item starting with N, which is NSW at index 1. "t" then extends the typed
  // text to "NT", which moves the choice to index 2.
  Press(combo, Qt::Key_N, QStringLiteral("n"));
  EXPECT_EQ(state.ItemIndex(), 1);
  Press(combo, Qt::Key_T, QStringLiteral("t"));
  EXPECT_EQ(state.ItemIndex(), 2);
  EXPECT_EQ(combo->currentIndex(), 2) << "the widget shows the model's choice";
  // Backspace clears the choice to -1. Each of the three keys counts as one change.
  Press(combo, Qt::Key_Backspace, QString());
  EXPECT_EQ(state.ItemIndex(), -1);
  EXPECT_EQ(changes, 3);
}

TEST(ScreenView, AScreensKeyHandlerTakesTheKeysItWants) {
  TestApplication();
  TChildForm form("T");
  ScreenControl& edit = form.AddControl(ControlKind::Edit, "Edit1", 0, {10, 10, 80, 24});
  std::string seen;
  // The handler sees every key as a char, with Backspace arriving as '\b'. Returning true refuses
  // the key.
  edit.OnKey = [&](char key) {
    seen += key;
    return key == '\'';  // apostrophes are refused
  };
  ScreenView view(form, nullptr);
  auto* line = qobject_cast<QLineEdit*>(view.WidgetFor("Edit1"));
  ASSERT_NE(line, nullptr);
  Press(line, Qt::Key_A, QStringLiteral("a"));
  Press(line, Qt::Key_Apostrophe, QStringLiteral("'"));
  Press(line, Qt::Key_Backspace, QString());
  EXPECT_EQ(seen, std::string("a'\b"));
  // Only "a" was ever inserted, and Backspace then erased it.
  EXPECT_EQ(line->text(), QString()) << "a typed, the apostrophe refused, then erased";
}

// Alt with a letter no button has goes nowhere: not into an edit, a list of
// lines or a drop-down's search.
TEST(ScreenView, AnAltLetterIsNeverTyped) {
  TestApplication();
  TChildForm form("T");
  form.AddControl(ControlKind::Edit, "Edit1", 0, {10, 10, 80, 24});
  form.AddControl(ControlKind::Memo, "Memo1", 0, {10, 40, 200, 80});
  ScreenControl& combo = form.AddControl(ControlKind::ComboBox, "ComboBox1", 0, {10, 130, 80, 24});
  combo.SetItems({"No", "Yes"});
  combo.typeAhead = true;
  ScreenView view(form, nullptr);
  // Alt+Y is sent to each of the three widgets, and none may change: no text appears and no item
  // is chosen.
  for (const char* name : {"Edit1", "Memo1", "ComboBox1"}) {
    QWidget* w = view.WidgetFor(name);
    ASSERT_NE(w, nullptr) << name;
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_Y, Qt::AltModifier, QStringLiteral("y"));
    QCoreApplication::sendEvent(w, &alt);
  }
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.WidgetFor("Edit1"))->text(), QString());
  EXPECT_EQ(qobject_cast<QPlainTextEdit*>(view.WidgetFor("Memo1"))->toPlainText(), QString());
  EXPECT_EQ(combo.ItemIndex(), -1);
  // Without Alt the letter is typed.
  Press(view.WidgetFor("Edit1"), Qt::Key_Y, QStringLiteral("y"));
  EXPECT_EQ(qobject_cast<QLineEdit*>(view.WidgetFor("Edit1"))->text(), QStringLiteral("y"));
}

}  // namespace
}  // namespace qelt::test
