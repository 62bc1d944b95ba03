// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/transcription_text.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/utf.h"

namespace orvane {
namespace {

// Checks helpers that work on IPA transcriptions held as UTF-16. They count vowel sounds, split a
// transcription into segments, find its last sound, join parts with stress marks, choose plural
// and past endings and build a loose form for comparing readings. Each test runs a table of cases
// and reports a failure with the UTF-8 form of its input.
TEST(SplitTranscriptionTest, CountsDiphthongsAndLongVowelsAsOneSyllable) {
  const struct {
    std::u16string_view transcription;
    size_t vowels;
  } kCases[] = {{u"ˈwɔːtə", 2},     {u"ɡəʊ", 1},       {u"naɪn", 1},
                {u"nɪə", 1},        {u"ˈriəˌlaɪz", 3}, {u"tʃɜːtʃ", 1},
                {u"", 0},           {u"ˈfɔrsəz", 2},   {u"bʌʔn̩", 1},
                {u"tu ˈθaʊzənd", 3}};
  // Only some vowel pairs join: "nɪə" counts 1, but "ˈriəˌlaɪz" counts 3 (i, ə, aɪ). The syllabic
  // "n̩" in "bʌʔn̩" is not counted, and the vowels of both words separated by a space add up,
  // giving 3 for "tu ˈθaʊzənd".
  for (const auto& c : kCases) {
    EXPECT_EQ(CountVowels(c.transcription), c.vowels)
        << ToUtf8(c.transcription);
  }
}

TEST(SplitTranscriptionTest, AffricatesAndMarksAreSegmentsOfTheirOwn) {
  // Stress marks and the hyphen become segments of their own, and "dʒ" and "tʃ" each stay one
  // segment rather than two letters.
  const auto segments = SplitTranscription(u"ˌdʒiˈtʃ-");
  std::vector<std::u16string_view> texts;
  for (const auto& s : segments) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<std::u16string_view>{u"ˌ", u"dʒ", u"i", u"ˈ",
                                                     u"tʃ", u"-"}));
  EXPECT_EQ(LastSound(u"ˈwɑtʃ"), u"tʃ");
  // A trailing space is skipped when finding the last sound.
  EXPECT_EQ(LastSound(u"kɑːr "), u"r");
}

TEST(JoinPartsTest, StressesPartsAsCompoundsAndAbbreviationsAre) {
  using S = PartStress;
  const struct {
    std::vector<TranscriptionPart> parts;
    std::u16string_view joined;
  } kCases[] = {
      // A one-syllable base gets the mark once an ending adds a syllable.
      {{{u"kæt", S::kPrimary}, {u"s", S::kUnstressed}}, u"kæts"},
      {{{u"fɔrs", S::kPrimary}, {u"ɪz", S::kUnstressed}}, u"ˈfɔrsɪz"},
      {{{u"ˈhæpi", S::kPrimary}, {u"nəs", S::kUnstressed}}, u"ˈhæpinəs"},
      // The second part of a compound keeps a secondary stress.
      {{{u"faɪl", S::kPrimary}, {u"neɪm", S::kSecondary}}, u"ˈfaɪlˌneɪm"},
      {{{u"məˈʃin", S::kSecondary}, {u"ˈridəbəl", S::kPrimary}},
       u"məˌʃinˈridəbəl"},
      // Letter names: each stressed, the last most.
      {{{u"dʒi", S::kSecondary}, {u"pi", S::kSecondary}, {u"ɛl", S::kPrimary}},
       u"ˌdʒiˌpiˈɛl"},
      // A weak one-syllable part stays unmarked; an unstressed prefix loses
      // its marks.
      {{{u"ʌp", S::kSecondary}, {u"tə", S::kSecondary}, {u"deɪt", S::kPrimary}},
       u"ˌʌptəˈdeɪt"},
      {{{u"ri", S::kUnstressed}, {u"du", S::kPrimary}}, u"riˈdu"},
      // Secondary stresses alone: the last becomes primary.
      {{{u"ɛks", S::kSecondary}, {u"waɪ", S::kSecondary}}, u"ˌɛksˈwaɪ"},
  };
  // Marks already inside a part are replaced by those its PartStress calls for, so "məˈʃin" given
  // kSecondary comes out as "məˌʃin".
  for (const auto& c : kCases) {
    EXPECT_EQ(JoinParts(c.parts), c.joined) << ToUtf8(c.joined);
  }
}

TEST(EndingTest, FollowsTheBaseLastSound) {
  const struct {
    std::u16string_view base;
    std::u16string_view plural;
    std::u16string_view past;
  } kCases[] = {
      {u"kæt", u"s", u"ɪd"},  {u"dɔɡ", u"z", u"d"},   {u"bʌs", u"ɪz", u"t"},
      {u"wɑtʃ", u"ɪz", u"t"}, {u"ˈkɑpi", u"z", u"d"}, {u"dʒʌdʒ", u"ɪz", u"d"},
      {u"wɔnt", u"s", u"ɪd"}, {u"nid", u"z", u"ɪd"},  {u"lɑf", u"s", u"t"},
  };
  for (const auto& c : kCases) {
    // The cases expect s after voiceless sounds, z after voiced ones and vowels, and ɪz after s,
    // tʃ and dʒ. For the past they expect t after voiceless sounds, d after voiced ones, and ɪd
    // after t and d, as "wɔnt" and "nid" show.
    EXPECT_EQ(PluralEnding(c.base, u"ɪz"), c.plural) << ToUtf8(c.base);
    EXPECT_EQ(PastEnding(c.base, u"ɪd"), c.past) << ToUtf8(c.base);
  }
}

TEST(LooseSoundsTest, MergesWhatReadingsOfOneWordDifferIn) {
  // The loose forms are expected to equate the British and American "water", and "ɪnˈstɔlɚ" with
  // "ɪnstˈɔlər", which differ in where the mark sits and in ɚ against ər. "mɔθɚ" and "mʌðɚ" stay
  // apart, as do "ri" and "reɪ".
  EXPECT_EQ(LooseSounds(u"ˈwɔːtə"), LooseSounds(u"ˈwɑtə"));
  EXPECT_EQ(LooseSounds(u"ɪnˈstɔlɚ"), LooseSounds(u"ɪnstˈɔlər"));
  EXPECT_NE(LooseSounds(u"ˈmɔθɚ"), LooseSounds(u"ˈmʌðɚ"));
  EXPECT_NE(LooseSounds(u"ri"), LooseSounds(u"reɪ"));
}

}  // namespace
}  // namespace orvane
