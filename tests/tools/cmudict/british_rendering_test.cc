// The British notation of the phone model: symbols, length marks, the
// non-rhotic r and the yod onsets.

#include <gtest/gtest.h>

#include "cmudict/arpabet_to_ipa.h"
#include "common/utf.h"

namespace orvane::cmudict {
namespace {

// One row of a table: an ARPAbet string, its expected IPA in each accent, and a note naming the
// rule the row checks, printed on failure.
struct Case {
  const char* arpabet;
  const char* british;
  const char* american;
  const char* what;
};

// Renders each case once per accent through ArpabetToIpa and compares the UTF-8 text. The ARPAbet
// and the note are streamed into each failure, so a bad row can be found in a long table.
void ExpectBothAccents(std::span<const Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet, Accent::kBritish)), c.british)
        << c.arpabet << " (" << c.what << ")";
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet, Accent::kAmerican)), c.american)
        << c.arpabet << " (" << c.what << ")";
  }
}

// The same phones are rendered twice. For example, "S IY1" gives siː in British but si in
// American: only British marks the stressed vowel long, and only when no vowel follows.
TEST(BritishRenderingTest, WritesGimsonsSymbolsBesideTheAmericanOnes) {
  const Case cases[] = {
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
  };
  ExpectBothAccents(cases);
}

// British keeps an r only when a vowel comes after it. Before such an r, most vowels take a form
// of their own; for example, EY before r and a vowel gives eər, not eɪr.
TEST(BritishRenderingTest, WritesROnlyBeforeAVowel) {
  const Case cases[] = {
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
  // The seam lists 3, the phone index where the second part begins (EH1). The R at index 2 ends
  // the first part. In British, the vowel keeps its silent-r form eə, yet the r is still written
  // because EH follows across the seam.
  const size_t seam[] = {3};
  EXPECT_EQ(ToUtf8(PhonesToIpa(wherever, Accent::kBritish, seam)), "weərˈevə");
  EXPECT_EQ(ToUtf8(PhonesToIpa(wherever, Accent::kAmerican, seam)), "wɛrˈɛvɚ");
}

// In "assume", sj counts as an onset only in British: the British stress mark comes before s
// (əˈsjuːm), while the American one comes after it (əsˈjum).
TEST(BritishRenderingTest, KeepsTheYodInItsOnsets) {
  const Case cases[] = {
      {"S T Y UW1 D AH0 N T", "ˈstjuːdənt", "ˈstjudənt", "stj is an onset"},
      {"AH0 S Y UW1 M", "əˈsjuːm", "əsˈjum", "sj: British only"},
      {"D Y UW1 T IY0", "ˈdjuːti", "ˈdjuti", "first syllable: no split"},
      {"K AH0 M P Y UW1 T ER0", "kəmˈpjuːtə", "kəmˈpjutɚ", "pj: both"},
  };
  ExpectBothAccents(cases);
  const std::vector<Phone> tj = ParsePhones("T Y");
  const std::vector<Phone> u = ParsePhones("UW1");
  // IsLegalOnset judges a cluster together with the vowel that follows it, so the same tj cluster
  // can be legal before UW but not before AE.
  EXPECT_TRUE(IsLegalOnset(tj, u.front(), Accent::kBritish));
  EXPECT_FALSE(IsLegalOnset(tj, u.front(), Accent::kAmerican));
  const std::vector<Phone> a = ParsePhones("AE1");
  EXPECT_FALSE(IsLegalOnset(tj, a.front(), Accent::kBritish))
      << "the yod goes only before u";
}

// NormalizeStress leaves one primary stress. With two 1s, the earlier one becomes 2. With only 2s,
// the later EH2 becomes 1. MainStress returns that phone's index, or kNoPhone when the word has
// only unstressed vowels.
TEST(StressTest, FindsAndNormalizesTheMainStress) {
  struct StressCase {
    const char* arpabet;
    const char* normalized;
    size_t main;
  };
  const StressCase cases[] = {
      {"N AY1 N T IY1 N", "N AY2 N T IY1 N", 4},
      {"EH2 N D OW0 M EH2 T R IY0 AH0 L", "EH2 N D OW0 M EH1 T R IY0 AH0 L", 5},
      {"R IY0 HH AE0 B", "R IY0 HH AE0 B", kNoPhone},
      {"AE1 P AH0 L", "AE1 P AH0 L", 0},
  };
  for (const StressCase& c : cases) {
    std::vector<Phone> phones = ParsePhones(c.arpabet);
    NormalizeStress(phones);
    // SameSounds compares the normalized phones with a fresh parse of the expected string.
    EXPECT_TRUE(SameSounds(phones, ParsePhones(c.normalized))) << c.arpabet;
    EXPECT_EQ(MainStress(phones), c.main) << c.arpabet;
  }
}

}  // namespace
}  // namespace orvane::cmudict
