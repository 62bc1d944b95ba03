#pragma once

#include <QObject>
#include <QString>
#include <functional>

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

  // Asks the window already running for this folder to come forward. True
  // when one took the request; false when none runs (then this one should
  // Listen and open its window).
  bool ActivateRunning();

  // From now on, a second start for this folder runs `activate` (on this
  // thread, from the event loop). A socket left behind by a program that
  // ended without closing it is taken over. False when the socket could not
  // be made; the program then simply runs without the check.
  bool Listen(std::function<void()> activate);

 private:
  QString name_;
  QLocalServer* server_ = nullptr;
};

// Brings `window` to the front with the focus, from a minimised state too.
// A window not shown yet is left alone.
void BringToFront(QWidget& window);

}  // namespace orvane
