/*
 * Builds the Open and Save file-name dialog and decides which path it closes with. The constructor
 * lists the return files of the current directory and links the list to the name box.
 * ActionClicked completes the typed name against that same directory. In Save mode it asks before
 * overwriting a file found under any spelling of case; in Open mode it refuses a name no file
 * matches. Only after those checks does it set the path and accept.
 */
#include "app/TfrmSaveBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/Latin1.h"
#include "platform/Platform.h"
#include "store/FileLookup.h"
#include "store/ReturnFile.h"

namespace qelt {

namespace {

void WarnBox(const std::string& text) {
  CurrentDialogs().ShowMessage(
      {"Qelt 2002", text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

}  // namespace

// The directory is read once, here; both the list and the name completion use this copy for the
// dialog's whole life.
TfrmSaveBox::TfrmSaveBox(SaveBoxMode mode, const std::string& prefill, QWidget* parent)
    : QDialog(parent), mode_(mode), directory_(CurrentDirectory().string()) {
  const bool save = mode == SaveBoxMode::Save;
  setObjectName(QStringLiteral("TfrmSaveBox"));
  setWindowTitle(save ? QStringLiteral("Save File") : QStringLiteral("Open File"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Current directory:"), this));
  auto* dirLabel = new QLabel(ToQString(directory_), this);
  dirLabel->setObjectName(QStringLiteral("DirLabel"));
  layout->addWidget(dirLabel);

  auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("FileEdit"));
  nameEdit_->setMaxLength(kNameLength);
  // Letters, digits, blanks, '-' and one '.': names the program makes hold
  // blanks. No separator gets in, so the name stays in the current directory.
  nameEdit_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[A-Za-z0-9 -]*\\.?[A-Za-z0-9 -]*")), nameEdit_));
  nameEdit_->setText(ToQString(prefill).left(kNameLength));
  nameLabel->setBuddy(nameEdit_);
  layout->addWidget(nameLabel);
  layout->addWidget(nameEdit_);

  fileList_ = new QListWidget(this);
  fileList_->setObjectName(QStringLiteral("FileList"));
  layout->addWidget(fileList_);
  FillFileList();
  // Picking a list entry only fills the name box; a double click also runs the action, as if the
  // button were pressed.
  connect(fileList_, &QListWidget::currentTextChanged, nameEdit_, &QLineEdit::setText);
  connect(fileList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    nameEdit_->setText(item->text());
    ActionClicked();
  });

  auto* buttons = new QHBoxLayout;
  actionButton_ = new QPushButton(save ? QStringLiteral("&Save") : QStringLiteral("&Open"), this);
  actionButton_->setObjectName(QStringLiteral("ActionBtn"));
  actionButton_->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelBtn"));
  // Returns are always named in the current directory.
  auto* changeDir = new QPushButton(QStringLiteral("Change &Dir"), this);
  changeDir->setObjectName(QStringLiteral("ChangeDirBtn"));
  changeDir->hide();
  buttons->addWidget(actionButton_);
  buttons->addWidget(cancel);
  buttons->addWidget(changeDir);
  layout->addLayout(buttons);
  connect(actionButton_, &QPushButton::clicked, this, &TfrmSaveBox::ActionClicked);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSaveBox::FillFileList() {
  for (const std::string& name : ReturnFilesIn(directory_)) fileList_->addItem(ToQString(name));
}

void TfrmSaveBox::ActionClicked() {
  // The typed name goes to Latin-1 and is completed against directory_. On any status but Ok its
  // message is shown and the dialog stays open for another try.
  const CompletedFileName completed = CompleteReturnFileName(ToLatin1(nameEdit_->text()), directory_);
  if (completed.status != FileNameStatus::Ok) {
    WarnBox(completed.message);
    return;
  }
  // An empty result means no file matches, in any case. When one does, both modes keep its own
  // spelling in path_, so Save overwrites that file rather than writing a name that differs only
  // in case.
  const std::string existing = FindFileAnyCase(completed.path);
  if (mode_ == SaveBoxMode::Save) {
    // The question defaults to No, so anything other than an explicit Yes leaves the dialog open.
    if (!existing.empty() &&
        CurrentDialogs().ShowMessage({"Qelt 2002", "File exists - Overwrite?", MessageIcon::Confirmation,
                                      MessageButtons::YesNo, MessageAnswer::No}) != MessageAnswer::Yes)
      return;
    path_ = existing.empty() ? completed.path : existing;
  } else {
    if (existing.empty()) {
      WarnBox("File not found");
      return;
    }
    path_ = existing;
  }
  accept();
}

}  // namespace qelt
