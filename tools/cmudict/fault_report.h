// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "cmudict/sources.h"
#include "cmudict/word_list.h"

namespace orvane::cmudict {

// Counts of the faults a teacher's review found in the American list, found
// again by patterns in a word list ("word=transcription" entries), so that a
// list before and after a change of the rules can be compared. Each pattern
// is documented in the .cc file.
struct FaultCount {
  std::string name;     // short, e.g. "r cut off"
  std::string pattern;  // what is counted
  int count = 0;
  std::vector<std::string> examples;  // the first few "word=ipa" lines
};

// The faults of `entries`, an American list, counting only the words of
// `only` when it is not empty.
std::vector<FaultCount> CountAmericanFaults(
    std::span<const WordListEntry> entries,
    const std::set<std::string>& only = {});

// The faults of `entries`, a British list: symbols outside the British
// notation and r before no vowel (none is right).
std::vector<FaultCount> CountBritishFaults(
    std::span<const WordListEntry> entries,
    const std::set<std::string>& only = {});

// One row of the review sheet.
struct SheetRow {
  std::string word;
  int64_t count = 0;  // in the frequency list
  std::u16string american;
  std::u16string british;
};

// The `count` most frequent words of `frequencies` that both lists hold,
// most frequent first. The frequency list counts the pieces of contractions
// as words ("don" of "don't", "s" of "it's"): those, and single letters but
// "a" and "i", are skipped.
std::vector<SheetRow> MostFrequentWords(std::span<const WordListEntry> american,
                                        std::span<const WordListEntry> british,
                                        const WordFrequencies& frequencies,
                                        size_t count);

// The rows as a Markdown table: rank, word, American, British.
std::string FormatSheet(std::span<const SheetRow> rows);

// Reads a word list file's bytes ("Dict.txt") into entries. Throws Error
// when it is not UTF-8 with word=transcription lines.
std::vector<WordListEntry> DecodeWordList(std::string_view bytes);

}  // namespace orvane::cmudict
