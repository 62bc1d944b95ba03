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
  std::string buffer = ReadFileBytes(path);
  UnpackStream(buffer);
  std::optional<JsonValue> tree = ParseJson(buffer);
  if (!tree) return nullptr;
  return std::make_unique<JsonValue>(std::move(*tree));
}

std::unique_ptr<JsonValue> LoadStartupDictionary(
    const std::filesystem::path& path) {
  if (!FileExists(path)) throw Error(kMissingDictionaryMessage);
  std::unique_ptr<JsonValue> tree = LoadDictionaryFile(path);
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
