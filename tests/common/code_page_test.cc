// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/code_page.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(CodePageTest, PlainCLocaleCountsAsUtf8) {
  // Test programs never call setlocale, so they run in the C locale.
  EXPECT_TRUE(CodePage::System().is_utf8());
}

TEST(CodePageTest, SingleByteCodePageEncodesWhatItHasAndQuestionMarksTheRest) {
  const CodePage cp1252("CP1252");
  EXPECT_FALSE(cp1252.is_utf8());
  // é and € both have single bytes in CP1252, E9 and 80.
  EXPECT_EQ(cp1252.Encode(u"caf\u00e9 \u20ac"), "caf\xE9 \x80");
  EXPECT_EQ(cp1252.Encode(u"\u02c8\u00e6p"), "?\xE6p");
  EXPECT_EQ(cp1252.Encode(u"a\U0001F600b"), "a?b");  // one "?" for a pair
  const std::u16string lone = {u'x', char16_t{0xD800}};
  // A lone high surrogate also encodes as '?'.
  EXPECT_EQ(cp1252.Encode(lone), "x?");
  EXPECT_EQ(cp1252.Decode("caf\xE9 \x80"), u"caf\u00e9 \u20ac");
}

TEST(CodePageTest, UndecodableBytesBecomeReplacementCharacters) {
  const CodePage gbk("GBK");
  EXPECT_EQ(gbk.Decode("\xD6\xD0"), u"中");
  // The invalid byte FF becomes one U+FFFD, and decoding goes on with b.
  EXPECT_EQ(gbk.Decode("a\xFF"
                       "b"),
            u"a\uFFFDb");
  EXPECT_EQ(gbk.Decode("ab\xD6"), u"ab\uFFFD");  // cut short at the end
  // ˈ, which GBK lacks, becomes '?' after the two bytes of 中.
  EXPECT_EQ(gbk.Encode(u"中ˈ"), "\xD6\xD0?");
}

TEST(CodePageTest, Utf8CodePageSubstitutesOnlyLoneSurrogates) {
  const CodePage utf8("UTF-8");
  const std::u16string lone = {u'a', char16_t{0xDC00}};
  EXPECT_EQ(utf8.Encode(lone), "a?");
  EXPECT_EQ(utf8.Encode(u"中"), "\xE4\xB8\xAD");
  // The first two bytes of a three-byte sequence decode to one U+FFFD each.
  EXPECT_EQ(utf8.Decode("\xE4\xB8"), u"\uFFFD\uFFFD");
}

TEST(CodePageTest, UnknownCharsetFallsBackToUtf8) {
  // An unknown name yields the UTF-8 code page rather than an error.
  EXPECT_TRUE(CodePage("NO-SUCH-CHARSET").is_utf8());
}

}  // namespace
}  // namespace orvane
