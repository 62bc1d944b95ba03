// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/transcription_lookup.h"

#include "dictionary/dictionary.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane {

// With no Dictionary loaded, every word gets the empty text, which CollectTranscriptions treats as
// not found.
std::u16string LookupTranscription(std::u16string_view word) {
  if (!Dictionary) return {};
  return FindTranscription(*Dictionary, word);
}

FoundList CollectTranscriptions(const WordList& words, GuessSource* guesses) {
  FoundList found;
  for (const std::u16string& word : words) {
    std::u16string transcription = LookupTranscription(word);
    // An empty transcription counts as a miss, which keeps FoundEntry::transcription non-empty;
    // words found here never reach the missing-word log.
    if (!transcription.empty()) {
      found.push_back({word, std::move(transcription)});
      continue;
    }
    // The miss is logged before any guess is asked for, so a word that later gets a guess is still
    // logged.
    if (MissingWordLogEnabled && MissingWords) MissingWords->Add(word);
    if (guesses == nullptr) continue;
    std::u16string guess = guesses->Guess(word);
    // An empty guess drops the word; the third field marks the entry as guessed.
    if (!guess.empty()) found.push_back({word, std::move(guess), true});
  }
  return found;
}

}  // namespace orvane
