#include "app/TfrmSaveBox.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/Dialogs.h"
#include "platform/Platform.h"
#include "store/ReturnFile.h"

namespace qelt {

namespace {

QString Latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

void WarnBox(const std::string& text) {
  CurrentDialogs().ShowMessage(
      {"Qelt 2002", text, MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok});
}

}  // namespace

std::string ExistingReturnFile(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::is_regular_file(path, ec)) return path;
  const fs::path p(path);
  const std::string wanted = Upper(p.filename().string());
  for (const auto& entry : fs::directory_iterator(p.parent_path(), ec))
    if (entry.is_regular_file(ec) && Upper(entry.path().filename().string()) == wanted)
      return entry.path().string();
  return {};
}

TfrmSaveBox::TfrmSaveBox(SaveBoxMode mode, const std::string& prefill, QWidget* parent)
    : QDialog(parent), mode_(mode), directory_(CurrentDirectory().string()) {
  const bool save = mode == SaveBoxMode::Save;
  setObjectName(QStringLiteral("TfrmSaveBox"));
  setWindowTitle(save ? QStringLiteral("Save File") : QStringLiteral("Open File"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Current directory:"), this));
  auto* dirLabel = new QLabel(Latin1(directory_), this);
  dirLabel->setObjectName(QStringLiteral("DirLabel"));
  layout->addWidget(dirLabel);

  auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
  nameEdit_ = new QLineEdit(this);
  nameEdit_->setObjectName(QStringLiteral("FileEdit"));
  nameEdit_->setMaxLength(kNameLength);
  // Letters, digits, '-' and one '.'; the name rules do the rest.
  nameEdit_->setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral("[A-Za-z0-9-]*\\.?[A-Za-z0-9-]*")), nameEdit_));
  nameEdit_->setText(Latin1(prefill).left(kNameLength));
  nameLabel->setBuddy(nameEdit_);
  layout->addWidget(nameLabel);
  layout->addWidget(nameEdit_);

  fileList_ = new QListWidget(this);
  fileList_->setObjectName(QStringLiteral("FileList"));
  layout->addWidget(fileList_);
  FillFileList();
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
  QDir dir(Latin1(directory_));
  const QStringList names =
      dir.entryList({QStringLiteral("*.tax")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  fileList_->addItems(names);
}

void TfrmSaveBox::ActionClicked() {
  const CompletedFileName completed =
      CompleteReturnFileName(nameEdit_->text().toLatin1().toStdString(), directory_);
  if (completed.status != FileNameStatus::Ok) {
    WarnBox(completed.message);
    return;
  }
  const std::string existing = ExistingReturnFile(completed.path);
  if (mode_ == SaveBoxMode::Save) {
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
