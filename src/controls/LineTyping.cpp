#include "controls/LineTyping.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

#include "platform/Latin1.h"

namespace qelt {

void ApplyTyped(QLineEdit& edit, const std::string& before, int selStart, int selLength,
                const KeyOutcome& out) {
  const size_t start = static_cast<size_t>(selStart);
  const size_t rest = start + static_cast<size_t>(selLength);
  const bool oneKey = out.caret == selStart + 1 &&
                      out.text.size() + static_cast<size_t>(selLength) == before.size() + 1 &&
                      out.text.compare(0, start, before, 0, start) == 0 &&
                      out.text.compare(start + 1, std::string::npos, before, rest, std::string::npos) == 0;
  // insert() keeps the undo history that setText() would clear.
  if (oneKey) {
    // Typed where the caret is, the key joins the typing before it in one undo step.
    if (selLength > 0)
      edit.setSelection(selStart, selLength);
    else if (edit.hasSelectedText() || edit.cursorPosition() != selStart)
      edit.setCursorPosition(selStart);
    edit.insert(ToQString(out.text.substr(start, 1)));
    return;
  }
  edit.selectAll();
  edit.insert(ToQString(out.text));
  edit.setCursorPosition(out.caret);
}

void ShowTypingNote(QWidget& box, const std::string& note, QWidget* owner) {
  if (note.empty()) return;
  QWidget& holder = owner ? *owner : box;
  auto* label = holder.findChild<QLabel*>(QString::fromLatin1(kTypingNoteName), Qt::FindDirectChildrenOnly);
  if (!label) {
    // A tip window of its own: it takes no focus and stays while the keys go on.
    label = new QLabel(&holder, Qt::ToolTip);
    label->setObjectName(QString::fromLatin1(kTypingNoteName));
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setPalette(QToolTip::palette());
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setAutoFillBackground(true);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setMargin(3);
    auto* timer = new QTimer(label);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, label, &QWidget::hide);
  }
  label->setText(ToQString(note));
  label->adjustSize();
  label->move(box.mapToGlobal(QPoint(0, box.height() + 2)));
  label->show();
  label->raise();
  if (auto* timer = label->findChild<QTimer*>()) timer->start(kTypingNoteMs);
}

}  // namespace qelt
