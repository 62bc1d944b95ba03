// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "annotation/guess_source.h"
#include "annotation/word_extraction.h"

namespace orvane {

// One word of a text that has a transcription.
struct FoundEntry {
  std::u16string word;
  std::u16string transcription;  // never empty
  bool guessed = false;          // from a GuessSource, not the dictionary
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
//
// With `guesses`, a word the dictionary lacks is asked of it; a guess makes
// an entry marked `guessed`, and the word is still added to MissingWords
// (the log lists what the dictionary lacks). Null `guesses` (the default)
// gives exactly the dictionary's entries.
FoundList CollectTranscriptions(const WordList& words,
                                GuessSource* guesses = nullptr);

}  // namespace orvane
