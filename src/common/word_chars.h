// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvane {

// The character classes that words are made of. Only ASCII counts: a letter
// with a diacritic, a digit of another script or a typographic apostrophe
// is no word character. Inline, as the scanners ask them of every
// character of a text.

// True for ASCII letters and digits.
constexpr bool IsAsciiAlnum(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') ||
         (c >= u'a' && c <= u'z');
}

// True for the characters a word is made of: ASCII letters and digits, the
// apostrophe and the hyphen. The word scanner finds runs of them, and the
// dictionary walks the key of a word made of them only without building it.
constexpr bool IsWordPatternChar(char16_t c) {
  return IsAsciiAlnum(c) || c == u'\'' || c == u'-';
}

// True for the characters that word boundaries are defined by: ASCII letters
// and digits and the underscore (neither the apostrophe nor the hyphen).
constexpr bool IsWordChar(char16_t c) { return IsAsciiAlnum(c) || c == u'_'; }

}  // namespace orvane
