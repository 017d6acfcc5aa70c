/*
 * Carries out the engine's platform services with Qt. Posted calls go through the application's
 * event loop, and timers are QTimers kept by id in timers_. A busy depth counts stacked wait
 * cursors, and the help window is made on first use and given the screen opener.
 * FocusedControlMayBeLeft lets a frame ask the focused control before it moves on.
 */
#include "platform/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#include "platform/BrowserLaunch.h"
#include "platform/HelpWindow.h"
#include "platform/Latin1.h"

#ifndef QELT_BUILT_HELP_DIR
#define QELT_BUILT_HELP_DIR ""
#endif

namespace qelt {

QtPlatform::QtPlatform() = default;

// Unwinding busyDepth_ pops one override cursor for each open BeginBusy. help_ reads null if the
// window was already destroyed elsewhere, and deleting null does nothing.
QtPlatform::~QtPlatform() {
  for (auto& [id, timer] : timers_) delete timer;
  while (busyDepth_ > 0) EndBusy();
  delete help_.data();
}

void QtPlatform::Post(std::function<void()> call) {
  // A queued call on the application object runs once control is back in the event loop.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [call = std::move(call)] { call(); }, Qt::QueuedConnection);
}

int QtPlatform::StartTimer(int intervalMs, std::function<void()> tick) {
  auto* timer = new QTimer;
  timer->setInterval(intervalMs);
  // A coarse timer may fire 5% early: the splash's two seconds would not be two.
  timer->setTimerType(Qt::PreciseTimer);
  // The timer is the connection's context, so the tick lambda is released when the timer is
  // deleted.
  QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick)] { tick(); });
  timer->start();
  // Ids start at 1 and only grow, so a stopped id is not handed out again, and StopTimer on it
  // does nothing.
  const int id = ++lastTimer_;
  timers_[id] = timer;
  return id;
}

void QtPlatform::StopTimer(int id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return;
  // The timer may be stopping itself from its own tick.
  it->second->stop();
  // deleteLater leaves the deletion to the event loop, which a timer inside its own timeout
  // handler needs instead of a plain delete.
  it->second->deleteLater();
  timers_.erase(it);
}

void QtPlatform::BeginBusy() {
  ++busyDepth_;
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

// An unmatched EndBusy is ignored, so Qt's override-cursor stack is never popped more often than
// BeginBusy pushed it.
void QtPlatform::EndBusy() {
  if (busyDepth_ == 0) return;
  --busyDepth_;
  QApplication::restoreOverrideCursor();
}

void QtPlatform::Beep() { QApplication::beep(); }

// A directory set with SetHelpDirectory is returned without checking. Otherwise the first
// candidate holding contents.html wins, and an empty string means none did.
QString QtPlatform::HelpDirectory() const {
  if (!helpDir_.isEmpty()) return helpDir_;
  const QString appDir = QCoreApplication::applicationDirPath();
  const QStringList candidates = {appDir + QStringLiteral("/help"),
                                  appDir + QStringLiteral("/../share/qelt/help"),
                                  QString::fromUtf8(QELT_BUILT_HELP_DIR)};
  for (const QString& dir : candidates)
    if (!dir.isEmpty() && QFileInfo::exists(QDir(dir).filePath(QStringLiteral("contents.html")))) return dir;
  return {};
}

HelpWindow* QtPlatform::Help() const { return help_.data(); }

void QtPlatform::SetScreenOpener(std::function<void(int)> open) {
  openScreen_ = std::move(open);
  if (help_) help_->SetScreenOpener(openScreen_);
}

// Negative topics fall back to topic 0.
void QtPlatform::ShowHelp(int topic) {
  MakeHelp();
  help_->ShowTopic(topic < 0 ? 0 : topic);
}

void QtPlatform::ShowHelpPage(const QString& name) {
  MakeHelp();
  help_->ShowPage(name);
}

void QtPlatform::MakeHelp() {
  if (help_) return;
  help_ = new HelpWindow(HelpDirectory());
  help_->SetScreenOpener(openScreen_);
}

bool QtPlatform::OpenDocument(const std::string& target) {
  const QString text = ToQString(target);
  // Text that is not a URL is read as a local file, relative to the working directory.
  const QUrl url = QUrl::fromUserInput(text, QDir::currentPath(), QUrl::AssumeLocalFile);
  if (!url.isValid()) return false;
  return QDesktopServices::openUrl(url);
}

bool QtPlatform::OpenWebPage(const std::string& address, std::string& reason) {
  BeginBusy();
  const BrowserLaunch launch = HandToBrowser(address);
  EndBusy();
  reason = launch.reason;
  return launch.handed;
}

bool FocusedControlMayBeLeft(QWidget* within) {
  QWidget* focused = QApplication::focusWidget();
  if (within && within->focusWidget()) focused = within->focusWidget();
  // The focus may sit on an inner part of a composite control (a spin box's edit).
  for (QWidget* w = focused; w; w = w->parentWidget()) {
    if (auto* checked = dynamic_cast<LeaveCheckedControl*>(w)) return checked->MayLeaveControl();
    if (within && w == within) break;
  }
  return true;
}

}  // namespace qelt
