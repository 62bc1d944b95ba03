// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "annotation/place_bits.h"
#include "annotation/transcription_lookup.h"

namespace orvane {

// The places where one found word may stand, by their starts, left to
// right: a list while they are few, a PlaceBits once the list would take
// more room, so that a short word standing at almost every place of a long
// text costs a bit per place rather than four bytes.
class CandidateStarts final {
 public:
  // Adds `start`, which comes after every start added before, of a text of
  // `text_size` code units (fewer than 2^32).
  void Add(size_t start, size_t text_size) {
    if (bits_ == nullptr) {
      list_.push_back(static_cast<uint32_t>(start));
      if (list_.size() * 32 <= text_size) return;
      bits_ = std::make_unique<PlaceBits>(text_size);
      for (const uint32_t listed : list_) bits_->Add(listed);
      list_ = {};
    } else {
      bits_->Add(start);
    }
  }

  // Calls visit(start) for every start, in order.
  template <typename Visit>
  void ForEach(Visit visit) const {
    if (bits_ != nullptr) {
      bits_->ForEach(visit);
    } else {
      for (const uint32_t start : list_) visit(start);
    }
  }

 private:
  std::vector<uint32_t> list_;
  std::unique_ptr<PlaceBits> bits_;
};

// The candidates of a FoundList: entry i's at index i.
using Candidates = std::vector<CandidateStarts>;

// The places of `text` (fewer than 2^32 code units) where each entry's word
// stands with word boundaries of the text on both sides: exactly the spans
// that start and end at boundaries of one run of [A-Za-z0-9'-] and hold the
// word. Only the first entry of each word has candidates, and only words
// made of those characters. Takes time linear in the text times the
// smaller of two counts per run, its boundaries and the different lengths
// of the words, plus the candidates found; never in proportion to the
// longest word.
Candidates FindCandidates(std::u16string_view text, const FoundList& found);

}  // namespace orvane
