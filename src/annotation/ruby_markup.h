// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/transcription_lookup.h"

namespace orvane {

// The HTML fragment of `text`: every whole-word occurrence of a found word
// (longer words first, as `found` is ordered) wrapped in ruby markup with
// its escaped transcription, the rest of the text escaped, every run of
// CR LF pairs a "<hr>". Text that merely looks like a placeholder stays
// literal. Entries whose word is empty or holds a character outside
// [A-Za-z0-9'-] (never made by CollectTranscriptions) annotate nothing.
// Takes time linear in the text and the markup, times the smaller of two
// counts per run of letters, digits, apostrophes and hyphens: its word
// boundaries, and the different lengths of the found words; never in
// proportion to the longest found word. Throws Error for a text of 2^32
// code units or more.
//
// A guessed entry's ruby element opens as
//   <ruby class="guess" title="猜测的读音 (guessed)">
// and is otherwise the same. With `shown`, the indices of the entries that
// annotate at least one occurrence are appended to it, each once, in the
// order of their first occurrence in the text.
std::u16string BuildRubyMarkup(std::u16string_view text, const FoundList& found,
                               std::vector<size_t>* shown = nullptr);

// The class of the ruby element of a guessed transcription, for the page's
// styles and the window's scripts.
inline constexpr char kGuessClass[] = "guess";

// The ruby markup of one word and its transcription (a guess's with
// `guessed`).
std::u16string RubyMarkup(std::u16string_view word,
                          std::u16string_view transcription,
                          bool guessed = false);

}  // namespace orvane
