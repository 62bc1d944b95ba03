// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "guesser/accent.h"

namespace orvane {

// Sound for the listener: English text spoken by eSpeak NG with the voice
// of the dictionary's accent (en-us; en-gb-x-rp for British English), the
// same engine and voice that read unknown spellings for the guesser.

// Speech synthesized into a buffer.
struct SpeechSamples {
  int sample_rate = 0;           // samples per second; 0 when empty
  std::vector<int16_t> samples;  // 16-bit mono
};

// True when this build can speak: it has eSpeak NG and its data loads.
bool CanSpeak();

// `text` spoken in `accent`, every sample in one buffer. Empty when the
// text holds nothing to say or the program cannot speak. Blocks while
// eSpeak NG works (a word takes a few milliseconds, a sentence some tens);
// calls wait for each other and for the guesser's readings of spellings.
SpeechSamples Synthesize(std::u16string_view text, Accent accent);

// `text` cut into pieces to be synthesized one after another, so that a
// long text starts to sound once its first piece is ready: at line breaks
// and after the end of a sentence (".", "!" or "?" before a space), and a
// piece still longer than `max_length` code units at its last space within
// that length (anywhere, lacking one). The pieces are trimmed of spaces,
// and those left empty are dropped. `max_length` must be at least 1.
std::vector<std::u16string> SpeechPieces(std::u16string_view text,
                                         size_t max_length = 240);

}  // namespace orvane
