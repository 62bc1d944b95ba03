// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/spelling.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane::cmudict {
namespace {

// The letters of each phone, joined by "|": "c|a|t".
std::string Letters(std::string_view word, const char* arpabet) {
  // Returns "(none)" when no alignment exists, so failed cases compare as plain strings.
  const std::vector<Phone> phones = ParsePhones(arpabet);
  const std::optional<Spelling> spelling = AlignSpelling(word, phones);
  if (!spelling) return "(none)";
  std::string joined;
  // A phone spelled by no letter leaves an empty slot between bars, as in "rh|y|th||m".
  for (size_t i = 0; i < spelling->size(); ++i) {
    if (i > 0) joined += '|';
    joined += spelling->Letters(i);
  }
  return joined;
}

TEST(AlignSpellingTest, GivesEachPhoneItsLetters) {
  struct Case {
    const char* word;
    const char* arpabet;
    const char* letters;
  };
  // One letter can serve two phones and is then repeated ("x" in "box", "u" in "cute"). A silent
  // final e belongs to no phone in "make" but joins the last phone in "cause" and "cute".
  const Case cases[] = {
      {"cat", "K AE1 T", "c|a|t"},
      {"night", "N AY1 T", "n|igh|t"},
      {"cause", "K AA1 Z", "c|au|se"},
      {"bought", "B AA1 T", "b|ough|t"},
      {"know", "N OW1", "kn|ow"},
      {"box", "B AA1 K S", "b|o|x|x"},  // one letter for two phones
      {"cute", "K Y UW1 T", "c|u|u|te"},
      {"make", "M EY1 K", "m|a|k"},  // a silent final e
      {"beyond", "B IH0 AA1 N D", "b|ey|o|n|d"},
      {"rhythm", "R IH1 DH AH0 M", "rh|y|th||m"},  // a vowel of no letter
      {"Theory", "TH IH1 R IY0", "th|eo|r|y"},     // case is ignored
      {"can't", "K AE1 N T", "c|a|n|t"},
      {"hurry", "HH ER1 IY0", "h|urr|y"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Letters(c.word, c.arpabet), c.letters) << c.word;
  }
}

// No alignment exists when the letters cannot spell the phones, whether for letter names like
// "xml" or an unrelated word.
TEST(AlignSpellingTest, RefusesLettersThatCannotSpellThePhones) {
  EXPECT_EQ(Letters("xml", "EH2 K S EH2 M EH1 L"), "(none)");
  EXPECT_EQ(Letters("cat", "D AO1 G"), "(none)");
}

// Before and After give the letters on each side of phone 1, the AA spelled "a": "w" before it and
// "nt" after it.
TEST(AlignSpellingTest, TellsTheLettersAroundAPhone) {
  const std::vector<Phone> phones = ParsePhones("W AA1 N T");
  const std::optional<Spelling> spelling = AlignSpelling("want", phones);
  ASSERT_TRUE(spelling.has_value());
  EXPECT_EQ(spelling->Before(1), "w");
  EXPECT_EQ(spelling->After(1), "nt");
  EXPECT_EQ(spelling->word(), "want");
}

}  // namespace
}  // namespace orvane::cmudict
