// SPDX-License-Identifier: GPL-3.0-or-later

#include <filesystem>
#include <string>

#include "cli/commands.h"
#include "common/platform.h"
#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/accent_switch.h"
#include "maintenance/dictionary_recovery.h"

namespace orvane::cli {
namespace {

// "us" or "gb", else a usage error.
DictionaryAccent ParseAccent(const std::string& arg) {
  // Only the exact lowercase "us" and "gb" are accepted; "US" or "uk" throws UsageError, which
  // main turns into the usage text and exit status 2.
  if (arg == "us") return DictionaryAccent::kAmerican;
  if (arg == "gb") return DictionaryAccent::kBritish;
  throw UsageError();
}

// Any accent other than kBritish is named "American".
const char* AccentName(DictionaryAccent accent) {
  return accent == DictionaryAccent::kBritish ? "British" : "American";
}

// Where the previous dictionary file went, for the end of a report.
std::string BackupText(const std::filesystem::path& backup) {
  // An empty backup path means no earlier dictionary file was moved aside, so the report ends
  // without naming a file.
  if (backup.empty()) return "; there was no previous dictionary file.";
  // Only the file name is printed, not its folder: a backup at "a/b.x" prints as "b.x".
  return "; the previous one is kept as \"" + backup.filename().string() +
         "\".";
}

}  // namespace

// The share folder is the folder holding the bundled dictionary that BundledDictionaryPath finds
// from the program's own folder.
std::filesystem::path BundledShareDirectory() {
  return BundledDictionaryPath(platform::ExecutableFolder()).parent_path();
}

int ImportBundledCommand(const std::string& accent_arg) {
  // The argument is parsed first, so a bad accent throws before "Dict.dat" is touched.
  const DictionaryAccent accent = ParseAccent(accent_arg);
  const std::filesystem::path backup =
      ImportBundledDictionary(accent, BundledShareDirectory());
  PrintMessage(ToUtf16(std::string("Stored the bundled ") + AccentName(accent) +
                       " dictionary in \"" + kDictionaryFileName + "\"" +
                       BackupText(backup)));
  return 0;
}

int AccentCommand(const Args& args) {
  if (args.size() != 1) throw UsageError();
  const DictionaryAccent accent = ParseAccent(args[0]);
  const AccentSwitchOutcome outcome =
      SwitchAccent(accent, BundledShareDirectory());
  // outcome.from is the accent the replaced dictionary had. One kept entry reads "1 entry", while
  // 0 or 2 read "0 entries" and "2 entries".
  PrintMessage(ToUtf16(std::string("Switched \"") + kDictionaryFileName +
                       "\" from the " + AccentName(outcome.from) + " to the " +
                       AccentName(accent) + " bundled dictionary, keeping " +
                       std::to_string(outcome.kept_entries) +
                       (outcome.kept_entries == 1 ? " entry" : " entries") +
                       " of your own" + BackupText(outcome.backup)));
  return 0;
}

}  // namespace orvane::cli
