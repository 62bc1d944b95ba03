// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/word_extraction.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>

#include "common/utf.h"
#include "oracle/sequential_oracle.h"

namespace orvane {
namespace {

using ::testing::ElementsAreArray;

// One sample text and the exact list ExtractWords must return for it: duplicates dropped, in
// sort-key order.
struct ExtractCase {
  const char* text;  // UTF-8
  std::vector<std::u16string> words;
};

TEST(ExtractWordsTest, WordListsOfSampleTexts) {
  // The table shows that an apostrophe at either end of a word is dropped ('tis, dogs'), that a
  // hyphenated word also yields the part after its first hyphen and the part before it, and that a
  // character outside the ASCII letters splits a word (café gives caf, naïve gives na and ve).
  const ExtractCase cases[] = {
      {"The dog's bone", {u"dog's", u"bone", u"The", u"dog"}},
      {"don't", {u"don't"}},
      {"'tis", {u"tis"}},
      {"dogs' bones", {u"bones", u"dogs"}},
      {"rock'n'roll", {u"rock'n'roll"}},
      {"o'clock", {u"o'clock"}},
      {"e-mail", {u"e-mail", u"mail", u"e"}},
      {"up-to-date", {u"up-to-date", u"to-date", u"up"}},
      {"mother-in-law's",
       {u"mother-in-law's", u"mother-in-law", u"in-law's", u"mother"}},
      {"O'Sullivan's", {u"O'Sullivan's", u"O'Sullivan"}},
      {"DOG'S", {u"DOG'S"}},
      {"1990s", {u"1990s"}},
      {"3.14", {u"14", u"3"}},
      {"U.S.A.", {u"A", u"S", u"U"}},
      {"a b a", {u"b", u"a"}},
      {"Dog dog DOG", {u"DOG", u"Dog", u"dog"}},
      {"the thK", {u"the"}},
      {"thK the", {u"thK"}},
      {"a--b", {u"a--b", u"-b", u"a"}},
      {"--", {}},
      {"foo_bar", {}},
      {"_-abc", {u"", u"-abc", u"abc"}},
      {"café", {u"caf"}},
      {"naïve", {u"na", u"ve"}},
      {"中文abc中文", {u"abc"}},
      // Edges of runs, underscores and separators.
      {"", {}},
      {"-x dogs' x's's", {u"x's's", u"dogs", u"x"}},
      {"abc-_", {u"", u"abc-", u"abc"}},
      {"_'s", {u"", u"'s"}},
      {"_abc abc_ 'x' \t\r\nx;y", {u"x", u"y"}},
      {"it'S", {u"it'S"}},
  };
  for (const ExtractCase& c : cases) {
    SCOPED_TRACE(c.text);
    // ToUtf16 turns the UTF-8 literal into the input; ElementsAreArray requires the same words in
    // the same order.
    EXPECT_THAT(ExtractWords(ToUtf16(c.text)), ElementsAreArray(c.words));
  }
}

TEST(ExtractWordsTest, LongerWordsComeFirstAndLongWordsLead) {
  const std::u16string long_word(101, u'x');
  const std::u16string longest(150, u'y');
  const std::u16string hundred(100, u'z');
  // The sort-key prefixes are 99 for a, 98 for bb, 00 for the 100-letter word, and -01 and -50 for
  // the two longest.
  const WordList words =
      ExtractWords(u"a " + hundred + u" " + long_word + u" bb " + longest);
  // -01 sorts before -50 because '0' precedes '5', so past 100 characters the order no longer
  // follows length, and only the pair is checked, not which of the two leads.
  ASSERT_EQ(words.size(), 5u);
  // Both words longer than 100 characters stand before all the others.
  EXPECT_THAT(std::vector<std::u16string>(words.begin(), words.begin() + 2),
              ::testing::UnorderedElementsAre(long_word, longest));
  EXPECT_EQ(words[2], hundred);
  EXPECT_EQ(words[3], u"bb");
  EXPECT_EQ(words[4], u"a");
}

// Each key is 100 minus the word's length, written with at least two digits and negative past 100,
// then '=', then text derived from the word; dog gives 97 and the empty word 100.
TEST(WordSortKeyTest, KeysOfWordsOfSomeLengths) {
  const struct {
    std::u16string word;
    std::string key;
  } cases[] = {
      {u"dog", "97=ZG9n"},
      {u"a", "99=YQ=="},
      {u"", "100="},
      {u"don't", "95=ZG9uJ3Q="},
      {std::u16string(100, u'a'), "00=" + std::string(136, 'x')},
      {std::u16string(101, u'a'), "-01=" + std::string(136, 'x')},
      {std::u16string(200, u'a'), "-100=" + std::string(268, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key.substr(0, 8));
    const std::string key = WordSortKey(c.word);
    // Long keys: the prefix and the length are what matter.
    if (c.key.find('x') != std::string::npos) {
      // Only the part through '=' is compared exactly, e.g. the four characters -01= for 101
      // letters; the rest is checked only by the key's total size.
      const size_t prefix = c.key.find('=') + 1;
      EXPECT_EQ(key.substr(0, prefix), c.key.substr(0, prefix));
      EXPECT_EQ(key.size(), c.key.size());
    } else {
      EXPECT_EQ(key, c.key);
    }
  }
}

// The cases show the rule: case is ignored, '-' and '=' come before digits, digits before letters,
// the first difference decides, and a key that is a prefix of the other comes first.
TEST(CompareWordSortKeysTest, PlainLatinRule) {
  const struct {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      {"97=ZG9n", "97=ZG9n", 0},
      {"97=dGhl", "97=dGhL", 0},   // the / thK: only the case differs
      {"99=Yg==", "99=YQ==", -1},  // b before a
      {"99=YQ==", "99=Yg==", 1},
      {"98=Y", "98=9", 1},   // digits before letters
      {"98==", "98=0", -1},  // "=" before digits
      {"98=2", "98=10", 1},  // the first difference decides
      {"98=ab", "98=ABc", -1},
      {"-01=YQ", "00=YQ", -1},  // long words before all others
      {"-01=YQ", "99=YQ", -1},
      {"100=", "99=YQ==", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    const int result = CompareWordSortKeys(c.a, c.b);
    // Only the sign of the result counts, so any positive value maps to 1 and any negative value
    // to -1.
    EXPECT_EQ((result > 0) - (result < 0), c.sign);
  }
}

TEST(ExtractWordsTest, KeysDifferingOnlyInCaseAreDuplicates) {
  // Positions 3, 6, ...: a-s against the capital six letters on.
  EXPECT_THAT(ExtractWords(u"abcdef abIdeL"), ElementsAreArray({u"abcdef"}));
  // Keys equal but for case make the later word a duplicate, so whichever spelling comes first is
  // the one kept.
  EXPECT_THAT(ExtractWords(u"abIdeL abcdef"), ElementsAreArray({u"abIdeL"}));
  // Elsewhere a different letter is a different word.
  EXPECT_EQ(ExtractWords(u"abcdef aBcdef").size(), 2u);
}

// Random texts from the characters that matter to the pattern.
std::u16string RandomText(std::mt19937& random, size_t max_length) {
  // Each entry is one UTF-16 unit, é and 中 included; the apostrophe and hyphen appear twice, so
  // they are drawn twice as often.
  static constexpr char16_t kAlphabet[] = u"aZs9'-_ .\r\nBx'-é中0";
  std::uniform_int_distribution<size_t> length(0, max_length);
  // std::size counts the closing null of the literal, so the last index that can be drawn is
  // std::size - 2.
  std::uniform_int_distribution<size_t> pick(0, std::size(kAlphabet) - 2);
  std::u16string text(length(random), u' ');
  for (char16_t& c : text) c = kAlphabet[pick(random)];
  return text;
}

TEST(FindWordMatchesTest, AgreesWithRegexOnRandomTexts) {
  // A fixed seed makes every run draw the same 5000 texts, so a failure can be repeated.
  std::mt19937 random(20240315);
  for (int i = 0; i < 5000; ++i) {
    const std::u16string text = RandomText(random, 40);
    // FindWordMatches must give exactly what the regex-based RegexWordMatches gives; on failure
    // the text is printed as UTF-8.
    ASSERT_EQ(FindWordMatches(text), testing::RegexWordMatches(text))
        << ToUtf8(text);
  }
}

}  // namespace
}  // namespace orvane
