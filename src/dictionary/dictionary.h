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

// The transcription of a word in the program's Dictionary; the empty text
// when there is none or no Dictionary is loaded.
std::u16string LookupTranscription(std::u16string_view word);

}  // namespace orvane
