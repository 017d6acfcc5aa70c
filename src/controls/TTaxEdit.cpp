#include "controls/TTaxEdit.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include "controls/LineTyping.h"

#include "controls/TTextLbl.h"
#include "platform/Dialogs.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"

namespace qelt {

TTaxEdit::TTaxEdit(QWidget* parent) : QLineEdit(parent) {
  QFont f = ScreenFont(QStringLiteral("Arial"));
  f.setPointSize(kFontSize);
  setFont(f);
  // Dropped text would bypass the reading of amounts.
  setAcceptDrops(false);
  // Whatever the user changes goes to the core at once, so the value can be
  // read at any time.
  connect(this, &QLineEdit::textEdited, this, [this] {
    core_.SetText(Latin1Text());
    modified_ = true;
    emit valueEdited();
  });
}

void TTaxEdit::Configure(const TaxEditProps& props, TNumericType type, int maxLength) {
  core_.Configure(props, type, maxLength);
  CharSet unused;
  if (props.validChars && !BuildCharSet(*props.validChars, unused))
    ShowError(TaxEditCore::BadValidCharsMessage(*props.validChars));
  ChangeFocusColor = props.changeFocusColor;
  if (core_.MaxLength() > 0) setMaxLength(core_.MaxLength());
  if (!hasFocus()) ApplyAlignment(core_.Alignment());
}

std::string TTaxEdit::Latin1Text() const { return ToLatin1(text()); }

long double TTaxEdit::NumValue() {
  core_.SetText(Latin1Text());
  return core_.NumValue();
}

void TTaxEdit::SetNumValue(long double value) {
  core_.SetNumValue(value);
  ShowCoreText();
}

void TTaxEdit::AssignText(const std::string& text) {
  core_.AssignText(text);
  ShowCoreText();
}

void TTaxEdit::ShowCoreText() {
  const QString shown = ToQString(core_.Text());
  if (text() != shown) setText(shown);
}

void TTaxEdit::ApplyAlignment(EditAlignment a) {
  switch (a) {
    case EditAlignment::Left:
      setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      break;
    case EditAlignment::Right:
      setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      break;
    case EditAlignment::Center:
      setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
      break;
  }
}

void TTaxEdit::SetColours(bool focused) {
  if (!ChangeFocusColor) return;
  QPalette pal = palette();
  if (focused) {
    pal.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
    pal.setColor(QPalette::Text, Qt::white);
  } else {
    pal.setColor(QPalette::Base, QPalette().color(QPalette::Base));
    pal.setColor(QPalette::Text, Qt::black);
  }
  setPalette(pal);
}

void TTaxEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool printable = typed.size() == 1 && typed.at(0).unicode() >= 27 && typed.at(0).unicode() != 127;
  // Alt with a letter is a button's key; with no such button it goes nowhere,
  // never into the box. (Ctrl+Alt is AltGr on some keyboards.)
  if (printable && (mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
    event->ignore();
    return;
  }
  const bool character = printable && !(mods & (Qt::ControlModifier | Qt::AltModifier));
  if (!character || isReadOnly()) {
    core_.ResetTyping();
    const bool ctrl = (mods & Qt::ControlModifier) && !(mods & Qt::AltModifier);
    if (!isReadOnly() && event->matches(QKeySequence::Paste)) {
      PasteText();
      event->accept();
      return;
    }
    // Redo by either of the usual keys, whatever the platform's own.
    if (ctrl && (event->key() == Qt::Key_Y || (event->key() == Qt::Key_Z && (mods & Qt::ShiftModifier)))) {
      redo();
      SyncEdited();
      event->accept();
      return;
    }
    if (ctrl && event->key() == Qt::Key_Z) {
      undo();
      SyncEdited();
      event->accept();
      return;
    }
    if (event->key() == Qt::Key_F2 && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))) {
      deselect();
      end(false);
      event->accept();
      return;
    }
    QLineEdit::keyPressEvent(event);
    return;
  }
  event->accept();
  const char16_t code = typed.at(0).unicode();
  const std::string text = Latin1Text();
  const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  const KeyOutcome out =
      code > 0xFF ? KeyOutcome{} : core_.Key(text, selStart, selLength, static_cast<char>(code));
  ShowTypingNote(*this, out.note);
  if (!out.accepted) {
    if (!out.silent) CurrentPlatform().Beep();
    return;
  }
  ApplyTyped(*this, text, selStart, selLength, out);
  SyncEdited();
}

void TTaxEdit::SyncEdited() {
  // The edit's own signal has usually done this already.
  if (core_.Text() == Latin1Text()) return;
  core_.SetText(Latin1Text());
  modified_ = true;
  emit valueEdited();
}

void TTaxEdit::PasteText() {
  if (isReadOnly()) return;
  const std::string text = Latin1Text();
  const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
  const int selLength = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  const KeyOutcome out =
      core_.Paste(text, selStart, selLength, ToLatin1(QGuiApplication::clipboard()->text()));
  ShowTypingNote(*this, out.note);
  if (!out.silent) CurrentPlatform().Beep();
  if (!out.accepted) return;
  selectAll();
  insert(ToQString(out.text));
  setCursorPosition(out.caret);
  SyncEdited();
}

void TTaxEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (QAction* action : menu->actions()) {
    if (action->objectName() != QStringLiteral("edit-paste")) continue;
    disconnect(action, &QAction::triggered, nullptr, nullptr);
    connect(action, &QAction::triggered, this, [this] { PasteText(); });
  }
  menu->popup(event->globalPos());
}

void TTaxEdit::mousePressEvent(QMouseEvent* event) {
  core_.ResetTyping();
  QLineEdit::mousePressEvent(event);
  // Entered by this click: typing replaces the text, as Tab's entry does.
  if (enteredByClick_ && core_.AutoSelect) selectAll();
  enteredByClick_ = false;
}

void TTaxEdit::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
  core_.ResetTyping();
  deselect();
  end(false);
}

void TTaxEdit::focusInEvent(QFocusEvent* event) {
  const bool windowOnly =
      event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  QLineEdit::focusInEvent(event);
  // The window coming back to an edit that was being edited is no entry; an
  // edit given the focus before its window was first activated is entered now.
  if (inLeave_ || (windowOnly && entered_)) return;
  entered_ = true;
  SetColours(true);
  modified_ = false;
  core_.SetText(Latin1Text());
  core_.StripForEditing();
  ShowCoreText();
  savedAlignment_ = core_.Alignment();
  ApplyAlignment(EditAlignment::Left);
  core_.ResetTyping();
  // Typing into a box just entered replaces what it holds, as in a spreadsheet.
  if (core_.AutoSelect) {
    selectAll();
  } else {
    deselect();
    setCursorPosition(0);
  }
  enteredByClick_ = event->reason() == Qt::MouseFocusReason;
}

void TTaxEdit::focusOutEvent(QFocusEvent* event) {
  // Another window taking the focus (a message box) is not leaving the edit.
  const bool windowOnly =
      event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  if (windowOnly || inLeave_) {
    QLineEdit::focusOutEvent(event);
    return;
  }
  if (!Leave()) {
    QLineEdit::focusOutEvent(event);
    // Qt cannot refuse the focus change; take the focus back once it is done.
    QTimer::singleShot(0, this, [this] {
      setFocus(Qt::OtherFocusReason);
      selectAll();
    });
    return;
  }
  QLineEdit::focusOutEvent(event);
}

void TTaxEdit::paintEvent(QPaintEvent* event) {
  if (hasFocus()) {
    QLineEdit::paintEvent(event);
    return;
  }
  QPainter painter(this);
  QRect client = rect();
  painter.fillRect(client, palette().color(QPalette::Base));
  if (hasFrame()) {
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(client.adjusted(0, 0, -1, -1));
    client.adjust(1, 1, -1, -1);
  }
  const QString shown = displayText();
  const QFontMetrics metrics(font());
  const int x = UnfocusedTextX(core_.Alignment(), client.width(), metrics.horizontalAdvance(shown));
  const int y = UnfocusedTextY(client.height(), metrics.height());
  painter.setClipRect(client);
  painter.setFont(font());
  painter.setPen(isEnabled() ? palette().color(QPalette::Text)
                             : palette().color(QPalette::Disabled, QPalette::Text));
  painter.drawText(client.left() + x, client.top() + y + metrics.ascent(), shown);
}

bool TTaxEdit::Leave() {
  inLeave_ = true;
  core_.SetText(Latin1Text());
  const std::optional<EditProblem> problem = core_.Leave();
  if (problem) {
    if (problem->beep) CurrentPlatform().Beep();
    ShowError(problem->message);
    selectAll();
    inLeave_ = false;
    return false;
  }
  SetColours(false);
  ShowCoreText();
  ApplyAlignment(savedAlignment_);
  entered_ = false;
  inLeave_ = false;
  emit valueLeft();
  return true;
}

bool TTaxEdit::MayLeaveControl() {
  if (!hasFocus()) return true;
  if (!Leave()) return false;
  // The frame may still stay on the screen: the edit keeps looking focused.
  entered_ = true;
  SetColours(true);
  ApplyAlignment(EditAlignment::Left);
  return true;
}

}  // namespace qelt
