// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/candidate_search.h"

#include <algorithm>
#include <cstring>

#include "annotation/word_extraction.h"
#include "common/word_chars.h"

namespace orvane {
namespace {

bool IsUsableWord(std::u16string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char16_t c) {
    return IsWordPatternChar(c);
  });
}

// Polynomial hashes modulo 2^64: the hash of u0 u1 ... uk is
// u0 * B^k + u1 * B^(k-1) + ... + uk. Over the prefix hashes of a run, the
// hash of any piece of it costs one multiplication, whatever its length. A
// hash says only where a word may stand; the text is compared to be sure.
constexpr uint64_t kHashBase = 0x9E3779B97F4A7C15ULL;

uint64_t Power(uint64_t base, size_t exponent) {
  uint64_t result = 1;
  for (; exponent > 0; exponent >>= 1) {
    if (exponent & 1) result *= base;
    base *= base;
  }
  return result;
}

uint64_t HashOf(std::u16string_view text) {
  uint64_t h = 0;
  for (const char16_t u : text) h = h * kHashBase + u;
  return h;
}

bool SameUnits(const char16_t* a, const char16_t* b, size_t count) {
  return std::memcmp(a, b, count * sizeof(char16_t)) == 0;
}

// The first entry of every usable word of a FoundList, found by length and
// hash. A later entry with the same word could never claim anything: its
// occurrences are claimed or blocked already.
class WordIndex final {
 public:
  explicit WordIndex(const FoundList& found) : found_(found) {
    size_t words = 0;
    for (const FoundEntry& entry : found) {
      if (IsUsableWord(entry.word)) ++words;
    }
    size_t capacity = 16;
    while (capacity < 2 * words) capacity *= 2;
    slots_.assign(capacity, Slot{});
    for (size_t i = 0; i < found.size(); ++i) {
      const std::u16string_view word = found[i].word;
      if (IsUsableWord(word)) Insert(word, static_cast<uint32_t>(i));
    }
    std::sort(lengths_.begin(), lengths_.end());
    if (!lengths_.empty()) power_.assign(lengths_.back() + 1, 0);
    for (const size_t length : lengths_) {
      power_[length] = Power(kHashBase, length);
    }
  }

  bool empty() const { return lengths_.empty(); }
  // The lengths of the words, each once, ascending.
  const std::vector<size_t>& lengths() const { return lengths_; }
  size_t longest() const { return lengths_.empty() ? 0 : lengths_.back(); }
  // B^length for a length of a word; 0 (never a power of the odd B) for
  // any other length.
  uint64_t PowerFor(size_t length) const {
    return length < power_.size() ? power_[length] : 0;
  }

  // Calls `take(entry)` for each entry whose word has `length` and `hash`,
  // until it returns true.
  template <typename Take>
  void ForEachWith(size_t length, uint64_t hash, Take take) const {
    for (size_t i = Place(length, hash);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.entry == kFree) return;
      if (slot.hash == hash && slot.length == length && take(slot.entry)) {
        return;
      }
    }
  }

 private:
  static constexpr uint32_t kFree = 0xFFFFFFFF;
  struct Slot {
    uint64_t hash = 0;
    size_t length = 0;
    uint32_t entry = kFree;
  };

  size_t Place(size_t length, uint64_t hash) const {
    const uint64_t mixed =
        (hash ^ (length * 0xD6E8FEB86659FD93ULL)) * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(mixed >> 32) & (slots_.size() - 1);
  }

  void Insert(std::u16string_view word, uint32_t entry) {
    const uint64_t hash = HashOf(word);
    size_t i = Place(word.size(), hash);
    for (; slots_[i].entry != kFree; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[i];
      if (slot.hash == hash && slot.length == word.size() &&
          found_[slot.entry].word == word) {
        return;  // an earlier entry has this word
      }
    }
    slots_[i] = {hash, word.size(), entry};
    if (word.size() >= seen_length_.size()) {
      seen_length_.resize(word.size() + 1, false);
    }
    if (!seen_length_[word.size()]) {
      seen_length_[word.size()] = true;
      lengths_.push_back(word.size());
    }
  }

  const FoundList& found_;
  std::vector<Slot> slots_;
  std::vector<size_t> lengths_;
  std::vector<bool> seen_length_;
  std::vector<uint64_t> power_;
};

// Tells whether a found word stands at a place of the text, comparing only
// what earlier answers for the same entry leave open. After a word w of
// length n was seen at a, a place b < a + n overlaps it: there w stands
// exactly when w repeats with period b - a (known from w's Z-array) and the
// b - a units after a + n match w's last ones. So on a text like
// "a-a-a-..." each place of a long word costs only the units it adds.
class WordMatcher final {
 public:
  WordMatcher(std::u16string_view text, const FoundList& found)
      : text_(text),
        found_(found),
        last_(found.size(), kNone),
        z_(found.size()) {}

  bool StandsAt(uint32_t entry, size_t start) {
    const std::u16string_view word = found_[entry].word;
    const size_t n = word.size();
    const size_t last = last_[entry];
    bool same;
    if (last != kNone && start < last + n) {
      const size_t shift = start - last;
      same = HasPeriod(entry, shift) &&
             SameUnits(text_.data() + last + n, word.data() + n - shift, shift);
    } else {
      same = SameUnits(text_.data() + start, word.data(), n);
    }
    if (same) last_[entry] = start;
    return same;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // Whether word[0, n - shift) equals word[shift, n); 0 < shift < n.
  bool HasPeriod(uint32_t entry, size_t shift) {
    const std::u16string_view word = found_[entry].word;
    std::vector<uint32_t>& z = z_[entry];
    if (z.empty()) z = ZArray(word);
    return z[shift] >= word.size() - shift;
  }

  // z[i]: the length of the longest common prefix of w and w[i, n).
  static std::vector<uint32_t> ZArray(std::u16string_view w) {
    const size_t n = w.size();
    std::vector<uint32_t> z(n, 0);
    z[0] = static_cast<uint32_t>(n);
    for (size_t i = 1, left = 0, right = 0; i < n; ++i) {
      size_t k = i < right ? std::min<size_t>(right - i, z[i - left]) : 0;
      while (i + k < n && w[k] == w[i + k]) ++k;
      z[i] = static_cast<uint32_t>(k);
      if (i + k > right) {
        left = i;
        right = i + k;
      }
    }
    return z;
  }

  std::u16string_view text_;
  const FoundList& found_;
  std::vector<size_t> last_;  // where each entry's word was seen last
  std::vector<std::vector<uint32_t>> z_;
};

}  // namespace

// A found word can only stand inside one run of letters, digits,
// apostrophes and hyphens, with its ends at boundaries of that run. From
// each boundary, the pieces to look up are those that end at a later
// boundary and have the length of some found word: the search walks
// whichever of the two is fewer, the later boundaries or the lengths, and
// looks each piece up by its rolling hash.
Candidates FindCandidates(std::u16string_view text, const FoundList& found) {
  const WordIndex index(found);
  WordMatcher matcher(text, found);
  const std::vector<size_t>& lengths = index.lengths();
  const size_t longest = index.longest();
  Candidates candidates(found.size());
  std::vector<size_t> boundaries;
  std::vector<uint64_t> prefix;  // prefix hashes of the run
  if (index.empty()) return candidates;
  ForEachPatternRun(text, [&](size_t run_start, size_t run_end) {
    boundaries.clear();
    prefix.assign(1, 0);
    for (size_t pos = run_start; pos <= run_end; ++pos) {
      if (IsWordBoundary(text, pos)) boundaries.push_back(pos);
      if (pos < run_end)
        prefix.push_back(prefix.back() * kHashBase + text[pos]);
    }
    auto look_up = [&](size_t start, size_t end, uint64_t power) {
      const uint64_t hash =
          prefix[end - run_start] - prefix[start - run_start] * power;
      index.ForEachWith(end - start, hash, [&](uint32_t entry) {
        if (!matcher.StandsAt(entry, start)) return false;
        candidates[entry].Add(start, text.size());
        return true;
      });
    };
    size_t reach = 0;  // boundaries[reach]: the first beyond a + longest
    size_t fitting = lengths.size();  // lengths that fit before run_end
    for (size_t a = 0; a < boundaries.size(); ++a) {
      const size_t start = boundaries[a];
      while (reach < boundaries.size() &&
             boundaries[reach] - start <= longest) {
        ++reach;
      }
      while (fitting > 0 && lengths[fitting - 1] > run_end - start) --fitting;
      if (fitting <= reach - a - 1) {
        for (size_t k = 0; k < fitting; ++k) {
          const size_t end = start + lengths[k];
          if (IsWordBoundary(text, end)) {
            look_up(start, end, index.PowerFor(lengths[k]));
          }
        }
      } else {
        for (size_t b = a + 1; b < reach; ++b) {
          const uint64_t power = index.PowerFor(boundaries[b] - start);
          if (power != 0) look_up(start, boundaries[b], power);
        }
      }
    }
  });
  return candidates;
}

}  // namespace orvane
