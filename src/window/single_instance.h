// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace orvane {

// One window per user and working directory: a second start in the same
// folder hands over to the window that is already open instead of opening
// another editor on the same files. The windows meet at a local socket whose
// name is made from the user and the folder's canonical path; only the same
// user may connect to it.
class SingleInstance final : public QObject {
  Q_OBJECT

 public:
  // For the working directory as it is now.
  explicit SingleInstance(QObject* parent = nullptr);

  // The socket name for `folder` (any path of it) and the current user.
  static QString ServerName(const QString& folder);
  const QString& server_name() const { return name_; }

  // Decides whether this start opens the window. False when a window already
  // runs for this folder: it has been asked to come forward, and this start
  // should end. True otherwise: from now on this object listens, and every
  // later start emits ActivationRequested. A socket left behind by a program
  // that was killed is taken over. Two starts at the same moment take turns
  // (a lock file beside the socket), so only one of them gets true. When no
  // socket can be made, true as well: the program then runs without the
  // check.
  bool Claim();

 signals:
  // A later start for this folder asked the window to come forward.
  void ActivationRequested();

 private:
  bool ActivateRunning();
  void Listen();

  QString name_;
  QLocalServer* server_ = nullptr;
};

// Brings `window` to the front with the focus, from a minimised state too.
// A window not shown yet is left alone.
void BringToFront(QWidget& window);

}  // namespace orvane
