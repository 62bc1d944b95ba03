// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/help_window.h"

#include <QDesktopServices>
#include <QProcess>
#include <QWebEngineView>

namespace orvane {
namespace {

constexpr int kHelpWidth = 760;
constexpr int kHelpHeight = 600;

}  // namespace

// `owner` parents the processes and is the context of their connections, so no callback runs after
// it is destroyed.
HelpOpener::Launcher DesktopLauncher(QObject* owner) {
  return [owner](const QUrl& url, std::function<void(bool)> done) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // QDesktopServices starts xdg-open detached and reports only that it
    // started; run it here to learn whether a browser took the page.
    auto* process = new QProcess(owner);
    // finished comes only from a process that ran; only a normal exit with code 0 counts as the
    // page having been taken.
    QObject::connect(process, &QProcess::finished, owner,
                     [process, done](int code, QProcess::ExitStatus status) {
                       done(status == QProcess::NormalExit && code == 0);
                       process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, owner,
                     [process, done](QProcess::ProcessError error) {
                       // Other errors such as a crash are followed by finished, which reports
                       // them; returning here keeps done from being called twice.
                       if (error != QProcess::FailedToStart) return;
                       done(false);
                       process->deleteLater();
                     });
    // The address goes as a single argument, not through a shell.
    process->start(QStringLiteral("xdg-open"), {url.toString()});
#else
    (void)owner;
    // openUrl answers at once, so done runs before the launcher returns.
    done(QDesktopServices::openUrl(url));
#endif
  };
}

// The launcher is built with this object as owner, so pending xdg-open processes go with the
// opener, which in turn goes with `window`.
HelpOpener::HelpOpener(QWidget* window)
    : QObject(window), window_(window), launcher_(DesktopLauncher(this)) {
  setObjectName(QStringLiteral("HelpOpener"));
}

void HelpOpener::Open(const QUrl& url) {
  // Only a failed launch falls back to the program's own window; a success leaves it untouched.
  launcher_(url, [this, url](bool opened) {
    if (!opened) ShowInOwnWindow(url);
  });
}

void HelpOpener::ShowInOwnWindow(const QUrl& url) {
  // Created on the first fallback and reused afterwards; later opens load the address into the
  // same window.
  if (help_window_ == nullptr) {
    help_window_ = new QWebEngineView(window_);
    help_window_->setObjectName(QStringLiteral("HelpWindow"));
    // Qt::Window makes the view a top-level window although it has a parent.
    help_window_->setWindowFlag(Qt::Window);
    help_window_->setWindowTitle(QString::fromUtf8("使用帮助"));
    help_window_->resize(kHelpWidth, kHelpHeight);
  }
  help_window_->load(url);
  help_window_->show();
  // Raising and activating bring an already open help window to the front again.
  help_window_->raise();
  help_window_->activateWindow();
}

}  // namespace orvane
