// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/entry_editing.h"

#include "common/error.h"
#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "guesser/program_guesses.h"
#include "state/program_state.h"

namespace orvane {

bool AddOrModifyEntry(std::u16string_view word_field,
                      std::u16string_view transcription_field) {
  const std::u16string_view word = TrimControl(word_field);
  const std::u16string_view transcription = TrimControl(transcription_field);
  // Checked before RequireDictionary, so blank fields return false even when no Dictionary is
  // loaded, rather than throwing.
  if (word.empty() || transcription.empty()) return false;
  // The prepared form is both the source of the key and the word NotStoredMessage names, so the
  // user sees the word as it would have been stored.
  const std::u16string prepared = PrepareEntryWord(word);
  const PutOutcome outcome =
      PathPut(RequireDictionary(), BuildEntryKey(prepared), transcription);
  // Throwing here, before the flag is set and the guesses are forgotten, leaves DictionaryModified
  // as it was when nothing was stored.
  if (outcome != PutOutcome::kStored) {
    throw Error(NotStoredMessage(prepared, outcome));
  }
  DictionaryModified = true;
  ForgetGuesses();
  return true;
}

std::string NotStoredMessage(std::u16string_view word, PutOutcome outcome) {
  // Appended piece by piece: GCC 12 at -O3 wrongly warns (-Wrestrict)
  // about a literal + std::string here.
  std::string quoted = "\"";
  quoted += ToUtf8(word);
  quoted += '"';
  // kNotAnObject, and kStored, which the caller must not pass, leave the switch and get the last
  // message.
  switch (outcome) {
    case PutOutcome::kArrayOrCallForm:
      return "Nothing stored: the dictionary cannot hold the word " + quoted +
             ", which holds \"[\" or \"(\".";
    case PutOutcome::kTooDeep:
      return "Nothing stored: the word " + quoted +
             " holds too many dots for the dictionary to hold it.";
    case PutOutcome::kNotAnObject:
    case PutOutcome::kStored:
      break;
  }
  return "Nothing stored: where the word " + quoted +
         " belongs, the dictionary holds a value that is not a group of "
         "entries (as a dictionary file from another program may).";
}

}  // namespace orvane
