// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/word_families.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/utf.h"
#include "guesser/phone_rendering.h"

namespace orvane::cmudict {
namespace {

// Builds a word-to-pronunciation map with empty seams, using std::less<> so it can be searched by
// string_view.
std::map<std::string, WordPronunciation, std::less<>> Words(
    std::initializer_list<std::pair<const char*, const char*>> words) {
  std::map<std::string, WordPronunciation, std::less<>> result;
  for (const auto& [word, arpabet] : words) {
    result[word] = {word, ParsePhones(arpabet), {}};
  }
  return result;
}

// Renders a word's American IPA with its seams; at() throws for a word not in the map.
std::string Ipa(
    const std::map<std::string, WordPronunciation, std::less<>>& words,
    const char* word) {
  const WordPronunciation& w = words.at(word);
  return ToUtf8(PhonesToIpa(w.phones, Accent::kAmerican, w.seams));
}

// The expected IPA shows the more frequent member's vowels taking over. "wanted" (300) takes ɑ
// from "want" (900), "unite" (20) takes the stress of "united" (500), and "admitting" takes ə from
// "admit".
TEST(MakeFamiliesAgreeTest, GivesTheFamilyTheReadingOfItsMostFrequentMember) {
  auto words = Words({
      {"want", "W AA1 N T"},
      {"wanted", "W AO1 N T IH0 D"},
      {"unite", "Y UW1 N AY2 T"},
      {"united", "Y UW0 N AY1 T IH0 D"},
      {"unit", "Y UW1 N AH0 T"},  // no stem of "united": another vowel
      {"admit", "AH0 D M IH1 T"},
      {"admitting", "AE0 D M IH1 T IH0 NG"},
      {"document", "D AA1 K Y AH0 M EH0 N T"},
      {"documents", "D AA1 K Y AH0 M AH0 N T S"},
      {"doe", "D OW1"},
      {"does", "D AH1 Z"},  // no inflection of "doe"
      {"harry", "HH EH1 R IY0"},
      {"harris", "HH EH1 R IH0 S"},  // y → i before -es and -ed only
      {"olive", "AA1 L AH0 V"},
      {"olives", "AA1 L IH0 V Z"},  // ɪ against ə: each keeps its own
      {"live", "L IH1 V"},
      {"lives", "L AY1 V Z"},  // a homograph: left alone
  });
  const WordFrequencies frequencies = {
      {"want", 900},     {"wanted", 300}, {"united", 500},   {"unite", 20},
      {"unit", 100},     {"admit", 400},  {"admitting", 50}, {"document", 90},
      {"documents", 40}, {"does", 9000},  {"doe", 20},       {"harry", 900},
      {"harris", 90},    {"live", 900},   {"lives", 500}};
  // "live" and "lives" are named in the last argument and keep their own readings.
  MakeFamiliesAgree(words, frequencies, {"live", "lives"});
  // "unit", "doe" and "harris" are expected to keep their own readings.
  const std::pair<const char*, const char*> expected[] = {
      {"wanted", "ˈwɑntɪd"},     {"unite", "juˈnaɪt"},       {"unit", "ˈjunət"},
      {"admitting", "ədˈmɪtɪŋ"}, {"document", "ˈdɑkjəmənt"}, {"doe", "doʊ"},
      {"harris", "ˈhɛrɪs"},      {"lives", "laɪvz"},
  };
  for (const auto& [word, ipa] : expected) EXPECT_EQ(Ipa(words, word), ipa);
}

}  // namespace
}  // namespace orvane::cmudict
