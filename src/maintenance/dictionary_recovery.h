// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

#include "dictionary/dictionary_file.h"
#include "maintenance/dictionary_backup.h"

namespace orvane {

// The environment variable that names the folder of the program's shared
// files (the bundled "Dict.dat"), as the launcher orvane-launch reads it.
inline constexpr char kShareFolderVariable[] = "ORVANE_SHARE";

// Where the dictionary that ships with the program lies, found as the
// launcher finds it: "Dict.dat" in the folder kShareFolderVariable names
// when that is set and not empty, else in ../share/orvane beside
// `program_folder`. The path is formed whether the file exists or not.
std::filesystem::path BundledDictionaryPath(
    const std::filesystem::path& program_folder);

// Puts a copy of the bundled dictionary file `bundled` in place of the
// dictionary file at `path` (one that failed to load), which is kept under
// a backup name (MoveToBackup at the time `clock` gives), never deleted.
// Returns the backup's path (empty when `path` did not exist).
//
// Throws Error before anything is moved when `bundled` cannot be read
// ("Cannot open file ...") or holds no dictionary (the errors of
// LoadStartupDictionary), and the errors of ReplaceDictionaryFile, which
// leaves the file at `path` as it was.
std::filesystem::path StartWithBundledDictionary(
    const std::filesystem::path& bundled,
    const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

}  // namespace orvane
