// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/ruby_markup.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

#include "annotation/word_extraction.h"
#include "common/utf.h"
#include "oracle/sequential_oracle.h"

namespace orvane {
namespace {

// The markup of one word, written out as the view expects it.
std::u16string Ruby(std::u16string_view word, std::u16string_view rt) {
  return u"<ruby><rb>" + std::u16string(word) + u"</rb><rp>(</rp><rt>" +
         std::u16string(rt) + u"</rt><rp>)</rp></ruby>";
}

TEST(BuildRubyMarkupTest, WorkedExample) {
  const FoundList found = {{u"bone", u"X"}, {u"dog", u"Y"}};
  EXPECT_EQ(ToUtf8(BuildRubyMarkup(u"The dog's bone.", found)),
            "The <ruby><rb>dog</rb><rp>(</rp><rt>Y</rt><rp>)</rp></ruby>'s "
            "<ruby><rb>bone</rb><rp>(</rp><rt>X</rt><rp>)</rp></ruby>.");
}

struct MarkupCase {
  const char* name;
  std::u16string text;
  FoundList found;
  std::u16string fragment;
};

TEST(BuildRubyMarkupTest, GuessesAreMarkedAndShownEntriesListed) {
  const FoundList found = {{u"UTF-8", u"ˌjuˌtiˌɛfˈeɪt", true},
                           {u"UTF", u"ˌjuˌtiˈɛf", true},
                           {u"on", u"ɑn", false},
                           {u"8", u"eɪt", false}};
  std::vector<size_t> shown;
  EXPECT_EQ(
      ToUtf8(BuildRubyMarkup(u"UTF-8 on, UTF-8", found, &shown)),
      "<ruby class=\"guess\" title=\"猜测的读音 (guessed)\"><rb>UTF-8</rb>"
      "<rp>(</rp><rt>ˌjuˌtiˌɛfˈeɪt</rt><rp>)</rp></ruby> " +
          ToUtf8(Ruby(u"on", u"ɑn")) +
          ", <ruby class=\"guess\" title=\"猜测的读音 (guessed)\">"
          "<rb>UTF-8</rb><rp>(</rp><rt>ˌjuˌtiˌɛfˈeɪt</rt><rp>)</rp>"
          "</ruby>");
  // The parts hidden in the whole word are not shown.
  EXPECT_EQ(shown, (std::vector<size_t>{0, 2}));
  EXPECT_EQ(RubyMarkup(u"a", u"<ə>", true),
            u"<ruby class=\"guess\" title=\"猜测的读音 (guessed)\"><rb>a</rb>"
            u"<rp>(</rp><rt>&lt;ə&gt;</rt><rp>)</rp></ruby>");
}

TEST(BuildRubyMarkupTest, Cases) {
  const MarkupCase cases[] = {
      {"nothing found: escaped, CR LF runs are rules",
       u"a < b & c>\r\nx\r\n\r\ny",
       {},
       u"a &lt; b &amp; c&gt;<hr>x<hr>y"},
      {"lone CR and LF stay", u"\r\r\n\n\n\r", {}, u"\r<hr>\n\n\r"},
      {"empty text", u"", {{u"a", u"b"}}, u""},
      {"whole words only",
       u"dog dogs hotdog dog_x dog2 dog-cat dog's _dog dog",
       {{u"dog", u"d"}},
       Ruby(u"dog", u"d") + u" dogs hotdog dog_x dog2 " + Ruby(u"dog", u"d") +
           u"-cat " + Ruby(u"dog", u"d") + u"'s _dog " + Ruby(u"dog", u"d")},
      {"case is respected",
       u"Dog dog DOG",
       {{u"Dog", u"1"}, {u"dog", u"2"}},
       Ruby(u"Dog", u"1") + u" " + Ruby(u"dog", u"2") + u" DOG"},
      {"parts of a hyphenated word",
       u"e-mail",
       {{u"mail", u"m"}, {u"e", u"i"}},
       Ruby(u"e", u"i") + u"-" + Ruby(u"mail", u"m")},
      {"the whole word before its parts",
       u"e-mail e",
       {{u"e-mail", u"x"}, {u"mail", u"m"}, {u"e", u"i"}},
       Ruby(u"e-mail", u"x") + u" " + Ruby(u"e", u"i")},
      {"tag names are words",
       u"ruby rt",
       {{u"ruby", u"r"}, {u"rt", u"t"}, {u"rb", u"b"}},
       Ruby(u"ruby", u"r") + u" " + Ruby(u"rt", u"t")},
      {"transcriptions: signs kept, specials escaped, CR LF a rule",
       u"a b",
       {{u"a", u"=$\\1"}, {u"b", u"<&>\r\n\r\nx"}},
       Ruby(u"a", u"=$\\1") + u" " + Ruby(u"b", u"&lt;&amp;&gt;<hr>x")},
      {"placeholder look-alikes in the text stay text",
       u"__00000 __00001 dog __00001x",
       {{u"dog", u"d"}, {u"cat", u"c"}},
       u"__00000 __00001 " + Ruby(u"dog", u"d") + u" __00001x"},
      {"placeholder look-alikes in transcriptions stay text",
       u"dog cat",
       {{u"dog", u"__00001"}, {u"cat", u"__00000"}},
       Ruby(u"dog", u"__00001") + u" " + Ruby(u"cat", u"__00000")},
      {"a word that begins with a hyphen",
       u"x_-b a-b",
       {{u"-b", u"h"}, {u"a", u"e"}},
       u"x_" + Ruby(u"-b", u"h") + u" a" + Ruby(u"-b", u"h")},
      {"a word that ends with an apostrophe",
       u"a'_ a'b b",
       {{u"a'", u"q"}, {u"b", u"e"}},
       Ruby(u"a'", u"q") + u"_ " + Ruby(u"a'", u"q") + u"b " +
           Ruby(u"b", u"e")},
      {"adjacent occurrences of one word",
       u"a-a-x",
       {{u"a-", u"q"}},
       Ruby(u"a-", u"q") + Ruby(u"a-", u"q") + u"x"},
      {"overlapping occurrences: the leftmost wins",
       u"a-a-a",
       {{u"a-a", u"q"}},
       Ruby(u"a-a", u"q") + u"-a"},
      {"empty words annotate nothing", u"a b", {{u"", u"x"}}, u"a b"},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ToUtf8(BuildRubyMarkup(c.text, c.found)), ToUtf8(c.fragment));
    EXPECT_EQ(ToUtf8(testing::SequentialRubyMarkup(c.text, c.found)),
              ToUtf8(c.fragment));
  }
}

TEST(BuildRubyMarkupTest, NoLimitOnTheNumberOfEntries) {
  // Placeholders of five digits would run out at entry 100000.
  FoundList found;
  std::u16string text;
  for (int i = 0; i < 100100; ++i) {
    std::u16string word = u"w";
    word += ToUtf16(std::to_string(i));
    found.push_back({word, u"t"});
  }
  text = u"w100001 w10000 w99999";
  EXPECT_EQ(BuildRubyMarkup(text, found), Ruby(u"w100001", u"t") + u" " +
                                              Ruby(u"w10000", u"t") + u" " +
                                              Ruby(u"w99999", u"t"));
}

// `count` copies of `piece`, joined by `joint`.
std::u16string Joined(std::u16string_view piece, std::u16string_view joint,
                      size_t count) {
  std::u16string text;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) text += joint;
    text += piece;
  }
  return text;
}

// Long runs where found words of many lengths overlap, start at every
// boundary and repeat with short periods, as in "a-a-a-...": the markup is
// the sequential replacement's, whichever way the search walks a run.
TEST(BuildRubyMarkupTest, LongRunsOfOverlappingWordsAgreeWithTheSequentialOne) {
  const std::u16string a_1001 = Joined(u"a", u"-", 501);
  struct Case {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> words;
  };
  const Case cases[] = {
      {"a long word, copies apart", Joined(a_1001, u" ", 5), {a_1001, u"a"}},
      {"a long word in one longer run",
       a_1001 + u" " + Joined(u"a", u"-", 3000),
       {a_1001, u"a", Joined(u"a", u"-", 2999)}},
      {"many lengths in one run",
       Joined(u"a", u"-", 400),
       {Joined(u"a", u"-", 7), Joined(u"a", u"-", 3), u"a-a", u"a",
        Joined(u"a", u"-", 200), Joined(u"a", u"-", 399)}},
      {"periods that do not divide the word",
       Joined(u"ab-ab-a", u"-", 60),
       {u"ab-ab-a-ab-ab-a", u"ab-ab-a", u"a-ab", u"ab", u"a"}},
      {"more lengths than boundaries",
       Joined(u"abcdefgh", u" ", 20),
       {u"a", u"ab", u"abc", u"abcd", u"abcdefg", u"abcdefgh", u"bcdefgh"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FoundList found;
    for (size_t i = 0; i < c.words.size(); ++i) {
      found.push_back({c.words[i], u"t" + ToUtf16(std::to_string(i))});
    }
    EXPECT_EQ(BuildRubyMarkup(c.text, found),
              testing::SequentialRubyMarkup(c.text, found));
  }
}

// The Thue-Morse text of 2^11 units over `zero` and `one`. Texts made of
// the same number of such blocks and their complements (zero and one
// swapped) have the same polynomial hash modulo 2^64 for any odd base.
std::u16string ThueMorse(char16_t zero, char16_t one) {
  std::u16string text;
  for (unsigned i = 0; i < 2048; ++i) {
    text.push_back(std::popcount(i) % 2 == 0 ? zero : one);
  }
  return text;
}

// Words whose hashes collide are told apart by their text: a word and its
// complement side by side, and a word that overlaps a place that collides
// with it and agrees with it in everything the overlap does not decide.
TEST(BuildRubyMarkupTest, WordsWhoseHashesCollideAreToldApart) {
  const std::u16string block = ThueMorse(u'a', u'b');
  const std::u16string complement = ThueMorse(u'b', u'a');
  const FoundList pair = {{block, u"t"}, {complement, u"c"}};
  EXPECT_EQ(BuildRubyMarkup(complement + u" " + block, pair),
            Ruby(complement, u"c") + u" " + Ruby(block, u"t"));

  // In "q-A A B B" (B the complement of A, over "a" and "-", so that the
  // block edges used are word boundaries) the word "A A B" stands after
  // "q-", where the earlier "q-a" keeps it from being taken; at the second
  // block stands "A B B", which shares its hash, overlaps the word's place
  // and ends as the word does, yet is not the word.
  const std::u16string a = ThueMorse(u'a', u'-');
  const std::u16string b = ThueMorse(u'-', u'a');
  const FoundList words = {{u"q-a", u"q"}, {a + a + b, u"w"}};
  const std::u16string text = u"q-" + a + a + b + b;
  EXPECT_EQ(BuildRubyMarkup(text, words),
            testing::SequentialRubyMarkup(text, words));
}

// Pieces of random texts: words with apostrophes, hyphens, digits and
// underscores, one-letter words, case variants, CR LF runs, HTML specials
// and placeholder look-alikes.
constexpr const char16_t* kPieces[] = {
    u"dog",   u"Dog",  u"DOG",      u"dog's",   u"dogs'",      u"e-mail",
    u"e",     u"mail", u"a",        u"A",       u"I",          u"'s",
    u"s",     u"-",    u"'",        u"--",      u"_",          u"__",
    u"1990s", u"x2",   u"'tis",     u"don't",   u"up-to-date", u"to",
    u"a--b",  u"-b",   u"b-",       u"b",       u" ",          u" ",
    u" ",     u"\r\n", u"\r\n\r\n", u"\r",      u"\n",         u"&",
    u"<",     u">",    u"__00000",  u"__00001", u"__00012",    u"0",
    u".",     u"é",    u"中",       u"ruby",    u"rt",         u"hr",
};

std::u16string RandomText(std::mt19937& random) {
  std::uniform_int_distribution<size_t> count(0, 24);
  std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
  std::u16string text;
  for (size_t n = count(random); n > 0; --n) text += kPieces[pick(random)];
  return text;
}

std::u16string RandomTranscription(std::mt19937& random, size_t entries) {
  static constexpr const char16_t* kParts[] = {
      u"ˈdɒɡ", u"=", u"&", u"<b>", u"\r\n", u"$1", u"\\", u"__0000"};
  std::uniform_int_distribution<size_t> count(1, 3);
  std::uniform_int_distribution<size_t> pick(0, std::size(kParts) - 1);
  std::uniform_int_distribution<size_t> entry(0, entries);
  std::u16string transcription;
  for (size_t n = count(random); n > 0; --n) {
    transcription += kParts[pick(random)];
    // A look-alike of another entry's placeholder now and then.
    if (transcription.back() == u'0') {
      transcription += static_cast<char16_t>(u'0' + entry(random) % 10);
    }
  }
  return transcription;
}

// Found words as the engine makes them (a random part of the text's word
// list, in its order) or, to reach further, any words in any order.
FoundList RandomFoundList(std::mt19937& random, std::u16string_view text) {
  std::vector<std::u16string> words;
  std::bernoulli_distribution keep(0.6);
  if (std::bernoulli_distribution(0.7)(random)) {
    for (std::u16string& word : ExtractWords(text)) {
      if (keep(random)) words.push_back(std::move(word));
    }
  } else {
    std::uniform_int_distribution<size_t> pick(0, std::size(kPieces) - 1);
    for (int n = 0; n < 8; ++n) {
      const std::u16string_view piece = kPieces[pick(random)];
      const std::vector<WordMatch> matches = FindWordMatches(piece);
      if (!matches.empty()) words.emplace_back(piece);
    }
  }
  FoundList found;
  for (std::u16string& word : words) {
    found.push_back({std::move(word), RandomTranscription(random, 12)});
  }
  return found;
}

TEST(BuildRubyMarkupTest, AgreesWithTheSequentialReplacementOnRandomTexts) {
  std::mt19937 random(42);
  for (int i = 0; i < 20000; ++i) {
    const std::u16string text = RandomText(random);
    const FoundList found = RandomFoundList(random, text);
    const std::u16string expected = testing::SequentialRubyMarkup(text, found);
    ASSERT_EQ(ToUtf8(BuildRubyMarkup(text, found)), ToUtf8(expected))
        << "text: " << ToUtf8(text);
  }
}

}  // namespace
}  // namespace orvane
