#pragma once
// The about window, which is also the splash shown while the program starts.

#include <QDialog>
#include <QImage>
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
  // As the splash it has no OK button. The splash is shown from its picture
  // when an earlier start kept one for the same lines (see PictureCache.h);
  // it then has no child widgets at all.
  explicit TAboutForm(bool splash, QWidget* parent = nullptr);
  QPushButton* OkButton() const { return ok_; }
  bool ShownFromPicture() const { return !picture_.isNull(); }
  // Keeps the splash's picture for the next start, once it has been shown.
  void KeepPicture();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPushButton* ok_ = nullptr;
  QImage picture_;
  QString pictureKey_;  // the splash's lines, when it was built from widgets
};

}  // namespace qelt
