#include "common/text_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "common/utf.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::SystemError;
using ::orvane::testing::SystemErrorText;
using ::orvane::testing::WriteBytes;
using Lines = std::vector<std::u16string>;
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

TEST(LineNameValueTest, SplitAtTheFirstEqualsSign) {
  struct Case {
    std::u16string line, name, value;
  };
  const Case cases[] = {
      {u"cat=kat", u"cat", u"kat"}, {u"a=b=c", u"a", u"b=c"},
      {u"cat=", u"cat", u""},       {u"=kat", u"", u""},
      {u"cat", u"", u""},           {u"", u"", u""},
      {u" c = k ", u" c ", u" k "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineName(c.line), c.name) << "line: " << ToUtf8(c.line);
    EXPECT_EQ(LineValue(c.line), c.value) << "line: " << ToUtf8(c.line);
  }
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

}  // namespace
}  // namespace orvane
