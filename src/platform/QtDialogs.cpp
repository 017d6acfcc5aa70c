#include "platform/QtDialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QString>

#include "platform/Latin1.h"

namespace qelt {

namespace {

// The engine's texts break lines with CR (alone or before LF).
QString DisplayText(const std::string& latin1) {
  QString text = ToQString(latin1);
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

QMessageBox::Icon ToIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Confirmation:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButton ToButton(MessageAnswer answer) {
  switch (answer) {
    case MessageAnswer::Ok:
      return QMessageBox::Ok;
    case MessageAnswer::Yes:
      return QMessageBox::Yes;
    case MessageAnswer::No:
      return QMessageBox::No;
    case MessageAnswer::Cancel:
      return QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

}  // namespace

MessageAnswer QtDialogs::ShowMessage(const MessageRequest& request) {
  // A question asked over a dialog (overwrite? over the file name box)
  // belongs to that dialog, and the keys go back to it when it is answered;
  // otherwise the window manager may leave no window active.
  QPointer<QWidget> owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_;
  QMessageBox box(ToIcon(request.icon), DisplayText(request.caption), DisplayText(request.text),
                  QMessageBox::NoButton, owner);
  // The engine's texts are never markup: a "<" in a name must show as itself.
  box.setTextFormat(Qt::PlainText);
  switch (request.buttons) {
    case MessageButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MessageButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MessageButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
    case MessageButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  box.setDefaultButton(ToButton(request.defaultAnswer));
  // Escape means the safe answer: Cancel, or No where there is no Cancel.
  if (request.buttons == MessageButtons::YesNo) box.setEscapeButton(QMessageBox::No);
  const int answer = box.exec();
  if (owner) owner->activateWindow();
  switch (answer) {
    case QMessageBox::Yes:
      return MessageAnswer::Yes;
    case QMessageBox::No:
      return MessageAnswer::No;
    case QMessageBox::Cancel:
      return MessageAnswer::Cancel;
    default:
      return MessageAnswer::Ok;
  }
}

std::optional<std::string> QtDialogs::PromptText(const PromptRequest& request) {
  QInputDialog dialog(parent_);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(DisplayText(request.caption));
  dialog.setLabelText(DisplayText(request.prompt));
  dialog.setTextValue(DisplayText(request.initialText));
  dialog.setTextEchoMode(request.hideInput ? QLineEdit::Password : QLineEdit::Normal);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // Characters outside Latin-1 cannot be stored in the return; they become "?".
  return ToLatin1(dialog.textValue());
}

std::optional<std::string> QtDialogs::ChooseFile(const FileChoiceRequest& request) {
  const QString chosen =
      QFileDialog::getOpenFileName(parent_, DisplayText(request.caption),
                                   QFile::decodeName(request.folder.c_str()), DisplayText(request.filter));
  if (chosen.isEmpty()) return std::nullopt;
  return QFile::encodeName(chosen).toStdString();
}

}  // namespace qelt
