#include "state/missing_word_set.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdlib>

#include "common/error.h"

namespace orvane {

// An ICU collator at secondary strength, turning words into byte keys whose
// plain comparison is the set's order.
class WordCollation final {
 public:
  explicit WordCollation(const std::string& locale) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale icu_locale =
        locale == "root" ? icu::Locale::getRoot()
                         : icu::Locale::createCanonical(locale.c_str());
    collator_.reset(icu::Collator::createInstance(icu_locale, status));
    if (U_FAILURE(status) || !collator_) {
      throw Error(std::string("Cannot make a word order for locale \"") +
                  locale + "\": " + u_errorName(status));
    }
    collator_->setStrength(icu::Collator::SECONDARY);
  }

  // The collator's sort key (which ends in its one zero byte), then the
  // simple case folding of the word in big-endian code units: words the
  // collator finds equal are told apart by everything but case.
  std::string Key(std::u16string_view word) const {
    const icu::UnicodeString text(false, word.data(),
                                  static_cast<int32_t>(word.size()));
    std::string key(64, '\0');
    int32_t length =
        collator_->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                              static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
      key.resize(static_cast<size_t>(length));
      length = collator_->getSortKey(
          text, reinterpret_cast<uint8_t*>(key.data()), length);
    }
    key.resize(static_cast<size_t>(length));
    for (size_t i = 0; i < word.size(); ++i) {
      // Surrogates fold to themselves here; the code units keep their order.
      const auto folded =
          static_cast<char16_t>(u_foldCase(word[i], U_FOLD_CASE_DEFAULT));
      key += static_cast<char>(folded >> 8);
      key += static_cast<char>(folded & 0xFF);
    }
    return key;
  }

 private:
  std::unique_ptr<icu::Collator> collator_;
};

std::string UserCollationLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "root";
  return name;
}

MissingWordSet::MissingWordSet() : MissingWordSet(UserCollationLocale()) {}

MissingWordSet::MissingWordSet(const std::string& locale)
    : collation_(std::make_shared<const WordCollation>(locale)) {}

MissingWordSet::MissingWordSet(std::shared_ptr<const WordCollation> collation)
    : collation_(std::move(collation)) {}

bool MissingWordSet::Add(std::u16string_view word) {
  return words_.try_emplace(collation_->Key(word), word).second;
}

std::vector<std::u16string> MissingWordSet::Words() const {
  std::vector<std::u16string> words;
  words.reserve(words_.size());
  for (const auto& [key, word] : words_) words.push_back(word);
  return words;
}

MissingWordSet MissingWordSet::EmptyCopy() const {
  return MissingWordSet(collation_);
}

}  // namespace orvane
