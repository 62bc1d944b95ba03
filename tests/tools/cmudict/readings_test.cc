// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/readings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;

// Each case is checked in both orders and in both accents, so the expected result must not depend
// on argument order or accent.
TEST(AreDistinctReadingsTest, StressPositionAndStressedVowelOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool distinct;
    const char* what;
  };
  const Case cases[] = {
      {"R EH1 K ER0 D", "R IH0 K AO1 R D", true, "record: stress moves"},
      {"IH2 M P AO1 R T", "IH1 M P AO2 R T", true, "import: same phones"},
      {"L IH1 V", "L AY1 V", true, "live: another vowel"},
      {"IY1 DH ER0", "AY1 DH ER0", true, "either"},
      {"DH AH0", "DH IY0", true, "the: one vowel, unstressed"},
      {"B IH0 K AO1 Z", "B IH0 K AH1 Z", true, "because"},
      {"EH1 V ER0 IY0", "EH1 V R IY0", false, "every: a vowel dropped"},
      {"P AH0 L IY1 S", "P L IY1 S", false,
       "police: the dropped vowel "
       "comes before the stress"},
      {"DH AH0", "DH AH1", false, "the: ə is unstressed ʌ"},
      {"K L OW1 S", "K L OW1 Z", false, "close: a consonant only"},
      {"G AH1 V ER0 N M AH0 N T", "G AH1 V ER0 M AH0 N T", false,
       "government: n dropped"},
      {"R IY0 HH AE0 B", "R IY0 HH AE0 P", false, "no stress in either"},
      {"K AE1 T", "K AE0 T AH0 L AO0 G", true, "one stressed, one not"},
  };
  for (const Case& c : cases) {
    // The same expectation holds for both accents in every table case; accent-dependent vowels are
    // tested separately below.
    for (const Accent accent : {Accent::kAmerican, Accent::kBritish}) {
      EXPECT_EQ(AreDistinctReadings(ParsePhones(c.a), ParsePhones(c.b), accent),
                c.distinct)
          << c.what;
      EXPECT_EQ(AreDistinctReadings(ParsePhones(c.b), ParsePhones(c.a), accent),
                c.distinct)
          << c.what << " (the other way round)";
    }
  }
  // ɑ and ɔ are one vowel for many Americans, two in British English.
  EXPECT_FALSE(AreDistinctReadings(ParsePhones("AA1 N"), ParsePhones("AO1 N"),
                                   Accent::kAmerican));
  EXPECT_TRUE(AreDistinctReadings(ParsePhones("W AA1 K"),
                                  ParsePhones("W AO1 K"), Accent::kBritish));
}

// Weak means every vowel is reduced or no vowel is stressed. "DH IY0" has a full vowel and is not
// weak, and "HH M" has no vowel and is also not weak.
TEST(IsWeakReadingTest, AReducedOnlyVowelOrNoStressAtAll) {
  struct Case {
    const char* phones;
    bool weak;
  };
  const Case cases[] = {
      {"G IH0 D", true},  {"HH AH0 Z", true},     {"F ER0", true},
      {"T UH0", true},    {"IH0 N T AH0", true},  {"DH IY0", false},
      {"G UH1 D", false}, {"AE1 P AH0 L", false}, {"T UW1", false},
      {"HH M", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsWeakReading(ParsePhones(c.phones)), c.weak) << c.phones;
  }
}

// Builds a tagged reading from a tag, ARPAbet text and a count.
TaggedReading Tag(const char* tag, const char* phones, double count) {
  return {tag, ParsePhones(phones), count};
}

// The reading keeps raw pointers to the given tags, so every tag must outlive it. The
// pronunciation's word is always "word" with no seams.
WordReading Reading(const char* phones,
                    std::vector<const TaggedReading*> tags = {}) {
  return {{"word", ParsePhones(phones), {}}, std::move(tags)};
}

// Prints each kept reading as phones without stress digits, followed by its label in parentheses,
// e.g. "R EH K ER D (adj, noun)".
std::vector<std::string> Kept(const std::vector<WordReading>& kept) {
  std::vector<std::string> result;
  for (const WordReading& reading : kept) {
    std::string text;
    for (const Phone& phone : reading.pronunciation.phones) {
      if (!text.empty()) text += ' ';
      text += phone.symbol;
    }
    result.push_back(text + " (" + reading.Label() + ")");
  }
  return result;
}

// The verb reading moves the stress and is kept apart. "R EH1 K AH0 D" differs from the first
// reading only in an unstressed vowel, so its adjective tag (20) joins the noun tag (10) and is
// listed first. The untagged "R IH0 K AH0 D" is weak and is dropped.
TEST(KeepReadingTest, MergesVariantsAndKeepsWeakFormsFirstOnly) {
  const TaggedReading noun = Tag("n", "R EH1 K ER0 D", 10);
  const TaggedReading adjective = Tag("j", "R EH1 K ER0 D", 20);
  const TaggedReading verb = Tag("v", "R IH0 K AO1 R D", 5);
  std::vector<WordReading> kept;
  KeepReading(kept, Reading("R EH1 K ER0 D", {&noun}), Accent::kAmerican);
  KeepReading(kept, Reading("R IH0 K AO1 R D", {&verb}), Accent::kAmerican);
  // A variant of the first: its tags join the first's, most counted first.
  KeepReading(kept, Reading("R EH1 K AH0 D", {&adjective}), Accent::kAmerican);
  KeepReading(kept, Reading("R IH0 K AH0 D"), Accent::kAmerican);  // weak
  EXPECT_THAT(Kept(kept),
              ElementsAre("R EH K ER D (adj, noun)", "R IH K AO R D (verb)"));

  // The first reading is kept even when weak: the listed weak form.
  std::vector<WordReading> the;
  // "DH AH0" is weak but is kept because it comes first, and "DH AH1" merges into it. "DH IY0" has
  // a different vowel and is kept, while "DH IH0" is dropped.
  KeepReading(the, Reading("DH AH0"), Accent::kAmerican);
  KeepReading(the, Reading("DH AH1"), Accent::kAmerican);
  KeepReading(the, Reading("DH IY0"), Accent::kAmerican);
  KeepReading(the, Reading("DH IH0"), Accent::kAmerican);
  EXPECT_THAT(Kept(the), ElementsAre("DH AH ()", "DH IY ()"));
}

// "noun" appears once though two noun tags are given, and it is listed before "determiner"; the
// "v_p" tag adds no name to the label.
TEST(WordReadingTest, LabelsNamesPartsOfSpeechOnce) {
  const TaggedReading noun = Tag("n", "AH0", 3);
  const TaggedReading determiner = Tag("dt", "AH0", 0);
  const TaggedReading other_noun = Tag("n", "AH0", 1);
  const TaggedReading past = Tag("v_p", "AH0", 9);
  const WordReading reading =
      Reading("AH0", {&determiner, &noun, &other_noun, &past});
  EXPECT_EQ(reading.Label(), "noun, determiner");
  EXPECT_EQ(Reading("AH0").Label(), "");
  // A known tag maps to its short name, and an unknown tag such as "vl" maps to an empty string.
  EXPECT_EQ(PartOfSpeechName("j"), "adj");
  EXPECT_EQ(PartOfSpeechName("vl"), "");
}

// Festival marks every stressed vowel with 1, so the match depends on which stressed vowels a
// reading has. kNoPhone means no reading has the Festival vowel.
TEST(TaggedReadingIndexTest, TheReadingAFestlexReadingStandsFor) {
  struct Case {
    std::vector<const char*> readings;
    const char* festival;  // 1 on every stressed vowel
    size_t index;
    const char* what;
  };
  const Case cases[] = {
      {{"IH2 M P AO1 R T", "IH1 M P AO2 R T"},
       "IH1 M P AO0 R T",
       1,
       "import, noun: the first stressed vowel is the main one"},
      {{"IH2 M P AO1 R T", "IH1 M P AO2 R T"},
       "IH0 M P AO1 R T",
       0,
       "import, verb"},
      {{"K AA1 N T R AE2 K T", "K AH0 N T R AE1 K T"},
       "K AA1 N T R AE1 K T",
       0,
       "contract, noun: both syllables stressed"},
      {{"T EH1 R", "T IH1 R"}, "T EH1 R", 0, "tear, verb"},
      {{"T EH1 R", "T IH1 R"},
       "T IY1 R",
       kNoPhone,
       "tear, noun: festlex's vowel is in no reading"},
      {{"D AH1 Z", "D IH0 Z"},
       "D OW1 Z",
       kNoPhone,
       "does, noun: the dictionary lacks the plural of doe"},
      {{"R IY1 D", "R EH1 D"}, "R EH1 D", 1, "read, past"},
  };
  for (const Case& c : cases) {
    Pronunciations readings;
    for (const char* reading : c.readings) {
      readings.push_back(ParsePhones(reading));
    }
    EXPECT_EQ(TaggedReadingIndex(readings, ParsePhones(c.festival)), c.index)
        << c.what;
  }
}

// Each entry becomes word, IPA as UTF-8 bytes and label, separated by tabs and ended by LF after
// the header. An empty label still leaves the last tab.
TEST(EncodeReadingsTest, HeaderThenTabSeparatedLinesWithLf) {
  const std::vector<ReadingEntry> entries = {
      {"live", u"lɪv", "verb"}, {"live", u"laɪv", "adj"}, {"the", u"ðə", ""}};
  EXPECT_EQ(EncodeReadings("# readings\n", entries),
            "# readings\n"
            "live\tl\xC9\xAAv\tverb\n"
            "live\tla\xC9\xAAv\tadj\n"
            "the\t\xC3\xB0\xC9\x99\t\n");
  // An empty header with no entries gives an empty string.
  EXPECT_EQ(EncodeReadings("", {}), "");
}

}  // namespace
}  // namespace orvane::cmudict
