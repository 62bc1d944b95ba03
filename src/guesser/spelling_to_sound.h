// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "guesser/accent.h"

namespace orvane {

// A reading of words from their spelling alone, for words no dictionary
// entry helps with.
class SpellingToSound {
 public:
  virtual ~SpellingToSound() = default;

  // The transcription of `word` (ASCII letters, apostrophes, hyphens) in
  // the notation of the accent it reads, or the empty text when it has
  // none. Never throws.
  virtual std::u16string Transcribe(std::u16string_view word) = 0;
};

// True when this build reads spelling through eSpeak NG.
bool HasEspeak();

// The eSpeak NG reading with the voice of `accent` (en-us, en-gb-x-rp),
// converted to the notation of the dictionary's accent. Owned by the
// process; null when the build has no eSpeak NG or its data cannot be
// loaded. eSpeak NG keeps global state: use it from one thread.
SpellingToSound* EspeakSpelling(Accent accent);

// The eSpeak NG phonemes of `utf8_text` in its own IPA, with the voice of
// `accent`: what the conversion reads. Empty without eSpeak NG.
std::string EspeakIpa(std::string_view utf8_text, Accent accent);

}  // namespace orvane
