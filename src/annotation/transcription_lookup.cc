#include "annotation/transcription_lookup.h"

#include "dictionary/dictionary.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane {

std::u16string LookupTranscription(std::u16string_view word) {
  if (!Dictionary) return {};
  return FindTranscription(*Dictionary, word);
}

FoundList CollectTranscriptions(const WordList& words) {
  FoundList found;
  for (const std::u16string& word : words) {
    std::u16string transcription = LookupTranscription(word);
    if (!transcription.empty()) {
      found.push_back({word, std::move(transcription)});
    } else if (MissingWordLogEnabled && MissingWords) {
      MissingWords->Add(word);
    }
  }
  return found;
}

}  // namespace orvane
