// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "dictionary/entry_key.h"
#include "dictionary/json_value.h"
#include "guesser/spelling_to_sound.h"

namespace orvane::testing {

// A dictionary tree of a few entries (words as the dictionary keeps them:
// lowered unless one character long).
inline JsonValue MakeTree(
    std::initializer_list<std::pair<std::u16string, std::u16string>> entries) {
  JsonValue tree = JsonValue::Object();
  for (const auto& [word, transcription] : entries) {
    PathPut(tree, BuildEntryKey(PrepareEntryWord(word)), transcription);
  }
  return tree;
}

// A reading of spelling that knows a few words and counts what it is
// asked.
class FakeSpelling final : public SpellingToSound {
 public:
  FakeSpelling(
      std::initializer_list<std::pair<const std::u16string, std::u16string>>
          readings)
      : readings_(readings) {}

  std::u16string Transcribe(std::u16string_view word) override {
    ++calls;
    const auto found = readings_.find(std::u16string(word));
    return found == readings_.end() ? std::u16string() : found->second;
  }

  int calls = 0;

 private:
  std::map<std::u16string, std::u16string> readings_;
};

}  // namespace orvane::testing
