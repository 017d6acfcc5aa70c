/*
 * Shows print progress while a report prints. The constructor draws the three printer pictures
 * once and starts a half-second timer whose Tick steps the picture and reads the page now printing
 * from the report it was given. Cancel only sets the report's abort flag, so stopping is left to
 * the report itself. The timer is stopped when the window closes and again when it is destroyed.
 */
#include "app/TFPrinting.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "print/Report.h"

namespace qelt {

namespace {

// A sheet going into a printer, in three steps.
QPixmap PrinterFrame(int step) {
  QPixmap pixmap(48, 40);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::white);
  // Steps 0, 1 and 2 put the sheet's top at y 2, 8 and 14; the printer body drawn next, from y 20,
  // covers its lower part, so the sheet seems to go further in.
  p.drawRect(QRect(14, 2 + step * 6, 20, 16));
  p.setBrush(QColor(0x80, 0x80, 0x80));
  p.drawRoundedRect(QRect(4, 20, 40, 16), 3, 3);
  p.setBrush(QColor(0x00, 0xC0, 0x00));
  p.drawEllipse(QRect(36, 26, 4, 4));
  return pixmap;
}

}  // namespace

TFPrinting::TFPrinting(TXReport& report, QWidget* parent) : QDialog(parent), report_(report) {
  setWindowTitle(QStringLiteral("Printing"));
  label_ = new QLabel(QStringLiteral("Printing page 1"), this);
  picture_ = new QLabel(this);
  for (int i = 0; i < 3; ++i) frames_[static_cast<size_t>(i)] = PrinterFrame(i);
  picture_->setPixmap(frames_[0]);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  connect(cancel_, &QPushButton::clicked, this, [this] { report_.AbortRequested = true; });
  auto* row = new QHBoxLayout;
  row->addWidget(picture_);
  row->addWidget(label_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  timer_.setInterval(500);
  connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start();
}

TFPrinting::~TFPrinting() { timer_.stop(); }

QString TFPrinting::LabelText() const { return label_->text(); }

void TFPrinting::Tick() {
  frame_ = (frame_ + 1) % 3;
  picture_->setPixmap(frames_[static_cast<size_t>(frame_)]);
  // Until the report is past page 1 the label keeps the text it was made with.
  if (report_.PrintingPage() > 1)
    label_->setText(QStringLiteral("Printing page ") + QString::number(report_.PrintingPage()));
}

void TFPrinting::closeEvent(QCloseEvent* event) {
  timer_.stop();
  QDialog::closeEvent(event);
}

}  // namespace qelt
