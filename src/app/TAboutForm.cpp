#include "app/TAboutForm.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace qelt {

QString MemoryLine() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const qint64 bytes = pages > 0 && pageSize > 0 ? static_cast<qint64>(pages) * pageSize : 0;
  return QStringLiteral("Total Physical Memory ") + QString::number(bytes / 1024) + QStringLiteral("k");
}

QString SystemLine() {
  return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelType() + QStringLiteral(" ") +
         QSysInfo::kernelVersion() + QStringLiteral(")");
}

TAboutForm::TAboutForm(bool splash, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(QStringLiteral("About Qelt 2002"));
  if (splash) setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Qelt 2002"), this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() * 2);
  big.setBold(true);
  heading->setFont(big);
  heading->setAlignment(Qt::AlignCenter);
  layout->addWidget(heading);

  const QString program = QCoreApplication::applicationFilePath();
  const QString date =
      QLocale::c().toString(QFileInfo(program).lastModified().date(), QStringLiteral("dd/MM/yyyy"));
  QStringList lines;
  lines << QStringLiteral("Version ") + QStringLiteral(QELT_VERSION) + QStringLiteral("  ") + date
        << QStringLiteral("Copyright Qelt Software") << SystemLine() << MemoryLine();
  for (const QString& line : lines) layout->addWidget(new QLabel(line, this));
  auto* link =
      new QLabel(QStringLiteral("<a href=\"https://qelt.example/\">https://qelt.example/</a>"), this);
  link->setOpenExternalLinks(true);
  layout->addWidget(link);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("OKBtn"));
  ok_->setVisible(!splash);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok_, 0, Qt::AlignCenter);
}

}  // namespace qelt
