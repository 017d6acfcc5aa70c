#include "app/SingleInstance.h"

#include <unistd.h>

#include <QLocalServer>
#include <QLocalSocket>

namespace qelt {

namespace {
constexpr int kWaitMs = 500;
}

QString SingleInstanceName() { return QStringLiteral("qelt-2002-") + QString::number(::getuid()); }

SingleInstanceGuard::SingleInstanceGuard(QString name, std::function<void()> raise, QObject* parent)
    : QObject(parent), name_(std::move(name)), raise_(std::move(raise)) {}

SingleInstanceGuard::~SingleInstanceGuard() = default;

bool SingleInstanceGuard::AnotherCopyRunning() {
  {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (socket.waitForConnected(kWaitMs)) {
      socket.write("raise\n");
      socket.waitForBytesWritten(kWaitMs);
      socket.disconnectFromServer();
      return true;
    }
  }
  // Nobody answered: a socket left by a copy that crashed is in the way.
  QLocalServer::removeServer(name_);
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    delete server_;
    server_ = nullptr;
    return false;  // run without the guard rather than not at all
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* knock = server_->nextPendingConnection()) {
      connect(knock, &QLocalSocket::disconnected, knock, &QObject::deleteLater);
      if (raise_) raise_();
    }
  });
  return false;
}

bool SingleInstanceGuard::Listening() const { return server_ && server_->isListening(); }

}  // namespace qelt
