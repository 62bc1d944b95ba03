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

size_t StoreWordList(const std::vector<std::u16string>& lines,
                     JsonValue& target) {
  size_t stored = 0;
  for (const std::u16string& line : lines) {
    const std::u16string_view word = LineName(line);
    const std::u16string_view transcription = LineValue(line);
    if (word.empty() || transcription.empty()) continue;
    PathPut(target, BuildEntryKey(PrepareEntryWord(word)), transcription);
    ++stored;
  }
  return stored;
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
  outcome.stored_lines = StoreWordList(LoadWordList(list_file), *target);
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
