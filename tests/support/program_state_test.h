// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "dictionary/entry_key.h"
#include "dictionary/json_value.h"
#include "guesser/program_guesses.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"

namespace orvane::testing {

// Puts back the program-wide state of a fresh start: no Dictionary, not
// modified, the missing-word log off with no collection, and no kept
// guesser. The guesser goes too because it knows its Dictionary by address:
// a test's new tree at the address of an earlier test's freed one would be
// read through the old tree's guesses.
inline void ResetProgramState() {
  Dictionary.reset();
  DictionaryModified = false;
  MissingWordLogEnabled = false;
  MissingWords.reset();
  ForgetGuesses();
}

// Starts and ends every test with the program-wide state of a fresh start
// (ResetProgramState), since every part of it outlives a test.
class ProgramStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetProgramState(); }
  void TearDown() override { ResetProgramState(); }

  // Puts a Dictionary of these entries in place. The words are taken as
  // LookupTranscription prepares them: lowered unless one character long.
  static void UseDictionary(
      std::initializer_list<std::pair<std::u16string, std::u16string>>
          entries) {
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
    for (const auto& [word, transcription] : entries) {
      PathPut(*Dictionary, BuildEntryKey(word), transcription);
    }
  }

  // Switches the missing-word log on with an empty collection in the root
  // order.
  static void LogMissingWords() {
    MissingWordLogEnabled = true;
    MissingWords = std::make_unique<MissingWordSet>("root");
  }
};

}  // namespace orvane::testing
