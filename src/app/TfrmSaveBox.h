#pragma once
// The file-name dialog of Open and Save: the return files of the current
// directory and a name box; the name is checked and completed before the
// dialog closes with OK.

#include <QDialog>
#include <string>

#include "app/FileCommands.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qelt {

class TfrmSaveBox final : public QDialog {
 public:
  static constexpr int kNameLength = 36;

  TfrmSaveBox(SaveBoxMode mode, const std::string& prefill, QWidget* parent = nullptr);

  // After OK: the completed full path.
  const std::string& Path() const { return path_; }
  QLineEdit* NameEdit() const { return nameEdit_; }
  QListWidget* FileList() const { return fileList_; }
  QPushButton* ActionButton() const { return actionButton_; }
  SaveBoxMode Mode() const { return mode_; }

  // The action button: checks the name and closes with OK when it is accepted.
  void ActionClicked();

 private:
  void FillFileList();

  SaveBoxMode mode_;
  std::string directory_;
  std::string path_;
  QLineEdit* nameEdit_ = nullptr;
  QListWidget* fileList_ = nullptr;
  QPushButton* actionButton_ = nullptr;
};

}  // namespace qelt
