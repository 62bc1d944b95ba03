// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/word_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

// Enough words to make the table grow several times, some of them
// repeated, looked up through views of other strings of the same text.
TEST(WordTableTest, KeepsTheFirstValueOfEveryWordAcrossGrowth) {
  std::vector<std::u16string> words;
  for (int i = 0; i < 1000; ++i) {
    // Each word is 1 to 7 x's followed by two letters set by i % 26 and i / 26, so all 1000 words
    // differ; i = 27 gives seven x's and then bb.
    std::u16string word(static_cast<size_t>(1 + i % 7), u'x');
    word.push_back(static_cast<char16_t>(u'a' + i % 26));
    word.push_back(static_cast<char16_t>(u'a' + i / 26));
    words.push_back(word);
  }
  WordTable table;
  for (size_t i = 0; i < words.size(); ++i) {
    const WordTable::Insertion first =
        table.Insert(words[i], static_cast<uint32_t>(i));
    EXPECT_TRUE(first.added) << i;
    EXPECT_EQ(first.value, i);
    // A second Insert of the same word reports added as false and returns the stored value, not
    // 99999.
    const WordTable::Insertion again = table.Insert(words[i], 99999);
    EXPECT_FALSE(again.added) << i;
    EXPECT_EQ(again.value, i);
  }
  EXPECT_EQ(table.size(), words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    // A separate copy checks that lookup matches by text, not by the string object that was
    // inserted.
    const std::u16string copy = words[i];
    const uint32_t* value = table.Find(copy);
    ASSERT_NE(value, nullptr) << i;
    EXPECT_EQ(*value, i);
  }
}

TEST(WordTableTest, FindsNothingThatWasNotAdded) {
  WordTable table;
  EXPECT_EQ(table.Find(u"cat"), nullptr);
  EXPECT_TRUE(table.empty());
  table.Insert(u"cat", 1);
  // The empty word is stored as a key like any other.
  table.Insert(u"", 2);
  const struct {
    std::u16string_view word;
    const char* why;
  } absent[] = {{u"ca", "a prefix"},
                {u"cats", "a longer word"},
                {u"Cat", "another case"},
                {u"tac", "the same letters"}};
  // Lookup is exact and case-sensitive: a prefix, an extension, another case or the same letters
  // reordered all miss.
  for (const auto& c : absent) EXPECT_EQ(table.Find(c.word), nullptr) << c.why;
  ASSERT_NE(table.Find(u""), nullptr);
  EXPECT_EQ(*table.Find(u""), 2u);
}

}  // namespace
}  // namespace orvane
