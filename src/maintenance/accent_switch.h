// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <filesystem>

#include "dictionary/dictionary_file.h"
#include "dictionary/json_value.h"
#include "maintenance/dictionary_backup.h"

namespace orvane {

// The two bundled dictionaries and switching a working directory's
// "Dict.dat" from one to the other without losing what the user did.

// The accent of a bundled dictionary.
enum class DictionaryAccent { kAmerican, kBritish };

// The bundled dictionaries' file names in the share folder
// (share/orvane/ of an installation or a build tree).
inline constexpr char kAmericanBundledFileName[] = "Dict.dat";
inline constexpr char kBritishBundledFileName[] = "Dict-GB.dat";

// The bundled dictionary of `accent` in `share_dir`.
std::filesystem::path BundledDictionaryPath(
    const std::filesystem::path& share_dir, DictionaryAccent accent);

// The accent whose bundled dictionary `user` agrees with most: the one with
// more entries (string leaves at the same path) of the same text. A tie
// counts as American, the accent a first run without a choice gets.
DictionaryAccent InferAccent(const JsonValue& user, const JsonValue& american,
                             const JsonValue& british);

// Copies into `target` every entry of `user` that differs from `bundled`
// (the bundled dictionary the user's file was made from): entries the user
// added, and entries whose text the user changed. An entry is a value that
// is not an object, at its path of member names; `target` gets it at the
// same path, creating the objects on the way and replacing what is there.
// Entries the user's file lacks are not removed from `target`. Returns the
// number of entries copied. `user` and `bundled` are not changed.
size_t CarryUserEntries(const JsonValue& user, const JsonValue& bundled,
                        JsonValue& target);

// What SwitchAccent did.
struct AccentSwitchOutcome {
  DictionaryAccent from = DictionaryAccent::kAmerican;  // as inferred
  size_t kept_entries = 0;       // the user's entries carried over
  std::filesystem::path backup;  // the previous "Dict.dat"; empty when
                                 // there was none
};

// Switches the dictionary file `path` of the working directory to the
// bundled dictionary of `to`, keeping the user's own entries: the accent it
// was made from is inferred (InferAccent), the entries in which it differs
// from that bundled dictionary are carried over (CarryUserEntries) onto the
// bundled dictionary of `to`, and the result replaces `path` as an import
// does, the previous file kept under a backup name (ReplaceDictionaryFile,
// at the time `clock` gives). Without a file at `path` the bundled
// dictionary of `to` is written there. Switching to the accent the file
// already has rewrites it with the same entries (and a backup).
//
// The dictionary a program has loaded is not touched: a window that shows
// it loads the new file afterwards (LoadStartupDictionary). Meant for the
// window's switch command and `orvane-cli accent`; it shows no status.
//
// Throws Error "Cannot open file ..." when a bundled dictionary is missing
// or unreadable, Error "Dictionary file "<full name>" is damaged: it holds
// no dictionary." for a file that holds no dictionary, the errors of
// UnpackStream for a damaged one, and those of ReplaceDictionaryFile. Any
// failure leaves the previous file at `path`.
AccentSwitchOutcome SwitchAccent(
    DictionaryAccent to, const std::filesystem::path& share_dir,
    const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

// Replaces the dictionary file `path` with the bundled dictionary of
// `accent`, as an import does: the previous file is kept under a backup
// name. Returns the backup's path, or an empty path when there was no
// previous file. Throws as SwitchAccent.
std::filesystem::path ImportBundledDictionary(
    DictionaryAccent accent, const std::filesystem::path& share_dir,
    const LocalClock& clock = SystemLocalTime,
    const std::filesystem::path& path = kDictionaryFileName);

}  // namespace orvane
