// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/error.h"

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Words are lowercased before counting, so "What" 7 and "what" 5 add up to 12. The map keeps
// "what" before "you" in sorted order.
TEST(ParseSubtlexTest, LowersAndAddsUpWords) {
  const WordFrequencies frequencies = ParseSubtlex(
      R"([{"word": "you", "count": 20}, {"word": "What", "count": 7},)"
      R"( {"word": "what", "count": 5}])");
  EXPECT_THAT(frequencies, ElementsAre(Pair("what", 12), Pair("you", 20)));
  // Each of these inputs must throw: an object instead of an array, an entry with no count, a
  // non-string word and an unclosed array.
  for (const char* bad :
       {"{}", R"([{"word": "a"}])", R"([{"word": 1, "count": 2}])", "["}) {
    EXPECT_THROW(ParseSubtlex(bad), Error) << bad;
  }
}

TEST(ParseFestivalHomographsTest, CountsEachReadingByItsPartOfSpeech) {
  // "wind": the noun tag holds 100 words, so a word of log P = ln(9/100)
  // occurred 9 times; the verb tags 5 times together.
  const char* lexicon =
      "MNCL\n"
      "(\"wind\" n (((w ih n d) 1)))\n"
      "(\"wind\" v (((w ay n d) 1)))\n"
      "(\"close\" n (((k l ow s) 1)))\n"
      "(\"close\" v (((k l ow z) 1)))\n"
      "(\"wine\" nil (((w ay n) 1)))\n"
      "(\"solo\" n (((s ow) 1) ((l ow) 0)))\n";
  const char* poslex =
      "MNCL\n"
      "(\"rare\" ((nn -4.60517) (vb -2.302585) (rb -2.302585) ) () )\n"
      "(\"wind\" ((nn -2.407946) (vb -1.609438) ) () )\n"
      "(\"close\" ((rb -0.693147) (vb -0.693147) ) () )\n";
  // "wine" and "solo" each have one reading and are left out, so only "wind" and "close" remain.
  const PosReadings readings = ParseFestivalHomographs(lexicon, poslex);
  ASSERT_EQ(readings.size(), 2u) << "single readings are left out";
  const std::vector<TaggedReading>& wind = readings.at("wind");
  ASSERT_EQ(wind.size(), 2u);
  EXPECT_EQ(wind[0].tag, "n");
  EXPECT_NEAR(wind[0].count, 9.0, 0.01);
  EXPECT_NEAR(wind[1].count, 2.0, 0.01);
  EXPECT_TRUE(SameSounds(wind[1].phones, ParsePhones("W AY1 N D")));
  // An adverb counts for the reading that is not the verb's.
  const std::vector<TaggedReading>& close = readings.at("close");
  // Both "close" readings are expected to come out at 5.
  EXPECT_NEAR(close[0].count, 5.0, 0.01);
  EXPECT_NEAR(close[1].count, 5.0, 0.01);
}

TEST(ParseMostlyVerbsTest, CountsVerbTagsAgainstAllOthers) {
  // Tag sizes as above: nn 100 words, vb and rb 10. "overcome" 9 times a
  // verb (vb 5, vbn 4 with vbn's rarest word), "overtime" 9 times a noun.
  const char* poslex =
      "MNCL\n"
      "(\"rare\" ((nn -4.60517) (vb -2.302585) (vbn -1.386294) (rb "
      "-2.302585) ) () )\n"
      "(\"overcome\" ((vb -0.693147) (vbn 0) ) () )\n"
      "(\"overtime\" ((nn -2.407946) (rb -2.302585) ) () )\n"
      "(\"even\" ((vb -2.302585) (rb -2.302585) ) () )\n";
  // "overtime" counts mostly as a noun. Under the tag sizes above, "even" occurs once as vb and
  // once as rb, so verbs are no majority and it is left out.
  EXPECT_EQ(ParseMostlyVerbs(poslex),
            (std::set<std::string, std::less<>>{"overcome"}));
}

// The leading byte-order mark, the comment line, CRLF endings and the blank line are skipped. Text
// between the word and '#' becomes the value and text after '#' becomes the reason, with padding
// trimmed.
TEST(ParseWordListTest, ReadsWordsValuesAndReasons) {
  const std::vector<ListedWord> words = ParseWordList(
      "\xEF\xBB\xBF# a comment\r\n"
      "read   R IY1 D   # the present\r\n"
      "\r\n"
      "dance\n",
      "list.txt", false);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[0].word, "read");
  EXPECT_EQ(words[0].value, "R IY1 D");
  EXPECT_EQ(words[0].reason, "the present");
  EXPECT_EQ(words[0].line, 2);
  EXPECT_EQ(words[1].word, "dance");
  EXPECT_EQ(words[1].value, "");
}

// With the last argument true, every line needs a reason. A word's second listing is reported at
// the line where it repeats.
TEST(ParseWordListTest, RefusesMissingReasonsAndRepeatedWords) {
  try {
    ParseWordList("read R IY1 D\n", "overrides.txt", true);
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "overrides.txt line 1: no reason");
  }
  try {
    ParseWordList("a # x\nb # y\na # z\n", "list.txt", true);
    FAIL();
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("line 3: \"a\" is listed twice"));
  }
}

// '|' marks a seam and is not a phone. The seam index is the count of phones before it: Y AO0 R
// gives 3.
TEST(ParseListedPronunciationTest, TakesSeamsBeforeParts) {
  const ListedPronunciation listed =
      ParseListedPronunciation("Y AO0 R | S EH1 L F");
  EXPECT_TRUE(SameSounds(listed.phones, ParsePhones("Y AO0 R S EH1 L F")));
  EXPECT_THAT(listed.seams, ElementsAre(3));
  // Input whose phone cannot be read throws instead of returning a partial pronunciation.
  EXPECT_THROW(ParseListedPronunciation("| Q"), Error);
}

}  // namespace
}  // namespace orvane::cmudict
