// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QApplication>
#include <QEventLoop>

namespace orvane {

// Shows the busy cursor while it lives, for a step that blocks the event
// loop (saving, importing). It first lets the window system catch up
// without taking input, so that a box just answered is gone from the screen
// and the cursor has changed before the step begins.
class BusyCursor final {
 public:
  BusyCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  ~BusyCursor() {
    if (QApplication::overrideCursor() != nullptr) {
      QApplication::restoreOverrideCursor();
    }
  }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace orvane
