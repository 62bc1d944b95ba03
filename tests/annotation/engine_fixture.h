#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "dictionary/entry_key.h"
#include "dictionary/json_value.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane::testing {

// Puts a small Dictionary in place (words as LookupTranscription prepares
// them: lowered unless one character long) and leaves the program-wide
// state as it found it: no dictionary, the missing-word log off.
class EngineTest : public ::testing::Test {
 protected:
  ~EngineTest() override {
    Dictionary.reset();
    MissingWordLogEnabled = false;
    MissingWords.reset();
  }

  void UseDictionary(
      std::initializer_list<std::pair<std::u16string, std::u16string>>
          entries) {
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
    for (const auto& [word, transcription] : entries) {
      PathPut(*Dictionary, BuildEntryKey(word), transcription);
    }
  }

  // Switches the log on with an empty collection in the root order.
  void LogMissingWords() {
    MissingWordLogEnabled = true;
    MissingWords = std::make_unique<MissingWordSet>("root");
  }
};

}  // namespace orvane::testing
