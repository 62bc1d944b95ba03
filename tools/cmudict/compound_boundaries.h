// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "cmudict/sources.h"
#include "guesser/phones.h"

namespace orvane::cmudict {

// The phones of each pronunciation of a word.
using Pronunciations = std::vector<std::vector<Phone>>;

// The pronunciations of a headword, or null when the dictionary has no such
// headword.
using PronunciationLookup =
    std::function<const Pronunciations*(std::string_view word)>;

// The shortest part of a compound that FindCompoundBoundaries tries, in
// letters: one-letter parts ("a" + "bout") are no compounds.
inline constexpr size_t kMinPartLetters = 2;

// How often each part of a compound must occur in the frequency list (about
// two in a million words of SUBTLEXus): rare headwords such as "tat" or
// "lode" are names and spellings more often than parts ("thermostat" is no
// "thermos" + "tat", "implode" no "imp" + "lode").
inline constexpr int64_t kMinPartFrequency = 100;

// The seams of a compound such as "software" (soft + ware) or "right-wing",
// as phone indices for PhonesToIpa, ascending: the index of the first phone
// of each second part. Without them the longest onset would print
// ˈsɔfˌtwɛr; with them it is ˈsɔftˌwɛr.
//
// The word is cut after each of its letters into two parts of at least
// kMinPartLetters letters each (a hyphen between them is dropped). A cut is
// a seam when
// - both parts are headwords (`lookup`) and, given `frequencies`, occur at
//   least kMinPartFrequency times there; a part of two letters must be one
//   of the short words that make compounds ("up" in "setup", "on", "by",
//   "go", "do", "no", "ox", "it", "my"...; not "in", which is mostly the
//   Latin prefix of "inform" or "insane"), so that "padre" is no "pad" +
//   "re" nor "metro" "met" + "ro";
// - a pronunciation of each part (any of them, since "software" takes the
//   second of "soft"), without stress digits, together make up `phones`,
// - each of the two has a vowel that is primary in it and stressed (primary
//   or secondary) in `phones`, as in true compounds, and
// - a second part that begins with a vowel is no suffix that is also a word
//   ("-ate", "-able", "-age", "-ant", "-ism"...): "setup" ˈsɛtˌʌp,
//   "checkout" ˈtʃɛkˌaʊt, "leftover" ˈlɛftˌoʊvɚ keep the consonant in the
//   first part, "levitate" ˈlɛvɪˌteɪt leaves it to the longest onset.
// ɑ and ɔ count as one vowel in these comparisons, since the dictionary
// mixes them in compounds ("sweetwater" with the ɑ of "water" ˈwɔtɚ).
std::vector<size_t> FindCompoundBoundaries(
    std::string_view word, std::span<const Phone> phones,
    const PronunciationLookup& lookup,
    const WordFrequencies* frequencies = nullptr);

// One way to cut a compound: the seam and the readings of its two parts
// that make it up (owned by the `lookup` that found them).
struct CompoundPart {
  size_t seam;
  const std::vector<Phone>* head;
  const std::vector<Phone>* tail;
};

// Every cut FindCompoundBoundaries finds, with the parts' readings.
std::vector<CompoundPart> FindCompoundParts(std::string_view word,
                                            std::span<const Phone> phones,
                                            const PronunciationLookup& lookup,
                                            const WordFrequencies* frequencies);

// Writes ɔ in each part of a compound where the part's headword has it and
// the dictionary wrote ɑ: "sweetwater" ˈswitˌwɔtɚ as "water" ˈwɔtɚ,
// "saltwater", "armstrong". (Not the other way: the headword's ɑ may be one
// the rules turn into ɔ by its spelling, as in "raw" rɔ.) Stress stays as
// it is.
void TakePartsVowels(std::string_view word, std::vector<Phone>& phones,
                     const PronunciationLookup& lookup,
                     const WordFrequencies* frequencies);

}  // namespace orvane::cmudict
