// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Each case pairs bytes with the strict decoder's expected result, where nullopt means the whole
// input is refused: one malformed sequence anywhere, even after valid text as in "a\xFF", yields
// no text at all rather than a partial one.
TEST(Utf8StrictTest, AcceptsWellFormedAndRejectsEverythingElse) {
  struct Case {
    std::string_view bytes;
    std::optional<std::u16string> text;
  };
  const Case cases[] = {
      {"", u""},
      {"abc", u"abc"},
      {"\xC3\xA6", u"æ"},
      {"\xE4\xB8\xAD", u"中"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC0\x80", std::nullopt},          // overlong NUL
      {"\xE0\x80\xAF", std::nullopt},      // overlong slash
      {"\xED\xA0\x80", std::nullopt},      // surrogate
      {"\xF4\x90\x80\x80", std::nullopt},  // above U+10FFFF
      {"\xC3", std::nullopt},              // cut short
      {"\x80", std::nullopt},              // lone continuation
      {"a\xFF", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeUtf8Strict(c.bytes), c.text) << "bytes: " << c.bytes;
  }
}

// The count in `replaced` is never reset between calls. The first call adds 2, for the bad byte
// and the cut-short lead byte. The encoded surrogate adds one per byte, giving 5. A genuine U+FFFD
// in the input adds nothing, so the total stays 5.
TEST(Utf8LenientTest, ReplacesEachBadByte) {
  size_t replaced = 0;
  EXPECT_EQ(DecodeUtf8Lenient("a\xFF"
                              "b\xC3",
                              &replaced),
            u"a\uFFFDb\uFFFD");
  EXPECT_EQ(replaced, 2u);
  EXPECT_EQ(DecodeUtf8Lenient("\xED\xA0\x80", &replaced),
            u"\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(replaced, 5u);
  // A U+FFFD that stands in the bytes is no replacement.
  EXPECT_EQ(DecodeUtf8Lenient("\xEF\xBF\xBD", &replaced), u"\uFFFD");
  EXPECT_EQ(replaced, 5u);
}

// Both byte orders, surrogates kept as they are, and back again.
TEST(Utf16Test, EncodesAndDecodesEitherByteOrder) {
  // The two surrogate code units are written as plain 16-bit units in each byte order, and each
  // byte order's round trip must return all four units unchanged.
  const std::u16string text = {u'a', u'中', char16_t{0xD800}, char16_t{0xDE00}};
  EXPECT_EQ(EncodeUtf16(text, /*big_endian=*/false),
            std::string("a\0\x2D\x4E\x00\xD8\x00\xDE", 8));
  EXPECT_EQ(EncodeUtf16(text, /*big_endian=*/true),
            std::string("\0a\x4E\x2D\xD8\x00\xDE\x00", 8));
  for (const bool big_endian : {false, true}) {
    EXPECT_EQ(DecodeUtf16(EncodeUtf16(text, big_endian), big_endian), text);
  }
}

// A surrogate pair becomes one four-byte character. In `lone`, the high surrogate is followed by
// 'b' and the low one ends the text, so neither is paired. Each becomes the given substitute, or
// the encoded U+FFFD when none is given.
TEST(Utf8EncodeTest, PairsBecomeOneCharacterAndLoneSurrogatesTheSubstitute) {
  EXPECT_EQ(EncodeUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(EncodeUtf8(u"ˈæ"), "\xCB\x88\xC3\xA6");
  const std::u16string lone = {u'a', char16_t{0xD800}, u'b', char16_t{0xDC00}};
  EXPECT_EQ(EncodeUtf8(lone, U'?'), "a?b?");
  EXPECT_EQ(EncodeUtf8(lone),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

}  // namespace
}  // namespace orvane
