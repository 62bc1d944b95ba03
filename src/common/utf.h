// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Conversions between UTF-8 and the UTF-16 strings of the core.

// Decodes UTF-8 strictly (no overlong forms, no surrogates, nothing above
// U+10FFFF). Returns nothing when `bytes` is not valid UTF-8.
std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes);

// Decodes UTF-8 leniently: every byte that does not start or continue a valid
// sequence becomes U+FFFD. Adds the number of such bytes to `*replaced`
// unless it is null.
std::u16string DecodeUtf8Lenient(std::string_view bytes,
                                 size_t* replaced = nullptr);

// Encodes UTF-16 as UTF-8. A lone surrogate, which UTF-8 cannot carry, becomes
// `substitute`.
std::string EncodeUtf8(std::u16string_view text, char32_t substitute = 0xFFFD);

// Decodes UTF-16 bytes, little-endian unless `big_endian`; an odd last byte
// is ignored.
std::u16string DecodeUtf16(std::string_view bytes, bool big_endian);

// The bytes of `text` as UTF-16, little-endian unless `big_endian`, without
// a byte-order mark.
std::string EncodeUtf16(std::u16string_view text, bool big_endian);

// Shorthands for the common case of valid text.
inline std::u16string ToUtf16(std::string_view utf8) {
  return DecodeUtf8Lenient(utf8);
}
inline std::string ToUtf8(std::u16string_view text) { return EncodeUtf8(text); }

}  // namespace orvane
