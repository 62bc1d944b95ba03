// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "guesser/accent.h"
#include "guesser/phones.h"

namespace orvane {

// Phones (phones.h) written in IPA as learner's dictionaries print them:
// General American ("ˈæpəl") or British English in the notation of Gimson
// ("ˈæpəl", "ˈwɔːtə", "hɒt", "ɡəʊ"). This knows phones, syllables and the
// two notations, not words or their spelling.

// The IPA of `phones` in `accent`, with stress marks. Throws Error for a
// phone whose symbol is not in the table of phones.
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
// "ˌ" (U+02CC) before each secondary-stressed one, but in British English
// only before the primary, as OALD and LDOCE print it ("always" ˈɔːlweɪz,
// "network" ˈnetwɜːk: the vowel keeps its quality). A syllable begins with
// the longest run of the consonants before its vowel that is a legal onset
// (IsLegalOnset), the first syllable with the start of the word.
//
// `boundaries` (ascending phone indices, each the index of the first phone
// of a word part, such as the seams the converter finds in compounds) keep
// an onset from reaching back over a compound's seam: a syllable's onset
// starts at the seam at the earliest. Of several seams in one consonant run
// the first counts.
std::u16string PhonesToIpa(std::span<const Phone> phones, Accent accent,
                           std::span<const size_t> boundaries = {});

// PhonesToIpa(ParsePhones(pronunciation), accent). Throws as ParsePhones.
std::u16string ArpabetToIpa(std::string_view pronunciation,
                            Accent accent = Accent::kAmerican);

}  // namespace orvane
