// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/word_list_import.h"

#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "guesser/program_guesses.h"
#include "maintenance/status_texts.h"
#include "state/program_state.h"

namespace orvane {
namespace {

// The lines of a word list. A list that claims UTF-8 by its byte-order mark
// but is not UTF-8 is refused: read as empty, it would replace the
// dictionary by nothing and still report success.
std::vector<std::u16string> LoadWordList(const std::filesystem::path& path) {
  const TextFileContent content = ReadTextFile(path);
  if (content.invalid_utf8) {
    throw Error("Word list \"" + FullFileName(path) +
                "\" begins with the UTF-8 byte-order mark but is not valid "
                "UTF-8; nothing was imported.");
  }
  return SplitLines(content.text);
}

}  // namespace

std::u16string_view LineName(std::u16string_view line) {
  const size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return {};
  return line.substr(0, eq);
}

std::u16string_view LineValue(std::u16string_view line) {
  const size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos || eq == 0) return {};
  return line.substr(eq + 1);
}

StoredLines StoreWordList(const std::vector<std::u16string>& lines,
                          JsonValue& target) {
  StoredLines counts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view word = LineName(lines[i]);
    const std::u16string_view transcription = LineValue(lines[i]);
    if (word.empty() || transcription.empty()) continue;
    if (PathPut(target, BuildEntryKey(PrepareEntryWord(word)), transcription) ==
        PutOutcome::kStored) {
      ++counts.stored;
    } else if (counts.skipped++ == 0) {
      counts.first_skipped = i + 1;
    }
  }
  return counts;
}

ImportOutcome ImportWordList(const std::filesystem::path& list_file,
                             JsonValue* target, AnnotationView& view,
                             PendingEvents& events, const LocalClock& clock) {
  ImportOutcome outcome;
  if (!FileExists(list_file)) return outcome;
  view.ShowStatus(BusyStatus);
  events.DispatchPending();

  JsonValue new_dictionary;
  const bool merge = target != nullptr;
  if (!merge) {
    new_dictionary = JsonValue::Object();
    target = &new_dictionary;
  }
  const StoredLines counts = StoreWordList(LoadWordList(list_file), *target);
  outcome.stored_lines = counts.stored;
  outcome.skipped_lines = counts.skipped;
  outcome.first_skipped_line = counts.first_skipped;
  ForgetGuesses();  // the guesses may rest on entries that changed
  // A merge that brings nothing new would only add a backup that equals
  // the file.
  outcome.unchanged = merge && DictionaryFileHolds(*target);
  if (!outcome.unchanged)
    outcome.backup = ReplaceDictionaryFile(*target, clock);
  outcome.imported = true;
  view.ShowStatus(DoneStatus);
  return outcome;
}

ImportOutcome CreateData(AnnotationView& view, PendingEvents& events,
                         const LocalClock& clock) {
  return ImportWordList(kCreateDataListFileName, nullptr, view, events, clock);
}

ImportOutcome AppData(AnnotationView& view, PendingEvents& events,
                      const LocalClock& clock) {
  return ImportWordList(kAppDataListFileName, &RequireDictionary(), view,
                        events, clock);
}

}  // namespace orvane
