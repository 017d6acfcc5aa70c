/*
 * Moves the text of two note pads between text-list fields of the store and a non-modal Qt dialog
 * with one plain-text editor. PadTag maps the Notes kind to field 399 and any other kind to 926.
 * PadText joins the field's lines with newlines, and StorePad splits the editor text back into
 * lines. The form calls Load on each non-spontaneous show and Store from done(). The editor's
 * modified flag is what tells StorePad whether to raise ReturnChanged.
 */
#include "app/TNotesForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/Latin1.h"
#include "store/FieldStore.h"

namespace qelt {

int PadTag(PadKind kind) { return kind == PadKind::Notes ? 399 : 926; }

std::string PadText(PadKind kind) {
  const int tag = PadTag(kind);
  // A field of another type is left as it is and shows as an empty pad.
  if (FieldType(tag) != kTypeTextList) return {};
  const TextList* lines = GetFieldLst(tag);
  if (!lines) {
    SetFieldLst(tag, {});
    return {};
  }
  std::string text;
  for (size_t i = 0; i < lines->size(); ++i) {
    // Newlines go only between lines, so {"a","b"} becomes "a\nb" with no trailing newline.
    if (i > 0) text += '\n';
    text += (*lines)[i];
  }
  return text;
}

bool LodgeableInfoText(std::string_view text) {
  static constexpr std::string_view kMarks = "!\"$%&'()*,-./:;=?@[]";
  for (char c : text) {
    // The first acceptable character settles it, so " " is true while "\t\t" and an empty text are
    // false.
    if (c == ' ' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    if (kMarks.find(c) != std::string_view::npos) return true;
  }
  return false;
}

void StorePad(PadKind kind, std::string_view text, bool modified) {
  const int tag = PadTag(kind);
  // This is read before SetFieldLst, so the flag set below depends only on its earlier value and
  // `modified`, whatever that call does to it.
  const bool wasChanged = ReturnChanged();
  if (FieldType(tag) != kTypeTextList) SetFieldType(tag, kTypeTextList);
  TextList lines;
  // Notes text is always kept. An additional information text with nothing lodgeable is stored as
  // an empty list, so "a\n\nb" gives {"a","","b"} and "a\n" gives {"a",""}.
  if (!text.empty() && (kind == PadKind::Notes || LodgeableInfoText(text))) {
    size_t start = 0;
    for (;;) {
      const size_t end = text.find('\n', start);
      lines.emplace_back(
          text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }
  SetFieldLst(tag, std::move(lines));
  // Rewriting the same lines is no change of the return.
  SetReturnChanged(wasChanged || modified);
}

TNotesForm::TNotesForm(PadKind kind, QWidget* parent) : QDialog(parent), kind_(kind) {
  const bool notes = kind == PadKind::Notes;
  setObjectName(notes ? QStringLiteral("NotesForm") : QStringLiteral("InfoForm"));
  setWindowTitle(notes ? QStringLiteral("Your Tax Return Notes")
                       : QStringLiteral("Additional Information Schedule"));
  setModal(false);
  resize(600, 350);
  auto* layout = new QVBoxLayout(this);
  auto* banner = new QLabel(
      notes ? QStringLiteral(
                  "Use the following notepad to jot down anything you want to remember while completing "
                  "your tax return.  This will NOT be sent to the Orn.")
            : QStringLiteral(
                  "Use the following notepad to record additional information you want to send to the "
                  "Orn and have them take into consideration whilst processing your tax return."),
      this);
  banner->setWordWrap(true);
  layout->addWidget(banner);
  edit_ = new QPlainTextEdit(this);
  edit_->setObjectName(QStringLiteral("Memo"));
  edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(edit_, 1);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("CloseBtn"));
  close->setToolTip(QStringLiteral("Leave the notepad"));
  layout->addWidget(close, 0, Qt::AlignRight);
  connect(close, &QPushButton::clicked, this, &QWidget::close);
}

void TNotesForm::Load() {
  edit_->setPlainText(ToQString(PadText(kind_)));
  // Cleared so that filling the editor does not count as the user's edit when Store runs.
  edit_->document()->setModified(false);
}

void TNotesForm::Store() {
  StorePad(kind_, ToLatin1(edit_->toPlainText()), edit_->document()->isModified());
  // Cleared so that a later close without new typing does not raise ReturnChanged again.
  edit_->document()->setModified(false);
}

void TNotesForm::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, for example restoring the window. Reloading
  // then would replace typing that Store has not saved yet.
  if (!event->spontaneous()) Load();
  QDialog::showEvent(event);
}

void TNotesForm::done(int result) {
  // Stored before the base class ends the dialog, so the field is saved whichever way the pad
  // closes.
  Store();
  QDialog::done(result);
}

}  // namespace qelt
