#include "maintenance/entry_editing.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"

namespace orvane {
namespace {

class AddOrModifyEntryTest : public ::orvane::testing::ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  }
};

TEST_F(AddOrModifyEntryTest, TrimsLowersAndStoresUnderTheKey) {
  struct Case {
    std::u16string word_field;
    std::u16string transcription_field;
    const char* tree;
  };
  const Case cases[] = {
      {u"  Cat  ", u" kat", R"({"_03":{"c":{"cat":"kat"}}})"},
      {u"\t\u0001Cat\r\n", u"k a t\u001f", R"({"_03":{"c":{"cat":"k a t"}}})"},
      {u"A", u"ei", R"({"_01":{"A":"ei"}})"},
      {u"ÀPPLE", u"x", R"({"_05":{"\u00c0":{"\u00c0pple":"x"}}})"},
      // The key of "ice cream" ends at the space: stored as "ice" in _09.
      {u"ice cream", u"x", R"({"_09":{"i":{"ice":"x"}}})"},
  };
  for (const Case& c : cases) {
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
    DictionaryModified = false;
    EXPECT_TRUE(AddOrModifyEntry(c.word_field, c.transcription_field));
    EXPECT_EQ(CompactJson(*Dictionary), c.tree);
    EXPECT_TRUE(DictionaryModified);
  }
}

TEST_F(AddOrModifyEntryTest, AnEmptyFieldStoresNothing) {
  const std::pair<std::u16string, std::u16string> fields[] = {
      {u"", u"kat"}, {u"cat", u""}, {u"   ", u"kat"}, {u"cat", u" \t "}};
  for (const auto& [word, transcription] : fields) {
    EXPECT_FALSE(AddOrModifyEntry(word, transcription));
  }
  EXPECT_EQ(CompactJson(*Dictionary), "{}");
  EXPECT_FALSE(DictionaryModified);
}

TEST_F(AddOrModifyEntryTest, ReplacesTheTranscriptionOfAKnownWord) {
  AddOrModifyEntry(u"cat", u"one");
  AddOrModifyEntry(u"dog", u"dɒg");
  AddOrModifyEntry(u"CAT", u"two");
  EXPECT_EQ(CompactJson(*Dictionary),
            R"({"_03":{"d":{"dog":"d\u0252g"},"c":{"cat":"two"}}})");
}

TEST_F(AddOrModifyEntryTest, WithoutADictionaryOnlyARealPairIsAnError) {
  Dictionary.reset();
  EXPECT_FALSE(AddOrModifyEntry(u"", u"kat"));
  EXPECT_THROW(AddOrModifyEntry(u"cat", u"kat"), Error);
  EXPECT_FALSE(DictionaryModified);
}

TEST_F(AddOrModifyEntryTest, TheProgramsGuessesFollowTheEditedDictionary) {
  ForgetGuesses();
  ASSERT_TRUE(AddOrModifyEntry(u"frob", u"fʁɔb"));
  ASSERT_NE(ProgramGuesser(), nullptr);
  EXPECT_EQ(ProgramGuesser()->Guess(u"frobs"), u"fʁɔbz");
  ASSERT_TRUE(AddOrModifyEntry(u"frob", u"frɑb"));
  EXPECT_EQ(ProgramGuesser()->Guess(u"frobs"), u"frɑbz");

  Dictionary.reset();
  EXPECT_EQ(ProgramGuesser(), nullptr);
}

}  // namespace
}  // namespace orvane
