// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>

#include "cli/cli_support.h"

namespace orvane::cli {

// Each command takes its arguments and returns the exit status. Failures
// are thrown as orvane::Error (printed to stderr, status 1) or UsageError.

// lookup [--guess] [--all] WORD...: one line per word, its transcription or
// nothing. With --guess a word the dictionary lacks gets its guess; with
// --all the line holds every reading of the bundled readings file as well,
// separated by "; ", each labelled "(noun)" and the like where known.
int LookupCommand(const Args& args);

// import: rebuilds "Dict.dat" from "Dict.txt", keeping the previous file
// under a backup name (the window's CreateData).
// import --bundled us|gb: replaces "Dict.dat" with the bundled American or
// British dictionary (ImportBundledDictionary), keeping the previous file
// under a backup name.
int ImportCommand(const Args& args);
int ImportBundledCommand(const std::string& accent);

// accent us|gb: switches "Dict.dat" to the other accent's bundled
// dictionary, keeping the entries the user added or changed (SwitchAccent).
int AccentCommand(const Args& args);

// The share folder of the bundled dictionaries, found as the launcher finds
// it: $ORVANE_SHARE, else ../share/orvane beside the program's own folder.
std::filesystem::path BundledShareDirectory();

// merge: merges "Add.txt" into the dictionary of "Dict.dat" and writes it,
// keeping the previous file under a backup name (the window's AppData).
int MergeCommand(const Args& args);

// export: writes the dictionary of "Dict.dat" to "Json.txt" as readable JSON.
int ExportCommand(const Args& args);

// add WORD TRANSCRIPTION: stores one entry as the add-or-modify button does
// and writes "Dict.dat".
int AddCommand(const Args& args);

// words [FILE]: the word list of the text of FILE (standard input when
// absent or "-"), one word per line.
int WordsCommand(const Args& args);

// annotate [--page] [--guess] [FILE]: the fragment the view shows for the whole
// text of FILE (standard input when absent or "-"), with the dictionary of
// "Dict.dat" and the missing-word log as the window keeps them. With --page
// the whole page with the fragment in its element "return"; with --guess
// the words the dictionary lacks are annotated with marked guesses.
int AnnotateCommand(const Args& args);

}  // namespace orvane::cli
