// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guesser/accent.h"

namespace orvane {

// The phones pronunciations are made of, before they are written in the
// notation of an accent (phone_rendering.h): the 39 phones of the Carnegie
// Mellon Pronouncing Dictionary in ARPAbet ("AE", "CH", "NG"), vowels with
// a stress, and one more vowel, PALM: the vowel of "father", "calm", "bath"
// and "dance" in British English (ɑː), which American English does not set
// apart (ɑ or æ). In British pronunciations AA stands for the vowel of
// "lot" (ɒ) and AO for that of "thought" (ɔː).
//
// The bundled lists' converter (tools/cmudict) and the guesser's reading of
// eSpeak NG both build their pronunciations from these phones, so that both
// write them by the same rules.

// The stress of a consonant, which carries none.
inline constexpr int kConsonant = -1;

// One phone of a pronunciation.
struct Phone {
  std::string_view symbol;  // the ARPAbet symbol without a stress digit;
                            // points into a static table (PhoneSymbol)
  int stress = kConsonant;  // 0 unstressed, 1 primary, 2 secondary

  bool is_vowel() const { return stress != kConsonant; }
  bool operator==(const Phone&) const = default;
};

// No phone: what the searches below return when they find none.
inline constexpr size_t kNoPhone = static_cast<size_t>(-1);

// The static table's copy of `symbol` ("AE", "PALM"), which outlives any
// input; empty when `symbol` is no phone.
std::string_view PhoneSymbol(std::string_view symbol);

// True when `symbol` is one of the vowels.
bool IsVowelSymbol(std::string_view symbol);

// Splits a pronunciation at runs of spaces into its phones. Every vowel must
// carry a stress digit (0, 1 or 2) and no consonant may. Throws Error naming
// the symbol for an unknown symbol or a wrong digit, and Error for a
// pronunciation without phones.
std::vector<Phone> ParsePhones(std::string_view pronunciation);

// The vowel that carries the main stress as PhonesToIpa marks it: the last
// primary, or without one the last secondary; kNoPhone when no vowel is
// stressed.
size_t MainStress(std::span<const Phone> phones);

// Makes the stress of `phones` what PhonesToIpa marks: where a word has
// several primary stresses, all but the last become secondary; where it has
// secondary stresses but no primary, its last secondary becomes primary.
void NormalizeStress(std::span<Phone> phones);

// The vowel before phone `i`, or after it; kNoPhone when there is none.
size_t VowelBefore(std::span<const Phone> phones, size_t i);
size_t VowelAfter(std::span<const Phone> phones, size_t i);

// True when `a` and `b` are the same phones, ignoring stress (SameSymbols)
// or not (SameSounds).
bool SameSymbols(std::span<const Phone> a, std::span<const Phone> b);
bool SameSounds(std::span<const Phone> a, std::span<const Phone> b);

// True when `consonants` (one or more consonants) can begin a syllable of
// English whose vowel is `vowel`, in `accent`: the accents differ in the
// yod, which British English keeps after t, d, n, s, z, l and θ ("tune"
// tjuːn). The table of onsets is in the .cc file.
bool IsLegalOnset(std::span<const Phone> consonants, const Phone& vowel,
                  Accent accent = Accent::kAmerican);

}  // namespace orvane
