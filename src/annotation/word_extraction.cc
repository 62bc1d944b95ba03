#include "annotation/word_extraction.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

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

}  // namespace

std::vector<WordMatch> FindWordMatches(std::u16string_view text) {
  std::vector<WordMatch> matches;
  size_t run_start = 0;
  while (run_start < text.size()) {
    if (!IsWordPatternChar(text[run_start])) {
      ++run_start;
      continue;
    }
    const size_t run_end = PatternRunEnd(text, run_start);
    // A match cannot leave its run, and the scan goes on at its end, so a
    // run holds at most one match: from its first boundary to its last one
    // (greedy repetition cut back to a boundary).
    size_t end = run_end;
    while (end > run_start && !IsWordBoundary(text, end)) --end;
    size_t start = run_start;
    while (start < end && !IsWordBoundary(text, start)) ++start;
    if (start < end) matches.push_back({start, end - start});
    run_start = run_end;
  }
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
  std::vector<Candidate> candidates;
  std::string keys;
  // Repetitions of one spelling have one key; dropping them here saves
  // making their keys. Different spellings can still have equal keys.
  WordTable seen;
  auto add = [&candidates, &keys, &seen](std::u16string_view word) {
    if (!seen.Insert(word, 0).added) return;
    const size_t key_start = keys.size();
    const uint64_t head = AppendRankedKey(word, keys);
    candidates.push_back({head, static_cast<uint32_t>(key_start),
                          static_cast<uint32_t>(keys.size() - key_start),
                          word});
  };
  for (const WordMatch& match : FindWordMatches(text)) {
    const std::u16string_view word = text.substr(match.start, match.length);
    add(word);
    const size_t possessive = word.find(u"'s");
    if (possessive != std::u16string_view::npos &&
        possessive + 2 == word.size()) {
      add(word.substr(0, possessive));
    }
    const size_t hyphen = word.find(u'-');
    if (hyphen != std::u16string_view::npos) {
      add(word.substr(0, hyphen));
      add(word.substr(hyphen + 1));
    }
  }
  auto key = [&keys](const Candidate& c) {
    return std::string_view(keys).substr(c.key_start, c.key_size);
  };
  // Sorting by key and then by arrival puts the first-added word of every
  // group of equal keys in front, the one the list keeps. The order of
  // arrival is the position in `candidates`; the sort moves indices.
  std::vector<uint32_t> order(candidates.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    const Candidate& x = candidates[a];
    const Candidate& y = candidates[b];
    if (x.head != y.head) return x.head < y.head;
    const int difference = key(x).compare(key(y));
    if (difference != 0) return difference < 0;
    return a < b;
  });
  WordList words;
  words.reserve(order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const Candidate& c = candidates[order[i]];
    if (i > 0) {
      const Candidate& previous = candidates[order[i - 1]];
      if (previous.head == c.head && key(previous) == key(c)) continue;
    }
    words.emplace_back(c.word);
  }
  return words;
}

}  // namespace orvane
