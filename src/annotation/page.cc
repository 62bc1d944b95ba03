// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/page.h"

#include <cstddef>

#include "common/error.h"
#include "common/utf.h"

namespace orvane {
namespace internal {
// The bytes of annotation/resource_1.html and annotation/readable_page.html,
// generated at build time.
extern const unsigned char kClassicPageData[];
extern const std::size_t kClassicPageSize;
extern const unsigned char kReadablePageData[];
extern const std::size_t kReadablePageSize;
}  // namespace internal

namespace {
// The opening tag is searched for as exactly these bytes, so each page must spell it this way,
// with no other attributes and no other spacing.
constexpr std::string_view kReturnElement = "<div id=\"return\">";
}  // namespace

std::string_view PageBytes(PageStyle style) {
  // Every style other than kReadable gives the classic page.
  if (style == PageStyle::kReadable) {
    return {reinterpret_cast<const char*>(internal::kReadablePageData),
            internal::kReadablePageSize};
  }
  return {reinterpret_cast<const char*>(internal::kClassicPageData),
          internal::kClassicPageSize};
}

std::string PageWithFragment(std::u16string_view fragment, PageStyle style) {
  const std::string_view page = PageBytes(style);
  // The first occurrence is used, and the fragment is inserted right after the opening tag, ahead
  // of any content the element already holds: "<div id=\"return\"></div>" becomes "<div
  // id=\"return\">FRAGMENT</div>".
  const size_t open = page.find(kReturnElement);
  if (open == std::string_view::npos) {
    throw Error("The page has no element \"return\".");
  }
  const size_t inside = open + kReturnElement.size();
  std::string document(page.substr(0, inside));
  // The fragment is converted to UTF-8, so the whole document stays in the page's encoding.
  document += ToUtf8(fragment);
  document += page.substr(inside);
  return document;
}

}  // namespace orvane
