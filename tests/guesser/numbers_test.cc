// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/numbers.h"

#include <gtest/gtest.h>

#include "common/utf.h"

namespace orvane {
namespace {

// The reading's words are joined with single spaces. When ReadNumber returns nothing the result is
// (none), so refusals compare as plain strings.
std::string Read(std::u16string_view token, Accent accent) {
  const auto reading = ReadNumber(token, accent);
  if (!reading) return "(none)";
  std::string words;
  for (const std::u16string& word : reading->words) {
    if (!words.empty()) words += ' ';
    words += ToUtf8(word);
  }
  return words;
}

// Four-digit years from 1100 to 2099 are read in pairs: 1990 is nineteen ninety, 1905 uses oh, and
// 1900 is nineteen hundred. 2000 and 2007 are read as thousands while 2024 is read in pairs, and
// 1099 falls outside the range. Tokens that do not fit a pattern, such as 5s, 3., 3.x or x11, get
// no reading.
TEST(ReadNumberTest, ReadsNumbersAsTheyAreSaid) {
  const struct {
    std::u16string_view token;
    const char* american;
  } kCases[] = {
      {u"0", "zero"},
      {u"7", "seven"},
      {u"13", "thirteen"},
      {u"40", "forty"},
      {u"99", "ninety nine"},
      {u"100", "one hundred"},
      {u"512", "five hundred twelve"},
      {u"3000", "three thousand"},
      {u"65536", "sixty five thousand five hundred thirty six"},
      {u"1000000", "one million"},
      {u"2000000017", "two billion seventeen"},
      // Four digits from 1100 to 2099 are years.
      {u"1990", "nineteen ninety"},
      {u"1905", "nineteen oh five"},
      {u"1900", "nineteen hundred"},
      {u"2007", "two thousand seven"},
      {u"2000", "two thousand"},
      {u"2024", "twenty twenty four"},
      {u"1099", "one thousand ninety nine"},
      // Leading zeros and very long numbers: digit by digit.
      {u"007", "oh oh seven"},
      {u"1234567890123",
       "one two three four five six seven eight nine oh "
       "one two three"},
      // Ordinals need their proper ending, in either case.
      {u"1st", "first"},
      {u"2ND", "second"},
      {u"3rd", "third"},
      {u"11th", "eleventh"},
      {u"12th", "twelfth"},
      {u"22nd", "twenty second"},
      {u"40th", "fortieth"},
      {u"101st", "one hundred first"},
      {u"1th", "(none)"},
      {u"11st", "(none)"},
      // Decades and centuries.
      {u"1990s", "nineteen nineties"},
      {u"80s", "eighties"},
      {u"1900s", "nineteen hundreds"},
      {u"5s", "(none)"},
      // Decimals digit by digit, versions part by part.
      {u"3.0", "three point oh"},
      {u"3.14", "three point one four"},
      {u"1.2.10", "one point two point ten"},
      {u"3.", "(none)"},
      {u"3.x", "(none)"},
      {u"x11", "(none)"},
      {u"", "(none)"},
  };
  // Each token gets its American reading, and a failure is labelled with the token.
  for (const auto& c : kCases) {
    EXPECT_EQ(Read(c.token, Accent::kAmerican), c.american) << ToUtf8(c.token);
  }
}

// British adds and after a hundred (105) and before a last group under a hundred that follows
// thousands (3012). It adds none when the hundreds are present (2300), and years keep the pair
// reading.
TEST(ReadNumberTest, BritishSaysAndAfterHundredAndBeforeALastSmallGroup) {
  EXPECT_EQ(Read(u"105", Accent::kBritish), "one hundred and five");
  EXPECT_EQ(Read(u"3012", Accent::kBritish), "three thousand and twelve");
  EXPECT_EQ(Read(u"2300", Accent::kBritish), "two thousand three hundred");
  EXPECT_EQ(Read(u"1990", Accent::kBritish), "nineteen ninety");
}

// When the last word is made from a cardinal, as in seventy to seventieth, last_cardinal keeps
// seventy. A plain cardinal leaves it empty. OrdinalSpelling covers the regular th ending as well
// as the irregular five to fifth.
TEST(ReadNumberTest, KeepsTheCardinalOfAMadeLastWord) {
  const auto ordinal = ReadNumber(u"70th", Accent::kAmerican);
  ASSERT_TRUE(ordinal);
  EXPECT_EQ(ordinal->last_cardinal, u"seventy");
  EXPECT_EQ(ReadNumber(u"70", Accent::kAmerican)->last_cardinal, u"");
  EXPECT_EQ(OrdinalSpelling(u"hundred"), u"hundredth");
  EXPECT_EQ(OrdinalSpelling(u"five"), u"fifth");
}

}  // namespace
}  // namespace orvane
