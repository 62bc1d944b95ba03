// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "dictionary/entry_key.h"

namespace orvane {

// The add-or-modify button: stores the pair of the word field and the
// transcription field in Dictionary. Both texts are trimmed of the code
// units up to U+0020 at their ends (TrimControl); when either is then empty,
// nothing happens and false is returned, so the fields keep their texts.
// Otherwise the word is prepared (PrepareEntryWord), the transcription
// stored under its BuildEntryKey with PathPut (replacing an earlier one),
// DictionaryModified is set, and true is returned: the window then empties
// both fields. The view is not refreshed.
//
// Throws Error kNoDictionaryMessage when there is something to store but no
// Dictionary is loaded, and Error NotStoredMessage when Dictionary cannot
// hold the word (PathPut stores nothing); Dictionary and DictionaryModified
// are unchanged then, and the window keeps both fields.
bool AddOrModifyEntry(std::u16string_view word_field,
                      std::u16string_view transcription_field);

// Why PathPut stored nothing for the prepared word `word` (`outcome` is not
// kStored), as the user is told: "Nothing stored: ..." naming the word.
std::string NotStoredMessage(std::u16string_view word, PutOutcome outcome);

}  // namespace orvane
