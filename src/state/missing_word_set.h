// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"

namespace orvane {

// A sorted set of words in which words that differ only in letter case are
// equal: ordered by the locale's word order with case ignored
// (platform::WordCollator), in which nothing but case is conflated.
class MissingWordSet final {
 public:
  // The order of the user's locale (platform::UserCollationLocale()).
  MissingWordSet();
  // The order of the locale `locale` ("root" for the root order). Throws
  // Error when the system can make no word order.
  explicit MissingWordSet(const std::string& locale);

  // Adds `word` unless a word equal to it without regard to case is there;
  // then the earlier spelling stays. Returns whether it was added.
  bool Add(std::u16string_view word);

  // The words in order.
  std::vector<std::u16string> Words() const;

  // An empty set with the same order.
  MissingWordSet EmptyCopy() const;

  bool empty() const { return words_.empty(); }
  size_t size() const { return words_.size(); }
  void Clear() { words_.clear(); }

 private:
  // The set's order: the collator's, shared by the copies of a set.
  struct Order {
    std::shared_ptr<const platform::WordCollator> collator;
    bool operator()(const std::u16string& a, const std::u16string& b) const {
      return collator->Compare(a, b) < 0;
    }
  };

  explicit MissingWordSet(std::shared_ptr<const platform::WordCollator> order);

  std::set<std::u16string, Order> words_;
};

}  // namespace orvane
