#pragma once
// The about window, which is also the splash shown while the program starts.

#include <QDialog>
#include <QPixmap>
#include <QString>

class QPushButton;

namespace qelt {

// "Total Physical Memory NNNk"; the machine's memory in kilobytes.
QString MemoryLine();
// The operating system's name and version.
QString SystemLine();
// The program's picture, drawn at `size` pixels square; also its window icon.
QPixmap ProgramPicture(int size);

class TAboutForm final : public QDialog {
 public:
  // As the splash it has no OK button.
  explicit TAboutForm(bool splash, QWidget* parent = nullptr);
  QPushButton* OkButton() const { return ok_; }

 private:
  QPushButton* ok_ = nullptr;
};

}  // namespace qelt
