#include "annotation/transcription_lookup.h"

#include "annotation/missing_word_set.h"
#include "common/program_state.h"
#include "dictionary/dictionary.h"

namespace orvane {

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
