// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "dictionary/json_value.h"

namespace orvane {

// The transcription of `word` in `tree`, or the empty text: the word is
// trimmed of code units up to U+0020, lowered when longer than one code unit,
// and looked up under its entry key. Gives what PathGet gives for that key.
std::u16string FindTranscription(const JsonValue& tree,
                                 std::u16string_view word);

}  // namespace orvane
