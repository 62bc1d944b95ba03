#include "maintenance/entry_editing.h"

#include "dictionary/entry_key.h"
#include "guesser/program_guesses.h"
#include "state/program_state.h"

namespace orvane {

bool AddOrModifyEntry(std::u16string_view word_field,
                      std::u16string_view transcription_field) {
  const std::u16string_view word = TrimControl(word_field);
  const std::u16string_view transcription = TrimControl(transcription_field);
  if (word.empty() || transcription.empty()) return false;
  PathPut(RequireDictionary(), BuildEntryKey(PrepareEntryWord(word)),
          transcription);
  DictionaryModified = true;
  ForgetGuesses();
  return true;
}

}  // namespace orvane
