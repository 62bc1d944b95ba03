// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/annotation_view.h"
#include "dictionary/json_value.h"
#include "maintenance/dictionary_backup.h"
#include "maintenance/pending_events.h"

namespace orvane {

// The word lists of the two imports, in the working directory: CreateData
// rebuilds the dictionary file from the first, AppData merges the second.
inline constexpr char kCreateDataListFileName[] = "Dict.txt";
inline constexpr char kAppDataListFileName[] = "Add.txt";

// The word of a word-list line: the part before its first "=". A line
// without "=", or one that begins with "=", has an empty word.
std::u16string_view LineName(std::u16string_view line);

// The transcription of a word-list line: the part after its first "=" (later
// "=" belong to it). Empty when the word is empty.
std::u16string_view LineValue(std::u16string_view line);

// What StoreWordList did with the lines of a list.
struct StoredLines {
  size_t stored = 0;
  // Entries (lines with a word and a transcription) that the target could
  // not hold, PathPut storing nothing: words with "[" or "(", or words whose
  // place a dictionary file from another program filled with a value that
  // is no group. Lines that are no entries are ignored, not counted.
  size_t skipped = 0;
  size_t first_skipped = 0;  // its line number, from 1; 0 when none
};

// Stores the usable lines of a word list into `target`, in order. A line is
// word "=" transcription: the word is the text before the first "=", the
// transcription all text after it, neither trimmed. A line is ignored when
// either part is empty. The word is prepared as PrepareEntryWord does (a word
// longer than one code unit gets A-Z lowered) and the transcription stored
// under its BuildEntryKey with PathPut, so a later line for the same key
// replaces an earlier one. Returns how many lines were stored and skipped.
StoredLines StoreWordList(const std::vector<std::u16string>& lines,
                          JsonValue& target);

// What an import did, for the command line to report and the window to show.
struct ImportOutcome {
  bool imported = false;  // false when the list file does not exist
  size_t stored_lines = 0;
  size_t skipped_lines = 0;       // StoredLines::skipped
  size_t first_skipped_line = 0;  // StoredLines::first_skipped
  // Where the previous "Dict.dat" is kept; empty when there was none.
  std::filesystem::path backup;
  // A merge that changed nothing: "Dict.dat" held the merged dictionary
  // already, so it was not written and no backup was made.
  bool unchanged = false;
};

// Imports the word list `list_file` into `target` (a new, empty dictionary
// when null; the caller keeps ownership) and writes the result as the new
// "Dict.dat" of the working directory, keeping the previous one under a
// backup name (ReplaceDictionaryFile, at the time `clock` gives).
//
// When `list_file` does not exist, returns at once with nothing shown, read
// or written. Otherwise shows BusyStatus, lets `events` dispatch the pending
// events once, reads the list (StoreWordList), writes the file and shows
// DoneStatus. A merge into a given `target` that leaves "Dict.dat" as it is
// (DictionaryFileHolds) writes nothing and makes no backup (`unchanged`).
//
// Throws Error, leaving BusyStatus in the view: "Cannot open file ..." when
// the list cannot be read; an error naming the list file when it begins with
// the UTF-8 byte-order mark but is not valid UTF-8 (both before anything is
// moved or written); and the errors of ReplaceDictionaryFile. Entries stored
// into a given `target` before an error stay there.
ImportOutcome ImportWordList(const std::filesystem::path& list_file,
                             JsonValue* target, AnnotationView& view,
                             PendingEvents& events,
                             const LocalClock& clock = SystemLocalTime);

// The command CreateData: imports "Dict.txt" into a new, empty dictionary.
// Dictionary is not touched; the rebuilt file is used from the next start.
ImportOutcome CreateData(AnnotationView& view, PendingEvents& events,
                         const LocalClock& clock = SystemLocalTime);

// The command AppData: imports "Add.txt" into Dictionary, so the merged
// entries are found at once, and writes all of Dictionary to "Dict.dat".
// DictionaryModified is left as it is. Throws Error kNoDictionaryMessage,
// before anything is shown, when no Dictionary is loaded.
ImportOutcome AppData(AnnotationView& view, PendingEvents& events,
                      const LocalClock& clock = SystemLocalTime);

}  // namespace orvane
