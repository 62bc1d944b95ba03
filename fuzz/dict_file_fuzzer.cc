// SPDX-License-Identifier: GPL-3.0-or-later

// Bytes of a "Dict.dat" written elsewhere, read as the start-up reads it
// (UnpackStream, then the JSON reader), and the same bytes as bare JSON text.
// Damaged files may raise Error; anything else escaping is a fault. When a
// tree results, it is saved and loaded again: the reloaded tree must hold the
// same entries, and saving it again must give the same bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "common/error.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"
#include "fuzz_check.h"

namespace orvane {
namespace {

using fuzz::Check;

// The tree in a dictionary file's bytes, as LoadDictionaryFile reads them.
std::optional<JsonValue> Load(std::string bytes) {
  UnpackStream(bytes);
  return ParseJson(bytes);
}

void CheckSavedAndLoadedAgain(const JsonValue& tree) {
  const std::string saved = DictionaryFileBytes(tree);
  Check(saved.size() > 4, "a saved tree gives a length and a stream");
  std::optional<JsonValue> reloaded = Load(saved);
  Check(reloaded.has_value(), "a saved tree loads again");
  Check(CompactJson(*reloaded) == CompactJson(tree),
        "the reloaded tree holds the same entries");
  Check(DictionaryFileBytes(*reloaded) == saved,
        "saving the reloaded tree gives the same bytes");
}

void FromFileBytes(const std::string& bytes) {
  std::optional<JsonValue> tree;
  try {
    tree = Load(bytes);
  } catch (const Error&) {
    return;  // a damaged file: its error is what the user sees
  }
  if (tree) CheckSavedAndLoadedAgain(*tree);
}

void FromJsonText(const std::string& text) {
  std::optional<JsonValue> tree = ParseJson(text);
  if (tree) CheckSavedAndLoadedAgain(*tree);
}

}  // namespace
}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  orvane::FromFileBytes(bytes);
  orvane::FromJsonText(bytes);
  return 0;
}
