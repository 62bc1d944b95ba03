// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/code_page.h"

#include <utility>

#include "common/platform.h"
#include "common/utf.h"

namespace orvane {
namespace {

// Only these four spellings use the built-in UTF-8 path; any other name, such as "Utf-8", goes to
// the platform converter.
bool IsUtf8Name(std::string_view name) {
  return name == "UTF-8" || name == "utf-8" || name == "UTF8" || name == "utf8";
}

}  // namespace

const CodePage& CodePage::System() {
  // A function-local static reads the locale's charset once, at the first call, so later locale
  // changes do not affect it.
  static const CodePage system(platform::LocaleCharset());
  return system;
}

CodePage::CodePage(std::string charset)
    : charset_(std::move(charset)), utf8_(IsUtf8Name(charset_)) {
  // The name is replaced as well, so charset() reports the set that is actually used.
  if (!utf8_ && !platform::CharsetKnown(charset_)) {
    charset_ = "UTF-8";
    utf8_ = true;
  }
}

std::u16string CodePage::Decode(std::string_view bytes,
                                size_t* replaced) const {
  // UTF-8 is decoded here rather than by the platform; `replaced` is passed straight through.
  if (utf8_) return DecodeUtf8Lenient(bytes, replaced);
  return platform::DecodeCharset(charset_, bytes, replaced);
}

std::string CodePage::Encode(std::u16string_view text) const {
  if (utf8_) return EncodeUtf8(text, U'?');
  return platform::EncodeCharset(charset_, text);
}

}  // namespace orvane
