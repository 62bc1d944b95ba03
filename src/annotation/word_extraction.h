// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "common/word_chars.h"

namespace orvane {

// The words of one text with their partial forms, without repetitions,
// longer words first (the order of their WordSortKey).
using WordList = std::vector<std::u16string>;

// One match of the word pattern: `length` characters from `start`.
struct WordMatch {
  size_t start = 0;
  size_t length = 0;
  bool operator==(const WordMatch&) const = default;
};

// True when a word boundary lies at `pos` (0 to text.size()): exactly one of
// the characters beside it is a word character; outside the text counts as
// none.
inline bool IsWordBoundary(std::u16string_view text, size_t pos) {
  const bool before = pos > 0 && IsWordChar(text[pos - 1]);
  const bool after = pos < text.size() && IsWordChar(text[pos]);
  return before != after;
}

// Calls `visit(start, end)` for every maximal run of word-pattern
// characters of `text`, left to right; every match of the word pattern lies
// inside one run.
template <typename Visit>
void ForEachPatternRun(std::u16string_view text, Visit&& visit) {
  size_t start = 0;
  while (start < text.size()) {
    if (!IsWordPatternChar(text[start])) {
      ++start;
      continue;
    }
    size_t end = start + 1;
    while (end < text.size() && IsWordPatternChar(text[end])) ++end;
    visit(start, end);
    start = end;
  }
}

// The matches of \b[A-Za-z0-9'-]+\b in `text`, left to right, as a
// backtracking engine with greedy repetition and ASCII word boundaries finds
// them. Time linear in the text.
std::vector<WordMatch> FindWordMatches(std::u16string_view text);

// The words of `text` that match \b[A-Za-z0-9'-]+\b (ASCII word boundaries,
// leftmost, greedy), each followed by its partial forms (without a final
// "'s"; the parts before and after the first hyphen), duplicates by key
// dropped (the first one added stays), in key order. Never fails.
WordList ExtractWords(std::u16string_view text);

// The sort key of a word: 100 - length with at least two digits, "=", and
// the Base64 text of the word's characters taken as bytes. The word holds
// ASCII characters only.
std::string WordSortKey(std::u16string_view word);

// Orders two keys: "=" before digits before letters, digits numerically,
// letters alphabetically without regard to case; the first difference
// decides. Keys that begin with "-" (words longer than 100 characters) come
// before all others. Returns <0, 0 or >0; 0 means duplicates.
int CompareWordSortKeys(std::string_view a, std::string_view b);

}  // namespace orvane
