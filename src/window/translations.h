// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QCoreApplication;

namespace orvane {

// Loads Qt's own Chinese translations (Debian qt6-translations-l10n), so
// that the standard buttons and dialogs speak the window's language (是,
// 否, 取消). Call once, after the application exists. Returns false when
// they are not installed; Qt's English texts remain then.
bool InstallQtTranslations(QCoreApplication& application);

}  // namespace orvane
