/*
 * Checks the conversion of ARPAbet pronunciations (space-separated phones whose vowels carry a
 * stress digit) into IPA text, and the onset rule that decides where stress marks go. Each table
 * row pairs an input with its expected UTF-8 output and a note. ExpectConversions runs
 * ArpabetToIpa on every row and compares the ToUtf8 result. The tests cover the bare phone map,
 * where the mark falls between vowels, reduced vowels, the stress adjustments, and input that must
 * throw Error. The last test calls IsLegalOnset directly on phones from ParsePhones.
 */
#include "cmudict/arpabet_to_ipa.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "common/utf.h"

namespace orvane::cmudict {
namespace {

// `what` is printed only when a row fails, to say what the row checks.
struct Case {
  const char* arpabet;
  const char* ipa;  // UTF-8
  const char* what;
};

// Each failure names the ARPAbet input and its note.
void ExpectConversions(std::span<const Case> cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(ToUtf8(ArpabetToIpa(c.arpabet)), c.ipa)
        << c.arpabet << " (" << c.what << ")";
  }
}

// Stress changes two vowels: AH0 is ə but AH1 and AH2 are ʌ, and ER0 is ɚ but ER1 and ER2 are ɝ.
TEST(ArpabetToIpaTest, MapsEveryPhone) {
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

// The mark goes before the longest run of consonants ahead of the stressed vowel that is a legal
// onset. In "IH0 K S T R IY1 M", K S T R is illegal but S T R is legal, so K stays behind:
// ɪkˈstrim. A one-syllable word gets no mark.
TEST(ArpabetToIpaTest, PutsStressMarksBeforeTheLongestLegalOnset) {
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

// Reduced syllables keep ə or ɚ plus the consonant; no syllabic-consonant symbol is produced.
TEST(ArpabetToIpaTest, KeepsSyllabicConsonantsAndReducedVowels) {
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

// Of several primaries, the last stays primary and the earlier ones become ˌ. If there are only
// secondaries, the last one is promoted. Only unstressed vowels means no marks at all.
TEST(ArpabetToIpaTest, AdjustsStressAsLearnersDictionariesPrintIt) {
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

TEST(ArpabetToIpaTest, RejectsWhatIsNoPronunciation) {
  // Refused inputs: empty or spaces only, a vowel without a digit, a digit on a consonant, digit
  // 3, an unknown phone, lower case, and punctuation.
  for (const char* bad : {"", "   ", "K AE T", "K1 AE1 T", "K AE3 T", "K QX1 T",
                          "k ae1 t", "AE1 ,"}) {
    EXPECT_THROW(ArpabetToIpa(bad), Error) << '"' << bad << '"';
  }
  // The message names the unknown phone in quotes.
  try {
    ArpabetToIpa("K QX1 T");
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Unknown ARPAbet phone \"QX\"");
  }
}

TEST(IsLegalOnsetTest, KnowsTheEnglishClusters) {
  struct OnsetCase {
    const char* consonants;
    const char* vowel;
    bool legal;
  };
  const OnsetCase cases[] = {
      {"S", "AE1", true},        {"NG", "AE1", false},   {"ZH", "AA1", true},
      {"S T R", "IY1", true},    {"S K W", "EH1", true}, {"SH R", "IH1", true},
      {"T L", "AE1", false},     {"D L", "AE1", false},  {"S F", "ER1", false},
      {"SH M", "UW1", false},    {"V R", "UW1", false},  {"N T", "IY1", false},
      {"K S T R", "AH0", false}, {"P Y", "UW1", true},   {"S K Y", "UW1", true},
      {"M Y", "ER0", true},      {"G Y", "AH0", true},   {"K Y", "AA2", false},
      {"G Y", "AH1", false},     {"T Y", "UW1", false},  {"N Y", "UW1", false},
      {"L Y", "UH1", false},
  };
  // Whether a consonant run is a legal onset can depend on the vowel: "G Y" passes before AH0 but
  // not before AH1. The whole run is judged, so "K S T R" fails even though "S T R" passes.
  for (const OnsetCase& c : cases) {
    const std::vector<Phone> consonants = ParsePhones(c.consonants);
    const std::vector<Phone> vowel = ParsePhones(c.vowel);
    // Only the vowel's last parsed phone is passed in.
    EXPECT_EQ(IsLegalOnset(consonants, vowel.back()), c.legal)
        << c.consonants << " before " << c.vowel;
  }
}

}  // namespace
}  // namespace orvane::cmudict
