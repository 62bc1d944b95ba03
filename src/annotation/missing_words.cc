// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/missing_words.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "common/file_io.h"
#include "common/text_file.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane {
namespace {

// Only the bytes A to Z are folded, and every other byte must match exactly, so "ERR.TXT" equals
// "err.txt" but a name that differs in a byte of a UTF-8 sequence does not.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> FindMissingWordLogFile(
    const std::filesystem::path& directory) {
  // The names differ in case only, so the preferred spellings come first
  // among all matches when they exist; otherwise the byte-order first.
  std::vector<std::string> names;
  std::error_code error;
  // A directory that cannot be opened sets `error` before the first step, so no name is gathered
  // and the result is nothing; a failure while stepping ends the loop with the names gathered so
  // far.
  for (std::filesystem::directory_iterator it(directory, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (EqualsIgnoringAsciiCase(name, kMissingWordLogProbeName) &&
        FileExists(it->path())) {
      names.push_back(name);
    }
  }
  if (names.empty()) return std::nullopt;
  // "Err.txt" is tried before "err.txt", so that spelling wins when both files exist.
  for (const char* preferred :
       {kMissingWordLogFileName, kMissingWordLogProbeName}) {
    for (const std::string& name : names) {
      if (name == preferred) return directory / name;
    }
  }
  // With neither preferred spelling present, the smallest name in byte order wins: of "eRR.txt"
  // and "ERR.TXT", "ERR.TXT" is chosen because 'E' sorts before 'e'.
  std::string first = names.front();
  for (const std::string& name : names) first = std::min(first, name);
  return directory / first;
}

void StartMissingWordLog() {
  MissingWordLogEnabled = FindMissingWordLogFile().has_value();
  // The set is emptied even when the log is off, so words collected earlier never outlive a
  // restart of the log.
  MissingWords.reset();
  if (MissingWordLogEnabled) MissingWords = std::make_unique<MissingWordSet>();
}

std::string SaveMissingWords() {
  if (!MissingWordLogEnabled || !MissingWords || MissingWords->empty()) {
    return {};
  }
  MissingWordSet merged = MissingWords->EmptyCopy();
  const std::optional<std::filesystem::path> found = FindMissingWordLogFile();
  // Only the file name is kept, so the file is read and written in the working directory, the same
  // one FindMissingWordLogFile searched by default.
  const std::filesystem::path file =
      found ? found->filename()
            : std::filesystem::path(kMissingWordLogFileName);
  if (found) {
    // The lines of the file go in before the collected words, so a word the log already holds
    // keeps the log's spelling.
    for (const std::u16string& line : LoadTextLines(file)) merged.Add(line);
  }
  for (const std::u16string& word : MissingWords->Words()) merged.Add(word);
  std::string notice = SaveTextLines(file, merged.Words());
  // The words are cleared only after SaveTextLines returns; if reading or writing throws, they
  // stay for the next attempt.
  MissingWords->Clear();
  return notice;
}

}  // namespace orvane
