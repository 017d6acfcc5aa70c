#pragma once
// One running copy per user: a second start tells the first to come to the
// front, hands it the return file it was given, and leaves. The first copy
// holds a lock on a file and listens on a local socket beside it; the lock
// goes with the process however it ends, so a copy that crashed never keeps
// the next one out.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QSocketNotifier;

namespace qelt {

class SingleInstanceGuard final : public QObject {
 public:
  // `raise` runs in the first copy each time another start knocks.
  SingleInstanceGuard(QString name, std::function<void()> raise, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // What the first copy does with a file a later start hands it: empty when
  // it takes the file (it opens it once its event loop runs again), otherwise
  // why not, said to the user of the later start.
  void SetOpenHandler(std::function<std::string(const std::string& file)> open) { open_ = std::move(open); }

  // True when another copy holds the lock (it has been asked to come
  // forward, and to open `file` when one is given); otherwise this copy holds
  // it and listens from now on.
  bool AnotherCopyRunning(const std::string& file = {});
  bool Listening() const;
  // After AnotherCopyRunning with a file: empty when the running copy took
  // it, otherwise why it did not.
  const std::string& Refusal() const { return refusal_; }

 private:
  void Knocked();
  void Answer(int fd);

  QString name_;
  std::function<void()> raise_;
  std::function<std::string(const std::string&)> open_;
  std::string refusal_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::string socketPath_;
};

// The guard's name for this user.
QString SingleInstanceName();

}  // namespace qelt
