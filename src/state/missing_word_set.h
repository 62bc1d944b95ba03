#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvane {

class WordCollation;

// The ICU locale whose word order the missing-word list follows: the
// user's collation locale from LC_ALL, LC_COLLATE or LANG (the first one
// set), without its character set and modifier; "root" for C, POSIX or
// none.
std::string UserCollationLocale();

// A sorted set of words in which words that differ only in letter case are
// equal: ordered by an ICU collator at secondary strength (accents count,
// case does not), and, between words the collator finds equal, by their
// simple case folding, so that nothing but case is conflated.
class MissingWordSet final {
 public:
  // The order of the user's locale (UserCollationLocale()).
  MissingWordSet();
  // The order of the ICU locale `locale` ("root" for the root order).
  // Throws Error when ICU cannot make a collator.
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
  explicit MissingWordSet(std::shared_ptr<const WordCollation> collation);

  std::shared_ptr<const WordCollation> collation_;
  std::map<std::string, std::u16string> words_;  // by collation key
};

}  // namespace orvane
