#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "annotation/word_extraction.h"

namespace orvane {

// One word of a text that has a transcription.
struct FoundEntry {
  std::u16string word;
  std::u16string transcription;  // never empty
};

// The found words of one text, in WordList order.
using FoundList = std::vector<FoundEntry>;

// The transcription of a word in the program's Dictionary; the empty text
// when there is none or no Dictionary is loaded. FindTranscription on
// Dictionary.
std::u16string LookupTranscription(std::u16string_view word);

// Looks every word of `words` up in Dictionary (LookupTranscription) and
// returns the ones with a transcription, in order. With the missing-word log
// on, the others are added to MissingWords. Finds nothing while no
// Dictionary is loaded.
FoundList CollectTranscriptions(const WordList& words);

}  // namespace orvane
