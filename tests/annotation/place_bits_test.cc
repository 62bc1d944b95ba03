// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/place_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orvane {
namespace {

// The set against a plain vector of flags, on sizes around the edges of its
// 64- and 4096-place words, with places and spans added and asked about at
// random: membership, spans holding any place, the order of ForEach and the
// ranks.
TEST(PlaceBitsTest, AgreesWithAPlainListOfFlags) {
  std::mt19937 random(7);
  for (const size_t size : {1, 63, 64, 65, 4095, 4096, 4097, 20000}) {
    SCOPED_TRACE(size);
    PlaceBits bits(size);
    std::vector<bool> flags(size, false);
    std::uniform_int_distribution<size_t> place(0, size - 1);
    std::uniform_int_distribution<size_t> span(1, 5000);
    for (int step = 0; step < 40; ++step) {
      const size_t start = place(random);
      const size_t end = std::min(size, start + span(random) % (step % 4 + 2));
      if (step % 3 == 0) {
        bits.Add(start);
        flags[start] = true;
      } else if (step % 3 == 1) {
        bits.AddRange(start, end);
        for (size_t p = start; p < end; ++p) flags[p] = true;
      }
      for (int query = 0; query < 50; ++query) {
        const size_t from = place(random);
        const size_t to = std::min(size, from + 1 + span(random));
        bool any = false;
        for (size_t p = from; p < to; ++p) any = any || flags[p];
        ASSERT_EQ(bits.AnyIn(from, to), any) << from << " to " << to;
        ASSERT_EQ(bits.Has(from), flags[from]) << from;
      }
    }
    std::vector<size_t> listed;
    bits.ForEach([&](size_t p) { listed.push_back(p); });
    std::vector<size_t> expected;
    for (size_t p = 0; p < size; ++p) {
      if (flags[p]) expected.push_back(p);
    }
    EXPECT_EQ(listed, expected);
    const std::vector<uint32_t> ranks = bits.Ranks();
    for (size_t k = 0; k < expected.size(); ++k) {
      ASSERT_EQ(bits.RankOf(expected[k], ranks), k);
    }
  }
}

}  // namespace
}  // namespace orvane
