#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/json_value.h"

namespace orvane {

// The local date and time a backup name is made from; tests give their own.
using LocalClock = std::function<std::tm()>;

// The local date and time now.
std::tm SystemLocalTime();

// The name the previous dictionary file is kept under: ten digits (the year
// in two digits, then month, day, hour and minute, each with a leading zero)
// and ".dat", such as "2403151430.dat" at 14:30 on 15 March 2024. Attempt
// n >= 2, for when the names before it are taken, gives "2403151430-n.dat".
std::string BackupFileName(const std::tm& time, int attempt = 1);

// Moves `file` to the first free backup name for `time` in its directory,
// never replacing anything. Returns the backup's path, or an empty path when
// `file` does not exist. Throws Error "Cannot move file ..." when the move
// fails for any other reason than a taken name; `file` is unchanged then.
std::filesystem::path MoveToBackup(const std::filesystem::path& file,
                                   const std::tm& time);

// Writes `tree` as the new dictionary file at `path` and keeps the previous
// file under a backup name. The new file is staged (written and flushed) in
// a temporary file first; only then is the previous file moved aside
// (MoveToBackup, at the time `clock` gives) and the temporary file renamed to
// `path`; when that last rename fails, the backup is moved back. So a failure
// at any step leaves the previous file at `path`.
//
// Returns the backup's path, or an empty path when there was no previous
// file. Throws Error "Cannot create file ..." when the new file cannot be
// staged (for example when `path` is a directory or read-only) or put in
// place, "Cannot move file ..." when the previous file cannot be moved
// aside, and zlib's text when compression fails.
std::filesystem::path ReplaceDictionaryFile(
    const JsonValue& tree, const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

// ReplaceDictionaryFile with the new file's `bytes` as they are.
std::filesystem::path ReplaceDictionaryFileBytes(
    std::string_view bytes, const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

}  // namespace orvane
