// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>
#include <vector>

#include "guesser/accent.h"
#include "guesser/phones.h"

namespace orvane {

// The phones of a word as eSpeak NG writes it in IPA (espeak_TextToPhonemes
// with the IPA bit; "ɹˈɛkɚd", "kəmpjˈuːɾɚ" for en-us, "kəmpjˈuːtɐ" for
// en-gb-x-rp), read with the symbols of its voice for `accent`:
// - eSpeak's stress mark stands right before the stressed vowel; here the
//   vowel carries the stress (1 or 2), every other vowel 0, ə always 0;
// - ɹ is R; the flap ɾ and the glottal stop before n̩ are T; n̩ l̩ m̩ are
//   AH0 and the consonant; the weak ᵻ is IH;
// - en-us: ɑː is AA, ɜː and ɚ are ER, an R after ER goes (hurry hˈɜːɹi);
// - en-gb-x-rp: ɒ is AA, ɑː PALM, eə EY R (square), ʊə UH R, ɐ AH, and a
//   word's last unstressed ɪ is IY (happy);
// - iə is "near" before ɹ and, in British English, when stressed (IH R in
//   American, IY R in British); IY AH0 otherwise (various); ɪə is two
//   vowels (idiot); aɪə is AY AH0;
// - an unstressed ɪ before a vowel is IY (idiot ˈɪdiət); a weak ɛ at the
//   start of a word, but before r, is IH (except, enjoy, embody), a weak ɑ
//   or ɒ of ob- is AH0 (observe); the ŋ of
//   a weak first syllable before k or ɡ is N (encryption); ɚ between aɪ or
//   aʊ and a vowel is R (hiring); the only vowel of a word, unless reduced,
//   is stressed (he); the first vowel of a word stressed on its third
//   syllable or later, unless ə, ɚ or i, takes a secondary stress
//   (expectation), the secondary stress of a last ɪ after the main stress
//   in -ist, -ive, -in, -is, -ic, -ite, -ige goes (activist); an unstressed u
//   or ʊ after j, tʃ or dʒ between two syllables is AH0 (amputate, circular);
// - by the spelling of the word, `spelling` (lower-case ASCII letters; may
//   be empty): the ɪ of -ies and -ied is IY (abilities); in British
//   English the ɔː of "sure" and "cure" after j, ʃ or ʒ is UH R (ʊə) where
//   the spelling has u + r (secure, during; not your), and the ə of -ary,
//   -ory, -ery after t, n, d that follow a weak vowel goes (military
//   ˈmɪlətri);
// - a doubled R (during dˈʊɹɹɪŋ) is one; spaces, language tags such as
//   "(fr)" and unknown symbols are dropped.
// The rules that look at a sound's neighbours or the spelling (all but the
// symbols' mapping and the doubled R) apply only with `context_rules`;
// without them the symbols are mapped one by one, which measures what they
// add.
std::vector<Phone> EspeakIpaToPhones(std::u16string_view ipa, Accent accent,
                                     std::string_view spelling = {},
                                     bool context_rules = true);

}  // namespace orvane
