// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/transcription_lookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "annotation/fake_guesses.h"
#include "support/program_state_test.h"

namespace orvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::FieldsAre;

// The fixture's UseDictionary, LogMissingWords and MissingWords set up the dictionary and the
// missing-word log that CollectTranscriptions reads and fills; MissingWords stays null until
// LogMissingWords is called.
class CollectTranscriptionsTest : public testing::ProgramStateTest {};

TEST_F(CollectTranscriptionsTest, KeepsFoundWordsInOrderAndCollectsTheRest) {
  UseDictionary({{u"dog", u"dɒɡ"}, {u"bone", u"bəʊn"}});
  LogMissingWords();
  // Found words keep the order of the input list: bone comes before dog there and so in the
  // result, while dog's and The, absent from the dictionary, go only to the log.
  const FoundList found =
      CollectTranscriptions({u"dog's", u"bone", u"The", u"dog"});
  EXPECT_THAT(found, ElementsAre(FieldsAre(u"bone", u"bəʊn", false),
                                 FieldsAre(u"dog", u"dɒɡ", false)));
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"dog's", u"The"));
}

TEST_F(CollectTranscriptionsTest, SpellingsOfOneEntryAreSeparateFoundWords) {
  UseDictionary({{u"dog", u"a=b=c"}, {u"A", u"eɪ"}, {u"a", u"ə"}});
  // The upper-case and capitalised spellings take the lower-case entry dog, yet A keeps its own
  // entry rather than a's; the transcription comes back unchanged, = signs included.
  EXPECT_THAT(
      CollectTranscriptions({u"DOG", u"Dog", u"dog", u"A", u"a"}),
      ElementsAre(FieldsAre(u"DOG", u"a=b=c", false),
                  FieldsAre(u"Dog", u"a=b=c", false),
                  FieldsAre(u"dog", u"a=b=c", false),
                  FieldsAre(u"A", u"eɪ", false), FieldsAre(u"a", u"ə", false)));
}

TEST_F(CollectTranscriptionsTest, EmptyEntriesAndTheEmptyWordCountAsMissing) {
  UseDictionary({{u"cat", u""}});
  LogMissingWords();
  EXPECT_THAT(CollectTranscriptions({u"cat", u""}), ElementsAre());
  // An entry with an empty transcription counts as missing, like the empty word; the log lists ""
  // before "cat", the reverse of the input.
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"", u"cat"));
}

TEST_F(CollectTranscriptionsTest, FirstSpellingOfAMissingWordStays) {
  UseDictionary({});
  LogMissingWords();
  CollectTranscriptions({u"Dog"});
  // dog and DOG differ from the logged Dog only in case, so neither is added again.
  CollectTranscriptions({u"dog", u"DOG"});
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"Dog"));
}

TEST_F(CollectTranscriptionsTest, CollectsNothingWithTheLogOff) {
  UseDictionary({});
  EXPECT_THAT(CollectTranscriptions({u"cat"}), ElementsAre());
  EXPECT_EQ(MissingWords, nullptr);
}

TEST_F(CollectTranscriptionsTest, FindsNothingWithoutADictionary) {
  LogMissingWords();
  EXPECT_THAT(CollectTranscriptions({u"cat"}), ElementsAre());
  EXPECT_THAT(MissingWords->Words(), ElementsAreArray({u"cat"}));
}

TEST_F(CollectTranscriptionsTest, GuessesMarkedAndStillLoggedAsMissing) {
  UseDictionary({{u"dog", u"dɒɡ"}});
  LogMissingWords();
  testing::FakeGuesses guesses({{u"dog's", u"dɒɡz"}, {u"dogs", u"dɒɡz"}});
  // A guess is used only for a word the dictionary lacks and is flagged true in the third field;
  // The, which the fake cannot guess, stays out of the result.
  const FoundList found =
      CollectTranscriptions({u"dog's", u"dog", u"The"}, &guesses);
  EXPECT_THAT(found, ElementsAre(FieldsAre(u"dog's", u"dɒɡz", true),
                                 FieldsAre(u"dog", u"dɒɡ", false)));
  // Only what the dictionary lacks is asked, and it is logged all the same.
  EXPECT_THAT(guesses.asked, ElementsAre(u"dog's", u"The"));
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"dog's", u"The"));
}

}  // namespace
}  // namespace orvane
