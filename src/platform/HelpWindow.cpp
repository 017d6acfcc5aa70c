#include "platform/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace qelt {

HelpWindow::HelpWindow(const QString& helpDir, QWidget* parent)
    : QWidget(parent, Qt::Window), helpDir_(helpDir), browser_(new QTextBrowser(this)) {
  setWindowTitle(QStringLiteral("Qelt 2002 Help"));
  // Help stays open beside the program but never keeps it running once the
  // program's own window has closed.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(560, 480);
  browser_->setSearchPaths({helpDir_});
  // Links between topics stay here; web addresses go to the browser.
  browser_->setOpenExternalLinks(true);

  auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
  auto* back = new QPushButton(QStringLiteral("&Back"), this);
  connect(contents, &QPushButton::clicked, this, [this] { ShowTopic(0); });
  connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  back->setEnabled(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_);
}

void HelpWindow::ShowTopic(int topic) {
  shownTopic_ = topic;
  const QString name =
      topic == 0 ? QStringLiteral("contents.html") : QString::number(topic) + QStringLiteral(".html");
  const QString path = QDir(helpDir_).filePath(name);
  if (!helpDir_.isEmpty() && QFileInfo::exists(path)) {
    browser_->setSource(QUrl::fromLocalFile(path));
  } else {
    // Topics are written over time; a missing one must not leave an empty window.
    browser_->setHtml(QStringLiteral("<p>There is no help page for topic %1 yet.</p>"
                                     "<p><a href=\"contents.html\">Contents</a></p>")
                          .arg(topic));
  }
  // The help sits beside the interview: the keys stay where the user was
  // typing, and the window is clicked when it is to be read by keyboard.
  const QPointer<QWidget> active = QApplication::activeWindow();
  setAttribute(Qt::WA_ShowWithoutActivating);
  show();
  raise();
  if (active && active != this) {
    active->activateWindow();
    // Activating that window may bring it to the front over the help.
    QTimer::singleShot(200, this, [this] { raise(); });
  }
}

QString HelpWindow::PageText() const { return browser_->toPlainText(); }

}  // namespace qelt
