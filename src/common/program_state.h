#pragma once

#include <memory>

namespace orvane {

// The state the program holds for its whole run. Everything runs on one
// thread; nothing here is locked.

class JsonValue;

// The dictionary tree of the running program, loaded at start-up from
// "Dict.dat". Null until then, and when the file yielded no tree.
extern std::unique_ptr<JsonValue> Dictionary;

// Set by single-entry editing, never cleared; read when the window closes.
extern bool DictionaryModified;

// The message when a command needs Dictionary and none is loaded.
inline constexpr char kNoDictionaryMessage[] =
    "No dictionary is loaded: the command needs the dictionary of "
    "\"Dict.dat\".";

// The loaded Dictionary, for the commands that work on it. Throws Error
// kNoDictionaryMessage when none is loaded.
JsonValue& RequireDictionary();

}  // namespace orvane
