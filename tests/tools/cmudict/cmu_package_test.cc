// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/cmu_package.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// The expected map is ordered by byte value, so "'bout" and "1990s" come before "a". Numbered
// alternates are merged after the base entry in number order. Keys holding a dot, a space or a
// non-numeric parenthesis are dropped. A "#" note is cut from a pronunciation.
TEST(ParseCmuPackageTest, TakesHeadwordsWithTheirPronunciationsInOrder) {
  const CmuDictionary dictionary = ParseCmuPackage(
      "/** @type {{ [word: string]: string }} */\n"
      "export const dictionary = {\n"
      "  \"'bout\": \"B AW1 T\",\n"
      "  \"a(3)\": \"EY2\",\n"
      "  \"a\": \"AH0\",\n"
      "  \"a(2)\": \"EY1\",\n"
      "  \"a.\": \"EY1\",\n"
      "  \"a.m.\": \"EY2 EH1 M\",\n"
      "  \"aalborg\": \"AO1 L B AO0 R G # place, danish\",\n"
      "  \"able-bodied\": \"EY1 B AH0 L B AA1 D IY0 D\",\n"
      "  \"cnn.com\": \"S IY1 EH1 N EH1 N D AA1 T K AA1 M\",\n"
      "  \"ice cream\": \"AY1 S K R IY1 M\",\n"
      "  \"x(2)\": \"EH1 K S\",\n"
      "  \"x(y)\": \"EH1 K S\",\n"
      "  \"1990s\": \"N AY1 N T IY1 N N AY1 N T IY0 Z\"\n"
      "}\n");
  EXPECT_THAT(
      dictionary,
      ElementsAre(Pair("'bout", ElementsAre("B AW1 T")),
                  Pair("1990s", ElementsAre("N AY1 N T IY1 N N AY1 N T IY0 Z")),
                  Pair("a", ElementsAre("AH0", "EY1", "EY2")),
                  Pair("aalborg", ElementsAre("AO1 L B AO0 R G")),
                  Pair("able-bodied", ElementsAre("EY1 B AH0 L B AA1 D IY0 D")),
                  // Only alternates: the lowest number comes first.
                  Pair("x", ElementsAre("EH1 K S"))));
}

// Rejected inputs: a CommonJS export, a trailing comma, an array in place of the object, an array
// value, and empty text.
TEST(ParseCmuPackageTest, RejectsTextThatIsNotThePackage) {
  const char* const texts[] = {
      "module.exports = {\"a\": \"AH0\"}",
      "export const dictionary = {\"a\": \"AH0\",}",
      "export const dictionary = [\"AH0\"]",
      "export const dictionary = {\"a\": [\"AH0\"]}",
      "",
  };
  for (const char* text : texts) {
    EXPECT_THROW(ParseCmuPackage(text), Error) << text;
  }
  // The error message names the offending key, and FAIL() is reached only if no Error is thrown.
  try {
    ParseCmuPackage("export const dictionary = {\"a\": 1}");
    FAIL();
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("the value of \"a\" is not a string"));
  }
}

// Accepted words use only letters, digits, apostrophes and hyphens. Words with a dot, space,
// underscore, parenthesis or é are refused.
TEST(IsLookupWordTest, AcceptsOnlyWhatTheAnnotatorsWordsHold) {
  for (const char* word : {"a", "I", "don't", "'tis", "e-mail", "1990s"}) {
    EXPECT_TRUE(IsLookupWord(word)) << word;
  }
  for (const char* word : {"", "a.", "ice cream", "foo_bar", "x(2)", "café"}) {
    EXPECT_FALSE(IsLookupWord(word)) << word;
  }
}

}  // namespace
}  // namespace orvane::cmudict
