#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "cmudict/arpabet_to_ipa.h"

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

// The seams of a compound such as "software" (soft + ware) or "right-wing",
// as phone indices for PhonesToIpa, ascending: the index of the first phone
// of each second part. Without them the longest onset would print
// ˈsɔfˌtwɛr; with them it is ˈsɔftˌwɛr.
//
// The word is cut after each of its letters into two parts of at least
// kMinPartLetters letters each (a hyphen between them is dropped). A cut is
// a seam when
// - both parts are headwords (`lookup`),
// - a pronunciation of each part (any of them, since "software" takes the
//   second of "soft"), without stress digits, together make up `phones`,
// - each of the two has a vowel that is primary in it and stressed (primary
//   or secondary) in `phones`, as in true compounds, and
// - the second part begins with a consonant, unless a hyphen marks the cut;
//   after a vowel-initial part such as "-ate" or "-ism" the consonant before
//   it is left to the longest onset (ˈlɛvɪˌteɪt).
std::vector<size_t> FindCompoundBoundaries(std::string_view word,
                                           std::span<const Phone> phones,
                                           const PronunciationLookup& lookup);

}  // namespace orvane::cmudict
