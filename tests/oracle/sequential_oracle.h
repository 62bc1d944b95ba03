// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"

namespace orvane::testing {

// Reference versions of the annotation engine's scanning and markup, written
// the slow and obvious way, for tests, benchmarks and fuzzers to compare the
// fast ones with.

// The matches of \b[A-Za-z0-9'-]+\b in `text` as std::regex (ECMAScript,
// ASCII word boundaries) finds them.
std::vector<WordMatch> RegexWordMatches(std::u16string_view text);

// The markup of `text` by the two-pass definition: for every entry of
// `found` in order, every whole-word occurrence of its word in the working
// text (where the places replaced before count as word characters) is
// replaced by a placeholder; then the text between placeholders is escaped,
// every placeholder becomes the ruby markup of its entry, and every run of
// CR LF pairs in the result becomes "<hr>". Text that looks like a
// placeholder stays text. Entries whose word is empty or holds a character
// outside [A-Za-z0-9'-] annotate nothing. Costs entries x text length.
std::u16string SequentialRubyMarkup(std::u16string_view text,
                                    const FoundList& found);

}  // namespace orvane::testing
