// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/ipa_notation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "maintenance/word_list_import.h"

namespace orvane {
namespace {

// Builds a dictionary tree from "word=transcription" lines, as a word-list import would.
JsonValue TreeOf(const std::vector<std::u16string>& lines) {
  JsonValue tree = JsonValue::Object();
  StoreWordList(lines, tree);
  return tree;
}

// British is chosen when British-style transcriptions of known common words appear. With no such
// words, with an empty tree, or with no tree at all, the result is American. The third case shows
// that a single British-style entry among two lines already yields British.
TEST(DetectNotationTest, TellsAmericanFromBritishByCommonWords) {
  struct Case {
    const char* name;
    std::vector<std::u16string> lines;
    IpaNotation notation;
  };
  const Case cases[] = {
      {"American",
       {u"water=ˈwɔtɚ", u"go=ɡoʊ", u"bird=bɝd", u"hot=hɑt"},
       IpaNotation::kAmerican},
      {"British",
       {u"water=ˈwɔːtə", u"go=ɡəʊ", u"bird=bɜːd", u"hot=hɒt"},
       IpaNotation::kBritish},
      {"British, a few words only",
       {u"see=siː", u"cat=kæt"},
       IpaNotation::kBritish},
      {"none of the words", {u"cat=kæt", u"dog=dɔɡ"}, IpaNotation::kAmerican},
      {"empty", {}, IpaNotation::kAmerican},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const JsonValue tree = TreeOf(c.lines);
    EXPECT_EQ(DetectNotation(&tree), c.notation);
  }
  // A null tree, meaning no dictionary, also gives American.
  EXPECT_EQ(DetectNotation(nullptr), IpaNotation::kAmerican);
}

// Every symbol is written in its notation's own way and none is plain
// ASCII, which the keyboard has; the British list carries the long vowels
// and centring diphthongs the American one lacks.
TEST(NotationSymbolsTest, HoldTheSymbolsOfTheirNotation) {
  const auto& american = NotationSymbols(IpaNotation::kAmerican);
  const auto& british = NotationSymbols(IpaNotation::kBritish);
  auto has = [](const std::vector<std::u16string>& list, std::u16string s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  // Both lists are checked alike: each symbol needs a character above 0x7F, and the one exception
  // is "e".
  for (const auto* list : {&american, &british}) {
    for (const std::u16string& symbol : *list) {
      EXPECT_TRUE(std::any_of(symbol.begin(), symbol.end(),
                              [](char16_t c) { return c > 0x7f; }) ||
                  symbol == u"e");
    }
    EXPECT_TRUE(has(*list, u"ɡ"));  // U+0261, not the keyboard's g
    EXPECT_TRUE(has(*list, u"ˌ"));
  }
  // These symbols belong only to the American list.
  for (const char16_t* symbol : {u"ɚ", u"ɝ", u"oʊ"}) {
    EXPECT_TRUE(has(american, symbol));
    EXPECT_FALSE(has(british, symbol));
  }
  // The British long vowels, ɒ, "e" and the centring diphthongs must be absent from the American
  // list.
  for (const char16_t* symbol : {u"iː", u"ɑː", u"ɔː", u"uː", u"ɜː", u"ɒ", u"e",
                                 u"əʊ", u"ɪə", u"eə", u"ʊə"}) {
    EXPECT_TRUE(has(british, symbol));
    EXPECT_FALSE(has(american, symbol));
  }
}

}  // namespace
}  // namespace orvane
