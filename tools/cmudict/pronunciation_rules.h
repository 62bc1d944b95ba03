// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "cmudict/compound_boundaries.h"
#include "cmudict/sources.h"
#include "guesser/phones.h"

namespace orvane::cmudict {

// The rules that turn a headword's readings in the Carnegie Mellon
// Pronouncing Dictionary into the pronunciation a learner's dictionary
// prints, for both accents. docs/transcription-rules.md lists them with
// examples; each function here says what it changes and why.

// A word's pronunciation on its way through the rules.
struct WordPronunciation {
  std::string word;  // the headword, lower case
  std::vector<Phone> phones;
  std::vector<size_t> seams;  // ascending: the first phone of each later
                              // part of a compound (PhonesToIpa)

  // Inserts `phone` before phone `at` (the seams after it move along), or
  // erases phone `at`.
  void Insert(size_t at, Phone phone);
  void Erase(size_t at);
};

// What the rules look up beyond the word itself. The pointers may be null
// (no such data): the rules that need it then leave the word alone.
struct RuleContext {
  PronunciationLookup lookup;  // every headword's readings
  const PosReadings* homographs = nullptr;
  const WordFrequencies* frequencies = nullptr;
  // Reviewed readings that replace the dictionary's (data/ lists): an
  // inflected form follows its stem's.
  const std::map<std::string, ListedPronunciation, std::less<>>* overrides =
      nullptr;
  // Words whose stress yields to a following part of a compound
  // ("it" + "self" itˈsɛlf, "what" + "ever"): pronouns, wh-words, and the
  // function words of data/function-words.txt.
  const std::set<std::string, std::less<>>* function_words = nullptr;
  // The words used mostly as verbs (ParseMostlyVerbs).
  const std::set<std::string, std::less<>>* verbs = nullptr;
};

// The index of the reading of `word` (one of `readings`, at least one) to
// print, where the dictionary lists its readings in no useful order:
//
// 1. Homographs: the reading of the word's most frequent part of speech
//    (ParseFestivalHomographs), so "live" lɪv (verb) before laɪv
//    (adjective), "wind" wɪnd, "lead" lid, "perfect" ˈpɝfɪkt. An inflected
//    form follows its stem: "records" as "record".
// 2. Otherwise the dictionary's first reading, unless another reading is
//    - the same with one n, d or t more, the careful form the spelling shows
//      ("government" ˈɡʌvɚnmənt, not ˈɡʌvɚmənt), but not the t of "often";
//    - the same with ɚi run together to ri ("every" ˈɛvri, not ˈɛvɚi);
//    - the same sounds split into two stressed parts of a compound where
//      the first reading loses the first part's stress ("sometimes"
//      ˈsʌmˌtaɪmz, not səmˈtaɪmz);
//    - the same with the last syllable's secondary ɛ or æ reduced to ə or ɪ
//      ("president" ˈprɛzɪdənt, not ˈprɛzəˌdɛnt).
//    An inflected form reads as its stem (InflectedReading): "yours" jɔrz
//    as "your" jɔr.
size_t ChooseReading(std::string_view word, const Pronunciations& readings,
                     const RuleContext& context);

// The index of the reading of `readings` (at least one) closest to `target`,
// a Festival reading with 1 on every stressed vowel (TaggedReading): vowel
// by vowel the same vowels stressed alike, then phone by phone the same
// phones; the first of equals.
size_t BestMatchingReading(const Pronunciations& readings,
                           std::span<const Phone> target);

// The reading of an inflected form that begins with its stem's chosen
// reading (ChooseReading uses it), or kNoPhone.
size_t InflectedReading(std::string_view word, const Pronunciations& readings,
                        const RuleContext& context);

// The rules for both accents, in order (each documented in the .cc file):
// the final a, the e of re-, de-, pre-, the un- and up- prefixes, the yod
// after alveolars, the n of "governmental", the w after ʒ tʃ dʒ, the j of
// "beyond", the r of ER before a stressed vowel, the secondary stresses a
// learner's dictionary does not print, the vowels before r, and ɑ/ɔ by the
// spelling.
void ApplyCommonRules(WordPronunciation& pronunciation,
                      const RuleContext& context);

// The rules one by one, for tests.
void ApplyUnPrefix(WordPronunciation& pronunciation,
                   const RuleContext& context);
void DropInsertedW(WordPronunciation& pronunciation);
void AddGlideOfEy(WordPronunciation& pronunciation);
void SplitRBeforeStressedVowel(WordPronunciation& pronunciation);
void DropWeakSecondaryStress(WordPronunciation& pronunciation,
                             const RuleContext& context);
void MergeVowelsBeforeR(WordPronunciation& pronunciation);
void ChooseThoughtBySpelling(WordPronunciation& pronunciation);
void RestoreNBeforeM(WordPronunciation& pronunciation);
void WeakenPrefixE(WordPronunciation& pronunciation);
void ReduceFinalA(WordPronunciation& pronunciation);
void DropAlveolarYod(WordPronunciation& pronunciation);

// True when `pronunciation` is the names of the letters of its word said
// one after another, as in "xml" or "fbi"; then its seams are set at the
// start of every letter after the first, so that each name keeps its
// consonants, and each name's stress is secondary but the last one's
// primary: "xml" ˌɛksˌɛmˈɛl, "abc" ˌeɪˌbiˈsi.
bool ReadAsLetterNames(WordPronunciation& pronunciation,
                       const PronunciationLookup& lookup);

}  // namespace orvane::cmudict
