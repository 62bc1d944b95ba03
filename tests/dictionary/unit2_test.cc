// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/unit2.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>

#include "common/error.h"

namespace orvane {
namespace {

using namespace std::string_literals;

const std::string kExampleText = R"({"_01":{"a":"ei"}})";

// A packed buffer made by zlib directly, with a length field of our choice.
std::string Packed(uint32_t n, const std::string& text, int level = 9) {
  uLongf size = compressBound(text.size());
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
            reinterpret_cast<const Bytef*>(text.data()), text.size(), level);
  stream.resize(size);
  std::string packed(4, '\0');
  for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>(n >> (8 * i));
  return packed + stream;
}

std::string UnpackError(std::string buffer) {
  try {
    UnpackStream(buffer);
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

TEST(PackStreamZlibTest, WritesLengthThenLevelNineZlibStream) {
  ASSERT_EQ(kExampleText.size(), 18u);
  std::string buffer = kExampleText;
  PackStreamZlib(buffer);
  EXPECT_EQ(buffer.substr(0, 6), "\x12\0\0\0\x78\xDA"s);
  EXPECT_EQ(buffer, Packed(18, kExampleText, 9));
  UnpackStream(buffer);
  EXPECT_EQ(buffer, kExampleText);
}

// The head of the bundled word list as the dictionary's compact JSON text
// would hold it: the kind of text the dictionary file packs.
std::string DictionaryLikeText(size_t lines) {
  std::ifstream list(ORVANE_BUNDLED_WORD_LIST, std::ios::binary);
  std::string text = "{", line;
  for (size_t i = 0; i < lines && std::getline(list, line); ++i) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    text += "\"" + line.substr(0, eq) + "\":\"" + line.substr(eq + 1) + "\",";
  }
  return text + "}";
}

// Whatever packs it, the file is one zlib stream that zlib itself reads,
// marked 78 DA, after the same length field, and no larger than zlib's at
// level 9.
TEST(PackStreamTest, WritesLengthThenAZlibStreamNoLargerThanLevelNine) {
  std::string all_bytes;
  for (int i = 0; i < 256 * 4; ++i) all_bytes += static_cast<char>(i * 7);
  struct Case {
    std::string name, text;
  };
  const Case cases[] = {
      {"one byte", "a"},
      {"example", kExampleText},
      {"every byte value", all_bytes},
      {"dictionary text", DictionaryLikeText(20000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string packed = c.text;
    PackStream(packed);
    const auto n = static_cast<uint32_t>(c.text.size());
    EXPECT_EQ(
        packed.substr(0, 6),
        (std::string{static_cast<char>(n), static_cast<char>(n >> 8),
                     static_cast<char>(n >> 16), static_cast<char>(n >> 24)} +
         "\x78\xDA"));
    std::string zlib_packed = c.text;
    PackStreamZlib(zlib_packed);
    if (c.text.size() > 1000) {
      EXPECT_LE(packed.size(), zlib_packed.size());
    }

    std::string text(c.text.size(), '\0');
    uLongf text_size = text.size();
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &text_size,
                         reinterpret_cast<const Bytef*>(packed.data() + 4),
                         packed.size() - 4),
              Z_OK);
    EXPECT_EQ(text, c.text);
    UnpackStream(packed);
    EXPECT_EQ(packed, c.text);
  }
}

TEST(PackStreamTest, EmptyBuffersStayEmpty) {
  std::string buffer;
  PackStream(buffer);
  EXPECT_EQ(buffer, "");
  UnpackStream(buffer);
  EXPECT_EQ(buffer, "");
}

TEST(UnpackStreamTest, TakesTheFirstNBytesOfTheStream) {
  std::string buffer = Packed(18, kExampleText + "and more bytes", 1);
  UnpackStream(buffer);
  EXPECT_EQ(buffer, kExampleText);
  buffer = Packed(0, "anything");
  UnpackStream(buffer);
  EXPECT_EQ(buffer, "");
}

TEST(UnpackStreamTest, DamagedInputRaisesTheReadOrZlibError) {
  const std::string good = Packed(18, kExampleText);
  std::string flipped = good;
  flipped[8] = static_cast<char>(flipped[8] ^ 0x55);
  std::string with_dictionary(good.substr(0, 4) + "\x78\xBB" + "\0\0\0\0"s);
  struct Case {
    std::string name, buffer, error;
  };
  const Case cases[] = {
      {"one byte", "\x12", "Stream read error"},
      {"three bytes", "\x12\0\0"s, "Stream read error"},
      {"length only", good.substr(0, 4), "data error"},
      {"not zlib", good.substr(0, 4) + "plain text here", "data error"},
      {"flipped bits", flipped, "data error"},
      {"cut short", good.substr(0, good.size() - 8), "data error"},
      {"stream shorter than n", Packed(19, kExampleText), "data error"},
      {"forged length", Packed(0xFFFFFFFF, kExampleText), "data error"},
      {"preset dictionary", with_dictionary, "data error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnpackError(c.buffer), c.error) << c.name;
  }
}

// The stream is read to its end, so its Adler-32 checks the text: a stream
// that yields exactly n bytes but then ends early or carries a wrong
// checksum is damaged, like any other.
TEST(UnpackStreamTest, TheChecksumAtTheEndOfTheStreamIsChecked) {
  const std::string good = Packed(18, kExampleText);
  for (size_t cut = 1; cut <= 5; ++cut) {
    EXPECT_EQ(UnpackError(good.substr(0, good.size() - cut)), "data error")
        << "without the last " << cut << " bytes";
  }
  for (size_t from_end = 1; from_end <= 4; ++from_end) {
    std::string wrong_sum = good;
    wrong_sum[good.size() - from_end] ^= 0x01;
    EXPECT_EQ(UnpackError(wrong_sum), "data error")
        << "checksum byte " << from_end << " from the end changed";
  }
  // Bytes after the stream's end are not read.
  std::string trailing = good + "trailing bytes";
  UnpackStream(trailing);
  EXPECT_EQ(trailing, kExampleText);
}

}  // namespace
}  // namespace orvane
