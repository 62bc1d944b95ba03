// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guesser/phones.h"

namespace orvane::cmudict {

// Which letters of a word spell each of its phones. Several rules of the
// converter depend on the spelling: "au" in "cause" is the vowel ɔ, the "a"
// of "bath" is a BATH vowel in British English, the "u" of "tune" keeps its
// yod there, and so on.

// The letters of one phone: [begin, end) in the word, empty for a phone that
// no letter spells (the j of "cute" or the ə of "rhythm").
struct LetterSpan {
  size_t begin = 0;
  size_t end = 0;

  bool empty() const { return begin == end; }
};

// The letters of every phone of a word.
class Spelling final {
 public:
  Spelling(std::string word, std::vector<LetterSpan> spans)
      : word_(std::move(word)), spans_(std::move(spans)) {}

  const std::string& word() const { return word_; }
  size_t size() const { return spans_.size(); }

  // The letters of phone `i`, lower case; empty when no letter spells it.
  std::string_view Letters(size_t i) const {
    return std::string_view(word_).substr(spans_[i].begin,
                                          spans_[i].end - spans_[i].begin);
  }
  // The letters after phone `i`, up to the end of the word.
  std::string_view After(size_t i) const {
    return std::string_view(word_).substr(spans_[i].end);
  }
  // The letters before phone `i`.
  std::string_view Before(size_t i) const {
    return std::string_view(word_).substr(0, spans_[i].begin);
  }
  const LetterSpan& span(size_t i) const { return spans_[i]; }

 private:
  std::string word_;  // lower case, as aligned
  std::vector<LetterSpan> spans_;
};

// Aligns the letters of `word` with `phones`: each phone takes a run of
// letters that can spell it ("igh" for aɪ, "ck" for k, "ti" for ʃ), in
// order, and the letters no phone takes are silent (the "e" of "make", the
// "k" of "know"). The alignment that needs the fewest unusual steps wins.
// Case is ignored; apostrophes and hyphens are always silent. Returns
// nothing when the letters cannot spell the phones at all (a name spelled
// in a foreign way, or an abbreviation read as letters), so that callers
// can leave such words alone.
std::optional<Spelling> AlignSpelling(std::string_view word,
                                      std::span<const Phone> phones);

}  // namespace orvane::cmudict
