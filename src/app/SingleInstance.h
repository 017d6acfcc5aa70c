#pragma once
// One running copy per user: a second start tells the first to come to the
// front and leaves. The first copy holds a lock on a file and listens on a
// local socket beside it; the lock goes with the process however it ends, so
// a copy that crashed never keeps the next one out.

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

  // True when another copy holds the lock (it has been asked to come
  // forward); otherwise this copy holds it and listens from now on.
  bool AnotherCopyRunning();
  bool Listening() const;

 private:
  void Knocked();

  QString name_;
  std::function<void()> raise_;
  int lockFd_ = -1;
  int listenFd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
  std::string socketPath_;
};

// The guard's name for this user.
QString SingleInstanceName();

}  // namespace qelt
