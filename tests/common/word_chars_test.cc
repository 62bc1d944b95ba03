// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/word_chars.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(WordCharsTest, ClassifiesAsciiOnly) {
  struct Case {
    char16_t c;
    bool alnum;    // IsAsciiAlnum
    bool pattern;  // IsWordPatternChar
    bool word;     // IsWordChar
  };
  const Case cases[] = {
      {u'0', true, true, true},
      {u'9', true, true, true},
      {u'A', true, true, true},
      {u'Z', true, true, true},
      {u'a', true, true, true},
      {u'z', true, true, true},
      // The neighbours of each range.
      {u'/', false, false, false},
      {u':', false, false, false},
      {u'@', false, false, false},
      {u'[', false, false, false},
      {u'`', false, false, false},
      {u'{', false, false, false},
      // The apostrophe and the hyphen belong to words but make no
      // boundary; the underscore does the opposite.
      {u'\'', false, true, false},
      {u'-', false, true, false},
      {u'_', false, false, true},
      {u' ', false, false, false},
      {u'\0', false, false, false},
      // Beyond ASCII, also where the low byte alone would be a letter.
      {u'é', false, false, false},
      {u'š', false, false, false},       // U+0161, low byte "a"
      {u'\u2019', false, false, false},  // typographic apostrophe
      {u'\u2010', false, false, false},  // typographic hyphen
      {u'\uFF10', false, false, false},  // full-width digit zero
      {u'\uFF41', false, false, false},  // full-width "a"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << unsigned{c.c});
    EXPECT_EQ(IsAsciiAlnum(c.c), c.alnum);
    EXPECT_EQ(IsWordPatternChar(c.c), c.pattern);
    EXPECT_EQ(IsWordChar(c.c), c.word);
  }
}

}  // namespace
}  // namespace orvane
