// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "guesser/accent.h"

namespace orvane {

// The process's one eSpeak NG instance, shared by the reading of spellings
// and by speech. eSpeak NG keeps its state in globals: every call takes the
// engine's lock, so calls from different threads wait for each other, and
// a call never overlaps another. The voice follows the accent asked for
// (en-us; en-gb-x-rp for British English, whose plain en-gb is northern).
class EspeakEngine final {
 public:
  // The engine, started on the first call with the data installed on the
  // system; null when the build has no eSpeak NG or its data cannot be
  // loaded. Owned by the process.
  static EspeakEngine* Get();

  EspeakEngine(const EspeakEngine&) = delete;
  EspeakEngine& operator=(const EspeakEngine&) = delete;

  // The phonemes of `utf8_text` in eSpeak NG's own IPA, its clauses
  // separated by a space. Empty when the voice cannot be set.
  std::string Ipa(std::string_view utf8_text, Accent accent);

  // Speaks `utf8_text` and hands the sound to `sink` in the pieces eSpeak NG
  // makes, as 16-bit mono samples at sample_rate(). Returns false, having
  // handed nothing, when the voice cannot be set or eSpeak NG refuses the
  // text. `sink` must not call the engine.
  using SampleSink = std::function<void(std::span<const int16_t> samples)>;
  bool Synthesize(std::string_view utf8_text, Accent accent,
                  const SampleSink& sink);

  // Samples per second of the synthesized sound (22,050 for eSpeak NG 1.51).
  int sample_rate() const { return sample_rate_; }

 private:
  EspeakEngine() = default;
  bool Start();
  bool UseVoice(Accent accent);

  int sample_rate_ = 0;
  bool voice_set_ = false;
  Accent voice_ = Accent::kAmerican;
};

}  // namespace orvane
