// SPDX-License-Identifier: GPL-3.0-or-later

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

// How KeepBackup makes the backup: kLink as a second name of the same file
// (a hard link), falling back to a copy where the file system has no hard
// links; kCopy always as a copy (staged and flushed under a temporary name
// first, then renamed to the free name).
enum class BackupMethod { kLink, kCopy };

// Keeps `file` as it is under the first free backup name for `time` in its
// directory, never replacing anything; `file` itself stays where it is.
// Returns the backup's path, or an empty path when `file` does not exist.
// Throws Error "Cannot move file ..." naming `file` and the backup when the
// backup cannot be made for any other reason than a taken name; nothing is
// left behind then.
std::filesystem::path KeepBackup(const std::filesystem::path& file,
                                 const std::tm& time,
                                 BackupMethod method = BackupMethod::kLink);

// Writes `tree` as the new dictionary file at `path` and keeps the previous
// file under a backup name, so that a file named `path` exists at every
// moment, whenever the process is stopped. The new file is staged (written
// and flushed) in a temporary file first; then the previous file gets its
// backup name beside its own (KeepBackup, at the time `clock` gives), the
// directory is flushed, the temporary file is renamed over `path` and the
// directory flushed again. When the rename fails, the backup just made is
// removed. So a failure at any step leaves the previous file at `path` and
// nothing new beside it, and after a crash of the system `path` holds the
// previous file or the new one, the new one only with its backup.
//
// Returns the backup's path, or an empty path when there was no previous
// file. Throws Error "Cannot create file ..." when the new file cannot be
// staged (for example when `path` is a directory or read-only) or put in
// place, "Cannot move file ..." when the backup cannot be made, and zlib's
// text when compression fails.
std::filesystem::path ReplaceDictionaryFile(
    const JsonValue& tree, const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

// ReplaceDictionaryFile with the new file's `bytes` as they are.
std::filesystem::path ReplaceDictionaryFileBytes(
    std::string_view bytes, const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

// The newest backup in `directory`: of the files named as BackupFileName
// makes them, the one of the latest minute by its name, and of that minute
// the one of the highest attempt. Empty when there is none.
std::filesystem::path NewestBackup(
    const std::filesystem::path& directory = std::filesystem::path("."));

// The message when the dictionary file is missing at start:
// kMissingDictionaryMessage, and when `directory` holds a backup, a
// sentence after it that names the newest one (NewestBackup, by its full
// name) and how to use it.
std::string MissingDictionaryMessage(
    const std::filesystem::path& directory = std::filesystem::path("."));

}  // namespace orvane
