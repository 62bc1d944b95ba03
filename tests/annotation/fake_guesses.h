// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "annotation/guess_source.h"

namespace orvane::testing {

// Guesses from a table, recording the words asked for.
class FakeGuesses final : public GuessSource {
 public:
  // The table is copied into a map; if a word appears twice, the map keeps its first
  // transcription.
  FakeGuesses(
      std::initializer_list<std::pair<const std::u16string, std::u16string>>
          guesses)
      : guesses_(guesses) {}

  std::u16string Guess(std::u16string_view word) override {
    // Every call is recorded in order, including repeats and words with no guess, so tests can
    // check which words were asked.
    asked.emplace_back(word);
    const auto found = guesses_.find(std::u16string(word));
    // A word missing from the table gives an empty string.
    return found == guesses_.end() ? std::u16string() : found->second;
  }

  std::vector<std::u16string> asked;

 private:
  std::map<std::u16string, std::u16string> guesses_;
};

}  // namespace orvane::testing
