// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

// A set of places of a text (0 to size - 1) as one bit per place, with one
// more bit per 64 places that tells whether any of them is in the set, so
// that asking about a span costs one step per 4096 places. Places are only
// ever added. A text of n places takes n / 8 bytes and a little more.
class PlaceBits final {
 public:
  explicit PlaceBits(size_t size)
      : places_(size / 64 + 1, 0), summary_(size / 4096 + 1, 0) {}

  bool Has(size_t pos) const { return (places_[pos / 64] >> (pos % 64)) & 1; }

  void Add(size_t pos) {
    places_[pos / 64] |= uint64_t{1} << (pos % 64);
    summary_[pos / 4096] |= uint64_t{1} << (pos / 64 % 64);
  }

  // Adds every place of [start, end).
  void AddRange(size_t start, size_t end) {
    for (size_t pos = start; pos < end;) {
      const size_t word = pos / 64;
      const size_t stop = std::min(end, (word + 1) * 64);
      places_[word] |= Mask(pos % 64, stop - pos);
      summary_[word / 64] |= uint64_t{1} << (word % 64);
      pos = stop;
    }
  }

  // Whether any place of [start, end) is in the set; start < end.
  bool AnyIn(size_t start, size_t end) const {
    const size_t first = start / 64;
    const size_t last = (end - 1) / 64;
    if (first == last) {
      return (places_[first] & Mask(start % 64, end - start)) != 0;
    }
    if ((places_[first] >> (start % 64)) != 0 ||
        (places_[last] & Mask(0, (end - 1) % 64 + 1)) != 0) {
      return true;
    }
    return AnyWordIn(first + 1, last);
  }

  // Calls visit(pos) for every place in the set, in order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (size_t s = 0; s < summary_.size(); ++s) {
      for (uint64_t words = summary_[s]; words != 0; words &= words - 1) {
        const size_t word =
            s * 64 + static_cast<size_t>(std::countr_zero(words));
        for (uint64_t bits = places_[word]; bits != 0; bits &= bits - 1) {
          visit(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        }
      }
    }
  }

  // The places of the set before `pos`, given `ranks` from Ranks().
  size_t RankOf(size_t pos, const std::vector<uint32_t>& ranks) const {
    return ranks[pos / 64] + static_cast<size_t>(std::popcount(
                                 places_[pos / 64] & Mask(0, pos % 64)));
  }

  // For each 64 places, the number of places of the set before them.
  std::vector<uint32_t> Ranks() const {
    std::vector<uint32_t> ranks(places_.size());
    uint32_t count = 0;
    for (size_t w = 0; w < places_.size(); ++w) {
      ranks[w] = count;
      count += static_cast<uint32_t>(std::popcount(places_[w]));
    }
    return ranks;
  }

 private:
  // `count` bits from bit `from` on; from + count <= 64.
  static uint64_t Mask(size_t from, size_t count) {
    const uint64_t ones =
        count == 64 ? ~uint64_t{0} : (uint64_t{1} << count) - 1;
    return ones << from;
  }

  // Whether any of the place words [first, last) is not empty.
  bool AnyWordIn(size_t first, size_t last) const {
    for (size_t word = first; word < last;) {
      const size_t s = word / 64;
      const size_t stop = std::min(last, (s + 1) * 64);
      if ((summary_[s] & Mask(word % 64, stop - word)) != 0) return true;
      word = stop;
    }
    return false;
  }

  std::vector<uint64_t> places_;
  std::vector<uint64_t> summary_;
};

}  // namespace orvane
