// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary.h"

#include <algorithm>

#include "common/word_chars.h"
#include "dictionary/entry_key.h"

namespace orvane {
namespace {

// Words of the word pattern hold letters, digits, apostrophes and hyphens
// only; for them the three levels of the key can be walked directly.
bool IsPlainWord(std::u16string_view word) {
  return std::all_of(word.begin(), word.end(), IsWordPatternChar);
}

}  // namespace

std::u16string FindTranscription(const JsonValue& tree,
                                 std::u16string_view word) {
  word = TrimControl(word);
  if (word.empty()) return {};
  const std::u16string prepared = PrepareEntryWord(word);
  if (!IsPlainWord(prepared)) return PathGet(tree, BuildEntryKey(prepared));
  if (!tree.is_object()) return {};

  const JsonValue* group = tree.object().Find(LengthGroupName(prepared.size()));
  if (group == nullptr || !group->is_object()) return {};
  const JsonObject* words = &group->object();
  if (prepared.size() > 1) {
    const JsonValue* initial = words->Find(prepared.substr(0, 1));
    if (initial == nullptr || !initial->is_object()) return {};
    words = &initial->object();
  }
  return StoredText(words->Find(prepared));
}

}  // namespace orvane
