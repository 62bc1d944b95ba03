// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Reading and joining transcriptions in the dictionary's notation, American
// or British: the sounds, the stress marks "ˈ" and "ˌ" before a syllable,
// and no mark in a word of one syllable.

inline constexpr char16_t kPrimaryStress = u'\u02C8';    // ˈ
inline constexpr char16_t kSecondaryStress = u'\u02CC';  // ˌ

// One sound or mark of a transcription.
struct TranscriptionSegment {
  enum class Kind { kVowel, kConsonant, kPrimary, kSecondary, kOther };
  Kind kind;
  std::u16string_view text;  // a view into the transcription
};

// Splits a transcription into its segments. A vowel segment holds the
// vowel with its length mark and, for a diphthong (eɪ aɪ ɔɪ oʊ aʊ əʊ ɪə eə
// ʊə), its second part; tʃ and dʒ are one consonant each. Characters that
// are not sounds or stress marks (spaces, hyphens) are kOther, one each.
std::vector<TranscriptionSegment> SplitTranscription(
    std::u16string_view transcription);

// The number of vowel segments (syllables).
size_t CountVowels(std::u16string_view transcription);

// True when the transcription holds a stress mark.
bool HasStressMark(std::u16string_view transcription);

// The transcription without its stress marks.
std::u16string WithoutStressMarks(std::u16string_view transcription);

// The last sound (vowel or consonant segment), or the empty view.
std::u16string_view LastSound(std::u16string_view transcription);

// True for the reduced vowels ə ɚ ɐ ᵻ, which a one-syllable word part leaves
// unstressed ("to" tə in "up-to-date").
bool IsReducedVowel(std::u16string_view vowel);

// How a part of a longer word is stressed in the whole.
enum class PartStress {
  kPrimary,    // keeps its marks; one syllable gets "ˈ"
  kSecondary,  // its "ˈ" becomes "ˌ"; one syllable gets "ˌ"
  kUnstressed  // loses its marks (an inflection, a prefix such as re-)
};

struct TranscriptionPart {
  std::u16string_view transcription;
  PartStress stress;
};

// The transcription of a word made of `parts`, in order. A part of one
// syllable with a full vowel gets the mark of its stress at its start. The
// whole gets no mark when it has fewer than two syllables; when it has
// secondary marks but no primary, its last secondary becomes primary.
std::u16string JoinParts(std::span<const TranscriptionPart> parts);

// The ending a base takes for -s ("z" after a voiced sound, "s" after p t k f
// θ, `sibilant_ending` after s z ʃ ʒ tʃ dʒ) and for -ed ("d", "t" after p k
// f θ s ʃ tʃ, `dental_ending` after t d), chosen by the base's last sound.
std::u16string_view PluralEnding(std::u16string_view base,
                                 std::u16string_view sibilant_ending);
std::u16string_view PastEnding(std::u16string_view base,
                               std::u16string_view dental_ending);

}  // namespace orvane

namespace orvane {

// The sounds of a transcription with what readings of one word commonly
// differ in left out: stress marks, length marks and spaces gone; every
// reduced or short central vowel (ɪ ə ʌ ɐ ᵻ) as ə, ɑ ɔ ɒ as ɑ, ɚ ɝ ɜ and ər as
// ɚ, and the r after a vowel of a non-rhotic notation kept as written.
// Two readings with equal forms count as the same word.
std::u16string LooseSounds(std::u16string_view transcription);

}  // namespace orvane
