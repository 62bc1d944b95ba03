// SPDX-License-Identifier: GPL-3.0-or-later

// The phone model's notations: the American symbols, the stress marks
// before the longest legal onset, and the British symbols, length marks and
// non-rhotic r.

#include "guesser/phone_rendering.h"

#include <gtest/gtest.h>

#include "common/utf.h"

namespace orvane {
namespace {

// arpabet holds phones separated by spaces, with a stress digit from 0 to 2 after each vowel. ipa
// is the expected output, and what labels the failure.
struct Case {
  const char* arpabet;
  const char* ipa;  // UTF-8
  const char* what;
};

// ArpabetToIpa is called with no accent argument, and the expected strings use the American
// symbols.
void ExpectConversions(std::span<const Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet)), c.ipa)
        << c.arpabet << " (" << c.what << ")";
  }
}

// One ARPAbet string with its expected British and American renderings.
struct AccentCase {
  const char* arpabet;
  const char* british;
  const char* american;
  const char* what;
};

// Every case is checked under both accents, with the same label for each.
void ExpectBothAccents(std::span<const AccentCase> cases) {
  for (const AccentCase& c : cases) {
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet, Accent::kBritish)), c.british)
        << c.arpabet << " (" << c.what << ")";
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet, Accent::kAmerican)), c.american)
        << c.arpabet << " (" << c.what << ")";
  }
}

// The stress digit changes the symbol only for AH (ə or ʌ) and ER (ɚ or ɝ). G must come out as the
// IPA letter U+0261, not the ASCII g.
TEST(PhoneRenderingTest, MapsEveryPhone) {
  // One vowel or none: no stress mark, so each line shows the bare phone.
  const Case cases[] = {
      {"AA1", "ɑ", ""},     {"AE1", "æ", ""},  {"AH0", "ə", "reduced"},
      {"AH1", "ʌ", ""},     {"AH2", "ʌ", ""},  {"AO1", "ɔ", ""},
      {"AW1", "aʊ", ""},    {"AY1", "aɪ", ""}, {"EH1", "ɛ", ""},
      {"ER0", "ɚ", ""},     {"ER1", "ɝ", ""},  {"ER2", "ɝ", ""},
      {"EY1", "eɪ", ""},    {"IH1", "ɪ", ""},  {"IY0", "i", ""},
      {"OW1", "oʊ", ""},    {"OY1", "ɔɪ", ""}, {"UH1", "ʊ", ""},
      {"UW2", "u", ""},     {"B", "b", ""},    {"CH", "tʃ", ""},
      {"D", "d", ""},       {"DH", "ð", ""},   {"F", "f", ""},
      {"G", "ɡ", "U+0261"}, {"HH", "h", ""},   {"JH", "dʒ", ""},
      {"K", "k", ""},       {"L", "l", ""},    {"M", "m", ""},
      {"N", "n", ""},       {"NG", "ŋ", ""},   {"P", "p", ""},
      {"R", "r", ""},       {"S", "s", ""},    {"SH", "ʃ", ""},
      {"T", "t", ""},       {"TH", "θ", ""},   {"V", "v", ""},
      {"W", "w", ""},       {"Y", "j", ""},    {"Z", "z", ""},
      {"ZH", "ʒ", ""},
  };
  ExpectConversions(cases);
}

// The stress mark goes before the longest run of consonants that can begin a syllable, such as
// str, spl, skl, tw, kw, θw or ʃr. Runs like tl and sf cannot, and neither can any run starting
// with ŋ, so the mark falls after their first consonant. A yod joins the onset only before u or ʊ,
// and never after t or s.
TEST(PhoneRenderingTest, PutsStressMarksBeforeTheLongestLegalOnset) {
  const Case cases[] = {
      {"AE1 P AH0 L", "ˈæpəl", "apple: first syllable from the word's start"},
      {"AH0 B AW1 T", "əˈbaʊt", "about"},
      {"AH2 N D ER0 S T AE1 N D", "ˌʌndɚˈstænd", "understand"},
      {"EH1 K S T R AH0", "ˈɛkstrə", "extra"},
      {"K AE1 T", "kæt", "cat: one syllable, no mark"},
      {"S T R EH1 NG K TH S", "strɛŋkθs", "strengths: one syllable"},
      {"IH0 K S T R IY1 M", "ɪkˈstrim", "extreme: str"},
      {"IH0 K S P L EY1 N", "ɪkˈspleɪn", "explain: spl"},
      {"D IH0 S K L OW1 Z", "dɪˈskloʊz", "disclose: skl"},
      {"S IH0 K S T IY1 N", "sɪkˈstin", "sixteen: st"},
      {"B IH0 T W IY1 N", "bɪˈtwin", "between: tw"},
      {"AH0 K W AY1 ER0", "əˈkwaɪɚ", "acquire: kw"},
      {"AA0 TH W AO1 R T", "ɑˈθwɔrt", "athwart: θw"},
      {"IH0 N SH R AY1 N", "ɪnˈʃraɪn", "enshrine: ʃr"},
      {"AH0 T L AE1 N T IH0 K", "ətˈlæntɪk", "Atlantic: tl is no onset"},
      {"T R AE0 N S F ER1", "trænsˈfɝ", "transfer: sf is no onset"},
      {"M AA0 NG G OW1 L IY0 AH0", "mɑŋˈɡoʊliə", "Mongolia: ŋ never begins"},
      {"AH0 NG AA1", "əŋˈɑ", "a lone ŋ stays behind"},
      {"AH0 IY1", "əˈi", "no consonant between the vowels"},
      {"K AH0 M P Y UW1 T ER0", "kəmˈpjutɚ", "computer: pj before u"},
      {"D IH0 S P Y UW1 T", "dɪˈspjut", "dispute: spj"},
      {"HH Y UW1 JH", "hjudʒ", "huge"},
      {"AH0 B S K Y UH1 R", "əbˈskjʊr", "obscure: skj before ʊ"},
      {"B AE1 K Y AA2 R D", "ˈbækˌjɑrd", "backyard: no kj before ɑ"},
      {"B OW1 T Y AA2 R D", "ˈboʊtˌjɑrd", "boatyard: no tj at all"},
      {"D IH0 S Y UW1 N Y AH0 N", "dɪsˈjunjən", "disunion: no sj"},
  };
  ExpectConversions(cases);
}

// An unstressed AH before L, N or M is written ə plus the consonant, not as a syllabic consonant.
// ER0 and ER1 keep ɚ and ɝ wherever they stand.
TEST(PhoneRenderingTest, KeepsSyllabicConsonantsAndReducedVowels) {
  const Case cases[] = {
      {"B AA1 T AH0 L", "ˈbɑtəl", "bottle"},
      {"B AH1 T AH0 N", "ˈbʌtən", "button"},
      {"R IH1 DH AH0 M", "ˈrɪðəm", "rhythm"},
      {"B AH1 T ER0", "ˈbʌtɚ", "butter"},
      {"F ER1 DH ER0", "ˈfɝðɚ", "further"},
      {"B ER1 D", "bɝd", "bird"},
      {"R EH1 G Y AH0 L ER0", "ˈrɛɡjəlɚ", "regular"},
  };
  ExpectConversions(cases);
}

// When there are several primaries, the last one stays primary and the earlier ones become
// secondary (nineteen, abc). A lone secondary, or the last of several secondaries, becomes
// primary. With only unstressed vowels no mark is written at all. Runs of spaces between phones
// are accepted.
TEST(PhoneRenderingTest, AdjustsStressAsLearnersDictionariesPrintIt) {
  const Case cases[] = {
      {"N AY1 N T IY1 N", "ˌnaɪnˈtin", "nineteen: two primaries, last wins"},
      {"EY1 B IY1 S IY1", "ˌeɪˌbiˈsi", "abc: three primaries"},
      {"AH0 K R EH2 D AH0 T", "əˈkrɛdət",
       "accredit: the only secondary becomes primary"},
      {"EH2 N D OW0 M EH2 T R IY0 AH0 L", "ˌɛndoʊˈmɛtriəl",
       "endometrial: the last of two secondaries becomes primary"},
      {"R IY0 HH AE0 B", "rihæb", "unstressed only: no marks"},
      {"AH0", "ə", "a: weak form"},
      {"AH0 N D", "ənd", "and: weak form"},
      {"HH M", "hm", "hmm: no vowel"},
      {"K  AE1   T", "kæt", "runs of spaces"},
  };
  ExpectConversions(cases);
}

// PALM is a separate phone that gives ɑː in British and ɑ in American, while AA gives the British
// ɒ. British lengthens stressed i, every u and a final unstressed u, but not u before a vowel.
// British writes no secondary mark after the main stress but keeps one before it.
TEST(BritishRenderingTest, WritesGimsonsSymbolsBesideTheAmericanOnes) {
  const AccentCase cases[] = {
      {"HH AA1 T", "hɒt", "hɑt", "AA is LOT"},
      {"F PALM1 DH ER0", "ˈfɑːðə", "ˈfɑðɚ", "PALM is ɑː, ɑ in American"},
      {"W AO1 T ER0", "ˈwɔːtə", "ˈwɔtɚ", "AO is ɔː; final ɚ is ə"},
      {"G OW1", "ɡəʊ", "ɡoʊ", "oʊ is əʊ"},
      {"B EH1 D", "bed", "bɛd", "ɛ is e"},
      {"S IY1", "siː", "si", "stressed i is long"},
      {"HH AE1 P IY0", "ˈhæpi", "ˈhæpi", "unstressed final i is short"},
      {"F UW1 D", "fuːd", "fud", "u is long"},
      {"AE1 V AH0 N UW0", "ˈævənuː", "ˈævənu", "unstressed final u too"},
      {"S IH2 CH UW0 EY1 SH AH0 N", "ˌsɪtʃuˈeɪʃən", "ˌsɪtʃuˈeɪʃən",
       "u before a vowel is short"},
      {"B ER1 D", "bɜːd", "bɝd", "stressed ER is ɜː"},
      {"F ER1 IY0", "ˈfɜːri", "ˈfɝi", "ER keeps its r before a vowel"},
      {"AO1 L W EY2 Z", "ˈɔːlweɪz", "ˈɔlˌweɪz",
       "no secondary mark after the main stress in British"},
      {"B ER1 TH D EY2", "ˈbɜːθdeɪ", "ˈbɝθˌdeɪ", "the vowel keeps its quality"},
      {"AH2 N D ER0 S T AE1 N D", "ˌʌndəˈstænd", "ˌʌndɚˈstænd",
       "before the main stress it stays"},
  };
  ExpectBothAccents(cases);
}

// British drops r at the end of a syllable and turns the vowel into a centring diphthong or a long
// vowel. Before a vowel it keeps the r, and each vowel takes its own form there: ɪər, ɪr, eər, er
// or ɒr.
TEST(BritishRenderingTest, WritesROnlyBeforeAVowel) {
  const AccentCase cases[] = {
      {"K AA1 R", "kɑː", "kɑr", "start"},
      {"N IH1 R", "nɪə", "nɪr", "near"},
      {"S K EH1 R", "skeə", "skɛr", "square"},
      {"T UH1 R", "tʊə", "tʊr", "cure"},
      {"N AO1 R TH", "nɔːθ", "nɔrθ", "north"},
      {"F AY1 ER0", "ˈfaɪə", "ˈfaɪɚ", "fire"},
      {"AW1 R", "aʊə", "aʊr", "our"},
      {"HH IY1 R OW0", "ˈhɪərəʊ", "ˈhiroʊ", "IY before r and a vowel: ɪər"},
      {"S P IH1 R IH0 T", "ˈspɪrɪt", "ˈspɪrɪt", "IH before r and a vowel: ɪr"},
      {"M EY1 R IY0", "ˈmeəri", "ˈmeɪri", "EY before r and a vowel: eər"},
      {"V EH1 R IY0", "ˈveri", "ˈvɛri", "EH before r and a vowel: er"},
      {"S AA1 R IY0", "ˈsɒri", "ˈsɑri", "AA before r and a vowel: ɒr"},
      {"S T PALM1 R IY0", "ˈstɑːri", "ˈstɑri", "PALM before r and a vowel"},
      {"S T AO1 R IY0", "ˈstɔːri", "ˈstɔri", "AO before r and a vowel"},
      {"D UH1 R IH0 NG", "ˈdʊərɪŋ", "ˈdʊrɪŋ", "UH before r and a vowel"},
      {"P AA1 R T IY0", "ˈpɑːti", "ˈpɑrti", "the r of a coda goes"},
      {"AH0 R AW1 N D", "əˈraʊnd", "əˈraʊnd", "an onset r stays"},
  };
  ExpectBothAccents(cases);
  // At a compound's seam the vowel keeps its form before a silent r and
  // the r links to the next part.
  const std::vector<Phone> wherever = ParsePhones("W EH0 R EH1 V ER0");
  // Seam index 3 marks the boundary before EH1, the fourth phone. The first part's vowel keeps its
  // British eə as if the r were silent, and the r links across to ever, giving weərˈevə.
  const size_t seam[] = {3};
  EXPECT_EQ(ToUtf8(PhonesToIpa(wherever, Accent::kBritish, seam)), "weərˈevə");
  EXPECT_EQ(ToUtf8(PhonesToIpa(wherever, Accent::kAmerican, seam)), "wɛrˈɛvɚ");
}

// British accepts sj as an onset, so assume splits as əˈsjuːm, while American leaves s in the
// first syllable. A yod in the word's first syllable (duty) causes no split in either accent.
TEST(BritishRenderingTest, KeepsTheYodInItsOnsets) {
  const AccentCase cases[] = {
      {"S T Y UW1 D AH0 N T", "ˈstjuːdənt", "ˈstjudənt", "stj is an onset"},
      {"AH0 S Y UW1 M", "əˈsjuːm", "əsˈjum", "sj: British only"},
      {"D Y UW1 T IY0", "ˈdjuːti", "ˈdjuti", "first syllable: no split"},
      {"K AH0 M P Y UW1 T ER0", "kəmˈpjuːtə", "kəmˈpjutɚ", "pj: both"},
  };
  ExpectBothAccents(cases);
}

}  // namespace
}  // namespace orvane
