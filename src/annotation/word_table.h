// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvane {

// A set of words, each with a number, for the few thousand words of one
// annotated text: open addressing in one array that doubles when half
// full, so that adding and finding a word allocate nothing per word. The
// words are views: their text must outlive the table.
class WordTable final {
 public:
  // Adds `word` with `value` when it is not in the table yet. Returns the
  // value the word has in the table afterwards, and whether it was added.
  struct Insertion {
    uint32_t value;
    bool added;
  };
  Insertion Insert(std::u16string_view word, uint32_t value) {
    if (2 * (size_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[Place(word)];
    if (slot.used) return {slot.value, false};
    slot = {word, value, true};
    ++size_;
    return {value, true};
  }

  // The value of `word`, or null when it is not in the table.
  const uint32_t* Find(std::u16string_view word) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[Place(word)];
    return slot.used ? &slot.value : nullptr;
  }

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }

 private:
  struct Slot {
    std::u16string_view word;
    uint32_t value = 0;
    bool used = false;
  };

  // FNV-1a over the code units.
  static uint64_t Hash(std::u16string_view word) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (const char16_t u : word) h = (h ^ u) * 0x100000001b3ULL;
    return h ^ (h >> 29);
  }

  // The slot that holds `word`, or the free slot where it belongs.
  size_t Place(std::u16string_view word) const {
    const size_t mask = slots_.size() - 1;
    size_t i = static_cast<size_t>(Hash(word)) & mask;
    while (slots_[i].used && slots_[i].word != word) i = (i + 1) & mask;
    return i;
  }

  void Grow() {
    std::vector<Slot> old(slots_.empty() ? 64 : 2 * slots_.size());
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.used) slots_[Place(slot.word)] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t size_ = 0;
};

}  // namespace orvane
