// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace orvane::bench {

// English prose for the annotation benchmarks, made up from a fixed seed so
// that every run annotates the same text: sentences of common English words
// and rarer ones drawn from `rare_words` with falling frequency (as the
// words of real text fall off), capitals at the start of sentences,
// commas, parentheses and quotes, contractions, possessives, hyphenated
// compounds and numbers. Lines of about 80 characters are joined by CR LF,
// as the editor holds them; the text does not end with a break.
//
// The first `lines` lines of a longer article are the shorter article, so
// that an article of four times the lines reads on where the shorter one
// stops.
std::u16string GenerateArticle(size_t lines,
                               const std::vector<std::u16string>& rare_words);

// The words of a word list that rare words can be drawn from: lower-case
// ASCII letters only, 4 to 12 letters, every 16th such word in list order.
std::vector<std::u16string> RareWordsOf(
    const std::vector<std::u16string>& word_list_lines);

}  // namespace orvane::bench
