// SPDX-License-Identifier: GPL-3.0-or-later

#include "state/missing_word_set.h"

namespace orvane {

// Builds the set from the user's locale by way of the locale constructor, which makes a new
// collator, shares it and hands it to the private constructor.
MissingWordSet::MissingWordSet()
    : MissingWordSet(platform::UserCollationLocale()) {}

MissingWordSet::MissingWordSet(const std::string& locale)
    : MissingWordSet(std::make_shared<const platform::WordCollator>(locale)) {}

MissingWordSet::MissingWordSet(
    std::shared_ptr<const platform::WordCollator> order)
    : words_(Order{std::move(order)}) {}

bool MissingWordSet::Add(std::u16string_view word) {
  // emplace leaves the set as it is and gives false when the collator finds a word equal to
  // `word`, as for "Apple" after "apple", so the spelling added first stays.
  return words_.emplace(word).second;
}

std::vector<std::u16string> MissingWordSet::Words() const {
  return {words_.begin(), words_.end()};
}

MissingWordSet MissingWordSet::EmptyCopy() const {
  // The copy reuses the same collator through key_comp instead of building a new one for the
  // locale.
  return MissingWordSet(words_.key_comp().collator);
}

}  // namespace orvane
