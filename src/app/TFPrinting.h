#pragma once
// The small window shown while pages go to the printer: which page is being
// printed, a moving picture, and Cancel, which stops before the next page.

#include <QDialog>
#include <QPixmap>
#include <QTimer>
#include <array>

class QLabel;
class QPushButton;

namespace qelt {

class TXReport;

class TFPrinting final : public QDialog {
 public:
  TFPrinting(TXReport& report, QWidget* parent = nullptr);
  ~TFPrinting() override;

  QString LabelText() const;
  QPushButton* CancelButton() const { return cancel_; }
  // One beat of the timer: the next picture and the page now printing.
  void Tick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  TXReport& report_;
  QLabel* label_;
  QLabel* picture_;
  QPushButton* cancel_;
  QTimer timer_;
  std::array<QPixmap, 3> frames_;
  int frame_ = 0;
};

}  // namespace qelt
