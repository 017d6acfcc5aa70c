#include "app/TAboutForm.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "ProgramVersion.h"
#include "interview/PictureCache.h"

namespace qelt {

QString MemoryLine() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // A failed sysconf gives -1, so the total is then 0. For example, 2,097,152 pages of 4096 bytes
  // is 8,589,934,592 bytes, shown as "8388608k".
  const qint64 bytes = pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * pageSize : 0;
  return QStringLiteral("Total Physical Memory ") + QString::number(bytes / 1024) + QStringLiteral("k");
}

QString SystemLine() {
  return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QStringLiteral(" ") +
         QSysInfo::kernelVersion() + QStringLiteral(")");
}

QPixmap ProgramPicture(int size) {
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0, 0, size, size);
  QLinearGradient sky(r.topLeft(), r.bottomLeft());
  sky.setColorAt(0, QColor(0, 0, 128));
  sky.setColorAt(1, QColor(0, 128, 128));
  p.setPen(Qt::NoPen);
  p.setBrush(sky);
  p.drawRoundedRect(r, size / 8.0, size / 8.0);
  // A stack of forms with a tick, as on the interview's side panel.
  const qreal unit = size / 128.0;
  p.setPen(QPen(Qt::white, unit));
  // Drawn back to front: the sheet at i = 2 is offset furthest and is the most transparent (alpha
  // 135); the last one, at i = 0, is opaque and lies on top.
  for (int i = 2; i >= 0; --i) {
    p.setBrush(QColor(255, 255, 255, 255 - i * 60));
    p.drawRect(QRectF((29 + i * 8) * unit, (19 + i * 8) * unit, 56 * unit, 72 * unit));
  }
  p.setPen(QPen(QColor(0, 160, 0), 6 * unit, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolyline(QPolygonF(
      {QPointF(40 * unit, 55 * unit), QPointF(52 * unit, 69 * unit), QPointF(76 * unit, 36 * unit)}));
  return picture;
}

namespace {

const QString kSplashPicture = QStringLiteral("splash");

}  // namespace

TAboutForm::TAboutForm(bool splash, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About Qelt 2002"));
  const QString program = QCoreApplication::applicationFilePath();
  // The C locale keeps the date in the same dd/MM/yyyy form whatever the user's locale.
  const QString date =
      QLocale::c().toString(QFileInfo(program).lastModified().date(), QStringLiteral("dd/MM/yyyy"));
  QStringList lines;
  lines << QStringLiteral("Version ") + QString::fromLatin1(kProgramVersion) + QStringLiteral("  ") + date
        << QStringLiteral("Copyright Qelt Software") << SystemLine() << MemoryLine();
  if (splash) {
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // The key is the joined lines, so a change in any of them, such as the version or the memory,
    // misses the kept picture and builds the widgets again.
    pictureKey_ = lines.join(QLatin1Char('\n'));
    picture_ = CachedPicture(kSplashPicture, pictureKey_);
    if (!picture_.isNull()) {
      // The picture covers the whole window; its size is the one the widgets gave it.
      setAttribute(Qt::WA_OpaquePaintEvent);
      // The device-independent size divides by the image's pixel ratio, so a picture grabbed on a
      // high-density screen keeps the window its logical size.
      resize(picture_.deviceIndependentSize().toSize());
      return;
    }
  }
  // Without a title bar the splash needs an edge of its own to stand out
  // from the main window behind it.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel"));
  if (splash) {
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(3);
  }
  outer->addWidget(panel);
  auto* columns = new QHBoxLayout(panel);
  columns->setContentsMargins(16, 16, 16, 16);
  columns->setSpacing(16);
  auto* picture = new QLabel(panel);
  picture->setObjectName(QStringLiteral("Picture"));
  picture->setPixmap(ProgramPicture(96));
  columns->addWidget(picture, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout;
  columns->addLayout(layout);
  auto* heading = new QLabel(QStringLiteral("Qelt 2002"), panel);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading);

  for (const QString& line : lines) layout->addWidget(new QLabel(line, panel));
  // A link is rich text, laid out as a document when made: the splash, which
  // nobody clicks, shows the address as plain text and starts sooner.
  auto* link =
      new QLabel(splash ? QStringLiteral("https://qelt.example/")
                        : QStringLiteral("<a href=\"https://qelt.example/\">https://qelt.example/</a>"),
                 panel);
  if (splash) link->setTextFormat(Qt::PlainText);
  link->setOpenExternalLinks(!splash);
  layout->addWidget(link);

  ok_ = new QPushButton(QStringLiteral("OK"), panel);
  ok_->setObjectName(QStringLiteral("OKBtn"));
  // The button exists on the splash too, but stays hidden.
  ok_->setVisible(!splash);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_, 0, Qt::AlignCenter);
}

void TAboutForm::KeepPicture() {
  // Only a splash built from widgets has a key, so the about window and a splash already shown
  // from its picture store nothing.
  if (!picture_.isNull() || pictureKey_.isEmpty() || PictureCacheFolder().isEmpty()) return;
  StorePicture(kSplashPicture, pictureKey_, grab().toImage());
}

void TAboutForm::paintEvent(QPaintEvent* event) {
  if (picture_.isNull()) {
    QDialog::paintEvent(event);
    return;
  }
  // The whole window is covered by the image, which is why it was marked as painting opaquely.
  QPainter(this).drawImage(QPoint(0, 0), picture_);
}

}  // namespace qelt
