// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/british_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/utf.h"
#include "guesser/phone_rendering.h"

namespace orvane::cmudict {
namespace {

// A small dictionary, word lists and context for the British rules.
class BritishRulesTest : public ::testing::Test {
 protected:
  // Builds the fixture's small dictionary, word counts, British lists and rule context. The
  // headwords act as stems for the derived test words, for example "fur" for "furry", "care" for
  // "caring" and "wary" for "warily".
  BritishRulesTest() {
    const std::map<std::string, std::vector<std::string>> words = {
        {"fur", {"F ER1"}},
        {"bore", {"B AO1 R"}},
        {"care", {"K EH1 R"}},
        {"schedule", {"S K EH1 JH UH0 L"}},
        {"dance", {"D AE1 N S"}},
        {"class", {"K L AE1 S"}},
        {"room", {"R UW1 M"}},
        {"hur", {"HH ER1"}},
        {"visit", {"V IH1 Z AH0 T"}},
        {"wary", {"W EH1 R IY0"}},
        {"necessary", {"N EH1 S AH0 S EH2 R IY0"}},
    };
    for (const auto& [word, pronunciations] : words) {
      for (const std::string& pronunciation : pronunciations) {
        dictionary_[word].push_back(ParsePhones(pronunciation));
      }
    }
    // The counts are reached through context_.frequencies. The "hurry" case depends on "hur" being
    // given only 2 here, against hundreds for the other stems.
    frequencies_ = {{"fur", 200},   {"bore", 300}, {"care", 900},
                    {"class", 900}, {"room", 900}, {"hur", 2}};
    // Listed British forms. "schedule" is also applied to its inflections, and "water" to
    // compounds ending in it. "adult" is listed with stress on its first vowel, while "adulthood"
    // keeps the dictionary's stress on its second.
    lists_.forms["schedule"] = ParseListedPronunciation("SH EH1 D Y UW0 L");
    lists_.forms["water"] = ParseListedPronunciation("W AO1 T ER0");
    lists_.forms["adult"] = ParseListedPronunciation("AE1 D AH0 L T");
    // The words that take the bath vowel. The entry "-graph" starts with a hyphen, and the tests
    // expect it to match as an ending, as in "photograph".
    lists_.bath = {"dance", "class", "ask", "-graph"};
    // The lookup returns a pointer into dictionary_, or nullptr for an unknown word. The pointers
    // stay valid only while dictionary_ is left unchanged after construction.
    context_.lookup = [this](std::string_view word) -> const Pronunciations* {
      const auto it = dictionary_.find(std::string(word));
      return it == dictionary_.end() ? nullptr : &it->second;
    };
    context_.frequencies = &frequencies_;
  }

  // The British IPA of `word`, whose pronunciation after the common rules
  // is `arpabet` (with "|" before a compound's later part).
  std::string British(const char* word, const char* arpabet) {
    // A "|" in the string marks a seam. ParseListedPronunciation returns the phones together with
    // the seam indices.
    const ListedPronunciation listed = ParseListedPronunciation(arpabet);
    // ApplyBritishRules edits w's phones in place. Rendering then passes w.seams, so an r before a
    // later part is handled as in the seam test.
    WordPronunciation w{word, listed.phones, listed.seams};
    ApplyBritishRules(w, context_, lists_);
    return ToUtf8(PhonesToIpa(w.phones, Accent::kBritish, w.seams));
  }

  // Headword to pronunciations, searched by the lookup in context_.
  std::map<std::string, Pronunciations> dictionary_;
  WordFrequencies frequencies_;
  BritishLists lists_;
  RuleContext context_;
};

// A word's spelling, its pronunciation after the common rules, and its expected British IPA.
struct Case {
  const char* word;
  const char* arpabet;
  const char* british;
};

// The tests expect inflections to reuse the listed form: the suffix phones (-Z, -D, -IH0 NG) are
// appended to ˈʃedjuːl.
TEST_F(BritishRulesTest, TakesListedFormsAndTheirInflections) {
  const Case cases[] = {
      {"schedule", "S K EH1 JH UH0 L", "ˈʃedjuːl"},
      {"schedules", "S K EH1 JH UH0 L Z", "ˈʃedjuːlz"},
      {"scheduled", "S K EH1 JH UH0 L D", "ˈʃedjuːld"},
      {"scheduling", "S K EH1 JH UH0 L IH0 NG", "ˈʃedjuːlɪŋ"},
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// The same phones can give different vowels depending on the spelling. "M EH1 R IY0" is ˈmeəri for
// "mary" but ˈmæri for "marry". "W AH1 T" gives wɒt for "what".
TEST_F(BritishRulesTest, TellsVowelsByTheSpelling) {
  const Case cases[] = {
      {"hurry", "HH ER1 IY0", "ˈhʌri"},  // "hur" is too rare to be a stem
      {"worry", "W ER1 IY0", "ˈwʌri"},
      {"courage", "K ER1 IH0 JH", "ˈkʌrɪdʒ"},
      {"furry", "F ER1 IY0", "ˈfɜːri"},  // from "fur"
      {"father", "F AA1 DH ER0", "ˈfɑːðə"},
      {"car", "K AA1 R", "kɑː"},
      {"hot", "HH AA1 T", "hɒt"},
      {"want", "W AA1 N T", "wɒnt"},
      {"dog", "D AO1 G", "dɒɡ"},
      {"law", "L AO1", "lɔː"},
      {"walk", "W AO1 K", "wɔːk"},
      {"wallet", "W AO1 L AH0 T", "ˈwɒlɪt"},
      {"sorry", "S AA1 R IY0", "ˈsɒri"},
      {"horrible", "HH AO1 R AH0 B AH0 L", "ˈhɒrəbəl"},
      {"story", "S T AO1 R IY0", "ˈstɔːri"},
      {"boring", "B AO1 R IH0 NG", "ˈbɔːrɪŋ"},  // from "bore"
      {"what", "W AH1 T", "wɒt"},
      {"hero", "HH IH1 R OW0", "ˈhɪərəʊ"},
      {"spirit", "S P IH1 R IH0 T", "ˈspɪrɪt"},
      {"mary", "M EH1 R IY0", "ˈmeəri"},
      {"marry", "M EH1 R IY0", "ˈmæri"},
      {"character", "K EH1 R IH0 K T ER0", "ˈkærɪktə"},
      {"caring", "K EH1 R IH0 NG", "ˈkeərɪŋ"},  // from "care"
      {"very", "V EH1 R IY0", "ˈveri"},
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// The yod is added after t, n, st and a non-initial s. The -ary and -ony endings are expected to
// lose their full vowel, as in ˈsekrətri and ˈserəməni. AY before r and a vowel gives aɪə in
// "diary" and "firing" but not in "pirate".
TEST_F(BritishRulesTest, KeepsTheYodAndReducesEndings) {
  const Case cases[] = {
      {"tune", "T UW1 N", "tjuːn"},
      {"new", "N UW1", "njuː"},
      {"student", "S T UW1 D AH0 N T", "ˈstjuːdənt"},
      {"assume", "AH0 S UW1 M", "əˈsjuːm"},
      {"suit", "S UW1 T", "suːt"},  // word-initial s
      {"too", "T UW1", "tuː"},      // spelled oo
      {"secretary", "S EH1 K R AH0 T EH2 R IY0", "ˈsekrətri"},
      {"necessary", "N EH1 S AH0 S EH2 R IY0", "ˈnesəsəri"},
      {"library", "L AY1 B R EH0 R IY0", "ˈlaɪbrəri"},
      {"ceremony", "S EH1 R AH0 M OW2 N IY0", "ˈserəməni"},
      {"qualitative", "K W AA1 L AH0 T EY2 T IH0 V", "ˈkwɒlətətɪv"},
      {"organization", "AO2 R G AH0 N AH0 Z EY1 SH AH0 N", "ˌɔːɡənaɪˈzeɪʃən"},
      {"fertile", "F ER1 T AH0 L", "ˈfɜːtaɪl"},
      {"idea", "AY0 D IY1 AH0", "aɪˈdɪə"},
      {"stupid", "S T UW1 P AH0 D", "ˈstjuːpɪd"},
      {"village", "V IH1 L AH0 JH", "ˈvɪlɪdʒ"},
      {"houses", "HH AW1 Z AH0 Z", "ˈhaʊzɪz"},
      {"needed", "N IY1 D AH0 D", "ˈniːdɪd"},
      {"diary", "D AY1 R IY0", "ˈdaɪəri"},
      {"firing", "F AY1 R IH0 NG", "ˈfaɪərɪŋ"},
      {"pirate", "P AY1 R AH0 T", "ˈpaɪrət"},
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// The bath vowel reaches derived forms ("dancing", "asked") and compound parts ("classroom").
// Words not on the list keep æ ("mass"), and so does "classic".
TEST_F(BritishRulesTest, GivesTheBathVowelToListedWords) {
  const Case cases[] = {
      {"dance", "D AE1 N S", "dɑːns"},
      {"dancing", "D AE1 N S IH0 NG", "ˈdɑːnsɪŋ"},
      {"classroom", "K L AE1 S | R UW2 M", "ˈklɑːsruːm"},
      {"photograph", "F OW1 T AH0 G R AE2 F", "ˈfəʊtəɡrɑːf"},
      {"asked", "AE1 S K T", "ɑːskt"},
      {"classic", "K L AE1 S IH0 K", "ˈklæsɪk"},  // no derivative of "class"
      {"mass", "M AE1 S", "mæs"},
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// An AH0 in a weak ending is written ɪ in endings such as -ice, -ine, -est and -et, but stays ə in
// the exceptions noted on the rows, such as -let, -ness and -ain.
TEST_F(BritishRulesTest, WritesTheKitVowelOfWeakEndings) {
  const Case cases[] = {
      {"service", "S ER1 V AH0 S", "ˈsɜːvɪs"},
      {"services", "S ER1 V AH0 S IH0 Z", "ˈsɜːvɪsɪz"},
      {"promising", "P R AA1 M AH0 S IH0 NG", "ˈprɒmɪsɪŋ"},
      {"imagine", "IH0 M AE1 JH AH0 N", "ɪˈmædʒɪn"},
      {"feminine", "F EH1 M AH0 N AH0 N", "ˈfemənɪn"},
      {"honest", "AA1 N AH0 S T", "ˈɒnɪst"},
      {"velvet", "V EH1 L V AH0 T", "ˈvelvɪt"},
      {"america", "AH0 M EH1 R AH0 K AH0", "əˈmerɪkə"},
      {"visitor", "V IH1 Z AH0 T ER0", "ˈvɪzɪtə"},  // a headword in -it
      {"cousin", "K AH1 Z AH0 N", "ˈkʌzən"},        // a syllabic n
      {"tablet", "T AE1 B L AH0 T", "ˈtæblət"},     // -let
      {"omelet", "AA1 M L AH0 T", "ˈɒmlət"},
      {"bullet", "B UH1 L AH0 T", "ˈbʊlɪt"},           // but -llet
      {"cabinet", "K AE1 B AH0 N AH0 T", "ˈkæbənət"},  // -et after a weak
      {"quiet", "K W AY1 AH0 T", "ˈkwaɪət"},           // after a vowel
      {"business", "B IH1 Z N AH0 S", "ˈbɪznəs"},      // -ness
      {"certain", "S ER1 T AH0 N", "ˈsɜːtən"},         // -ain
      {"hundred", "HH AH1 N D R AH0 D", "ˈhʌndrəd"},   // no suffix -ed
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// The part after "|" takes the listed British form of "water" (wɔːtə), so the dictionary's ER0
// ends as ə.
TEST_F(BritishRulesTest, GivesCompoundsTheListedFormsOfTheirParts) {
  const Case cases[] = {
      {"sweetwater", "S W IY1 T | W AO2 T ER0", "ˈswiːtwɔːtə"},
      {"underwater", "AH1 N D ER0 | W AO2 T ER0", "ˈʌndəwɔːtə"},
      {"adulthood", "AH0 D AH1 L T | HH UH2 D", "əˈdʌlthʊd"},  // stressed
                                                               // elsewhere
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

// An -arily adverb keeps its adjective's British vowel: "necessary" gives e, "wary" gives eə, and
// "marry" is checked alongside.
TEST_F(BritishRulesTest, KeepsTheVowelOfAdjectivesInArily) {
  const Case cases[] = {
      {"necessarily", "N EH2 S AH0 S EH1 R AH0 L IY0", "ˌnesəˈserəli"},
      {"warily", "W EH1 R AH0 L IY0", "ˈweərəli"},  // "wary" has eə
      {"marry", "M EH1 R IY0", "ˈmæri"},
  };
  for (const Case& c : cases) EXPECT_EQ(British(c.word, c.arpabet), c.british);
}

}  // namespace
}  // namespace orvane::cmudict
