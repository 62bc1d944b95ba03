// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "annotation/page.h"
#include "maintenance/accent_switch.h"

namespace orvane {

// The user's choices for the window, kept between runs in the application's
// QSettings. Reading a value that was never written (or does not fit) gives
// its default.

// Whether words the dictionary lacks are shown with a guessed
// transcription. On by default.
bool GuessesEnabled();
void SetGuessesEnabled(bool enabled);

// The look of the view's page. The readable page by default.
PageStyle ChosenPageStyle();
void SetChosenPageStyle(PageStyle style);

// The accent of the dictionary the window loaded last, so that a damaged
// "Dict.dat" can be replaced with the bundled dictionary of the same accent.
// Empty before any dictionary was loaded.
std::optional<DictionaryAccent> RememberedAccent();
void RememberAccent(DictionaryAccent accent);

}  // namespace orvane
