// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/phones.h"

#include <gtest/gtest.h>

#include "common/error.h"

namespace orvane {
namespace {

// Checks the ARPAbet helpers: parsing a phone string into Phone values, judging whether a
// consonant cluster may start a syllable before a given vowel (optionally per accent), looking up
// bare phone symbols, and finding and normalizing the main stress. Most tests send their inputs
// through ParsePhones first, so every later check depends on it accepting them. Each table-driven
// case streams its input into the failure message so a failing row can be identified.
TEST(ParsePhonesTest, RejectsWhatIsNoPronunciation) {
  // Each string is expected to throw: empty or blank input, a vowel with no stress digit, a
  // consonant carrying one, the digit 3, an unknown symbol, lowercase symbols and a stray comma.
  for (const char* bad : {"", "   ", "K AE T", "K1 AE1 T", "K AE3 T", "K QX1 T",
                          "k ae1 t", "AE1 ,"}) {
    EXPECT_THROW(ParsePhones(bad), Error) << '"' << bad << '"';
  }
  // The message for an unknown phone names the symbol without its stress digit, so "QX1" is
  // reported as "QX".
  try {
    ParsePhones("K QX1 T");
    // Reaching FAIL means the call returned instead of throwing.
    FAIL();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), "Unknown ARPAbet phone \"QX\"");
  }
}

TEST(IsLegalOnsetTest, KnowsTheEnglishClusters) {
  struct OnsetCase {
    const char* consonants;
    const char* vowel;
    bool legal;
  };
  const OnsetCase cases[] = {
      {"S", "AE1", true},        {"NG", "AE1", false},   {"ZH", "AA1", true},
      {"S T R", "IY1", true},    {"S K W", "EH1", true}, {"SH R", "IH1", true},
      {"T L", "AE1", false},     {"D L", "AE1", false},  {"S F", "ER1", false},
      {"SH M", "UW1", false},    {"V R", "UW1", false},  {"N T", "IY1", false},
      {"K S T R", "AH0", false}, {"P Y", "UW1", true},   {"S K Y", "UW1", true},
      {"M Y", "ER0", true},      {"G Y", "AH0", true},   {"K Y", "AA2", false},
      {"G Y", "AH1", false},     {"T Y", "UW1", false},  {"N Y", "UW1", false},
      {"L Y", "UH1", false},
  };
  // The vowel and its stress take part in the verdict, not only the consonants: "G Y" is legal
  // before AH0 but not before AH1, and "K Y" is refused before AA2.
  for (const OnsetCase& c : cases) {
    const std::vector<Phone> consonants = ParsePhones(c.consonants);
    const std::vector<Phone> vowel = ParsePhones(c.vowel);
    EXPECT_EQ(IsLegalOnset(consonants, vowel.back()), c.legal)
        << c.consonants << " before " << c.vowel;
  }
}

// This two-argument form of the table's "T Y" before UW1 case is refused. With kBritish the same
// pair is legal, but only before the u vowel.
TEST(IsLegalOnsetTest, KeepsTheBritishYodBeforeUOnly) {
  const std::vector<Phone> tj = ParsePhones("T Y");
  const std::vector<Phone> u = ParsePhones("UW1");
  EXPECT_TRUE(IsLegalOnset(tj, u.front(), Accent::kBritish));
  EXPECT_FALSE(IsLegalOnset(tj, u.front(), Accent::kAmerican));
  const std::vector<Phone> a = ParsePhones("AE1");
  EXPECT_FALSE(IsLegalOnset(tj, a.front(), Accent::kBritish))
      << "the yod goes only before u";
}

TEST(PhoneSymbolTest, KnowsThePhonesAndOutlivesItsInput) {
  struct SymbolCase {
    const char* symbol;
    bool known;
    bool vowel;
  };
  const SymbolCase cases[] = {
      {"AE", true, true}, {"PALM", true, true},  {"NG", true, false},
      {"Y", true, false}, {"AE1", false, false}, {"ae", false, false},
      {"", false, false}, {"X", false, false},
  };
  for (const SymbolCase& c : cases) {
    // The symbol found must view the table, not this string.
    const std::string input = c.symbol;
    // PhoneSymbol returns a view into its own table, so found stays valid after input is
    // destroyed. The pointer comparison below shows it is not a view of input.
    const std::string_view found = PhoneSymbol(input);
    // Unknown symbols give an empty view, including a stressed form like "AE1", lowercase, the
    // empty string and "X", while a longer symbol like "PALM" is known.
    EXPECT_EQ(found, c.known ? input : "") << c.symbol;
    if (c.known) {
      EXPECT_NE(found.data(), input.data()) << c.symbol;
    }
    EXPECT_EQ(IsVowelSymbol(input), c.vowel) << c.symbol;
  }
}

TEST(StressTest, FindsAndNormalizesTheMainStress) {
  struct StressCase {
    const char* arpabet;
    const char* normalized;
    size_t main;
  };
  // NormalizeStress keeps stress 1 only on the last primary vowel and lowers earlier ones to 2.
  // With no 1 at all, the last 2 is raised. So "N AY1 N T IY1 N" becomes AY2 and IY1, with
  // MainStress 4, the index of IY1. "EH2 ... M EH2 ..." raises the EH at index 5. With only 0
  // stresses nothing changes and MainStress gives kNoPhone.
  const StressCase cases[] = {
      {"N AY1 N T IY1 N", "N AY2 N T IY1 N", 4},
      {"EH2 N D OW0 M EH2 T R IY0 AH0 L", "EH2 N D OW0 M EH1 T R IY0 AH0 L", 5},
      {"R IY0 HH AE0 B", "R IY0 HH AE0 B", kNoPhone},
      {"AE1 P AH0 L", "AE1 P AH0 L", 0},
  };
  for (const StressCase& c : cases) {
    std::vector<Phone> phones = ParsePhones(c.arpabet);
    NormalizeStress(phones);
    EXPECT_TRUE(SameSounds(phones, ParsePhones(c.normalized))) << c.arpabet;
    EXPECT_EQ(MainStress(phones), c.main) << c.arpabet;
  }
}

}  // namespace
}  // namespace orvane
