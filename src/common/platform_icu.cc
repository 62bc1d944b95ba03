// SPDX-License-Identifier: GPL-3.0-or-later

// The platform layer's word order where ICU provides it (Linux and other
// POSIX systems).

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include "common/error.h"
#include "common/platform.h"

namespace orvane::platform {

struct WordCollator::System {
  std::unique_ptr<icu::Collator> collator;
};

WordCollator::WordCollator(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale icu_locale =
      locale == "root" ? icu::Locale::getRoot()
                       : icu::Locale::createCanonical(locale.c_str());
  // ICU falls back to the root order for a locale it does not know.
  std::unique_ptr<icu::Collator> collator(
      icu::Collator::createInstance(icu_locale, status));
  if (U_FAILURE(status) || !collator) {
    throw Error(std::string("Cannot make a word order for locale \"") + locale +
                "\": " + u_errorName(status));
  }
  collator->setStrength(icu::Collator::SECONDARY);
  system_ = std::make_unique<const System>(System{std::move(collator)});
}

WordCollator::~WordCollator() = default;

int WordCollator::Compare(std::u16string_view a, std::u16string_view b) const {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult order = system_->collator->compare(
      a.data(), static_cast<int32_t>(a.size()), b.data(),
      static_cast<int32_t>(b.size()), status);
  if (U_SUCCESS(status) && order != UCOL_EQUAL) return order;
  // Surrogates fold to themselves here; the code units keep their order.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    const UChar32 x = u_foldCase(a[i], U_FOLD_CASE_DEFAULT);
    const UChar32 y = u_foldCase(b[i], U_FOLD_CASE_DEFAULT);
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace orvane::platform
