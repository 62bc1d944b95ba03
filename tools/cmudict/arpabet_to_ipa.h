#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cmudict {

// Conversion of one ARPAbet pronunciation of the Carnegie Mellon Pronouncing
// Dictionary ("AE1 P AH0 L") into IPA as learner's dictionaries print
// General American ("ˈæpəl").

// The stress of a consonant, which carries none.
inline constexpr int kConsonant = -1;

// One phone of a pronunciation.
struct Phone {
  std::string_view symbol;  // the ARPAbet symbol without its stress digit;
                            // points into a static table
  int stress = kConsonant;  // 0 unstressed, 1 primary, 2 secondary

  bool is_vowel() const { return stress != kConsonant; }
};

// Splits a pronunciation at runs of spaces into its phones. Every vowel must
// carry a stress digit (0, 1 or 2) and no consonant may. Throws Error naming
// the symbol for an unknown symbol or a wrong digit, and Error for a
// pronunciation without phones.
std::vector<Phone> ParsePhones(std::string_view pronunciation);

// True when `consonants` (one or more consonants) can begin a syllable of
// English whose vowel is `vowel`. The table of onsets is in the .cc file.
bool IsLegalOnset(std::span<const Phone> consonants, const Phone& vowel);

// The IPA of `phones`, with stress marks.
//
// Stress: where a word has several primary stresses, all but the last become
// secondary; where it has secondary stresses but no primary, its last
// secondary becomes primary. A word with fewer than two vowels gets no mark;
// otherwise "ˈ" (U+02C8) stands before the primary-stressed syllable and
// "ˌ" (U+02CC) before each secondary-stressed one. A syllable begins with
// the longest run of the consonants before its vowel that is a legal onset
// (IsLegalOnset), the first syllable with the start of the word.
//
// `boundaries` (ascending phone indices, each the index of the first phone
// of a word part; see FindCompoundBoundaries) keep an onset from reaching
// back over a compound's seam: a syllable's onset starts at the seam at the
// earliest. Of several seams in one consonant run the first counts.
std::u16string PhonesToIpa(std::span<const Phone> phones,
                           std::span<const size_t> boundaries = {});

// PhonesToIpa(ParsePhones(pronunciation)). Throws as ParsePhones.
std::u16string ArpabetToIpa(std::string_view pronunciation);

}  // namespace orvane::cmudict
