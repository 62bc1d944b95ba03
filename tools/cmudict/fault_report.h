#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "cmudict/word_list.h"

namespace orvane::cmudict {

// Counts of the faults a teacher's review found in the American list, found
// again by patterns in a word list ("word=transcription" entries), so that a
// list before and after a change of the rules can be compared. Each pattern
// is documented in the .cc file.
struct FaultCount {
  std::string name;                   // short, e.g. "r cut off"
  std::string pattern;                // what is counted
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

// Reads a word list file's bytes ("Dict.txt") into entries. Throws Error
// when it is not UTF-8 with word=transcription lines.
std::vector<WordListEntry> DecodeWordList(std::string_view bytes);

}  // namespace orvane::cmudict
