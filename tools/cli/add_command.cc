// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "maintenance/entry_editing.h"
#include "state/program_state.h"

namespace orvane::cli {

int AddCommand(const Args& args) {
  // Exactly the word and the transcription are required.
  if (args.size() != 2) throw UsageError();
  Dictionary = LoadDictionary();
  const std::u16string word = ArgText(args[0]);
  // A false result stores nothing and skips the save, so "Dict.dat" stays as it was and the exit
  // status is 1.
  if (!AddOrModifyEntry(word, ArgText(args[1]))) {
    PrintMessage(
        u"Nothing stored: the word and the transcription must not be empty.");
    return 1;
  }
  SaveDictionaryFile(*Dictionary);
  // The word is reported in the form used as the entry's key (control characters trimmed, then
  // prepared), not as typed.
  PrintMessage(u"Stored \"" + PrepareEntryWord(TrimControl(word)) +
               u"\" in \"Dict.dat\".");
  return 0;
}

}  // namespace orvane::cli
