// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/annotation_view.h"
#include "dictionary/json_value.h"
#include "guesser/accent.h"
#include "guesser/guesser.h"
#include "maintenance/pending_events.h"
#include "maintenance/word_list_import.h"

namespace orvane::cli {

// The arguments of a command, after the command's name, as the shell passed
// them (in the locale's character set).
using Args = std::vector<std::string>;

// Thrown for a command line that does not fit the command; main prints the
// usage and exits with status 2.
struct UsageError {};

// The dictionary of "Dict.dat", as the window loads it at start. Throws
// Error MissingDictionaryMessage() when the file does not exist (naming the
// newest backup, if any), and the errors of LoadStartupDictionary.
std::unique_ptr<JsonValue> LoadDictionary();

// An argument decoded from the locale's character set.
std::u16string ArgText(std::string_view arg);

// The text of FILE, or of standard input when `file` is "-": decoded by the
// text-file rules (byte-order mark, else the locale's character set) with
// every lone CR and LF turned into CR LF, as the editor holds text. Throws
// Error "Cannot open file ..." when the file cannot be read.
std::u16string ReadInputText(const std::string& file);

// The guesser for `dictionary` in `accent`, reading spelling with eSpeak NG
// when the build has it. Without eSpeak NG it says so on standard error,
// once per run.
std::unique_ptr<Guesser> MakeGuesser(const JsonValue& dictionary,
                                     Accent accent);

// A file of the bundled data that is installed beside the program
// (share/orvane/ next to bin/, or the build tree's share/orvane/), or in
// the folder that the environment variable ORVANE_SHARE names.
std::filesystem::path BundledDataFile(const char* name);

// Writes text to standard output as UTF-8, unchanged.
void PrintUtf8(std::u16string_view text);

// Writes one line to standard error as UTF-8: `text` and a line break.
void PrintMessage(std::u16string_view text);

// The window as the maintenance commands see it from the command line: each
// status fragment becomes a line of text on standard error (its markup
// removed), and there are no pending events to dispatch.
class StatusPrinter final : public AnnotationView, public PendingEvents {
 public:
  void SetBusyCursor() override {}
  void SetDefaultCursor() override {}
  void ClearEditFields() override {}
  void SetEditFields(std::u16string_view, std::u16string_view) override {}
  void ShowStatus(std::u16string_view fragment) override;
  void DispatchPending() override {}
};

// Tells on standard error what an import did with `list_file`: how many
// lines it stored and where the previous dictionary file is kept, or that
// a merge changed nothing and wrote nothing, then, on a line of its own when
// there were any, how many lines it skipped. Returns
// the exit status: 0, or 1 when the list file was missing and nothing was
// done.
int ReportImport(const ImportOutcome& outcome, const char* list_file);

}  // namespace orvane::cli
