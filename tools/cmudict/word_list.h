#pragma once

#include <span>
#include <string>
#include <vector>

#include "cmudict/cmu_package.h"

namespace orvane::cmudict {

// One line of the word list: a word and its transcription.
struct WordListEntry {
  std::string word;  // ASCII
  std::u16string transcription;
};

// The word list of `dictionary`, sorted by word in byte order:
// - every headword with the IPA of its first pronunciation (PhonesToIpa with
//   the seams FindCompoundBoundaries finds among the headwords);
// - the capital letters "A" to "Z" as words of their own, since one-letter
//   words keep their case in the annotator's dictionary. Each gets the
//   letter's name: the first stressed pronunciation of the lower-case
//   letter, so "A" eɪ (from "a(2)", as "a" itself is the weak ə), "I" aɪ,
//   "B" bi, "W" ˈdʌbəlju. A letter without a stressed pronunciation gets no
//   capital entry.
// Throws Error naming the word when ParsePhones rejects a pronunciation.
std::vector<WordListEntry> BuildWordList(const CmuDictionary& dictionary);

// The bytes of the word-list file: the UTF-8 byte-order mark, then one line
// "word=transcription" per entry in UTF-8, each ended by CR LF.
std::string EncodeWordList(std::span<const WordListEntry> entries);

}  // namespace orvane::cmudict
