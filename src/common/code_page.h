// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The system's ANSI code page: the character set of the user's locale
// (LC_CTYPE). Text files without a byte-order mark are read in it, and every
// text file the program writes is written in it.
class CodePage final {
 public:
  // The code page of the process's current LC_CTYPE locale, fixed at its first
  // use (platform::LocaleCharset: the plain C and POSIX locales count as
  // UTF-8). A character set the system cannot convert also falls back to
  // UTF-8.
  static const CodePage& System();

  // A code page by its system name (platform::CharsetKnown), such as "UTF-8",
  // "ISO-8859-1" or "CP1252".
  explicit CodePage(std::string charset);

  const std::string& charset() const { return charset_; }
  bool is_utf8() const { return utf8_; }

  // Decodes bytes of this code page. A byte that does not start a valid
  // character becomes U+FFFD; the number of such bytes is added to
  // `*replaced` unless it is null.
  std::u16string Decode(std::string_view bytes,
                        size_t* replaced = nullptr) const;

  // Encodes text in this code page. A character the code page lacks (and a
  // lone surrogate) becomes "?".
  std::string Encode(std::u16string_view text) const;

 private:
  std::string charset_;
  bool utf8_;
};

}  // namespace orvane
