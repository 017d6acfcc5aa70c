#include "app/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace qelt {

namespace {

constexpr int kKnockAttempts = 25;    // 20 ms apart: half a second for a first copy still starting
constexpr int kAnswerWaitMs = 5000;   // the first copy answers from its event loop
constexpr int kRequestWaitMs = 1000;  // a later start sends its request at once
constexpr size_t kRequestLimit = 8192;

// A knock says "raise", or "open" and a file's full name on the next line.
constexpr std::string_view kRaise = "raise\n";
constexpr std::string_view kOpen = "open\n";
// The first copy's answer to "open": "ok", or "no" and why not.
constexpr std::string_view kTaken = "ok\n";
constexpr std::string_view kRefused = "no\n";

// Reads what the other end sends until it stops sending, for at most
// `waitMs` in all and `limit` bytes; false when it times out first.
bool ReadUntilClosed(int fd, std::string& text, int waitMs, size_t limit) {
  QDeadlineTimer deadline(waitMs);
  char buffer[1024];
  while (text.size() < limit) {
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(deadline.remainingTime()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    text.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

void SendAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<size_t>(n));
  }
}

// The socket's address; false when the path does not fit one.
bool SocketAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  return true;
}

// Asks the first copy to come forward and, with a file, to open it. Empty
// when it did as asked (a plain knock is never refused); otherwise why not.
std::string Knock(const std::string& path, const std::string& file) {
  const std::string kNoAnswer = "the running copy of the program did not answer";
  sockaddr_un address;
  if (!SocketAddress(path, address)) return kNoAnswer;
  for (int attempt = 0; attempt < kKnockAttempts; ++attempt) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return kNoAnswer;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      SendAll(fd, file.empty() ? std::string(kRaise) : std::string(kOpen) + file);
      ::shutdown(fd, SHUT_WR);
      std::string answer;
      const bool answered = file.empty() || ReadUntilClosed(fd, answer, kAnswerWaitMs, kRequestLimit);
      ::close(fd);
      if (file.empty()) return {};
      if (!answered) return kNoAnswer;
      if (answer == kTaken) return {};
      if (answer.rfind(kRefused, 0) == 0 && answer.size() > kRefused.size())
        return answer.substr(kRefused.size());
      return kNoAnswer;
    }
    ::close(fd);
    QThread::msleep(20);
  }
  return kNoAnswer;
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

bool SingleInstanceGuard::AnotherCopyRunning(const std::string& file) {
  const std::string base = QFile::encodeName(QDir(QDir::tempPath()).filePath(name_)).toStdString();
  socketPath_ = base + ".sock";
  lockFd_ = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lockFd_ < 0) return false;  // run without the guard rather than not at all
  if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
    ::close(lockFd_);
    lockFd_ = -1;
    if (errno != EWOULDBLOCK) return false;
    refusal_ = Knock(socketPath_, file);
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
  // Every connection is one knock, answered before the next.
  for (;;) {
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) break;
    Answer(fd);
    ::close(fd);
  }
}

void SingleInstanceGuard::Answer(int fd) {
  std::string request;
  const bool whole = ReadUntilClosed(fd, request, kRequestWaitMs, kRequestLimit);
  if (raise_) raise_();
  if (!whole || request.rfind(kOpen, 0) != 0) return;  // a plain knock, or one cut short: no file
  const std::string file = request.substr(kOpen.size());
  std::string refusal = "the running copy of the program cannot open files handed to it";
  if (file.empty() || file.find('\0') != std::string::npos)
    refusal = "no file name arrived";
  else if (open_)
    refusal = open_(file);
  SendAll(fd, refusal.empty() ? std::string(kTaken) : std::string(kRefused) + refusal);
}

bool SingleInstanceGuard::Listening() const { return listenFd_ >= 0; }

}  // namespace qelt
