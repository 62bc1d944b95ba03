// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/entry_key.h"

#include <gtest/gtest.h>

#include <random>

#include "common/utf.h"
#include "dictionary/dictionary.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"

namespace orvane {
namespace {

// Parses a literal JSON text. A failed parse marks the test failed and gives an empty object, so
// the test can go on.
JsonValue Tree(std::string_view json) {
  std::optional<JsonValue> tree = ParseJson(json);
  EXPECT_TRUE(tree.has_value()) << json;
  return tree ? std::move(*tree) : JsonValue::Object();
}

// The key is "_", the word's length in UTF-16 code units padded to two digits, then for longer
// words the first unit, then the word. "hello" gives "_05.h.hello", and 100 units give "_100"
// since the width only grows. Dots and spaces in the word are copied as they are.
TEST(BuildEntryKeyTest, GroupsByLengthThenFirstCodeUnit) {
  struct Case {
    std::u16string word, key;
  };
  const Case cases[] = {
      {u"a", u"_01.a"},
      {u"I", u"_01.I"},
      {u".", u"_01.."},
      {u"hello", u"_05.h.hello"},
      {u"don't", u"_05.d.don't"},
      {u"'tis", u"_04.'.'tis"},
      {u"well-known", u"_10.w.well-known"},
      {u"1990s", u"_05.1.1990s"},
      {u"e.g.", u"_04.e.e.g."},
      {u"ice cream", u"_09.i.ice cream"},
      {u" cat", u"_04. . cat"},
      {u"ninechars", u"_09.n.ninechars"},
      {std::u16string(100, u'x'), u"_100.x." + std::u16string(100, u'x')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildEntryKey(c.word), c.key) << ToUtf8(c.word);
  }
}

// Single-unit words and non-ASCII letters are left alone, and only A–Z in longer words are
// lowered, so "ÉCOLE" becomes "École". TrimControl strips spaces and control units at both ends,
// and an all-space word becomes empty.
TEST(PrepareEntryWordTest, LowersOnlyAsciiCapitalsOfLongerWords) {
  EXPECT_EQ(PrepareEntryWord(u"A"), u"A");
  EXPECT_EQ(PrepareEntryWord(u"Apple"), u"apple");
  EXPECT_EQ(PrepareEntryWord(u"ÉCOLE"), u"École");
  EXPECT_EQ(PrepareEntryWord(u"E.G."), u"e.g.");
  EXPECT_EQ(TrimControl(u"\t Cat \x01\r\n"), u"Cat");
  EXPECT_EQ(TrimControl(u"  "), u"");
}

// Where PathPut puts the text, shown as the compact JSON of the whole tree.
TEST(PathPutTest, StoresAtThePathTheKeyNames) {
  // The key is split at dots into names. A space, tab, colon, brace, bracket or parenthesis ends
  // the whole path, so "_04. . cat" stores under an empty second name and ".c" after the tab is
  // dropped. A trailing dot yields an empty last name.
  struct Case {
    std::u16string key;
    std::string tree;
  };
  const Case cases[] = {
      {u"_01.a", R"({"_01":{"a":"T"}})"},
      {u"_05.h.hello", R"({"_05":{"h":{"hello":"T"}}})"},
      {u"_04.e.e.g.", R"({"_04":{"e":{"e":{"g":{"":"T"}}}}})"},
      {u"_09.i.ice cream", R"({"_09":{"i":{"ice":"T"}}})"},
      {u"_04. . cat", R"({"_04":{"":"T"}})"},
      {u"a:b", R"({"a":"T"})"},
      {u"a\tb.c", R"({"a":"T"})"},
      {u"_05.h.he{x", R"({"_05":{"h":{"he":"T"}}})"},
      {u"", R"({"":"T"})"},
      // Array and call forms are not used: nothing at all is stored.
      {u"_05.h.a[0]", R"({})"},
      {u"_05.h.f(x)", R"({})"},
  };
  for (const Case& c : cases) {
    JsonValue tree = JsonValue::Object();
    PathPut(tree, c.key, u"T");
    EXPECT_EQ(CompactJson(tree), c.tree) << ToUtf8(c.key);
    // PathGet follows the same path rules, so it finds "T" wherever PathPut stored it and empty
    // text where nothing was stored.
    EXPECT_EQ(PathGet(tree, c.key), c.tree == "{}" ? u"" : u"T")
        << ToUtf8(c.key);
  }
}

// When the walk meets an existing string or array where an object is needed, PathPut stores
// nothing and creates no levels.
TEST(PathPutTest, ExistingNonObjectStopsTheWalkWithoutChange) {
  JsonValue tree = Tree(R"({"_05":{"h":"oops"},"_03":[1]})");
  const std::string before = CompactJson(tree);
  PathPut(tree, u"_05.h.hello", u"x");
  PathPut(tree, u"_03.c.cat", u"x");
  EXPECT_EQ(CompactJson(tree), before);
  // The final name may replace a value of any kind.
  PathPut(tree, u"_03", u"x");
  EXPECT_EQ(PathGet(tree, u"_03"), u"x");
}

// Replacing a value keeps its member in place, so the first 20 characters of the compact text are
// unchanged. "ice cream" and "ice cubes" both end at the space, so both store under "_09.i.ice"
// and the second write replaces the first. A lookup of "ice" uses "_03" and finds nothing.
TEST(PathPutTest, SameKeyReplacesInPlaceAndTwoSpacedWordsShareAMember) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, BuildEntryKey(u"cat"), u"kat");
  PathPut(tree, BuildEntryKey(u"cab"), u"kab");
  const std::string order = CompactJson(tree).substr(0, 20);
  PathPut(tree, BuildEntryKey(u"cat"), u"kæt");
  EXPECT_EQ(CompactJson(tree).substr(0, 20), order);
  EXPECT_EQ(PathGet(tree, u"_03.c.cat"), u"kæt");

  PathPut(tree, BuildEntryKey(u"ice cream"), u"one");
  PathPut(tree, BuildEntryKey(u"ice cubes"), u"two");
  EXPECT_EQ(PathGet(tree, BuildEntryKey(u"ice cream")), u"two");
  EXPECT_EQ(FindTranscription(tree, u"ice"), u"");
}

// With a limit of N, `deep` holds N-2 names. Adding "x" gives N-1 names, which is stored. One more
// level gives N names, and then nothing is stored, not even the upper objects.
TEST(PathPutTest, PathsDeeperThanTheTreeLimitStoreNothing) {
  std::u16string deep;
  for (int i = 0; i < kMaxTreeDepth - 2; ++i) deep += u"a.";
  JsonValue tree = JsonValue::Object();
  PathPut(tree, deep + u"x", u"fits");
  EXPECT_EQ(PathGet(tree, deep + u"x"), u"fits");
  // The deepest tree PathPut makes still reads back.
  EXPECT_TRUE(ParseJson(CompactJson(tree)).has_value());
  JsonValue other = JsonValue::Object();
  PathPut(other, deep + u"a.x", u"too deep");
  EXPECT_EQ(CompactJson(other), "{}");
}

// A missing member, a wrong length group, a walk past a string leaf and an array root each give
// empty text. An empty string value also reads as empty, and non-string leaves read as compact
// JSON.
TEST(PathGetTest, MissingPartsGiveEmptyTextAndOtherKindsTheirJson) {
  JsonValue tree = Tree(R"({"_05":{"h":{"hello":"x","hullo":[1,true,null,2.5],)"
                        R"("hallo":{"a":"b"},"hillo":""}}})");
  EXPECT_EQ(PathGet(tree, u"_05.h.hello"), u"x");
  EXPECT_EQ(PathGet(tree, u"_05.h.hullo"), u"[1,true,null,2.5]");
  EXPECT_EQ(PathGet(tree, u"_05.h.hallo"), u"{\"a\":\"b\"}");
  EXPECT_EQ(PathGet(tree, u"_05.h.hillo"), u"");
  EXPECT_EQ(PathGet(tree, u"_05.x.hello"), u"");
  EXPECT_EQ(PathGet(tree, u"_04.h.hell"), u"");
  EXPECT_EQ(PathGet(tree, u"_05.h.hello.x"), u"");
  EXPECT_EQ(PathGet(JsonValue::Array(), u"_01.a"), u"");
  JsonValue array_root = JsonValue::Array();
  PathPut(array_root, u"_01.a", u"x");
  EXPECT_EQ(CompactJson(array_root), "[]");
}

// One-letter entries keep their case, so "A" and "a" find different texts. Longer words are
// trimmed and lowered before the lookup, and an all-space word finds nothing.
TEST(FindTranscriptionTest, TrimsLowersAndKeepsOneLetterCase) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, u"_01.A", u"eɪ");
  PathPut(tree, u"_01.a", u"ə");
  PathPut(tree, u"_05.a.apple", u"ˈæpəl");
  EXPECT_EQ(FindTranscription(tree, u"A"), u"eɪ");
  EXPECT_EQ(FindTranscription(tree, u"a"), u"ə");
  EXPECT_EQ(FindTranscription(tree, u" Apple\t"), u"ˈæpəl");
  EXPECT_EQ(FindTranscription(tree, u"APPLE"), u"ˈæpəl");
  EXPECT_EQ(FindTranscription(tree, u"  "), u"");
  EXPECT_EQ(FindTranscription(tree, u"apples"), u"");
}

// The direct walk of the lookup must give what PathGet gives for the key.
TEST(FindTranscriptionTest, AgreesWithPathGetOnRandomWords) {
  // The fixed seed makes the words repeatable. The alphabet includes dot, space, apostrophe and
  // hyphen, so keys reach the path-splitting cases. Only about half the words are stored, so both
  // hits and misses are compared.
  std::mt19937 random(7);
  const std::u16string alphabet = u"abAB01'-. _";
  JsonValue tree = JsonValue::Object();
  std::vector<std::u16string> words;
  for (int i = 0; i < 3000; ++i) {
    std::u16string word(1 + random() % 4, u'a');
    for (char16_t& u : word) u = alphabet[random() % alphabet.size()];
    words.push_back(word);
    if (random() % 2 == 0) {
      PathPut(tree, BuildEntryKey(PrepareEntryWord(TrimControl(word))), word);
    }
  }
  for (const std::u16string& word : words) {
    const std::u16string_view trimmed = TrimControl(word);
    // A word that trims to nothing is expected to find empty text without building a key.
    const std::u16string expected =
        trimmed.empty()
            ? u""
            : PathGet(tree, BuildEntryKey(PrepareEntryWord(trimmed)));
    EXPECT_EQ(FindTranscription(tree, word), expected) << ToUtf8(word);
  }
}

}  // namespace
}  // namespace orvane
