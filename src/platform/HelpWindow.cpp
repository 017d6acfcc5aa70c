#include "platform/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "platform/DesktopSettings.h"

namespace qelt {

namespace {

// A link to a screen leaves the help where it is and moves the interview.
class HelpBrowser final : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  std::function<void(int)> openScreen;

 protected:
  void doSetSource(const QUrl& name, QTextDocument::ResourceType type) override {
    if (name.scheme() == QStringLiteral("screen")) {
      bool ok = false;
      const int number = name.path().toInt(&ok);
      if (ok && number > 0 && openScreen) openScreen(number);
      return;
    }
    QTextBrowser::doSetSource(name, type);
  }
};

constexpr const char* kPlaceKey = "help/geometry";

QRect RememberedPlace() {
  const QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsProgram));
  return settings.value(QString::fromLatin1(kPlaceKey)).toRect();
}

void KeepPlace(const QRect& place) {
  QSettings settings(QString::fromLatin1(kSettingsOrganisation), QString::fromLatin1(kSettingsProgram));
  settings.setValue(QString::fromLatin1(kPlaceKey), place);
}

}  // namespace

HelpWindow::HelpWindow(const QString& helpDir, QWidget* parent)
    // A window of its own that the window system keeps above the program's
    // (its transient parent), with the buttons of a full window.
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      helpDir_(helpDir),
      browser_(new HelpBrowser(this)) {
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
  Present();
}

void HelpWindow::ShowPage(const QString& name) {
  const QString path = QDir(helpDir_).filePath(name);
  if (helpDir_.isEmpty() || !QFileInfo::exists(path)) {
    ShowTopic(0);
    return;
  }
  shownTopic_ = -1;
  browser_->setSource(QUrl::fromLocalFile(path));
  Present();
}

void HelpWindow::Present() {
  // The help sits beside the interview: the keys stay where the user was
  // typing, and the window is clicked when it is to be read by keyboard.
  const QPointer<QWidget> active = QApplication::activeWindow();
  QWidget* program = active && active != this ? active.data() : ProgramWindow();
  if (!isVisible()) Place(program);
  // Kept above the program's window: given the keys back, that window would
  // otherwise cover a help that found no room beside it.
  if (program && program->windowHandle()) {
    winId();
    if (windowHandle() && windowHandle()->transientParent() != program->windowHandle())
      windowHandle()->setTransientParent(program->windowHandle());
  }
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

void HelpWindow::SetScreenOpener(std::function<void(int)> open) {
  static_cast<HelpBrowser*>(browser_)->openScreen = std::move(open);
}

void HelpWindow::FollowLink(const QString& href) {
  browser_->setSource(browser_->source().resolved(QUrl(href)));
}

QRect HelpWindow::PlaceBeside(const QRect& main, const QRect& available, QSize wanted) {
  const int height = std::min(wanted.height(), available.height());
  const int roomLeft = main.left() - available.left();
  const int roomRight = available.right() - main.right();
  const bool right = roomRight >= roomLeft;
  const int room = right ? roomRight : roomLeft;
  if (room >= kNarrowest) {
    const int width = std::min(wanted.width(), room);
    const int left = right ? main.right() + 1 : main.left() - width;
    // Level with the program's window, and on the screen.
    const int top = std::clamp(main.top(), available.top(), available.bottom() + 1 - height);
    return {left, top, width, height};
  }
  // No room beside it: over its right-hand side, clear of its button strip.
  const int width = std::min(wanted.width(), available.width());
  const int top = std::max(available.top(), main.top());
  const int bottom = std::min(available.bottom(), main.bottom() - kFootRoom);
  return {available.right() + 1 - width, top, width,
          std::max(kNarrowest / 2, std::min(height, bottom - top + 1))};
}

QWidget* HelpWindow::ProgramWindow() const {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup) &&
        w->windowType() != Qt::ToolTip && w->windowType() != Qt::SplashScreen)
      return w;
  return nullptr;
}

QRect HelpWindow::Placement() const { return {pos(), size()}; }

void HelpWindow::Place(QWidget* main) {
  // Where the taxpayer last put it, when that is still on a screen.
  const QRect remembered = RememberedPlace();
  if (remembered.isValid()) {
    for (const QScreen* s : QGuiApplication::screens()) {
      if (s->availableGeometry().intersects(remembered)) {
        resize(remembered.size());
        move(remembered.topLeft());
        return;
      }
    }
  }
  if (!main) return;
  const QScreen* where = main->screen();
  if (!where) return;
  // A window's place is its frame's: the window system draws that around
  // the help's own area (known once it has been shown).
  const QSize edges = frameGeometry().size() - size();
  const QRect outer = PlaceBeside(main->frameGeometry(), where->availableGeometry(), size() + edges);
  resize(outer.size() - edges);
  move(outer.topLeft());
}

void HelpWindow::RememberPlace() {
  if (!settled_ || Placement() == placed_) return;
  KeepPlace(Placement());
  placed_ = Placement();
}

void HelpWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window system may nudge a new window as it maps it: that is not the taxpayer's doing.
  settled_ = false;
  QTimer::singleShot(kSettleMs, this, [this] {
    if (!isVisible()) return;
    placed_ = Placement();
    settled_ = true;
  });
}

void HelpWindow::hideEvent(QHideEvent* event) {
  RememberPlace();
  settled_ = false;
  QWidget::hideEvent(event);
}

void HelpWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  RememberPlace();
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RememberPlace();
}

}  // namespace qelt
