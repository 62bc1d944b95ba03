#include "dictionary/dictionary_file.h"

#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"

namespace orvane {

std::unique_ptr<JsonValue> LoadDictionaryFile(
    const std::filesystem::path& path) {
  return ParseDictionaryFile(ReadFileBytes(path));
}

std::unique_ptr<JsonValue> ParseDictionaryFile(std::string bytes) {
  UnpackStream(bytes);
  std::optional<JsonValue> tree = ParseJson(bytes);
  if (!tree) return nullptr;
  return std::make_unique<JsonValue>(std::move(*tree));
}

bool DictionaryFileHolds(const JsonValue& tree,
                         const std::filesystem::path& path) {
  std::string text;
  try {
    text = ReadFileBytes(path);
    UnpackStream(text);
  } catch (const Error&) {
    return false;
  }
  std::string expected;
  AppendCompactJson(tree, expected);
  return text == expected;
}

std::unique_ptr<JsonValue> LoadStartupDictionary(
    const std::filesystem::path& path) {
  if (!FileExists(path)) throw Error(kMissingDictionaryMessage);
  return ParseStartupDictionary(ReadFileBytes(path), path);
}

std::unique_ptr<JsonValue> ParseStartupDictionary(
    std::string bytes, const std::filesystem::path& path) {
  std::unique_ptr<JsonValue> tree = ParseDictionaryFile(std::move(bytes));
  if (!tree || !tree->is_object()) {
    throw Error("Dictionary file \"" + FullFileName(path) +
                "\" is damaged: it holds no dictionary.");
  }
  return tree;
}

std::string DictionaryFileBytes(const JsonValue& tree) {
  std::string buffer;
  AppendCompactJson(tree, buffer);
  PackStream(buffer);
  return buffer;
}

void SaveDictionaryFile(const JsonValue& tree,
                        const std::filesystem::path& path) {
  WriteFileAtomically(path, DictionaryFileBytes(tree));
}

}  // namespace orvane
