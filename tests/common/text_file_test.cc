// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::SystemError;
using ::orvane::testing::SystemErrorText;
using ::orvane::testing::WriteBytes;
using Lines = std::vector<std::u16string>;
using namespace std::string_literals;
using namespace std::string_view_literals;

TEST(DecodeTextFileTest, ByteOrderMarkChoosesTheEncoding) {
  struct Case {
    std::string_view bytes;
    std::u16string text;
    TextEncoding encoding;
    bool invalid_utf8;
  };
  const Case cases[] = {
      {"", u"", TextEncoding::kCodePage, false},
      {"\xFF\xFE", u"", TextEncoding::kUtf16Le, false},
      {"\xFF\xFE"
       "a\0\x2C\x4E"sv,
       u"a丬", TextEncoding::kUtf16Le, false},
      {"\xFF\xFE"
       "a\0b"sv,
       u"a", TextEncoding::kUtf16Le, false},  // odd byte
      {"\xFE\xFF\0a\x4E\x2C"sv, u"a丬", TextEncoding::kUtf16Be, false},
      {"\xEF\xBB\xBF", u"", TextEncoding::kUtf8, false},
      {"\xEF\xBB\xBF\xC3\xA6x", u"æx", TextEncoding::kUtf8, false},
      // Strict UTF-8: one bad byte empties the whole text, without an error.
      {"\xEF\xBB\xBF"
       "abc\xFF",
       u"", TextEncoding::kUtf8, true},
      {"\xEF\xBB\xBF\xC0\x80", u"", TextEncoding::kUtf8, true},
      // No mark: the code page (UTF-8 in the tests' C locale), lenient.
      {"\xC3\xA6\xFF", u"æ\uFFFD", TextEncoding::kCodePage, false},
      // The marks are tested in order: FF FE wins over a UTF-8 reading.
      {"\xFF\xFE\xBB\xBF", u"\uBFBB", TextEncoding::kUtf16Le, false},
      // A NUL ends the text, in every encoding.
      {"ab\0cd"sv, u"ab", TextEncoding::kCodePage, false},
      {"\xFF\xFEx\0\0\0y\0"sv, u"x", TextEncoding::kUtf16Le, false},
  };
  for (const Case& c : cases) {
    const TextFileContent content = DecodeTextFile(c.bytes);
    EXPECT_EQ(content.text, c.text) << "bytes: " << c.bytes;
    EXPECT_EQ(content.encoding, c.encoding) << "bytes: " << c.bytes;
    EXPECT_EQ(content.invalid_utf8, c.invalid_utf8) << "bytes: " << c.bytes;
  }
}

// What decoding lost, so that a file is not written back lossily.
TEST(DecodeTextFileTest, ReportsWhatDecodingLost) {
  struct Case {
    std::string_view bytes;
    std::string reason;  // empty: the text is complete
    const char* code_page = "UTF-8";
  };
  const Case cases[] = {
      {"plain\r\n", ""},
      {"\xEF\xBB\xBF\xC3\xA6", ""},
      {"\xFF\xFE"
       "a\0\x00\xD8"sv,
       ""},  // a lone surrogate is kept as it is
      {"\xEF\xBB\xBF"
       "caf\xE9",
       "it begins with the UTF-8 byte-order mark but is not valid UTF-8"},
      {"a\xFF", "1 of its bytes is not valid in the character set UTF-8"},
      {"\xFF\xFF\xFE",
       "3 of its bytes are not valid in the character set UTF-8"},
      {"\x81x", "1 of its bytes is not valid in the character set CP1252",
       "CP1252"},
      {"\xFF\xFE"
       "a\0b"sv,
       "it is UTF-16 with an odd last byte"},
      {"ab\0cd"sv, "it holds a NUL character, where its text ends"},
      {"\xE9\0"sv,
       "1 of its bytes is not valid in the character set UTF-8; it holds a "
       "NUL character, where its text ends"},
  };
  for (const Case& c : cases) {
    const CodePage code_page(c.code_page);
    const TextFileContent content = DecodeTextFile(c.bytes, code_page);
    EXPECT_EQ(content.Complete(), c.reason.empty()) << "bytes: " << c.bytes;
    EXPECT_EQ(IncompleteReason(content, code_page), c.reason)
        << "bytes: " << c.bytes;
  }
}

TEST(DecodeTextFileTest, WithoutMarkUsesTheGivenCodePage) {
  EXPECT_EQ(DecodeTextFile("caf\xE9", CodePage("CP1252")).text, u"café");
}

TEST(SplitLinesTest, BreaksAtCrLfLoneLfAndLoneCr) {
  struct Case {
    std::u16string text;
    Lines lines;
  };
  const Case cases[] = {
      {u"", {}},
      {u"a", {u"a"}},
      {u"a\r\n", {u"a"}},
      {u"a\r\nb", {u"a", u"b"}},
      {u"a\nb\rc", {u"a", u"b", u"c"}},
      {u"a\n\rb", {u"a", u"", u"b"}},  // LF CR is two breaks
      {u"\r\n", {u""}},
      {u"\r\n\r\n", {u"", u""}},
      {u"a\r\n\r\nb\r\n", {u"a", u"", u"b"}},
      {u" a=b \t", {u" a=b \t"}},  // nothing trimmed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitLines(c.text), c.lines);
  }
}

TEST(NormalizeLineBreaksTest, EveryBreakBecomesCrLf) {
  EXPECT_EQ(NormalizeLineBreaks(u"a\nb\rc\r\nd"), u"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(NormalizeLineBreaks(u"a\n\rb"), u"a\r\n\r\nb");
  EXPECT_EQ(NormalizeLineBreaks(u"end\n"), u"end\r\n");
  EXPECT_EQ(NormalizeLineBreaks(u""), u"");
}

TEST(TextFileIoTest, SaveWritesCrLfAfterEveryLineAndLoadReadsItBack) {
  ScopedWorkingDirectory dir;
  SaveTextLines("Err.txt", {u"apple", u"", u"Zebra"});
  EXPECT_EQ(ReadBytes("Err.txt"), "apple\r\n\r\nZebra\r\n");
  EXPECT_EQ(LoadTextLines("Err.txt"), (Lines{u"apple", u"", u"Zebra"}));
  SaveTextLines("Err.txt", {});
  EXPECT_EQ(ReadBytes("Err.txt"), "");
  EXPECT_EQ(LoadTextLines("Err.txt"), Lines{});
}

TEST(TextFileIoTest, WritingUsesTheCodePageWithoutMark) {
  EXPECT_EQ(EncodeTextLines({u"café", u"ˈæ"}, CodePage("CP1252")),
            "caf\xE9\r\n?\xE6\r\n");
  EXPECT_EQ(EncodeTextLines({u"ˈæ"}, CodePage("UTF-8")),
            "\xCB\x88\xC3\xA6\r\n");
}

TEST(TextFileIoTest, EditorTextKeepsItsLastBreakOrItsAbsence) {
  ScopedWorkingDirectory dir;
  SaveEditorText("Tmp.txt", u"one\r\ntwo");
  EXPECT_EQ(ReadBytes("Tmp.txt"), "one\r\ntwo");
  EXPECT_EQ(LoadEditorText("Tmp.txt"), u"one\r\ntwo");
  SaveEditorText("Tmp.txt", u"one\r\n");
  EXPECT_EQ(LoadEditorText("Tmp.txt"), u"one\r\n");
  WriteBytes("Tmp.txt", "\xFF\xFEx\0\n\0y\0\r\0"sv);
  EXPECT_EQ(LoadEditorText("Tmp.txt"), u"x\r\ny\r\n");
}

TEST(TextFileIoTest, MissingFileRaisesCannotOpenWithFullName) {
  ScopedWorkingDirectory dir;
  const std::string full = (dir.path() / "Add.txt").string();
  try {
    LoadTextLines("Add.txt");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot open file \"" + full + "\". " +
                  SystemErrorText(SystemError::kNoSuchFile));
  }
}

TEST(TextFileIoTest, FailedWriteRaisesCannotCreateAndKeepsTheOldFile) {
  ScopedWorkingDirectory dir;
  WriteBytes("Tmp.txt", "kept");
  chmod("Tmp.txt", 0444);
  const std::string full = (dir.path() / "Tmp.txt").string();
  try {
    SaveEditorText("Tmp.txt", u"new");
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Cannot create file \"" + full + "\". " +
                  SystemErrorText(SystemError::kAccessDenied));
  }
  EXPECT_EQ(ReadBytes("Tmp.txt"), "kept");
  EXPECT_THROW(SaveTextLines("no-such-dir/Err.txt", {u"a"}), Error);
}

// A file whose text is not complete is kept, byte for byte, under a copy's
// name before it is written over, and the user is told where; a copy that
// holds the same bytes is not made twice; nothing is kept of a complete
// file or of none.
TEST(KeepIncompleteTextFileTest, KeepsTheBytesOnceUnderAFreeName) {
  ScopedWorkingDirectory dir;
  const std::string full = FullFileName("Tmp.txt");
  EXPECT_EQ(KeepIncompleteTextFile("Tmp.txt"), "");
  WriteBytes("Tmp.txt", "complete text\r\n");
  EXPECT_EQ(KeepIncompleteTextFile("Tmp.txt"), "");
  EXPECT_EQ(::orvane::testing::Listing(),
            (std::vector<std::string>{"Tmp.txt"}));

  const std::string first = "before\0after"s;
  WriteBytes("Tmp.txt", first);
  EXPECT_EQ(KeepIncompleteTextFile("Tmp.txt"),
            "File \"" + full +
                "\" could not be read without loss: it holds a NUL character, "
                "where its text ends. It is kept unchanged as \"" +
                FullFileName("Tmp-original.txt") + "\".");
  EXPECT_EQ(ReadBytes("Tmp-original.txt"), first);
  EXPECT_EQ(ReadBytes("Tmp.txt"), first);
  EXPECT_EQ(KeepIncompleteTextFile("Tmp.txt"), "");

  // Other bytes go to the next free name; a name taken by a folder is
  // passed over.
  std::filesystem::create_directory("Tmp-original-2.txt");
  const std::string second = "\xEF\xBB\xBF\xE9t\xE9";
  WriteBytes("Tmp.txt", second);
  EXPECT_THAT(
      KeepIncompleteTextFile("Tmp.txt"),
      ::testing::EndsWith("not valid UTF-8. It is kept unchanged as \"" +
                          FullFileName("Tmp-original-3.txt") + "\"."));
  EXPECT_EQ(ReadBytes("Tmp-original-3.txt"), second);
  EXPECT_EQ(ReadBytes("Tmp-original.txt"), first);
}

// Writing over a text file keeps an incomplete one first and says so; a
// complete one is replaced as before, with nothing else written.
TEST(KeepIncompleteTextFileTest, WritersKeepAnIncompleteFileFirst) {
  ScopedWorkingDirectory dir;
  WriteBytes("Tmp.txt", "typed\0lost"s);
  EXPECT_THAT(SaveEditorText("Tmp.txt", u"typed"),
              ::testing::HasSubstr("Tmp-original.txt"));
  EXPECT_EQ(ReadBytes("Tmp.txt"), "typed");
  EXPECT_EQ(ReadBytes("Tmp-original.txt"), "typed\0lost"s);
  EXPECT_EQ(SaveEditorText("Tmp.txt", u"again"), "");

  WriteBytes("Err.txt",
             "\xFF\xFE"
             "a\0b"s);
  EXPECT_THAT(SaveTextLines("Err.txt", {u"a"}),
              ::testing::HasSubstr("Err-original.txt"));
  EXPECT_EQ(ReadBytes("Err.txt"), "a\r\n");
  EXPECT_EQ(SaveTextLines("Err.txt", {u"b"}), "");
  EXPECT_EQ(::orvane::testing::Listing(),
            (std::vector<std::string>{"Err-original.txt", "Err.txt",
                                      "Tmp-original.txt", "Tmp.txt"}));
}

}  // namespace
}  // namespace orvane
