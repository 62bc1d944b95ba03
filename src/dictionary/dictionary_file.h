#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/json_value.h"

namespace orvane {

// The dictionary file: the tree as compact JSON, packed by PackStream.
inline constexpr char kDictionaryFileName[] = "Dict.dat";

// The message when the dictionary file is missing at start.
inline constexpr char kMissingDictionaryMessage[] = "数据文件丢失!";

// Reads the dictionary file and returns its tree, or null when the file is
// empty or its text is not a complete JSON value (no error then). Throws
// Error "Cannot open file ..." when the file cannot be read, and the errors
// of UnpackStream for a damaged file.
std::unique_ptr<JsonValue> LoadDictionaryFile(
    const std::filesystem::path& path = kDictionaryFileName);

// Loads the dictionary a program starts with. Throws Error
// kMissingDictionaryMessage when the file does not exist, Error "Dictionary
// file "<full name>" is damaged: it holds no dictionary." when it yields no
// tree or a root that is not an object, and the errors of LoadDictionaryFile.
std::unique_ptr<JsonValue> LoadStartupDictionary(
    const std::filesystem::path& path = kDictionaryFileName);

// The bytes of the dictionary file that holds `tree`: its compact JSON text,
// packed. Throws Error with zlib's text when compression fails.
std::string DictionaryFileBytes(const JsonValue& tree);

// The tree that the bytes of a dictionary file hold, as LoadDictionaryFile
// gives it. Throws the errors of UnpackStream.
std::unique_ptr<JsonValue> ParseDictionaryFile(std::string bytes);

// The dictionary a program works with from the bytes of the dictionary file
// at `path` (for the message): throws as LoadStartupDictionary does for a
// file that exists.
std::unique_ptr<JsonValue> ParseStartupDictionary(
    std::string bytes, const std::filesystem::path& path);

// Whether the dictionary file at `path` holds exactly `tree`: its text is
// the compact JSON text of `tree`, so writing `tree` would change nothing.
// False when the file is missing, cannot be read or is damaged.
bool DictionaryFileHolds(
    const JsonValue& tree,
    const std::filesystem::path& path = kDictionaryFileName);

// Writes `tree` to the dictionary file, replacing it whole, or not at all:
// on failure the previous file stays as it was. Throws Error "Cannot create
// file ..." when the file cannot be written, and zlib's text when
// compression fails.
void SaveDictionaryFile(
    const JsonValue& tree,
    const std::filesystem::path& path = kDictionaryFileName);

}  // namespace orvane
