#pragma once

#include "window/dialogs.h"

namespace orvane {

// Loads Dictionary from "Dict.dat" for the window's start. Returns false
// when the program must end instead of showing the window:
// - no "Dict.dat" (a folder of that name counts as none): the message
//   "数据文件丢失!";
// - a file that cannot be loaded: a question naming the file and the reason,
//   offering to start with the bundled dictionary (BundledDictionaryPath
//   beside the running program). Yes keeps the file under a backup name and
//   starts with a copy of the bundled one, then says where the old file
//   went; No ends. When no usable bundled dictionary is there, an error
//   says so and the program ends. The file is never deleted.
// Every failure is shown through `dialogs`; nothing throws. The event loop
// runs while the file loads (without user input), so events of the window
// may be handled before this returns.
bool LoadDictionaryAtStart(Dialogs& dialogs);

}  // namespace orvane
