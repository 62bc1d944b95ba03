// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/espeak_engine.h"

#include <mutex>

#if ORVANE_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace orvane {

#if ORVANE_HAVE_ESPEAK

namespace {

std::mutex& EngineMutex() {
  static std::mutex mutex;
  return mutex;
}

// eSpeak NG's one synthesis callback: the sink of the running Synthesize
// call rides in each event's user data.
int DeliverSamples(short* wav, int count, espeak_EVENT* events) {
  if (wav == nullptr || count <= 0 || events == nullptr) return 0;
  const auto* sink =
      static_cast<const EspeakEngine::SampleSink*>(events->user_data);
  if (sink != nullptr) {
    (*sink)(std::span<const int16_t>(reinterpret_cast<const int16_t*>(wav),
                                     static_cast<size_t>(count)));
  }
  return 0;  // go on
}

}  // namespace

EspeakEngine* EspeakEngine::Get() {
  static EspeakEngine* const engine = [] {
    static EspeakEngine instance;
    return instance.Start() ? &instance : nullptr;
  }();
  return engine;
}

bool EspeakEngine::Start() {
  const std::lock_guard lock(EngineMutex());
  // Synchronous output: Synthesize returns when the text is spoken, every
  // sample handed to the callback, so the engine never runs a thread of its
  // own. Phoneme conversion works in the same mode.
  sample_rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                                   espeakINITIALIZE_DONT_EXIT);
  if (sample_rate_ <= 0) return false;
  espeak_SetSynthCallback(DeliverSamples);
  return true;
}

bool EspeakEngine::UseVoice(Accent accent) {
  if (voice_set_ && voice_ == accent) return true;
  const char* name = accent == Accent::kBritish ? "en-gb-x-rp" : "en-us";
  if (espeak_SetVoiceByName(name) != EE_OK) return false;
  voice_ = accent;
  voice_set_ = true;
  return true;
}

std::string EspeakEngine::Ipa(std::string_view utf8_text, Accent accent) {
  const std::lock_guard lock(EngineMutex());
  if (!UseVoice(accent)) return {};
  const std::string input(utf8_text);
  const void* pos = input.c_str();
  std::string ipa;
  // Bit 1 asks for IPA. Each call gives one clause; a word is one, but
  // text with punctuation may be more.
  constexpr int kIpa = 0x02;
  while (pos != nullptr) {
    const char* clause = espeak_TextToPhonemes(&pos, espeakCHARS_UTF8, kIpa);
    if (clause == nullptr) break;
    if (!ipa.empty()) ipa += ' ';
    ipa += clause;
  }
  return ipa;
}

bool EspeakEngine::Synthesize(std::string_view utf8_text, Accent accent,
                              const SampleSink& sink) {
  const std::lock_guard lock(EngineMutex());
  if (!UseVoice(accent)) return false;
  const std::string input(utf8_text);
  // The size counts the terminating zero, which eSpeak NG reads up to.
  return espeak_Synth(input.c_str(), input.size() + 1, 0, POS_CHARACTER, 0,
                      espeakCHARS_UTF8, nullptr,
                      const_cast<SampleSink*>(&sink)) == EE_OK;
}

#else  // !ORVANE_HAVE_ESPEAK

EspeakEngine* EspeakEngine::Get() { return nullptr; }
bool EspeakEngine::Start() { return false; }
bool EspeakEngine::UseVoice(Accent) { return false; }
std::string EspeakEngine::Ipa(std::string_view, Accent) { return {}; }
bool EspeakEngine::Synthesize(std::string_view, Accent, const SampleSink&) {
  return false;
}

#endif  // ORVANE_HAVE_ESPEAK

}  // namespace orvane
