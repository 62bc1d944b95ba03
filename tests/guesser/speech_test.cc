// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/speech.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/utf.h"
#include "guesser/spelling_to_sound.h"

namespace orvane {
namespace {

using ::testing::ElementsAreArray;

// Checks text-to-speech. SpeechPieces cuts text into pieces to speak, Synthesize turns text into
// 16-bit samples for an accent, and the engine it shares with EspeakIpa must keep its readings
// after speaking. The synthesis tests run only when CanSpeak reports an engine. They judge the
// sound by the peak and the share of loud samples that Measure works out, not by what is said.
struct PiecesCase {
  const char* name;
  std::u16string_view text;
  size_t max_length;
  std::vector<std::u16string> pieces;
};

// Each case gives text, the longest piece allowed and the expected pieces. Line breaks and
// sentence ends cut, surrounding spaces are dropped, and the point inside "3.0" ends nothing. An
// over-long piece is cut at its last space, so "aaa bbb ccc" with limit 7 keeps "aaa bbb" (exactly
// 7 units) then "ccc". With no space the cut falls at the limit: "abcd", "efgh", "ij".
const PiecesCase kPiecesCases[] = {
    {"empty", u"", 240, {}},
    {"only spaces and breaks", u"  \r\n \n\t", 240, {}},
    {"one word", u"cat", 240, {u"cat"}},
    {"sentences",
     u"The cat sat.  The dog ran! Where?",
     240,
     {u"The cat sat.", u"The dog ran!", u"Where?"}},
    {"a point inside a number is no end",
     u"Version 3.0 is out.",
     240,
     {u"Version 3.0 is out."}},
    {"line breaks",
     u"line one\r\nline two\nthree ",
     240,
     {u"line one", u"line two", u"three"}},
    {"long piece cut at its last space",
     u"aaa bbb ccc",
     7,
     {u"aaa bbb", u"ccc"}},
    {"long piece without spaces cut anywhere",
     u"abcdefghij",
     4,
     {u"abcd", u"efgh", u"ij"}},
};

TEST(SpeechPiecesTest, CutsAtLinesSentencesAndLength) {
  for (const PiecesCase& c : kPiecesCases) {
    EXPECT_THAT(SpeechPieces(c.text, c.max_length), ElementsAreArray(c.pieces))
        << c.name;
  }
}

// The loudest sample's size, and the share of samples that are not near
// silence.
struct Loudness {
  int peak = 0;
  double sounding = 0;
};

Loudness Measure(const std::vector<int16_t>& samples) {
  Loudness loudness;
  size_t sounding = 0;
  for (const int16_t sample : samples) {
    // Taking abs on int lets -32768 give 32768, which an int16_t cannot hold.
    const int size = std::abs(static_cast<int>(sample));
    loudness.peak = std::max(loudness.peak, size);
    if (size > 500) ++sounding;
  }
  // Empty samples leave sounding at 0 instead of dividing by zero.
  if (!samples.empty()) {
    loudness.sounding = static_cast<double>(sounding) / samples.size();
  }
  return loudness;
}

class SynthesizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp skips every test of this fixture when the build has no speech engine.
    if (!CanSpeak()) GTEST_SKIP() << "built without eSpeak NG";
  }
};

TEST_F(SynthesizeTest, SpeechIsHeardAndLongerTextLasts) {
  for (const Accent accent : {Accent::kAmerican, Accent::kBritish}) {
    const SpeechSamples word = Synthesize(u"cat", accent);
    const SpeechSamples sentence = Synthesize(
        u"The cat sat on the mat, and the dog ran after it.", accent);
    for (const SpeechSamples* speech : {&word, &sentence}) {
      // Both accents are expected to produce 22050 samples per second.
      EXPECT_EQ(speech->sample_rate, 22050);
      const Loudness loudness = Measure(speech->samples);
      EXPECT_GT(loudness.peak, 4000);
      EXPECT_GT(loudness.sounding, 0.2);
    }
    // A word lasts a fraction of a second, a sentence some seconds.
    EXPECT_GT(word.samples.size(), 22050u / 10);
    EXPECT_GT(sentence.samples.size(), 4 * word.samples.size());
  }
}

TEST_F(SynthesizeTest, NothingToSayGivesNoSound) {
  for (const std::u16string_view text : {u"", u"  \r\n "}) {
    const SpeechSamples speech = Synthesize(text, Accent::kAmerican);
    EXPECT_TRUE(speech.samples.empty());
    // Nothing to say gives a rate of 0 as well as no samples, so a rate of 0 marks a result with
    // no sound.
    EXPECT_EQ(speech.sample_rate, 0);
  }
}

// Speech and the reading of spellings share one engine: speaking between
// two readings changes neither.
TEST_F(SynthesizeTest, ReadingsOfSpellingsStayTheSame) {
  for (const Accent accent : {Accent::kAmerican, Accent::kBritish}) {
    const std::string before = EspeakIpa("zlib", accent);
    // ASSERT stops here if the engine gives no IPA, since two empty readings would compare equal
    // and prove nothing.
    ASSERT_FALSE(before.empty());
    // Speaking uses the opposite accent, so the second EspeakIpa call comes after the shared
    // engine was last used for the other accent.
    Synthesize(u"Readline and zlib.", accent == Accent::kBritish
                                          ? Accent::kAmerican
                                          : Accent::kBritish);
    EXPECT_EQ(EspeakIpa("zlib", accent), before);
  }
}

}  // namespace
}  // namespace orvane
