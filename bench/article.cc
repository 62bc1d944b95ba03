// SPDX-License-Identifier: GPL-3.0-or-later

#include "article.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string_view>

namespace orvane::bench {
namespace {

// Common English words, roughly by frequency, with the contractions and
// short forms that everyday prose uses.
constexpr std::u16string_view kCommonWords[] = {
    u"the",     u"of",        u"and",       u"to",         u"a",
    u"in",      u"is",        u"that",      u"it",         u"was",
    u"for",     u"on",        u"are",       u"as",         u"with",
    u"his",     u"they",      u"I",         u"at",         u"be",
    u"this",    u"have",      u"from",      u"or",         u"one",
    u"had",     u"by",        u"word",      u"but",        u"not",
    u"what",    u"all",       u"were",      u"we",         u"when",
    u"your",    u"can",       u"said",      u"there",      u"use",
    u"an",      u"each",      u"which",     u"she",        u"do",
    u"how",     u"their",     u"if",        u"will",       u"up",
    u"other",   u"about",     u"out",       u"many",       u"then",
    u"them",    u"these",     u"so",        u"some",       u"her",
    u"would",   u"make",      u"like",      u"him",        u"into",
    u"time",    u"has",       u"look",      u"two",        u"more",
    u"write",   u"go",        u"see",       u"number",     u"no",
    u"way",     u"could",     u"people",    u"my",         u"than",
    u"first",   u"water",     u"been",      u"called",     u"who",
    u"its",     u"now",       u"find",      u"long",       u"down",
    u"day",     u"did",       u"get",       u"come",       u"made",
    u"may",     u"part",      u"don't",     u"it's",       u"isn't",
    u"can't",   u"we're",     u"they're",   u"you'll",     u"I'm",
    u"over",    u"new",       u"sound",     u"take",       u"only",
    u"little",  u"work",      u"know",      u"place",      u"year",
    u"live",    u"me",        u"back",      u"give",       u"most",
    u"very",    u"after",     u"thing",     u"our",        u"just",
    u"name",    u"good",      u"sentence",  u"man",        u"think",
    u"say",     u"great",     u"where",     u"help",       u"through",
    u"much",    u"before",    u"line",      u"right",      u"too",
    u"mean",    u"old",       u"any",       u"same",       u"tell",
    u"boy",     u"follow",    u"came",      u"want",       u"show",
    u"also",    u"around",    u"form",      u"three",      u"small",
    u"set",     u"put",       u"end",       u"does",       u"another",
    u"well",    u"large",     u"must",      u"big",        u"even",
    u"such",    u"because",   u"turn",      u"here",       u"why",
    u"ask",     u"went",      u"men",       u"read",       u"need",
    u"land",    u"different", u"home",      u"us",         u"move",
    u"try",     u"kind",      u"hand",      u"picture",    u"again",
    u"change",  u"off",       u"play",      u"spell",      u"air",
    u"away",    u"animal",    u"house",     u"point",      u"page",
    u"letter",  u"mother",    u"answer",    u"found",      u"study",
    u"still",   u"learn",     u"should",    u"America",    u"world",
    u"high",    u"every",     u"near",      u"add",        u"food",
    u"between", u"own",       u"below",     u"country",    u"plant",
    u"last",    u"school",    u"father",    u"keep",       u"tree",
    u"never",   u"start",     u"city",      u"earth",      u"eyes",
    u"light",   u"thought",   u"head",      u"under",      u"story",
    u"saw",     u"left",      u"few",       u"while",      u"along",
    u"might",   u"close",     u"something", u"seem",       u"next",
    u"hard",    u"open",      u"example",   u"begin",      u"life",
    u"always",  u"those",     u"both",      u"paper",      u"together",
    u"got",     u"group",     u"often",     u"run",        u"important",
    u"until",   u"children",  u"side",      u"feet",       u"car",
    u"mile",    u"night",     u"walk",      u"white",      u"sea",
    u"began",   u"grow",      u"took",      u"river",      u"four",
    u"carry",   u"state",     u"once",      u"book",       u"hear",
    u"stop",    u"without",   u"second",    u"later",      u"miss",
    u"idea",    u"enough",    u"eat",       u"face",       u"watch",
    u"far",     u"Indian",    u"really",    u"almost",     u"let",
    u"above",   u"girl",      u"sometimes", u"mountains",  u"cut",
    u"young",   u"talk",      u"soon",      u"list",       u"song",
    u"being",   u"leave",     u"family",    u"well-known", u"long-term",
};

// Names and abbreviations that a dictionary of common words may lack.
constexpr std::u16string_view kOddWords[] = {
    u"Orvane", u"Kowalczyk", u"GPL",    u"https", u"Zhou",
    u"NATO",   u"Q3",        u"e-mail", u"x86",   u"Okonkwo",
};

class Prose final {
 public:
  // Keeps only a reference to rare_words, so that vector must outlive the Prose, as
  // GenerateArticle's parameter does. cumulative_ gets one running sum per drawable word, with the
  // common words first.
  explicit Prose(const std::vector<std::u16string>& rare_words)
      : rare_words_(rare_words) {
    // Word i of the common list and then of the rare words is drawn with
    // a weight of 1 / (i + 1), as word frequencies fall off in real text.
    const size_t count = std::size(kCommonWords) + rare_words_.size();
    double total = 0;
    for (size_t i = 0; i < count; ++i) {
      total += 1.0 / static_cast<double>(i + 1);
      // With weights 1, 1/2 and 1/3, the sums run 1, 1.5, 1.833..., so "the" owns the first unit
      // of the range and "of" the next half.
      cumulative_.push_back(total);
    }
  }

  // The next line of the article, about `width` characters.
  std::u16string Line() {
    // Each line draws its own target of 70 to 90 characters before any of its words, so the random
    // stream is used in the same order whatever the line count.
    const size_t width = 70 + Below(21);
    std::u16string line;
    while (true) {
      // pending_ carries the unplaced rest of a sentence into the next line, so sentences run on
      // across line breaks and a new one is made only when the last is used up.
      if (pending_.empty()) pending_ = Sentence();
      const size_t space = line.empty() ? 0 : 1;
      // The first word of a line is always taken, even if it is longer than width, so the loop
      // always ends. Take a line of 75 characters, width 80 and the word "people": 75 + 1 + 6 = 82
      // > 80, so the line is returned and "people" opens the next line.
      if (!line.empty() &&
          line.size() + space + pending_.front().size() > width) {
        return line;
      }
      if (space) line.push_back(u' ');
      line += pending_.front();
      pending_.erase(pending_.begin());
    }
  }

 private:
  uint32_t Below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
  // Chance(8) holds for draws 0 to 7 of 1000, which is 0.8%.
  bool Chance(uint32_t per_thousand) { return Below(1000) < per_thousand; }

  std::u16string Word() {
    // 0.8% of words are odd words, then 0.8% of the rest are numbers from 0 to 2099, whose ASCII
    // digits are widened to UTF-16.
    if (Chance(8))
      return std::u16string(kOddWords[Below(std::size(kOddWords))]);
    if (Chance(8)) {
      const std::string digits = std::to_string(Below(2100));
      return std::u16string(digits.begin(), digits.end());
    }
    // u lies in [0, total) because a 32-bit draw divided by 2^32 is below 1. upper_bound finds the
    // first running sum above u, so u = 1.2, between the sums 1 and 1.5, gives rank 1, "of".
    const double u =
        static_cast<double>(random_()) / 4294967296.0 * cumulative_.back();
    const size_t rank = static_cast<size_t>(
        std::upper_bound(cumulative_.begin(), cumulative_.end(), u) -
        cumulative_.begin());
    if (rank < std::size(kCommonWords)) {
      return std::u16string(kCommonWords[rank]);
    }
    std::u16string word = rare_words_[std::min(rank - std::size(kCommonWords),
                                               rare_words_.size() - 1)];
    // Only rare words get a possessive, 3% of the time.
    if (Chance(30)) word += u"'s";
    return word;
  }

  // One sentence as the words it is cut into at spaces.
  std::vector<std::u16string> Sentence() {
    std::vector<std::u16string> words;
    const size_t length = 6 + Below(18);
    bool in_parentheses = false;
    for (size_t i = 0; i < length; ++i) {
      std::u16string word = Word();
      // 2% of words become compounds with a second, independently drawn word.
      if (Chance(20)) word += u'-' + Word();
      // Only a leading ASCII lower-case letter is raised, so numbers and words that are already
      // capitalized stay as they are.
      if (i == 0 && word[0] >= u'a' && word[0] <= u'z') {
        word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
      }
      // An opening mark needs at least three words after this one. Of the 2.5% that open, half are
      // parentheses; the rest quote this single word and close the quote at once. Nothing opens
      // while a parenthesis is open.
      if (!in_parentheses && i + 3 < length && Chance(25)) {
        word = (Chance(500) ? u"(" : u"\"") + word;
        in_parentheses = word[0] == u'(';
        if (!in_parentheses) word += u'"';
      } else if (in_parentheses && Chance(250)) {
        word += u')';
        in_parentheses = false;
      }
      // 8% of words other than the last get a mark after any closing quote or parenthesis: 85% of
      // them a comma, the rest a semicolon.
      if (i + 1 < length && Chance(80)) word += Chance(850) ? u"," : u";";
      words.push_back(word);
    }
    // A parenthesis still open closes on the last word, before the final mark.
    if (in_parentheses) words.back() += u')';
    words.back() += Chance(900) ? u"." : (Chance(500) ? u"?" : u"!");
    return words;
  }

  const std::vector<std::u16string>& rare_words_;
  std::vector<double> cumulative_;
  // The fixed seed gives every run the same sequence of draws.
  std::mt19937 random_{20240315};
  std::vector<std::u16string> pending_;
};

}  // namespace

// Lines come in order from one Prose whose state only moves forward, so a longer article begins
// with the shorter one. Zero lines give an empty string.
std::u16string GenerateArticle(size_t lines,
                               const std::vector<std::u16string>& rare_words) {
  Prose prose(rare_words);
  std::u16string text;
  for (size_t i = 0; i < lines; ++i) {
    if (i > 0) text += u"\r\n";
    text += prose.Line();
  }
  return text;
}

std::vector<std::u16string> RareWordsOf(
    const std::vector<std::u16string>& word_list_lines) {
  std::vector<std::u16string> words;
  size_t seen = 0;
  for (const std::u16string& line : word_list_lines) {
    // The word is whatever comes before the first '='. A line without '=' is taken whole, since
    // substr clamps the npos length.
    const std::u16string_view word =
        std::u16string_view(line).substr(0, line.find(u'='));
    if (word.size() < 4 || word.size() > 12 ||
        !std::all_of(word.begin(), word.end(),
                     [](char16_t u) { return u >= u'a' && u <= u'z'; })) {
      continue;
    }
    // seen counts only the words that qualify and starts at zero, so the 1st, 17th, 33rd and so on
    // are kept.
    if (seen++ % 16 == 0) words.emplace_back(word);
  }
  return words;
}

}  // namespace orvane::bench
