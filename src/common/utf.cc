// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/utf.h"

#include <cstdint>

namespace orvane {
namespace {

// U+FFFD, which DecodeUtf8Lenient puts in place of each byte it cannot read.
constexpr char16_t kReplacement = 0xFFFD;

// From U+10000 on a code point becomes a surrogate pair. For U+1F600, subtracting 0x10000 leaves
// 0xF600. Its top ten bits, 0x3D, give 0xD83D, and its low ten bits, 0x200, give 0xDE00. Callers
// pass only values that ReadSequence accepted, so c never exceeds U+10FFFF.
void AppendCodePoint(char32_t c, std::u16string& out) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

// The range of c picks the form of one to four bytes. U+00E9 gives 0xC0|3 = C3, then 0x80|0x29 =
// A9.
void AppendUtf8(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// Reads one well-formed UTF-8 sequence at bytes[i] (Unicode's table of
// well-formed byte sequences). Returns its length, or 0 when the bytes there
// are not a well-formed sequence.
size_t ReadSequence(std::string_view bytes, size_t i, char32_t& c) {
  // Past the end of the bytes this gives 0, which fits no continuation range. A sequence cut off
  // by the end therefore fails instead of reading beyond the view.
  const auto byte = [&](size_t k) -> uint8_t {
    return i + k < bytes.size() ? static_cast<uint8_t>(bytes[i + k]) : 0;
  };
  const auto in = [](uint8_t b, uint8_t lo, uint8_t hi) {
    return b >= lo && b <= hi;
  };
  const uint8_t b0 = byte(0);
  if (b0 < 0x80) {
    c = b0;
    return 1;
  }
  // C0 and C1 are left out, since they could only start overlong two-byte forms.
  if (in(b0, 0xC2, 0xDF)) {
    if (!in(byte(1), 0x80, 0xBF)) return 0;
    c = ((b0 & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    return 2;
  }
  if (in(b0, 0xE0, 0xEF)) {
    // After E0 the second byte must be at least A0, which keeps out overlong three-byte forms.
    // After ED it may be at most 9F, which keeps out the surrogates U+D800 to U+DFFF.
    const uint8_t lo = b0 == 0xE0 ? 0xA0 : 0x80;
    const uint8_t hi = b0 == 0xED ? 0x9F : 0xBF;
    if (!in(byte(1), lo, hi) || !in(byte(2), 0x80, 0xBF)) return 0;
    c = ((b0 & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    return 3;
  }
  if (in(b0, 0xF0, 0xF4)) {
    // After F0 the second byte must be at least 90, which keeps out overlong four-byte forms.
    // After F4 it may be at most 8F, so nothing above U+10FFFF is accepted.
    const uint8_t lo = b0 == 0xF0 ? 0x90 : 0x80;
    const uint8_t hi = b0 == 0xF4 ? 0x8F : 0xBF;
    if (!in(byte(1), lo, hi) || !in(byte(2), 0x80, 0xBF) ||
        !in(byte(3), 0x80, 0xBF)) {
      return 0;
    }
    c = ((b0 & 0x07u) << 18) | ((byte(1) & 0x3Fu) << 12) |
        ((byte(2) & 0x3Fu) << 6) | (byte(3) & 0x3Fu);
    return 4;
  }
  // Continuation bytes 80 to BF and the bytes F5 to FF cannot start a sequence.
  return 0;
}

}  // namespace

std::optional<std::u16string> DecodeUtf8Strict(std::string_view bytes) {
  std::u16string out;
  // A sequence of n bytes yields at most n code units (four bytes give a pair), so the byte count
  // bounds the output.
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    const size_t n = ReadSequence(bytes, i, c);
    // One bad sequence anywhere rejects the whole input.
    if (n == 0) return std::nullopt;
    AppendCodePoint(c, out);
    i += n;
  }
  return out;
}

std::u16string DecodeUtf8Lenient(std::string_view bytes, size_t* replaced) {
  std::u16string out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    char32_t c;
    const size_t n = ReadSequence(bytes, i, c);
    // Only one byte is skipped per failure, so the next byte is tried as a new start. A cut-off E2
    // 82 at the end gives two U+FFFD and adds 2 to *replaced.
    if (n == 0) {
      out.push_back(kReplacement);
      if (replaced != nullptr) ++*replaced;
      ++i;
    } else {
      AppendCodePoint(c, out);
      i += n;
    }
  }
  return out;
}

std::string EncodeUtf8(std::u16string_view text, char32_t substitute) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // A high surrogate followed by a low one is joined back into one code point. The pair 0xD83D
    // 0xDE00 gives U+1F600, which is written as four bytes.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() &&
        text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      AppendUtf8(0x10000 + ((char32_t{u} - 0xD800) << 10) +
                     (char32_t{text[i + 1]} - 0xDC00),
                 out);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      AppendUtf8(substitute, out);
    } else {
      AppendUtf8(u, out);
    }
  }
  return out;
}

std::u16string DecodeUtf16(std::string_view bytes, bool big_endian) {
  // Integer division drops an odd last byte.
  std::u16string text(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<uint8_t>(bytes[2 * i]);
    const auto second = static_cast<uint8_t>(bytes[2 * i + 1]);
    text[i] = big_endian ? static_cast<char16_t>(first << 8 | second)
                         : static_cast<char16_t>(second << 8 | first);
  }
  return text;
}

std::string EncodeUtf16(std::u16string_view text, bool big_endian) {
  std::string bytes(text.size() * 2, '\0');
  for (size_t i = 0; i < text.size(); ++i) {
    const char high = static_cast<char>(text[i] >> 8);
    const char low = static_cast<char>(text[i] & 0xFF);
    bytes[2 * i] = big_endian ? high : low;
    bytes[2 * i + 1] = big_endian ? low : high;
  }
  return bytes;
}

}  // namespace orvane
