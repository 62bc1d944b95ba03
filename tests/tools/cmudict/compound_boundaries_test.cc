// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/compound_boundaries.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/utf.h"
#include "guesser/phone_rendering.h"

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A small dictionary of headwords and their pronunciations.
class CompoundBoundariesTest : public ::testing::Test {
 protected:
  CompoundBoundariesTest() {
    const std::map<std::string, std::vector<std::string>> words = {
        {"soft", {"S AA1 F T", "S AO1 F T"}},
        {"ware", {"W EH1 R"}},
        {"be", {"B IY1"}},
        {"tween", {"T W IY1 N"}},
        {"out", {"AW1 T"}},
        {"outs", {"AW1 T S"}},
        {"stripping", {"S T R IH1 P IH0 NG"}},
        {"tripping", {"T R IH1 P IH0 NG"}},
        {"pet", {"P EH1 T"}},
        {"rina", {"R IY1 N AH0"}},
        {"pick", {"P IH1 K"}},
        {"up", {"AH1 P"}},
        {"right", {"R AY1 T"}},
        {"wing", {"W IH1 NG"}},
        {"a", {"AH0"}},
        {"bout", {"B AW1 T"}},
        {"house", {"HH AW1 S"}},
        {"keeper", {"K IY1 P ER0"}},
        {"sweet", {"S W IY1 T"}},
        {"water", {"W AO1 T ER0"}},
        {"raw", {"R AA1"}},
        {"hide", {"HH AY1 D"}},
    };
    for (const auto& [word, pronunciations] : words) {
      for (const std::string& pronunciation : pronunciations) {
        dictionary_[word].push_back(ParsePhones(pronunciation));
      }
    }
  }

  std::vector<size_t> Seams(std::string_view word, const char* arpabet) {
    const std::vector<Phone> phones = ParsePhones(arpabet);
    return FindCompoundBoundaries(word, phones, Lookup());
  }

  // The word's IPA with its seams, its parts' ɔ taken from their
  // headwords.
  std::string Ipa(std::string_view word, const char* arpabet) {
    std::vector<Phone> phones = ParsePhones(arpabet);
    const std::vector<size_t> seams =
        FindCompoundBoundaries(word, phones, Lookup());
    TakePartsVowels(word, phones, Lookup(), nullptr);
    return ToUtf8(PhonesToIpa(phones, Accent::kAmerican, seams));
  }

 private:
  PronunciationLookup Lookup() {
    return [this](std::string_view word) -> const Pronunciations* {
      const auto it = dictionary_.find(std::string(word));
      return it == dictionary_.end() ? nullptr : &it->second;
    };
  }

  std::map<std::string, Pronunciations> dictionary_;
};

TEST_F(CompoundBoundariesTest, CountsLotAndThoughtAsOneAndTakesThePartsVowel) {
  // The dictionary's ɑ in "water": the seam is found and the part's ɔ
  // written; the ɑ of a part's headword is left to the spelling rules.
  EXPECT_EQ(Ipa("sweetwater", "S W IY1 T W AA2 T ER0"), "ˈswitˌwɔtɚ");
  EXPECT_EQ(Ipa("rawhide", "R AO1 HH AY2 D"), "ˈrɔˌhaɪd");
}

TEST_F(CompoundBoundariesTest, KeepsOnsetsOnTheirSideOfASeam) {
  struct Case {
    const char* word;
    const char* arpabet;
    const char* ipa;
  };
  const Case cases[] = {
      // The second pronunciation of "soft" matches.
      {"software", "S AO1 F T W EH2 R", "ˈsɔftˌwɛr"},
      {"housekeeper", "HH AW1 S K IY2 P ER0", "ˈhaʊsˌkipɚ"},
      {"right-wing", "R AY1 T W IH1 NG", "ˌraɪtˈwɪŋ"},
      // be and between differ in their vowel: no seam, tw stays an onset.
      {"between", "B IH0 T W IY1 N", "bɪˈtwin"},
      // out|stripping and outs|tripping: the first seam leaves str whole.
      {"outstripping", "AW2 T S T R IH1 P IH0 NG", "ˌaʊtˈstrɪpɪŋ"},
      // "pet" loses its stress in the name: no compound.
      {"petrina", "P EH0 T R IY1 N AH0", "pɛˈtrinə"},
      // A vowel-initial second part is a part too.
      {"pickup", "P IH1 K AH2 P", "ˈpɪkˌʌp"},
      {"pick-up", "P IH1 K AH2 P", "ˈpɪkˌʌp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Ipa(c.word, c.arpabet), c.ipa) << c.word;
  }
}

TEST_F(CompoundBoundariesTest, FindsEverySeamAsThePhoneIndexOfTheSecondPart) {
  EXPECT_THAT(Seams("software", "S AO1 F T W EH2 R"), ElementsAre(4));
  EXPECT_THAT(Seams("outstripping", "AW2 T S T R IH1 P IH0 NG"),
              ElementsAre(2, 3));
  EXPECT_THAT(Seams("pick-up", "P IH1 K AH2 P"), ElementsAre(3));
  // One-letter parts are never tried ("a" + "bout").
  EXPECT_THAT(Seams("about", "AH0 B AW1 T"), IsEmpty());
  // The parts must make up the whole pronunciation.
  EXPECT_THAT(Seams("software", "S AO1 F T W EH2 R Z"), IsEmpty());
}

}  // namespace
}  // namespace orvane::cmudict
