#include "window/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace orvane {
namespace {

constexpr char kActivateRequest[] = "activate\n";
// How long a second start waits for the running window's socket.
constexpr int kConnectMilliseconds = 2000;

QString UserName() {
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
  return user;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent)
    : QObject(parent), name_(ServerName(QDir::currentPath())) {}

QString SingleInstance::ServerName(const QString& folder) {
  QString canonical = QDir(folder).canonicalPath();
  if (canonical.isEmpty()) canonical = QDir(folder).absolutePath();
  // The home folder tells users apart where the user name is not set.
  const QByteArray key =
      (UserName() + u'\n' +
       QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + u'\n' +
       canonical)
          .toUtf8();
  const QByteArray digest =
      QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
  return QStringLiteral("orvane-") + QString::fromLatin1(digest.left(32));
}

bool SingleInstance::ActivateRunning() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectMilliseconds)) return false;
  socket.write(kActivateRequest);
  const bool sent = socket.waitForBytesWritten(kConnectMilliseconds);
  socket.disconnectFromServer();
  return sent;
}

bool SingleInstance::Listen(std::function<void()> activate) {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Nobody answered on it (ActivateRunning came first), so the socket is
    // one a killed program left behind.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return false;
  }
  connect(server_, &QLocalServer::newConnection, this,
          [this, activate = std::move(activate)] {
            while (QLocalSocket* socket = server_->nextPendingConnection()) {
              connect(socket, &QLocalSocket::disconnected, socket,
                      &QObject::deleteLater);
              activate();
            }
          });
  return true;
}

void BringToFront(QWidget& window) {
  // Before its start-up is done the window is not shown yet; it comes to
  // the front by itself then.
  if (!window.isVisible()) return;
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
}

}  // namespace orvane
