#include "annotation/word_extraction.h"

#include <algorithm>
#include <cstdio>
#include <unordered_set>

namespace orvane {
namespace {

bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         (c >= u'a' && c <= u'z');
}

// Whether a word boundary lies before position `pos` of `text`; outside the
// text counts as a non-word character.
bool IsBoundary(std::u16string_view text, size_t pos) {
  const bool before = pos > 0 && IsWordChar(text[pos - 1]);
  const bool after = pos < text.size() && IsWordChar(text[pos]);
  return before != after;
}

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

std::string Base64(std::u16string_view word) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((word.size() + 2) / 3 * 4);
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
  return out;
}

// A word on its way into the list: its key in rank form (so that plain
// byte comparison gives the key order) and the order in which it came.
struct Candidate {
  std::string ranked_key;
  size_t arrival;
  std::u16string_view word;
};

std::string RankedKey(std::u16string_view word) {
  std::string key = WordSortKey(word);
  for (char& c : key) c = static_cast<char>(KeyRank(c));
  return key;
}

}  // namespace

bool IsWordPatternChar(char16_t c) {
  return IsAsciiAlnum(c) || c == u'\'' || c == u'-';
}

bool IsWordChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_'; }

std::vector<WordMatch> FindWordMatches(std::u16string_view text) {
  std::vector<WordMatch> matches;
  size_t run_start = 0;
  while (run_start < text.size()) {
    if (!IsWordPatternChar(text[run_start])) {
      ++run_start;
      continue;
    }
    size_t run_end = run_start;
    while (run_end < text.size() && IsWordPatternChar(text[run_end])) {
      ++run_end;
    }
    // A match cannot leave its run, and the scan goes on at its end, so a
    // run holds at most one match: from its first boundary to its last one
    // (greedy repetition cut back to a boundary).
    size_t end = run_end;
    while (end > run_start && !IsBoundary(text, end)) --end;
    size_t start = run_start;
    while (start < end && !IsBoundary(text, start)) ++start;
    if (start < end) matches.push_back({start, end - start});
    run_start = run_end;
  }
  return matches;
}

std::string WordSortKey(std::u16string_view word) {
  const long number = 100 - static_cast<long>(word.size());
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "%.2ld=", number);
  return prefix + Base64(word);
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
  // Repetitions of one spelling have one key; dropping them here saves
  // making their keys. Different spellings can still have equal keys.
  std::unordered_set<std::u16string_view> seen;
  auto add = [&candidates, &seen](std::u16string_view word) {
    if (!seen.insert(word).second) return;
    candidates.push_back({RankedKey(word), candidates.size(), word});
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
  // Sorting by key and then by arrival puts the first-added word of every
  // group of equal keys in front, the one the list keeps.
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) {
              if (a.ranked_key != b.ranked_key) {
                return a.ranked_key < b.ranked_key;
              }
              return a.arrival < b.arrival;
            });
  WordList words;
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0 && candidates[i].ranked_key == candidates[i - 1].ranked_key) {
      continue;
    }
    words.emplace_back(candidates[i].word);
  }
  return words;
}

}  // namespace orvane
