// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/espeak_phones.h"

#include <gtest/gtest.h>

#include "common/utf.h"
#include "guesser/phone_rendering.h"
#include "guesser/spelling_to_sound.h"

namespace orvane {
namespace {

// Each case pairs a word with the IPA string eSpeak wrote for it and the transcription expected in
// the dictionary's notation. The word is passed to the conversion as well as the IPA, and it
// labels any failure.
struct Case {
  const char* word;
  std::u16string_view espeak;  // eSpeak NG 1.51's IPA for the word
  std::u16string_view ours;
};

// What eSpeak NG 1.51's espeak_TextToPhonemes writes for these words with
// the voices en-us and en-gb-x-rp, and the same in the dictionary's
// notation.
constexpr Case kAmerican[] = {
    {"record", u"ɹˈɛkɚd", u"ˈrɛkɚd"},
    {"computer", u"kəmpjˈuːɾɚ", u"kəmˈpjutɚ"},
    {"button", u"bˈʌʔn̩", u"ˈbʌtən"},
    {"hurry", u"hˈɜːɹi", u"ˈhɝi"},
    {"during", u"dˈʊɹɹɪŋ", u"ˈdʊrɪŋ"},
    {"idiot", u"ˈɪdɪət", u"ˈɪdiət"},
    {"various", u"vˈɛɹiəs", u"ˈvɛriəs"},
    {"hero", u"hˈiəɹoʊ", u"ˈhɪroʊ"},
    {"exactly", u"ɛɡzˈæktli", u"ɪɡˈzæktli"},
    {"dial", u"dˈaɪəl", u"ˈdaɪəl"},
    {"fire", u"fˈaɪɚ", u"ˈfaɪɚ"},
    {"story", u"stˈoːɹi", u"ˈstɔri"},
    {"the", u"ðə", u"ðə"},
    {"executables", u"ˌɛksᵻkjˈuːɾəbəlz", u"ˌɛksɪˈkjutəbəlz"},
    {"zlib", u"zˈiːlˈɪb", u"ˌziˈlɪb"},
    {"loch", u"lˈɑːx", u"lɑk"},
    {"nginx", u"ˈɛndʒɪn ˌɛks", u"ˈɛndʒɪˌnɛks"},
    {"enjoy", u"ɛndʒˈɔɪ", u"ɪnˈdʒɔɪ"},
    {"expectation", u"ɛkspɪktˈeɪʃən", u"ˌɛkspɪkˈteɪʃən"},
    {"activist", u"ˈæktɪvˌɪst", u"ˈæktɪvɪst"},
    {"amputate", u"ˈæmpjuːtˌeɪt", u"ˈæmpjəˌteɪt"},
    {"circular", u"sˈɜːkjʊlɚ", u"ˈsɝkjəlɚ"},
    {"character", u"kˈæɹɪktɚ", u"ˈkɛrɪktɚ"},
};

// The British recordings test the non-rhotic side. eSpeak's ɹ after a vowel (near, square, car)
// must turn into a centring diphthong or a length mark, and its ɐ (computer, water) must come out
// as ə.
constexpr Case kBritish[] = {
    {"computer", u"kəmpjˈuːtɐ", u"kəmˈpjuːtə"},
    {"near", u"nˈiə", u"nɪə"},
    {"hero", u"hˈiəɹəʊ", u"ˈhɪərəʊ"},
    {"square", u"skwˈeə", u"skweə"},
    {"various", u"vˈeəɹiəs", u"ˈveəriəs"},
    {"bath", u"bˈɑːθ", u"bɑːθ"},
    {"lot", u"lˈɒt", u"lɒt"},
    {"sorry", u"sˈɒɹɪ", u"ˈsɒri"},
    {"car", u"kˈɑː", u"kɑː"},
    {"water", u"wˈɔːtɐ", u"ˈwɔːtə"},
    {"go", u"ɡˈəʊ", u"ɡəʊ"},
    {"bird", u"bˈɜːd", u"bɜːd"},
    {"fire", u"fˈaɪə", u"ˈfaɪə"},
    {"abilities", u"ɐbˈɪlətɪz", u"əˈbɪlətiz"},
    {"secure", u"sɪkjˈɔː", u"sɪˈkjʊə"},
    {"sure", u"ʃˈɔː", u"ʃʊə"},
    {"military", u"mˈɪlɪtəɹɪ", u"ˈmɪlɪtri"},
    {"character", u"kˈæɹɪktɐ", u"ˈkærɪktə"},
    {"observe", u"ɒbzˈɜːv", u"əbˈzɜːv"},
};

// Each recording goes from eSpeak IPA to phones and back to IPA in the same accent. The comparison
// is on UTF-8 strings so that a failure prints readable text.
void ExpectConverted(std::span<const Case> cases, Accent accent) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(PhonesToIpa(EspeakIpaToPhones(c.espeak, accent, c.word),
                                 accent)),
              ToUtf8(c.ours))
        << c.word;
  }
}

TEST(EspeakPhonesTest, AmericanReadingsInTheDictionarysNotation) {
  ExpectConverted(kAmerican, Accent::kAmerican);
}

TEST(EspeakPhonesTest, BritishReadingsInTheDictionarysNotation) {
  ExpectConverted(kBritish, Accent::kBritish);
}

// The parenthesised language switches (fr) and (en) are removed, and the tilde of each nasal vowel
// is dropped. The stress mark that eSpeak puts right before ɔ ends up before the onset s, giving
// ʃɑˈsɔ.
TEST(EspeakPhonesTest, DropsLanguageTagsAndWhatItDoesNotKnow) {
  EXPECT_EQ(PhonesToIpa(EspeakIpaToPhones(u"(fr)ʃɑ̃sˈɔ̃(en)", Accent::kAmerican),
                        Accent::kAmerican),
            u"ʃɑˈsɔ");
}

// eSpeak writes the stress mark right before the vowel, here ə. The phone for that vowel must
// still be AH with stress 0, so a stressed schwa counts as weak. Empty input and blank input both
// give no phones.
TEST(EspeakPhonesTest, StressGoesToTheVowelAndSchwaStaysWeak) {
  const auto phones = EspeakIpaToPhones(u"ðˈə", Accent::kAmerican);
  ASSERT_EQ(phones.size(), 2u);
  EXPECT_EQ(phones[1], (Phone{"AH", 0}));
  EXPECT_TRUE(EspeakIpaToPhones(u"", Accent::kAmerican).empty());
  EXPECT_TRUE(EspeakIpaToPhones(u"  ", Accent::kBritish).empty());
}

// The recorded outputs above are what the installed eSpeak NG writes, and
// its readings come out in our notation.
TEST(EspeakSpellingTest, TheLibraryGivesTheRecordedReadings) {
  // EspeakSpelling returns null when the library is not built in. In that case the test is skipped
  // rather than failed, since the recordings can only be checked against a running library.
  if (EspeakSpelling(Accent::kAmerican) == nullptr) {
    GTEST_SKIP() << "built without eSpeak NG";
  }
  // Both tables go through one loop. First, EspeakIpa must reproduce the recorded string exactly.
  // Then Transcribe must give the expected transcription, which ties the conversion tests above to
  // the live library.
  for (const auto& [cases, accent] :
       {std::pair{std::span<const Case>(kAmerican), Accent::kAmerican},
        std::pair{std::span<const Case>(kBritish), Accent::kBritish}}) {
    for (const Case& c : cases) {
      EXPECT_EQ(EspeakIpa(c.word, accent), ToUtf8(c.espeak)) << c.word;
      EXPECT_EQ(ToUtf8(EspeakSpelling(accent)->Transcribe(ToUtf16(c.word))),
                ToUtf8(c.ours))
          << c.word;
    }
  }
}

}  // namespace
}  // namespace orvane
