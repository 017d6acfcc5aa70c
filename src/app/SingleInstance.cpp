#include "app/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <string>

namespace qelt {

namespace {

constexpr int kKnockAttempts = 25;  // 20 ms apart: half a second for a first copy still starting

// The socket's address; false when the path does not fit one.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

void Knock(const std::string& path) {
  sockaddr_un address;
  if (!SocketAddress(path, address)) return;
  for (int attempt = 0; attempt < kKnockAttempts; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      static const char kRaise[] = "raise\n";
      (void)::send(fd, kRaise, sizeof kRaise - 1, MSG_NOSIGNAL);
      ::close(fd);
      return;
    }
    ::close(fd);
    QThread::msleep(20);
  }
}

}  // namespace

QString SingleInstanceName() { return QStringLiteral("qelt-2002-") + QString::number(::getuid()); }

SingleInstanceGuard::SingleInstanceGuard(QString name, std::function<void()> raise, QObject* parent)
    : QObject(parent), name_(std::move(name)), raise_(std::move(raise)) {}

SingleInstanceGuard::~SingleInstanceGuard() {
  delete notifier_;
  if (listenFd_ >= 0) {
    ::close(listenFd_);
    ::unlink(socketPath_.c_str());
  }
  // The lock file stays: removing it could let two copies lock two files.
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstanceGuard::AnotherCopyRunning() {
  const std::string base = QFile::encodeName(QDir(QDir::tempPath()).filePath(name_)).toStdString();
  socketPath_ = base + ".sock";
  lockFd_ = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return false;  // run without the guard rather than not at all
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    if (errno != EWOULDBLOCK) return false;
    Knock(socketPath_);
    return true;
  }

  // This copy is the first: a socket left by one that crashed goes.
  sockaddr_un address;
  if (!SocketAddress(socketPath_, address)) return false;
  ::unlink(socketPath_.c_str());
  listenFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listenFd_ < 0) return false;
  if (::bind(listenFd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::chmod(socketPath_.c_str(), 0600) != 0 || ::listen(listenFd_, 8) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  notifier_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read);
  connect(notifier_, &QSocketNotifier::activated, this, [this] { Knocked(); });
  return false;
}

void SingleInstanceGuard::Knocked() {
  // Every connection is one knock; what it says does not matter.
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    ::close(fd);
    if (raise_) raise_();
  }
}

bool SingleInstanceGuard::Listening() const { return listenFd_ >= 0; }

}  // namespace qelt
