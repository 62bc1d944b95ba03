// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/readings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/file_io.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::testing::ElementsAre;

// Checks the table of alternative readings. Parse reads tab-separated lines of word, transcription
// and optional label. Load reads the same from a file, and ReadingsFileName picks that file per
// accent. AllReadings merges a dictionary transcription with a word's readings. Find is the probe
// for every parsed result, so its matching rules carry each test.
TEST(ReadingsTest, ParsesLinesCommentsAndLabels) {
  // The input opens with a UTF-8 byte order mark and a comment line and mixes CRLF and LF endings.
  // Among its lines are one with no tab and one with an empty transcription, and the expectations
  // below show both give nothing to find.
  const Readings readings = Readings::Parse(
      "\xEF\xBB\xBF# word, transcription, label\n"
      "record\tˈrɛkɚd\tnoun\r\n"
      "record\trɪˈkɔrd\tverb\n"
      "either\tˈiðɚ\t\n"
      "either\tˈaɪðɚ\n"
      "no tab here\n"
      "\tempty word\tnoun\n"
      "empty\t\tnoun\n"
      "A\teɪ\tletter\n"
      "a\tə\t");
  // Find matches "Record" to the lowercase "record" lines and keeps their file order. The CR of
  // the CRLF line does not end up in the label "noun".
  EXPECT_THAT(
      readings.Find(u"Record"),
      ElementsAre(Reading{u"ˈrɛkɚd", u"noun"}, Reading{u"rɪˈkɔrd", u"verb"}));
  // A trailing tab with nothing after it and a missing third field both give an empty label.
  EXPECT_THAT(readings.Find(u"either"),
              ElementsAre(Reading{u"ˈiðɚ", u""}, Reading{u"ˈaɪðɚ", u""}));
  // Unlike "Record", the one-letter words "A" and "a" each return only their own line.
  EXPECT_THAT(readings.Find(u"A"), ElementsAre(Reading{u"eɪ", u"letter"}));
  EXPECT_THAT(readings.Find(u"a"), ElementsAre(Reading{u"ə", u""}));
  EXPECT_TRUE(readings.Find(u"empty").empty());
  EXPECT_TRUE(readings.Find(u"no tab here").empty());
  EXPECT_TRUE(readings.Find(u"cat").empty());
}

TEST(ReadingsTest, AMissingFileGivesNoReadings) {
  testing::ScopedWorkingDirectory dir;
  // A file that does not exist loads as empty readings instead of throwing.
  EXPECT_TRUE(Readings::Load("Readings.txt").empty());
  WriteFileAtomically("Readings.txt", "live\tlɪv\tverb\nlive\tlaɪv\tadj\n");
  EXPECT_EQ(Readings::Load("Readings.txt").Find(u"live").size(), 2u);
  EXPECT_STREQ(ReadingsFileName(Accent::kBritish), "Readings-GB.txt");
  EXPECT_STREQ(ReadingsFileName(Accent::kAmerican), "Readings.txt");
}

TEST(AllReadingsTest, TheShownReadingFirstThenTheOthers) {
  const Readings readings =
      Readings::Parse("record\tˈrɛkɚd\tnoun\nrecord\trɪˈkɔrd\tverb\n");
  // The dictionary's form is one of the readings: it takes its label.
  EXPECT_THAT(
      AllReadings(u"record", u"rɪˈkɔrd", readings),
      ElementsAre(Reading{u"rɪˈkɔrd", u"verb"}, Reading{u"ˈrɛkɚd", u"noun"}));
  // A form of the user's own comes first, unlabelled.
  EXPECT_THAT(AllReadings(u"record", u"ˈrekəd", readings),
              ElementsAre(Reading{u"ˈrekəd", u""}, Reading{u"ˈrɛkɚd", u"noun"},
                          Reading{u"rɪˈkɔrd", u"verb"}));
  // With no readings for the word, the user's form stands alone, and an empty form with none gives
  // an empty list.
  EXPECT_THAT(AllReadings(u"cat", u"kæt", readings),
              ElementsAre(Reading{u"kæt", u""}));
  EXPECT_THAT(AllReadings(u"cat", u"", readings), ElementsAre());
}

}  // namespace
}  // namespace orvane
