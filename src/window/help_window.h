// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>
#include <QWidget>
#include <functional>

class QWebEngineView;

namespace orvane {

// Opens the shipped usage-help page. The desktop's browser is asked first;
// when it cannot open the page (no browser set up, xdg-open missing or
// failing), the page opens in a window of the program's own, a WebEngine
// view, so that the link never does nothing.
class HelpOpener final : public QObject {
  Q_OBJECT

 public:
  // How a page is handed to the desktop: `done(true)` once a browser took
  // it, `done(false)` when none could; `done` may be called later, from the
  // event loop.
  using Launcher =
      std::function<void(const QUrl& url, std::function<void(bool)> done)>;

  // `window` is the help window's parent (it stays a window of its own).
  explicit HelpOpener(QWidget* window);

  // Replaces the desktop launcher, for tests.
  void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

  // Opens `url`, in a browser or else in the help window.
  void Open(const QUrl& url);

  // The help window once it has been opened, else null.
  QWebEngineView* HelpWindow() const { return help_window_; }

 private:
  void ShowInOwnWindow(const QUrl& url);

  QWidget* window_;
  Launcher launcher_;
  QWebEngineView* help_window_ = nullptr;
};

// The desktop's launcher: xdg-open on Linux and other Unix desktops (its
// exit status tells whether a browser took the page), QDesktopServices
// elsewhere.
HelpOpener::Launcher DesktopLauncher(QObject* owner);

}  // namespace orvane
