/*
 * Gates and runs the Edit menu's commands on the focused widget, which must be a QLineEdit, a
 * grid's in-place cell editor included. CanRunEditCommand reads the edit's undo, redo, selection,
 * read-only and clipboard state. RunEditCommand acts by sending the command's key press to that
 * edit, so its own key handling does the work; Copy instead calls the edit directly.
 */
#include "controls/EditCommands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "controls/TTaxEdit.h"
#include "controls/TXGrid.h"

namespace qelt {

namespace {

// The keys' own handling, so that a menu command and its key never differ.
void SendKeys(QWidget& focus, QKeySequence keys) {
  // Only the first key combination of the sequence is sent, as a single press.
  const QKeyCombination combination = keys[0];
  QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers());
  QCoreApplication::sendEvent(&focus, &press);
}

}  // namespace

bool CanRunEditCommand(QWidget* focus, EditCommand command) {
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (!edit) return false;
  auto* cell = qobject_cast<TXGridInplaceEdit*>(edit);
  switch (command) {
    case EditCommand::Undo:
      // A cell editor with no text undo left still allows Undo when its grid can undo a row
      // deletion.
      return edit->isUndoAvailable() || (cell && cell->Grid().Core().CanUndoRowDeletion());
    case EditCommand::Redo:
      return edit->isRedoAvailable();
    case EditCommand::Cut:
      return edit->hasSelectedText() && !edit->isReadOnly();
    case EditCommand::Copy:
      return edit->hasSelectedText();
    case EditCommand::Paste:
      return !edit->isReadOnly() && !QGuiApplication::clipboard()->text().isEmpty();
  }
  return false;
}

void RunEditCommand(QWidget* focus, EditCommand command) {
  auto* edit = qobject_cast<QLineEdit*>(focus);
  if (!edit) return;
  switch (command) {
    case EditCommand::Undo:
      SendKeys(*edit, QKeySequence(Qt::CTRL | Qt::Key_Z));
      break;
    case EditCommand::Redo:
      SendKeys(*edit, QKeySequence(Qt::CTRL | Qt::Key_Y));
      break;
    case EditCommand::Cut:
      SendKeys(*edit, QKeySequence(QKeySequence::Cut));
      break;
    case EditCommand::Copy:
      edit->copy();
      break;
    case EditCommand::Paste:
      SendKeys(*edit, QKeySequence(QKeySequence::Paste));
      break;
  }
}

}  // namespace qelt
