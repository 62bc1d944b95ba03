#pragma once

#include <string>
#include <string_view>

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
std::u16string BuildRubyMarkup(std::u16string_view text,
                               const FoundList& found);

// The ruby markup of one word and its transcription.
std::u16string RubyMarkup(std::u16string_view word,
                          std::u16string_view transcription);

}  // namespace orvane
