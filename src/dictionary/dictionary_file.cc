// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_file.h"

#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"

namespace orvane {

namespace {

// Builds the "too large" message shared by both size limits in ParseDictionaryFile.
[[noreturn]] void ThrowTooLarge(const std::filesystem::path& path,
                                const std::string& why) {
  throw Error("Dictionary file \"" + FullFileName(path) +
              "\" is too large: " + why);
}

}  // namespace

size_t MaxDictionaryTreeBytes(size_t text_bytes) {
  // For 10 MiB of text this allows 20 MiB plus 64 MiB, which is 84 MiB of tree.
  return 2 * text_bytes + (size_t{64} << 20);
}

std::unique_ptr<JsonValue> LoadDictionaryFile(
    const std::filesystem::path& path) {
  return ParseDictionaryFile(ReadFileBytes(path), path);
}

std::unique_ptr<JsonValue> ParseDictionaryFile(
    std::string buffer, const std::filesystem::path& path) {
  // Refused before anything is unpacked, so a forged length costs nothing.
  if (buffer.size() >= 4 && PackedLength(buffer) > kMaxDictionaryTextBytes) {
    // The check needs the four bytes of the length field. A shorter buffer skips it and is left to
    // UnpackStream.
    ThrowTooLarge(path, "it declares " + std::to_string(PackedLength(buffer)) +
                            " bytes of text, more than the " +
                            std::to_string(kMaxDictionaryTextBytes) +
                            " bytes (1 GiB) a dictionary may have.");
  }
  // Unpacks in place, so from here on buffer holds the JSON text. The tree budget below is
  // therefore reckoned from the size of the text, not of the packed file.
  UnpackStream(buffer);
  JsonParseResult parsed =
      ParseJsonWithin(buffer, MaxDictionaryTreeBytes(buffer.size()));
  // Going over budget throws instead of returning null, so callers can tell a huge file from a
  // damaged one.
  if (parsed.over_budget) {
    ThrowTooLarge(path,
                  "its " + std::to_string(buffer.size()) +
                      " bytes of text would take more than " +
                      std::to_string(MaxDictionaryTreeBytes(buffer.size())) +
                      " bytes of memory as a dictionary.");
  }
  // An empty text or incomplete JSON gives null, not an error.
  if (!parsed.value) return nullptr;
  return std::make_unique<JsonValue>(std::move(*parsed.value));
}

bool DictionaryFileHolds(const JsonValue& tree,
                         const std::filesystem::path& path) {
  std::string text;
  try {
    // Failures to read and to unpack both count as not holding the tree; only Error is caught.
    text = ReadFileBytes(path);
    UnpackStream(text);
  } catch (const Error&) {
    return false;
  }
  std::string expected;
  AppendCompactJson(tree, expected);
  // The texts are compared byte for byte. A file whose text differs from this compact form, such
  // as in spacing or member order, gives false.
  return text == expected;
}

std::unique_ptr<JsonValue> LoadStartupDictionary(
    const std::filesystem::path& path) {
  // Tested before reading, so a missing file gets this message instead of ReadFileBytes' "Cannot
  // open file".
  if (!FileExists(path)) throw Error(kMissingDictionaryMessage);
  return ParseStartupDictionary(ReadFileBytes(path), path);
}

std::unique_ptr<JsonValue> ParseStartupDictionary(
    std::string bytes, const std::filesystem::path& path) {
  std::unique_ptr<JsonValue> tree = ParseDictionaryFile(std::move(bytes), path);
  // Null covers both an empty file and incomplete JSON. A root that is an array or a string is
  // refused too, since lookups need an object root.
  if (!tree || !tree->is_object()) {
    throw Error("Dictionary file \"" + FullFileName(path) +
                "\" is damaged: it holds no dictionary.");
  }
  return tree;
}

std::string DictionaryFileBytes(const JsonValue& tree) {
  std::string buffer;
  AppendCompactJson(tree, buffer);
  // Does the reverse of the unpacking and parsing in ParseDictionaryFile.
  PackStream(buffer);
  return buffer;
}

void SaveDictionaryFile(const JsonValue& tree,
                        const std::filesystem::path& path) {
  // The bytes are built in full before the write starts, so a compression error leaves the file
  // untouched.
  WriteFileAtomically(path, DictionaryFileBytes(tree));
}

}  // namespace orvane
