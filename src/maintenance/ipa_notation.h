// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "dictionary/json_value.h"

namespace orvane {

// The notations a dictionary's transcriptions can be written in: General
// American as the bundled dictionary writes it (ɚ, ɝ, oʊ, no length marks),
// or British Received Pronunciation as learners' dictionaries print it
// (iː, ɑː, ɒ, ɜː, əʊ, ɪə, eə, ʊə).
enum class IpaNotation { kAmerican, kBritish };

// The symbols of `notation` that an ordinary keyboard does not type, in the
// order a palette shows them: vowels, diphthongs, consonants, then the
// stress (and length) marks. Each symbol is one entry, even when it is
// several characters (eɪ, tʃ).
const std::vector<std::u16string>& NotationSymbols(IpaNotation notation);

// The notation `tree`'s transcriptions are written in, judged from the
// entries of some twenty common words (water, go, bird, ...): length marks
// and əʊ, ɒ, ɜ count for British, ɚ, ɝ and oʊ for American; American when
// nothing decides (no tree, or none of the words). Reads only those entries.
IpaNotation DetectNotation(const JsonValue* tree);

}  // namespace orvane
