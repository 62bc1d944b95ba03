// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace orvane {

// Where annotation gets a pronunciation for a word the dictionary lacks.
// The guesser layer implements it; annotation shows what it returns as a
// guess and never stores it. Used from the thread that annotates.
class GuessSource {
 public:
  virtual ~GuessSource() = default;

  // The guessed transcription of `word` (an entry of a WordList, spelled as
  // the text has it), or the empty text when there is none. Must not throw
  // for a word it cannot guess.
  virtual std::u16string Guess(std::u16string_view word) = 0;
};

}  // namespace orvane
