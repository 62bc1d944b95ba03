// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The packed form of the dictionary text: a 4-byte little-endian length n of
// the unpacked bytes, then one standard zlib stream whose header announces
// maximum compression (78 DA), so that any zlib reader takes it.

// Replaces `buffer` by its packed form; an empty buffer stays empty. Built
// with libdeflate (ORVANE_HAVE_LIBDEFLATE), the stream comes from libdeflate
// at level 8, about four times as fast as zlib at level 9 and no larger on
// the dictionary's text; without it, from PackStreamZlib. Throws Error when
// compression fails (zlib's text, or "Compression failed" from libdeflate);
// `buffer` is unchanged then.
void PackStream(std::string& buffer);

// The length field n of a packed buffer of at least four bytes. Throws Error
// "Stream read error" for a shorter one.
uint32_t PackedLength(std::string_view buffer);

// PackStream with zlib: deflate level 9, 15-bit window, memory level 8,
// default strategy. Throws Error with zlib's text when compression fails.
void PackStreamZlib(std::string& buffer);

// Replaces `buffer`, which holds the packed form, by the unpacked bytes: the
// first n bytes the stream yields; stream bytes beyond them are not read. A
// stream that yields exactly n bytes is read to its end, so that its Adler-32
// is checked. An empty buffer stays empty. Throws Error "Stream read error"
// for a buffer of 1 to 3 bytes, and Error with zlib's text ("data error",
// ...) for a damaged stream: one that ends before n bytes came out, is cut
// short after them or carries a wrong checksum. The output grows as the
// stream yields it, so a forged length cannot claim memory by itself.
void UnpackStream(std::string& buffer);

}  // namespace orvane
