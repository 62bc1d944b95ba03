// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/unit2.h"

#include <zlib.h>

#if ORVANE_HAVE_LIBDEFLATE
#include <libdeflate.h>

#include <memory>
#endif

#include <algorithm>
#include <cstdint>
#include <limits>

#include "common/error.h"

namespace orvane {
namespace {

// deflate never expands more than about 1032:1; a length field beyond what
// the stream could yield is not worth reserving for.
constexpr uint64_t kMaxInflateRatio = 1032;

[[noreturn]] void ThrowZlibError(int code) { throw Error(zError(code)); }

}  // namespace

namespace {

// The packed form starts with the length of the text; zlib counts in 32
// bits, and so does the length field.
uint32_t TextLength(const std::string& buffer) {
  if (buffer.size() > std::numeric_limits<uInt>::max() / 2) {
    ThrowZlibError(Z_BUF_ERROR);
  }
  return static_cast<uint32_t>(buffer.size());
}

// `capacity` bytes of room after the length field holding `n`.
std::string PackedBuffer(uint32_t n, size_t capacity) {
  std::string packed(4 + capacity, '\0');
  for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>(n >> (8 * i));
  return packed;
}

#if ORVANE_HAVE_LIBDEFLATE
// Level 8 is the lowest at which libdeflate's stream of the bundled
// dictionary is no larger than zlib's at level 9 (1.13 MB against 1.14 MB,
// in a quarter of the time), and the lowest whose header says 78 DA.
constexpr int kLibdeflateLevel = 8;

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const {
    libdeflate_free_compressor(compressor);
  }
};

void PackStreamLibdeflate(std::string& buffer) {
  const uint32_t n = TextLength(buffer);
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
      libdeflate_alloc_compressor(kLibdeflateLevel));
  if (!compressor) throw Error("Compression failed: out of memory");
  std::string packed = PackedBuffer(
      n, libdeflate_zlib_compress_bound(compressor.get(), buffer.size()));
  const size_t size =
      libdeflate_zlib_compress(compressor.get(), buffer.data(), buffer.size(),
                               packed.data() + 4, packed.size() - 4);
  // With room for the bound, a zero size cannot happen; it would mean that
  // the output did not fit.
  if (size == 0) throw Error("Compression failed");
  packed.resize(4 + size);
  buffer.swap(packed);
}
#endif

}  // namespace

void PackStream(std::string& buffer) {
  if (buffer.empty()) return;
#if ORVANE_HAVE_LIBDEFLATE
  PackStreamLibdeflate(buffer);
#else
  PackStreamZlib(buffer);
#endif
}

void PackStreamZlib(std::string& buffer) {
  if (buffer.empty()) return;
  const uint32_t n = TextLength(buffer);

  z_stream stream{};
  int rc = deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
  if (rc != Z_OK) ThrowZlibError(rc);
  std::string packed = PackedBuffer(n, deflateBound(&stream, buffer.size()));

  stream.next_in = reinterpret_cast<Bytef*>(buffer.data());
  stream.avail_in = static_cast<uInt>(buffer.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data() + 4);
  stream.avail_out = static_cast<uInt>(packed.size() - 4);
  // With room for deflateBound bytes one call compresses everything.
  rc = deflate(&stream, Z_FINISH);
  const size_t total = stream.total_out;
  deflateEnd(&stream);
  if (rc != Z_STREAM_END) ThrowZlibError(rc == Z_OK ? Z_BUF_ERROR : rc);
  packed.resize(4 + total);
  buffer.swap(packed);
}

uint32_t PackedLength(std::string_view buffer) {
  if (buffer.size() < 4) throw Error("Stream read error");
  uint32_t n = 0;
  for (int i = 0; i < 4; ++i) {
    n |= static_cast<uint32_t>(static_cast<uint8_t>(buffer[i])) << (8 * i);
  }
  return n;
}

void UnpackStream(std::string& buffer) {
  if (buffer.empty()) return;
  const uint32_t n = PackedLength(buffer);

  std::string text;
  text.reserve(static_cast<size_t>(
      std::min<uint64_t>(n, (buffer.size() - 4) * kMaxInflateRatio + 64)));

  z_stream stream{};
  int rc = inflateInit(&stream);
  if (rc != Z_OK) ThrowZlibError(rc);
  stream.next_in = reinterpret_cast<Bytef*>(buffer.data() + 4);
  size_t in_left = buffer.size() - 4;
  char chunk[1 << 16];
  // Once n bytes are out, one more byte is asked for: the stream either
  // yields it (it is longer than n, and the rest is not read) or must come
  // to its proper end, which checks its Adler-32. So a stream cut short
  // after its last text byte, or one whose checksum does not match, fails
  // like any other damaged stream.
  bool stream_goes_on = false;
  while (!stream_goes_on) {
    const size_t in_piece =
        std::min<size_t>(in_left, std::numeric_limits<uInt>::max());
    stream.avail_in = static_cast<uInt>(in_piece);
    const bool past_n = text.size() == n;
    const size_t want =
        past_n ? 1 : std::min<size_t>(sizeof chunk, n - text.size());
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = static_cast<uInt>(want);
    rc = inflate(&stream, Z_NO_FLUSH);
    in_left -= in_piece - stream.avail_in;
    const size_t got = want - stream.avail_out;
    if (past_n) {
      stream_goes_on = got > 0;
    } else {
      text.append(chunk, got);
    }
    if (rc == Z_STREAM_END) break;
    if (rc == Z_NEED_DICT) rc = Z_DATA_ERROR;
    // Out of input before the stream's end: it was cut short.
    if (rc == Z_BUF_ERROR && in_left == 0) rc = Z_DATA_ERROR;
    if (rc != Z_OK && rc != Z_BUF_ERROR) {
      inflateEnd(&stream);
      ThrowZlibError(rc);
    }
  }
  inflateEnd(&stream);
  // A stream that ended before yielding n bytes is damaged.
  if (text.size() < n) ThrowZlibError(Z_DATA_ERROR);
  buffer.swap(text);
}

}  // namespace orvane
