// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/letters.h"

#include <gtest/gtest.h>

#include "common/utf.h"

namespace orvane {
namespace {

// Capital words that can be said as a word pass (POSIX, NASA, FIFO). SCSI, UID and IEEE fail
// although they contain vowels. The mixed-case Posix also fails, so only an all-capital form can
// pass.
TEST(LooksPronounceableTest, TellsWordsFromLetterSequences) {
  const struct {
    std::u16string_view capitals;
    bool word;
  } kCases[] = {
      {u"POSIX", true}, {u"NASA", true},  {u"YAML", true},   {u"SCSI", false},
      {u"FIFO", true},  {u"BIOS", true},  {u"GPL", false},   {u"UID", false},
      {u"HTML", false}, {u"UEFI", false}, {u"JPEG", false},  {u"IEEE", false},
      {u"CMYK", false}, {u"ARGV", false}, {u"Posix", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(LooksPronounceable(c.capitals), c.word) << ToUtf8(c.capitals);
  }
}

// IsAllCapitals needs more than one letter, accepts a digit and a hyphen (UTF-8), and is made
// false by a trailing lower-case s. LetterAndDigitRuns splits at every change between letters and
// digits and drops the hyphen.
TEST(LettersTest, CapitalsAndRuns) {
  EXPECT_TRUE(IsAllCapitals(u"GPL"));
  EXPECT_TRUE(IsAllCapitals(u"UTF-8"));
  EXPECT_FALSE(IsAllCapitals(u"A"));
  EXPECT_FALSE(IsAllCapitals(u"URLs"));
  EXPECT_EQ(LetterAndDigitRuns(u"X11"),
            (std::vector<std::u16string>{u"X", u"11"}));
  EXPECT_EQ(LetterAndDigitRuns(u"mp3-player"),
            (std::vector<std::u16string>{u"mp", u"3", u"player"}));
  EXPECT_EQ(LetterAndDigitRuns(u"h264"),
            (std::vector<std::u16string>{u"h", u"264"}));
}

}  // namespace
}  // namespace orvane
