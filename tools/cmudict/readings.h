// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cmudict/pronunciation_rules.h"
#include "cmudict/sources.h"
#include "guesser/phones.h"

namespace orvane::cmudict {

// The other readings of a word that a learner needs to see: those that put
// the main stress on another syllable or give the stressed syllable another
// vowel ("record" ˈrɛkɚd and rɪˈkɔrd, "live" lɪv and laɪv, "the" ðə and ði,
// "either" ˈiðɚ and ˈaɪðɚ), not those that only reduce, drop or add a sound
// ("every" ˈɛvri and ˈɛvɚi, "police" pəˈlis and ˈplis, the stressed ðʌ of
// "the", the weak ɡɪd of "good"), nor those that differ in a consonant
// alone ("close" s and z).

// True when `a` and `b`, phones after the rules, are two readings in that
// sense in `accent`. Their main stresses (MainStress; in a word of one
// vowel that vowel even unstressed) are compared where an alignment of the
// two that costs least (a phone added, dropped or replaced by another of its
// kind costs 1) puts them: the readings differ when no such alignment pairs
// one main stress with the other, or when the two vowels differ. Vowels are
// compared by their ARPAbet symbols, so ʌ and ə, ɝ and ɚ are one vowel; in
// American English so are ɑ and ɔ, which many speakers do not tell apart
// ("on", "walk", "coffee"). Two readings without a stressed vowel are one
// reading.
bool AreDistinctReadings(std::span<const Phone> a, std::span<const Phone> b,
                         Accent accent);

// True when `phones` is a weak form: no vowel stressed and, in a word of
// one vowel, that vowel reduced (ə, ɪ, ʊ, ɚ). A word's weak form is the
// strong one with its vowel reduced ("good" ɡɪd, "has" həz, "to" tɪ).
bool IsWeakReading(std::span<const Phone> phones);

// The index of the reading of `readings` (the dictionary's, before the
// rules) that the festlex reading `festival` stands for, or kNoPhone when
// none does. festlex marks every stressed vowel alike and stresses nouns
// and adjectives before verbs, so its first stressed vowel counts as the
// main stress; a reading that is no distinct reading from it in that sense
// (AreDistinctReadings) stands for it, the closest (BestMatchingReading) of
// several. None stands for a festlex reading the dictionary lacks ("does"
// dəʊz, the plural of "doe").
size_t TaggedReadingIndex(const Pronunciations& readings,
                          std::span<const Phone> festival);

// The name a readings file gives a festlex part-of-speech tag (n "noun", v
// "verb", j "adj", dt "determiner"); empty for the rest, which festlex gives
// single words only (v_p for the lɛd of "lead", y, vl).
std::string_view PartOfSpeechName(std::string_view tag);

// One reading of a word among its others, with the festlex readings it
// stands for.
struct WordReading {
  WordPronunciation pronunciation;  // after the rules
  std::vector<const TaggedReading*> tags;

  // The festlex parts of speech of the reading, most frequent first,
  // separated by ", " ("noun, adj"); empty when it has none.
  std::string Label() const;
};

// Adds `reading` to `kept` (in `accent`): its tags to the first reading of
// `kept` that it is no distinct reading from (AreDistinctReadings), or
// itself at the end when it is distinct from all of them. A weak form
// (IsWeakReading) is only kept as the first reading, where the word list
// has it: the weak form of a function word ("the" ðə, then ði).
void KeepReading(std::vector<WordReading>& kept, WordReading reading,
                 Accent accent);

// One line of a readings file: a reading of a word that has several.
struct ReadingEntry {
  std::string word;  // ASCII, lower case
  std::u16string transcription;
  std::string label;  // may be empty
};

// The bytes of a readings file: `header` (lines that begin with "#", each
// ended by LF), then "word<TAB>transcription<TAB>label" for each entry, in
// UTF-8 without a byte-order mark, each line ended by LF.
std::string EncodeReadings(std::string_view header,
                           std::span<const ReadingEntry> entries);

}  // namespace orvane::cmudict
