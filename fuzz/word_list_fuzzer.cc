// SPDX-License-Identifier: GPL-3.0-or-later

// Bytes of a word list ("Dict.txt", "Add.txt") into the import: decoded as
// LoadTextLines decodes them, stored with StoreWordList into a new dictionary
// and into one that already holds entries. Every usable line counts as
// stored or skipped: an ordinary word (one without characters of the key's
// path syntax) as stored, and found again with the transcription of its last
// line, unless the target holds a value that is no group where it belongs;
// then it counts as skipped.
// The result must survive the dictionary file.

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"
#include "fuzz_check.h"
#include "maintenance/word_list_import.h"

namespace orvane {
namespace {

using fuzz::Check;

bool HasPathSyntax(std::u16string_view word) {
  return word.find_first_of(std::u16string_view(u"\0\b\t\n\f\r \"(),.:[]{}",
                                                17)) != std::u16string::npos;
}

// True when `tree` holds a member that is not an object where the path of
// the prepared `word` leads inward, so that PathPut stores nothing for it.
bool Blocked(const JsonValue& tree, std::u16string_view word) {
  const JsonValue* group = tree.object().Find(LengthGroupName(word.size()));
  if (group == nullptr) return false;
  if (!group->is_object()) return true;
  if (word.size() == 1) return false;
  const JsonValue* initial = group->object().Find(word.substr(0, 1));
  return initial != nullptr && !initial->is_object();
}

// The transcription each ordinary prepared word must end up in `target`
// with, and the number of usable lines, of those with an ordinary word, and
// of those whose word `target` blocks.
struct Expected {
  std::map<std::u16string, std::u16string> entries;
  size_t usable_lines = 0;
  size_t ordinary_lines = 0;
  size_t blocked_lines = 0;
};

Expected ExpectedOf(const std::vector<std::u16string>& lines,
                    const JsonValue& target) {
  Expected expected;
  for (const std::u16string& line : lines) {
    const size_t eq = line.find(u'=');
    if (eq == std::u16string::npos || eq == 0 || eq + 1 == line.size()) {
      continue;
    }
    ++expected.usable_lines;
    std::u16string word = line.substr(0, eq);
    if (word.size() > 1) {
      for (char16_t& u : word) {
        if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u - u'A' + u'a');
      }
    }
    if (Blocked(target, word)) {
      ++expected.blocked_lines;
    } else if (!HasPathSyntax(word)) {
      ++expected.ordinary_lines;
      expected.entries[word] = line.substr(eq + 1);
    }
  }
  return expected;
}

void CheckStored(const JsonValue& tree, const Expected& expected) {
  for (const auto& [word, transcription] : expected.entries) {
    Check(PathGet(tree, BuildEntryKey(word)) == transcription,
          "an ordinary word is found with its last transcription");
  }
}

void ImportAndCheck(const std::vector<std::u16string>& lines,
                    JsonValue target) {
  const Expected expected = ExpectedOf(lines, target);
  const StoredLines counts = StoreWordList(lines, target);
  Check(counts.stored + counts.skipped == expected.usable_lines,
        "every usable line is stored or skipped");
  Check(counts.stored >= expected.ordinary_lines,
        "every ordinary word is stored");
  Check(counts.skipped >= expected.blocked_lines,
        "every blocked word is skipped");
  Check((counts.skipped == 0) == (counts.first_skipped == 0) &&
            counts.first_skipped <= lines.size(),
        "the first skipped line is one of the list");
  CheckStored(target, expected);

  std::string bytes = DictionaryFileBytes(target);
  UnpackStream(bytes);
  std::optional<JsonValue> reloaded = ParseJson(bytes);
  Check(reloaded.has_value(), "the written dictionary loads again");
  Check(CompactJson(*reloaded) == CompactJson(target),
        "the written dictionary holds the same entries");
  CheckStored(*reloaded, expected);
}

JsonValue StartTree() {
  std::optional<JsonValue> tree = ParseJson(
      R"({"_05":{"h":{"hello":"h\u0259\u02c8l\u0259\u028a"}},)"
      R"("_01":{"a":"ei","A":"ei"},"_03":{"c":{"cat":"k\u00e6t"},"d":7},"_02":[]})");
  Check(tree.has_value(), "the start tree parses");
  return std::move(*tree);
}

}  // namespace
}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::u16string> lines =
      orvane::SplitLines(orvane::DecodeTextFile(bytes).text);
  orvane::ImportAndCheck(lines, orvane::JsonValue::Object());
  orvane::ImportAndCheck(lines, orvane::StartTree());
  return 0;
}
