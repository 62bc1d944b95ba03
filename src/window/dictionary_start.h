// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

#include "maintenance/accent_switch.h"
#include "maintenance/dictionary_session.h"
#include "window/dialogs.h"

namespace orvane {

// The folder of the program's bundled files (the dictionaries of both
// accents), found as the launcher finds it: the folder kShareFolderVariable
// names, else ../share/orvane beside the running program.
std::filesystem::path BundledShareFolder();

// Loads Dictionary from "Dict.dat" through `session` for the window's start.
// Returns false when the program must end instead of showing the window:
// - no "Dict.dat" (a folder of that name counts as none): the message
//   MissingDictionaryMessage, which names the newest backup when there is
//   one;
// - a file that cannot be loaded: a question naming the file and the reason,
//   offering to start with the bundled dictionary of `accent` (the accent
//   the user had). Yes keeps the file under a backup name and starts with a
//   copy of the bundled one, then says where the old file went; No ends.
//   When no usable bundled dictionary is there, an error says so and the
//   program ends. The file is never deleted.
// Every failure is shown through `dialogs`; nothing throws. The event loop
// runs while the file loads (without user input), so events of the window
// may be handled before this returns.
bool LoadDictionaryAtStart(DictionarySession& session, Dialogs& dialogs,
                           DictionaryAccent accent);

}  // namespace orvane
