// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/entry_editing.h"

#include <gtest/gtest.h>

#include "common/error.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"
#include "support/program_state_test.h"

namespace orvane {
namespace {

// Each test starts with an empty object as the global Dictionary.
class AddOrModifyEntryTest : public ::orvane::testing::ProgramStateTest {
 protected:
  void SetUp() override {
    ProgramStateTest::SetUp();
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  }
};

// Both fields are trimmed of whitespace and control characters, and the word is stored under a key
// of the form "_" plus its two-digit length, a letter group and the word. For example, "cat" goes
// to _03.c.cat. The cases also show that the one-letter "A" keeps its case and gets no letter
// group, while "ÀPPLE" keeps its first letter and lowers the rest.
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
    // The flag is cleared so that each case shows its own store setting it.
    DictionaryModified = false;
    EXPECT_TRUE(AddOrModifyEntry(c.word_field, c.transcription_field));
    EXPECT_EQ(CompactJson(*Dictionary), c.tree);
    EXPECT_TRUE(DictionaryModified);
  }
}

// A field that is empty after trimming returns false. It leaves both the tree and the modified
// flag untouched.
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

// A word the dictionary cannot hold is an error that says why: nothing is
// stored, the dictionary stays as it was and is not marked as modified, so
// the window keeps both fields.
TEST_F(AddOrModifyEntryTest, AWordTheDictionaryCannotHoldIsAnError) {
  // A number sits where "dogs" needs the group _04.d, and a string sits where "cat" needs the
  // object _03. Both words therefore reach a value that is not a group.
  const std::string before = R"({"_04":{"d":7},"_03":"from elsewhere"})";
  struct Case {
    std::u16string word;
    std::string message;
  };
  const Case cases[] = {
      {u"(ab",
       "Nothing stored: the dictionary cannot hold the word \"(ab\", which "
       "holds \"[\" or \"(\"."},
      {u" A[b ",
       "Nothing stored: the dictionary cannot hold the word \"a[b\", which "
       "holds \"[\" or \"(\"."},
      {u"cat",
       "Nothing stored: where the word \"cat\" belongs, the dictionary holds "
       "a value that is not a group of entries (as a dictionary file from "
       "another program may)."},
      {u"dogs",
       "Nothing stored: where the word \"dogs\" belongs, the dictionary "
       "holds a value that is not a group of entries (as a dictionary file "
       "from another program may)."},
      {u"a" + std::u16string(600, u'.'),
       "Nothing stored: the word \"a" + std::string(600, '.') +
           "\" holds too many dots for the dictionary to hold it."},
  };
  // Each case starts from the same tree. The message must match exactly and, as " A[b " shows,
  // quotes the word trimmed and lowered. After the failure the tree is unchanged and not marked
  // modified.
  for (const Case& c : cases) {
    std::optional<JsonValue> tree = ParseJson(before);
    ASSERT_TRUE(tree.has_value());
    Dictionary = std::make_unique<JsonValue>(std::move(*tree));
    try {
      AddOrModifyEntry(c.word, u"x");
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const Error& error) {
      EXPECT_EQ(error.what(), c.message);
    }
    EXPECT_EQ(CompactJson(*Dictionary), before);
    EXPECT_FALSE(DictionaryModified);
  }
}

// The empty-field check comes before the dictionary check, so an empty field still returns false.
// A real pair throws instead.
TEST_F(AddOrModifyEntryTest, WithoutADictionaryOnlyARealPairIsAnError) {
  Dictionary.reset();
  EXPECT_FALSE(AddOrModifyEntry(u"", u"kat"));
  EXPECT_THROW(AddOrModifyEntry(u"cat", u"kat"), Error);
  EXPECT_FALSE(DictionaryModified);
}

// The guesser follows the dictionary's current contents. Storing "frob" lets it guess "frobs" with
// a final z, replacing the transcription changes the guess, and without a dictionary there is no
// guesser.
TEST_F(AddOrModifyEntryTest, TheProgramsGuessesFollowTheEditedDictionary) {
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
