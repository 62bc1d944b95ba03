#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cmudict {

// Conversion of one ARPAbet pronunciation of the Carnegie Mellon Pronouncing
// Dictionary ("AE1 P AH0 L") into IPA as learner's dictionaries print it:
// General American ("ˈæpəl") or British English in the notation of Gimson
// ("ˈæpəl", "ˈwɔːtə", "hɒt", "ɡəʊ").
//
// This is the phone model alone: it knows phones, syllables and the two
// notations, not words or their spelling. The rules that choose phones from
// a word's spelling or from word lists are elsewhere (pronunciation_rules.h,
// british_rules.h).

// The accent a pronunciation is written in.
enum class Accent { kAmerican, kBritish };

// The stress of a consonant, which carries none.
inline constexpr int kConsonant = -1;

// One phone of a pronunciation.
struct Phone {
  std::string_view symbol;  // the ARPAbet symbol without its stress digit;
                            // points into a static table
  int stress = kConsonant;  // 0 unstressed, 1 primary, 2 secondary

  bool is_vowel() const { return stress != kConsonant; }
};

// No phone: what the searches below return when they find none.
inline constexpr size_t kNoPhone = static_cast<size_t>(-1);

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

// Splits a pronunciation at runs of spaces into its phones. Every vowel must
// carry a stress digit (0, 1 or 2) and no consonant may. Throws Error naming
// the symbol for an unknown symbol or a wrong digit, and Error for a
// pronunciation without phones.
//
// Besides the 39 phones of the dictionary there is one more vowel, PALM:
// the vowel of "father", "calm", "bath" and "dance" in British English (ɑː),
// which American English does not set apart (ɑ or æ). In British
// pronunciations AA stands for the vowel of "lot" (ɒ) and AO for that of
// "thought" (ɔː).
std::vector<Phone> ParsePhones(std::string_view pronunciation);

// True when `consonants` (one or more consonants) can begin a syllable of
// English whose vowel is `vowel`, in `accent`: the accents differ in the
// yod, which British English keeps after t, d, n, s, z, l and θ ("tune"
// tjuːn). The table of onsets is in the .cc file.
bool IsLegalOnset(std::span<const Phone> consonants, const Phone& vowel,
                  Accent accent = Accent::kAmerican);

// The IPA of `phones` in `accent`, with stress marks.
//
// American: the vowels as they are (ɑ æ ʌ ɔ aʊ aɪ ɛ ɝ eɪ ɪ i oʊ ɔɪ ʊ u, with
// ə and ɚ for unstressed AH and ER), r wherever the phones have R. PALM is ɑ.
//
// British (non-rhotic, with length marks): AA ɒ, PALM ɑː, AO ɔː, AE æ, AH ʌ
// or ə, EH e, EY eɪ, IH ɪ, IY iː (i unstressed), UH ʊ, UW uː (u
// unstressed before a vowel), OW əʊ, AW aʊ, AY aɪ, OY ɔɪ, ER ɜː or ə. R is
// written only before a vowel; a vowel before an R that is not is lengthened or
// centred: IH/IY + R ɪə ("near"), EH/EY + R eə ("square"), UH/UW + R ʊə
// ("tour"), AA/PALM + R ɑː ("start"), AO/OW + R ɔː ("north"), so "car" kɑː and
// "near" nɪə. Before a vowel the R stays and keeps the vowels apart that the
// spelling rules set: IY + R ɪər ("hero" ˈhɪərəʊ) against IH + R ɪr
// ("spirit"), EY + R eər ("Mary") against EH + R er ("very"), UH/UW + R ʊər
// ("during"), AA + R ɒr ("sorry"), PALM + R ɑːr ("starry"), AO + R ɔːr
// ("story"), ER + R ɜːr or ər.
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
std::u16string PhonesToIpa(std::span<const Phone> phones, Accent accent,
                           std::span<const size_t> boundaries = {});

// PhonesToIpa(ParsePhones(pronunciation), accent). Throws as ParsePhones.
std::u16string ArpabetToIpa(std::string_view pronunciation,
                            Accent accent = Accent::kAmerican);

}  // namespace orvane::cmudict
