// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/single_instance.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>

namespace orvane {
namespace {

constexpr char kActivateRequest[] = "activate\n";
// How long a start waits for the running window's socket, and for another
// start that is deciding at the same moment.
constexpr int kWaitMilliseconds = 2000;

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

bool SingleInstance::Claim() {
  // Held while this start looks for a window and, finding none, begins to
  // listen; a lock file a killed start left is taken over as stale.
  QLockFile turn(QDir(QDir::tempPath()).filePath(name_ + ".lock"));
  turn.tryLock(kWaitMilliseconds);
  if (ActivateRunning()) return false;
  Listen();
  return true;
}

bool SingleInstance::ActivateRunning() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kWaitMilliseconds)) return false;
  socket.write(kActivateRequest);
  const bool sent = socket.waitForBytesWritten(kWaitMilliseconds);
  socket.disconnectFromServer();
  return sent;
}

void SingleInstance::Listen() {
  server_ = new QLocalServer(this);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name_)) {
    // Nobody answered on it, so the socket is one a killed program left.
    QLocalServer::removeServer(name_);
    if (!server_->listen(name_)) return;
  }
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket,
              &QObject::deleteLater);
      emit ActivationRequested();
    }
  });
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
