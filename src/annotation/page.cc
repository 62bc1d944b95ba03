#include "annotation/page.h"

#include <cstddef>

#include "common/error.h"
#include "common/utf.h"

namespace orvane {
namespace internal {
// The bytes of annotation/resource_1.html, generated at build time.
extern const unsigned char kPageData[];
extern const std::size_t kPageSize;
}  // namespace internal

namespace {
constexpr std::string_view kReturnElement = "<div id=\"return\">";
}  // namespace

std::string_view PageBytes() {
  return {reinterpret_cast<const char*>(internal::kPageData),
          internal::kPageSize};
}

std::string PageWithFragment(std::u16string_view fragment) {
  const std::string_view page = PageBytes();
  const size_t open = page.find(kReturnElement);
  if (open == std::string_view::npos) {
    throw Error("The page has no element \"return\".");
  }
  const size_t inside = open + kReturnElement.size();
  std::string document(page.substr(0, inside));
  document += ToUtf8(fragment);
  document += page.substr(inside);
  return document;
}

}  // namespace orvane
