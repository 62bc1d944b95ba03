#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guesser/accent.h"

namespace orvane {

// Phones as the bundled list's converter writes pronunciations: ARPAbet
// symbols ("AE", "CH"), vowels with a stress, and PALM for the British
// vowel of "father" and "bath" (ɑː), which ARPAbet does not set apart.

// The stress of a consonant, which carries none.
inline constexpr int kConsonant = -1;

struct Phone {
  std::string_view symbol;  // points into a static table
  int stress = kConsonant;  // 0 unstressed, 1 primary, 2 secondary

  bool is_vowel() const { return stress != kConsonant; }
  bool operator==(const Phone&) const = default;
};

// The transcription of `phones` in the notation of `accent`, with a stress
// mark before each stressed syllable of a word of two syllables or more;
// a syllable begins with the longest run of the consonants before its
// vowel that can begin an English syllable. Where several vowels carry
// primary stress, all but the last become secondary.
std::u16string RenderPhones(std::span<const Phone> phones, Accent accent);

}  // namespace orvane
