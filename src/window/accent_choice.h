// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include "maintenance/accent_switch.h"
#include "maintenance/dictionary_session.h"
#include "window/dialogs.h"

namespace orvane {

// The accent the loaded Dictionary is written in (DetectAccent); American
// when none is loaded.
DictionaryAccent LoadedAccent();

// The accent's name in the window's language.
QString AccentName(DictionaryAccent accent);

// The window's command to switch the dictionary to the bundled list of `to`.
// Asks first; on Yes saves the window's own unsaved entries (so that they
// are among those kept), switches "Dict.dat" with SwitchAccent under the
// file's lock (a backup of the previous file, the user's own entries carried
// over), loads it again through `session`, drops the guesses made from the
// old dictionary and remembers the accent. Returns true when the dictionary
// was switched; then it reports how many entries were kept and where the
// backup is. Throws the errors of saving, switching and loading (see
// there); a failed switch leaves the previous "Dict.dat" in place.
bool SwitchDictionaryAccent(DictionaryAccent to, DictionarySession& session,
                            Dialogs& dialogs);

// The first run of a working directory whose dictionary the launcher put in
// without the user's choice: asks once whether to use American or British
// transcriptions, the loaded dictionary's accent being the default. When the
// user picks the other one, "Dict.dat" becomes a copy of that bundled
// dictionary (there is nothing of the user's in it yet, so no backup is
// made) and is loaded through `session`. Throws when the bundled dictionary
// cannot be read or the file not written; "Dict.dat" then stays as it was.
void ChooseFirstAccent(DictionarySession& session, Dialogs& dialogs);

}  // namespace orvane
