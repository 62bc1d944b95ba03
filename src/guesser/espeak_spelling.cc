#include <mutex>

#include "common/utf.h"
#include "guesser/espeak_phones.h"
#include "guesser/phone_rendering.h"
#include "guesser/spelling_to_sound.h"

#if ORVANE_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace orvane {
namespace {

#if ORVANE_HAVE_ESPEAK

// The process's one eSpeak NG instance: initialised on first use, with the
// voice of the last accent asked for.
class Espeak final {
 public:
  static Espeak& Get() {
    static Espeak espeak;
    return espeak;
  }

  bool ok() const { return ok_; }

  std::string Ipa(std::string_view text, Accent accent) {
    const std::lock_guard lock(mutex_);
    if (!ok_ || !UseVoice(accent)) return {};
    const std::string input(text);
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

 private:
  Espeak() {
    ok_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr,
                            espeakINITIALIZE_DONT_EXIT) > 0;
  }

  bool UseVoice(Accent accent) {
    if (voice_set_ && voice_ == accent) return true;
    const char* name = accent == Accent::kBritish ? "en-gb-x-rp" : "en-us";
    if (espeak_SetVoiceByName(name) != EE_OK) return false;
    voice_ = accent;
    voice_set_ = true;
    return true;
  }

  std::mutex mutex_;
  bool ok_ = false;
  bool voice_set_ = false;
  Accent voice_ = Accent::kAmerican;
};

std::string Lowered(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

class EspeakReading final : public SpellingToSound {
 public:
  explicit EspeakReading(Accent accent) : accent_(accent) {}

  std::u16string Transcribe(std::u16string_view word) override {
    std::string text;
    for (const char16_t c : word) {
      // Apostrophes and hyphens would make eSpeak NG read pieces; the
      // letters read as one word sound the same.
      if (c < 0x80 && c != u'\'' && c != u'-') text += static_cast<char>(c);
    }
    if (text.empty()) return {};
    const std::string ipa = Espeak::Get().Ipa(text, accent_);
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

SpellingToSound* EspeakSpelling([[maybe_unused]] Accent accent) {
#if ORVANE_HAVE_ESPEAK
  if (!Espeak::Get().ok()) return nullptr;
  static EspeakReading american(Accent::kAmerican);
  static EspeakReading british(Accent::kBritish);
  return accent == Accent::kBritish ? &british : &american;
#else
  return nullptr;
#endif
}

std::string EspeakIpa([[maybe_unused]] std::string_view utf8_text,
                      [[maybe_unused]] Accent accent) {
#if ORVANE_HAVE_ESPEAK
  return Espeak::Get().Ipa(utf8_text, accent);
#else
  return {};
#endif
}

}  // namespace orvane
