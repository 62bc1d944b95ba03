// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "dictionary/json_value.h"

namespace orvane {

// The dictionary file: the tree as compact JSON, packed by PackStream.
inline constexpr char kDictionaryFileName[] = "Dict.dat";

// The message when the dictionary file is missing at start.
inline constexpr char kMissingDictionaryMessage[] = "数据文件丢失!";

// The largest text a dictionary file may declare in its length field: 1 GiB,
// two hundred times the bundled dictionary's.
inline constexpr uint32_t kMaxDictionaryTextBytes = uint32_t{1} << 30;

// The memory a tree read from `text_bytes` of text may take: twice the text
// and 64 MiB more. The bundled dictionary's tree takes 1.8 times its text;
// the 64 MiB leave room for small files of other shapes. So loading never
// holds much more than three times the text: the text and its tree.
size_t MaxDictionaryTreeBytes(size_t text_bytes);

// Reads the dictionary file and returns its tree, or null when the file is
// empty or its text is not a complete JSON value (no error then). Throws
// Error "Cannot open file ..." when the file cannot be read; Error
// "Dictionary file "<full name>" is too large: ..." before unpacking when its
// length field declares more than kMaxDictionaryTextBytes, and while reading
// the text when its tree would take more than MaxDictionaryTreeBytes; and
// the errors of UnpackStream for a damaged file.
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

// The tree that the bytes of the dictionary file `path` hold, as
// LoadDictionaryFile gives it (`path` only names the file in messages).
// Throws the errors of LoadDictionaryFile but the one of reading.
std::unique_ptr<JsonValue> ParseDictionaryFile(
    std::string bytes, const std::filesystem::path& path = kDictionaryFileName);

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
