#include "dictionary/unit2.h"

#include <zlib.h>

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

void PackStream(std::string& buffer) {
  if (buffer.empty()) return;
  // zlib counts in 32 bits; the length field has 32 bits too.
  if (buffer.size() > std::numeric_limits<uInt>::max() / 2) {
    ThrowZlibError(Z_BUF_ERROR);
  }
  const auto n = static_cast<uint32_t>(buffer.size());

  z_stream stream{};
  int rc = deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
  if (rc != Z_OK) ThrowZlibError(rc);
  std::string packed(4 + deflateBound(&stream, buffer.size()), '\0');
  for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>(n >> (8 * i));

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
