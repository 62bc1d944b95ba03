// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <set>
#include <span>
#include <string>
#include <vector>

#include "cmudict/british_rules.h"
#include "cmudict/cmu_package.h"
#include "cmudict/readings.h"
#include "cmudict/sources.h"

namespace orvane::cmudict {

// One line of the word list: a word and its transcription.
struct WordListEntry {
  std::string word;  // ASCII
  std::u16string transcription;
};

// What the converter reads: the dictionary, and the data its rules use. Each
// part but the dictionary may be empty; the rules that need it then leave
// their words alone.
struct ConverterInputs {
  CmuDictionary dictionary;
  WordFrequencies frequencies;               // ParseSubtlex
  PosReadings homographs;                    // ParseFestivalHomographs
  std::set<std::string, std::less<>> verbs;  // ParseMostlyVerbs
  // data/function-words.txt: the function words with their weak forms.
  std::map<std::string, ListedPronunciation, std::less<>> function_words;
  // data/pronunciation-overrides.txt: reviewed readings for what no rule
  // decides.
  std::map<std::string, ListedPronunciation, std::less<>> overrides;
  BritishLists british;
  // data/unlabelled-homographs.txt: the homographs whose festlex readings
  // label no reading.
  std::set<std::string, std::less<>> unlabelled;
};

// The two word lists, entry for entry the same words, and the readings
// files beside them.
struct WordLists {
  std::vector<WordListEntry> american;
  std::vector<WordListEntry> british;
  // Every reading of the words that have two or more distinct ones
  // (readings.h), sorted by word in byte order; a word's first reading is
  // its entry in the word list, the others follow most frequent first. The
  // British readings are those of the American ones through the British
  // rules, again kept only where distinct, so a word may have several in
  // one accent and one in the other.
  std::vector<ReadingEntry> american_readings;
  std::vector<ReadingEntry> british_readings;
};

// The word lists of `inputs`, sorted by word in byte order:
// - every headword with the IPA of its pronunciation: the function words'
//   weak forms, an override, or else the reading ChooseReading picks with
//   the seams of FindLetterNameSeams or FindCompoundBoundaries, through
//   ApplyCommonRules (and ApplyBritishRules for the British list);
// - the capital letters "A" to "Z" as words of their own, since one-letter
//   words keep their case in the annotator's dictionary. Each gets the
//   letter's name: the first stressed pronunciation of the lower-case
//   letter, so "A" eɪ (from "a(2)", as "a" itself is the weak ə), "I" aɪ,
//   "B" bi, "W" ˈdʌbəlju (in the British list the listed form of the
//   letter where there is one: "Z" zed). A letter without a stressed
//   pronunciation gets no capital entry.
// - the readings: for each headword with more than one reading in the
//   dictionary or a listed reading, its chosen reading, then the others
//   through the same rules, in the order of their parts of speech's counts
//   (ParseFestivalHomographs) and then the dictionary's, each labelled
//   with the parts of speech festlex gives the readings it stands for
//   (BestMatchingReading), kept where distinct (KeepReading).
// Throws Error naming the word when ParsePhones rejects a pronunciation.
WordLists BuildWordLists(const ConverterInputs& inputs);

// The American list of `dictionary` alone: BuildWordLists(...).american
// without frequencies, homographs or lists.
std::vector<WordListEntry> BuildWordList(const CmuDictionary& dictionary);

// The bytes of the word-list file: the UTF-8 byte-order mark, then one line
// "word=transcription" per entry in UTF-8, each ended by CR LF.
std::string EncodeWordList(std::span<const WordListEntry> entries);

}  // namespace orvane::cmudict
