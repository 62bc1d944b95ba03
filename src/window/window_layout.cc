// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_layout.h"

#include <QSettings>
#include <QSplitter>
#include <QWidget>

namespace orvane {
namespace {

constexpr char kGeometryKey[] = "window/geometry";
constexpr char kSplitterKey[] = "window/splitter";

}  // namespace

void RestoreWindowLayout(QWidget& window, QSplitter& splitter) {
  const QSettings settings;
  // A value that does not fit (another version, a damaged file) is ignored
  // by both restore calls.
  window.restoreGeometry(settings.value(kGeometryKey).toByteArray());
  splitter.restoreState(settings.value(kSplitterKey).toByteArray());
}

void SaveWindowLayout(const QWidget& window, const QSplitter& splitter) {
  QSettings settings;
  settings.setValue(kGeometryKey, window.saveGeometry());
  settings.setValue(kSplitterKey, splitter.saveState());
}

}  // namespace orvane
