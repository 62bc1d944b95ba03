// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string_view>

#include "window/dialogs.h"

namespace orvane {

// Writes the editor's `text` to `path` ("Tmp.txt") when the window closes,
// by SaveEditorText; when that kept an unreadable "Tmp.txt" under a copy's
// name first, the message that says so is shown. When a write fails, shows the
// failure and lets the user choose (Dialogs::AskAfterFailedSave): try again,
// save to a file picked in a file dialog (a failed write there asks again; a
// cancelled dialog returns to the choice), or quit without saving. A file that
// could not be written is left as it was. Returns true when the window may
// close (the text is saved somewhere, or the user gave it up), false when the
// user chose to keep the window open.
bool SaveEditorTextAtClose(std::u16string_view text, Dialogs& dialogs,
                           const std::filesystem::path& path);

}  // namespace orvane
