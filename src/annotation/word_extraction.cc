// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/word_extraction.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <numeric>

#include "annotation/word_table.h"

namespace orvane {
namespace {

// The place of a key character in the key order: "-" (only at the start of
// the keys of long words), "=", the digits, the letters without regard to
// case, then anything else by its code.
int KeyRank(char c) {
  const auto u = static_cast<unsigned char>(c);
  if (c == '-') return 0;
  if (c == '=') return 1;
  if (c >= '0' && c <= '9') return 2 + (c - '0');
  if (c >= 'a' && c <= 'z') return 12 + (c - 'a');
  if (c >= 'A' && c <= 'Z') return 12 + (c - 'A');
  return 38 + (u & 0x7F);
}

void AppendBase64(std::u16string_view word, std::string& out) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 3 <= word.size(); i += 3) {
    const unsigned n =
        (unsigned{static_cast<unsigned char>(word[i])} << 16) |
        (unsigned{static_cast<unsigned char>(word[i + 1])} << 8) |
        static_cast<unsigned char>(word[i + 2]);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += kAlphabet[(n >> 6) & 63];
    out += kAlphabet[n & 63];
  }
  const size_t rest = word.size() - i;
  if (rest > 0) {
    unsigned n = unsigned{static_cast<unsigned char>(word[i])} << 16;
    if (rest == 2) n |= unsigned{static_cast<unsigned char>(word[i + 1])} << 8;
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
}

void AppendWordSortKey(std::u16string_view word, std::string& out) {
  // 100 - length as "%.2ld" writes it: at least two digits, a minus sign
  // before them for words longer than 100 characters.
  const long number = 100 - static_cast<long>(word.size());
  const unsigned long magnitude = number < 0
                                      ? 0UL - static_cast<unsigned long>(number)
                                      : static_cast<unsigned long>(number);
  char digits[24];
  char* const digits_end =
      std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  if (number < 0) out += '-';
  if (digits_end - digits < 2) out += '0';
  out.append(digits, digits_end);
  out += '=';
  AppendBase64(word, out);
}

// A word on its way into the list. Its key, in rank form (so that plain
// byte comparison gives the key order), lies in a buffer shared by all
// candidates; `head` holds the key's first eight ranks, big-endian and
// padded with zeros, which decides most comparisons by itself. Rank 0
// stands only at the start of a key, so the padding sorts a key that is a
// prefix of another first, as the full comparison does.
struct Candidate {
  uint64_t head;
  uint32_t key_start;
  uint32_t key_size;
  std::u16string_view word;
};

// Appends the key of `word` in rank form to `keys` and returns its head.
uint64_t AppendRankedKey(std::u16string_view word, std::string& keys) {
  const size_t start = keys.size();
  AppendWordSortKey(word, keys);
  uint64_t head = 0;
  for (size_t i = start; i < keys.size(); ++i) {
    keys[i] = static_cast<char>(KeyRank(keys[i]));
    if (i - start < 8)
      head |= uint64_t{static_cast<unsigned char>(keys[i])}
              << (56 - 8 * (i - start));
  }
  return head;
}

// The words of one text on their way into the list, in the order they came
// in, with their keys. The words are views into the text, which must
// outlive the candidates.
class WordCandidates final {
 public:
  // Adds `word` unless the same spelling came before. Repetitions of one
  // spelling have one key, so dropping them here saves making their keys;
  // different spellings can still have equal keys.
  void Add(std::u16string_view word) {
    if (!seen_.Insert(word, 0).added) return;
    const size_t key_start = keys_.size();
    const uint64_t head = AppendRankedKey(word, keys_);
    candidates_.push_back({head, static_cast<uint32_t>(key_start),
                           static_cast<uint32_t>(keys_.size() - key_start),
                           word});
  }

  // Adds `word` followed by its partial forms: the word without a final
  // "'s", and the parts before and after its first hyphen.
  void AddWithPartialForms(std::u16string_view word) {
    Add(word);
    const size_t possessive = word.find(u"'s");
    if (possessive != std::u16string_view::npos &&
        possessive + 2 == word.size()) {
      Add(word.substr(0, possessive));
    }
    const size_t hyphen = word.find(u'-');
    if (hyphen != std::u16string_view::npos) {
      Add(word.substr(0, hyphen));
      Add(word.substr(hyphen + 1));
    }
  }

  // The words in key order, of each group of equal keys the first added.
  WordList SortedWords() const {
    const std::vector<uint32_t> order = KeyOrder();
    WordList words;
    words.reserve(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
      const Candidate& c = candidates_[order[i]];
      if (i > 0 && SameKey(candidates_[order[i - 1]], c)) continue;
      words.emplace_back(c.word);
    }
    return words;
  }

 private:
  std::string_view Key(const Candidate& c) const {
    return std::string_view(keys_).substr(c.key_start, c.key_size);
  }

  bool SameKey(const Candidate& a, const Candidate& b) const {
    return a.head == b.head && Key(a) == Key(b);
  }

  // The positions of the candidates sorted by key and then by arrival, so
  // that the first-added word of every group of equal keys comes first, the
  // one the list keeps. The sort moves indices, not candidates.
  std::vector<uint32_t> KeyOrder() const {
    std::vector<uint32_t> order(candidates_.size());
    std::iota(order.begin(), order.end(), uint32_t{0});
    std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
      const Candidate& x = candidates_[a];
      const Candidate& y = candidates_[b];
      if (x.head != y.head) return x.head < y.head;
      const int difference = Key(x).compare(Key(y));
      if (difference != 0) return difference < 0;
      return a < b;
    });
    return order;
  }

  std::vector<Candidate> candidates_;
  std::string keys_;  // the keys of all candidates, in rank form
  WordTable seen_;
};

}  // namespace

std::vector<WordMatch> FindWordMatches(std::u16string_view text) {
  std::vector<WordMatch> matches;
  ForEachPatternRun(text, [&](size_t run_start, size_t run_end) {
    // A match cannot leave its run, and the scan goes on at its end, so a
    // run holds at most one match: from its first boundary to its last one
    // (greedy repetition cut back to a boundary).
    size_t end = run_end;
    while (end > run_start && !IsWordBoundary(text, end)) --end;
    size_t start = run_start;
    while (start < end && !IsWordBoundary(text, start)) ++start;
    if (start < end) matches.push_back({start, end - start});
  });
  return matches;
}

std::string WordSortKey(std::u16string_view word) {
  std::string key;
  key.reserve(4 + (word.size() + 2) / 3 * 4);
  AppendWordSortKey(word, key);
  return key;
}

int CompareWordSortKeys(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const int difference = KeyRank(a[i]) - KeyRank(b[i]);
    if (difference != 0) return difference;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

WordList ExtractWords(std::u16string_view text) {
  WordCandidates candidates;
  for (const WordMatch& match : FindWordMatches(text)) {
    candidates.AddWithPartialForms(text.substr(match.start, match.length));
  }
  return candidates.SortedWords();
}

}  // namespace orvane
