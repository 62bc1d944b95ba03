// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf.h"
#include "guesser/espeak_engine.h"
#include "guesser/espeak_phones.h"
#include "guesser/phone_rendering.h"
#include "guesser/spelling_to_sound.h"

namespace orvane {
namespace {

#if ORVANE_HAVE_ESPEAK

// Lowercases only ASCII A to Z; every other byte, including parts of multi-byte UTF-8 characters,
// stays as it is.
std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Reads a spelling aloud with eSpeak NG for one accent, then turns eSpeak's IPA into this
// program's phones and renders them back as IPA.
class EspeakReading final : public SpellingToSound {
 public:
  explicit EspeakReading(Accent accent) : accent_(accent) {}

  std::u16string Transcribe(std::u16string_view word) override {
    std::string text;
    // Only code units below 0x80 are kept, so a letter outside ASCII is dropped rather than passed
    // on.
    for (const char16_t c : word) {
      // Apostrophes and hyphens would make eSpeak NG read pieces; the
      // letters read as one word sound the same.
      if (c < 0x80 && c != u'\'' && c != u'-') text += static_cast<char>(c);
    }
    // An empty string from any stage means "no reading", so each failed step returns one.
    if (text.empty()) return {};
    const std::string ipa = EspeakEngine::Get()->Ipa(text, accent_);
    if (ipa.empty()) return {};
    const auto phones =
        EspeakIpaToPhones(DecodeUtf8Lenient(ipa), accent_, Lowered(text));
    if (phones.empty()) return {};
    return PhonesToIpa(phones, accent_);
  }

 private:
  Accent accent_;
};

#endif  // ORVANE_HAVE_ESPEAK

}  // namespace

bool HasEspeak() { return ORVANE_HAVE_ESPEAK != 0; }

// Returns null when the engine is not built in or cannot be started; otherwise one shared reader
// per accent, and any accent other than British gets the American reader.
SpellingToSound* EspeakSpelling([[maybe_unused]] Accent accent) {
#if ORVANE_HAVE_ESPEAK
  if (EspeakEngine::Get() == nullptr) return nullptr;
  static EspeakReading american(Accent::kAmerican);
  static EspeakReading british(Accent::kBritish);
  return accent == Accent::kBritish ? &british : &american;
#else
  return nullptr;
#endif
}

// Raw eSpeak IPA for the text, or empty without an engine.
std::string EspeakIpa(std::string_view utf8_text, Accent accent) {
  EspeakEngine* engine = EspeakEngine::Get();
  return engine == nullptr ? std::string() : engine->Ipa(utf8_text, accent);
}

}  // namespace orvane
