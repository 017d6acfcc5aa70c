#pragma once
// One running copy per user: a second start tells the first to come to the
// front and leaves.

#include <QObject>
#include <QString>
#include <functional>

class QLocalServer;

namespace qelt {

class SingleInstanceGuard final : public QObject {
 public:
  // `raise` runs in the first copy each time another start knocks.
  SingleInstanceGuard(QString name, std::function<void()> raise, QObject* parent = nullptr);
  ~SingleInstanceGuard() override;

  // True when another copy answered (it has been asked to come forward);
  // otherwise this copy listens from now on.
  bool AnotherCopyRunning();
  bool Listening() const;

 private:
  QString name_;
  std::function<void()> raise_;
  QLocalServer* server_ = nullptr;
};

// The guard's name for this user.
QString SingleInstanceName();

}  // namespace qelt
