#pragma once

#include <string>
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

// Looks every word of `words` up in Dictionary (LookupTranscription) and
// returns the ones with a transcription, in order. With the missing-word log
// on, the others are added to MissingWords. Finds nothing while no
// Dictionary is loaded.
FoundList CollectTranscriptions(const WordList& words);

}  // namespace orvane
