// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

namespace orvane {

// The state the program holds for its whole run. Everything runs on one
// thread; nothing here is locked.

class JsonValue;
class MissingWordSet;

// The dictionary tree of the running program, loaded at start-up from
// "Dict.dat". Null until then, and when the file yielded no tree.
extern std::unique_ptr<JsonValue> Dictionary;

// Set by single-entry editing; read when the window closes. The window
// clears it once the whole dictionary is on disk (a save at close, an import
// or a merge).
extern bool DictionaryModified;

// Whether the words without a transcription are collected this run: set
// once at start-up (StartMissingWordLog) when the log file exists.
extern bool MissingWordLogEnabled;

// The words of this run that had no transcription, ordered and compared
// without regard to letter case. Exists while MissingWordLogEnabled is set.
extern std::unique_ptr<MissingWordSet> MissingWords;

// The message when a command needs Dictionary and none is loaded.
inline constexpr char kNoDictionaryMessage[] =
    "No dictionary is loaded: the command needs the dictionary of "
    "\"Dict.dat\".";

// The loaded Dictionary, for the commands that work on it. Throws Error
// kNoDictionaryMessage when none is loaded.
JsonValue& RequireDictionary();

}  // namespace orvane
