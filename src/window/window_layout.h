// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QSplitter;
class QWidget;

namespace orvane {

// The window's size, place and splitter position between runs, kept in the
// user's settings (QSettings of the application). Restore before the
// window is first shown; without saved values both stay as designed.
void RestoreWindowLayout(QWidget& window, QSplitter& splitter);
void SaveWindowLayout(const QWidget& window, const QSplitter& splitter);

}  // namespace orvane
