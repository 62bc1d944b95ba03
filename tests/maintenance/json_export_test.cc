// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/json_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_reader.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FakeWindow;
using ::orvane::testing::kCompletedLog;
using ::orvane::testing::kFailedLog;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using ::testing::HasSubstr;
using namespace std::string_literals;

// On text that does not parse, this records a failure quoting the text and returns a default
// value, so the test goes on.
JsonValue Parse(std::string_view json) {
  std::optional<JsonValue> value = ParseJson(json);
  EXPECT_TRUE(value.has_value()) << json;
  return value ? std::move(*value) : JsonValue();
}

// The expected layout uses CRLF line ends, one space of indent per nesting level and "name": value
// pairs. _03 comes before _01 even though "a" is stored first.
constexpr char kExample[] =
    "{\r\n"
    " \"_03\": {\r\n"
    "  \"c\": {\r\n"
    "   \"cat\": \"kat\"\r\n"
    "  }\r\n"
    " },\r\n"
    " \"_01\": {\r\n"
    "  \"a\": \"ei\"\r\n"
    " }\r\n"
    "}";

// The comparison is byte for byte. An empty object is written as "{}" with no line break.
TEST(ReadableJsonTest, WritesTheExampleByteForByte) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, BuildEntryKey(u"a"), u"ei");
  PathPut(tree, BuildEntryKey(u"cat"), u"kat");
  EXPECT_EQ(ReadableJson(tree), kExample);
  EXPECT_EQ(ReadableJson(JsonValue::Object()), "{}");
}

// Characters up to U+00FF are written as a single byte. Only /, \, " and NUL are escaped, so tab,
// CR, LF, 0x01 and 0x7F appear raw.
TEST(ReadableJsonTest, EscapesFourCharactersAndKeepsOneBytePerCharacter) {
  struct Case {
    std::u16string text;
    std::string written;
  };
  const Case cases[] = {
      {u"a/b", R"("a\/b")"},
      {u"a\\b", R"("a\\b")"},
      {u"say \"hi\"", R"("say \"hi\"")"},
      {u"a\0b"s, R"("a\u0000b")"},
      {u"\t\r\n\u0001\u007f", "\"\t\r\n\x01\x7f\""},
      {u"\u0080æÿ", "\"\x80\xE6\xFF\""},
      // Above U+00FF, one escape per code unit, surrogates included.
      {u"ˈæp\u0100😀", "\"\\u02c8\xE6p\\u0100\\ud83d\\ude00\""},
      // The code units on both sides of U+0300, and the last one.
      {u"\u02ff\u0300\uffff", R"("\u02ff\u0300\uffff")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadableJson(JsonValue::String(c.text)), c.written) << c.written;
    // Names are escaped alike.
    JsonValue object = JsonValue::Object();
    // This adds a member named by the case text, to check names against the same escaping.
    object.object().Slot(c.text) = JsonValue::String(u"x");
    EXPECT_EQ(ReadableJson(object), "{\r\n " + c.written + ": \"x\"\r\n}");
  }
}

// Arrays open with a line break and indent, but their items are joined by bare commas with the
// closing bracket right after the last item. 1e300 is written as 1e+300, and the members n, d, e
// come out as n, e, d.
TEST(ReadableJsonTest, LaysOutNestedObjectsArraysAndOtherKinds) {
  struct Case {
    const char* json;
    const char* written;
  };
  const Case cases[] = {
      {R"({"_01":{}})", "{\r\n \"_01\": {}\r\n}"},
      {R"([])", "[]"},
      {R"([1,2.5,true,false,null])", "[\r\n 1,2.5,true,false,null]"},
      {R"({"k":[{"x":"y"},[]]})",
       "{\r\n \"k\": [\r\n  {\r\n   \"x\": \"y\"\r\n  },[]]\r\n}"},
      {R"({"n":-12,"d":0.1,"e":1e300})",
       "{\r\n \"n\": -12,\r\n \"e\": 1e+300,\r\n \"d\": 0.1\r\n}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadableJson(Parse(c.json)), c.written) << c.json;
  }
}

// The _12 group, added after _03, is written before it.
TEST(ReadableJsonTest, ListsLongerWordGroupsInMemberOrder) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, BuildEntryKey(u"cat"), u"kat");
  PathPut(tree, BuildEntryKey(u"metropolitan"), u"x");
  const std::string text = ReadableJson(tree);
  EXPECT_LT(text.find("\"_12\""), text.find("\"_03\""));
}

// Each test runs in a temporary working directory, with a fake window logging what is shown.
class ExportJsonTest : public ::orvane::testing::ProgramStateTest {
 protected:
  ScopedWorkingDirectory dir_;
  FakeWindow window_;
};

// A longer Json.txt that is already there is replaced whole, leaving no trailing bytes. A second
// export gives the same bytes, and exporting never marks the dictionary modified.
TEST_F(ExportJsonTest, WritesJsonTxtWholeAndChangesNothingInMemory) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  PathPut(*Dictionary, BuildEntryKey(u"a"), u"ei");
  PathPut(*Dictionary, BuildEntryKey(u"cat"), u"kat");
  WriteBytes("Json.txt", std::string(1000, 'x'));
  ExportJson(window_, window_);
  EXPECT_EQ(window_.log, kCompletedLog);
  EXPECT_EQ(ReadBytes("Json.txt"), kExample);
  ExportJson(window_, window_);
  EXPECT_EQ(ReadBytes("Json.txt"), kExample);
  EXPECT_FALSE(DictionaryModified);
}

// With a read-only Json.txt, the error names the file's full path and the old content stays. The
// log stops after the busy status and the dispatch, with no done status.
TEST_F(ExportJsonTest, AFailedWriteLeavesThePreviousFileAndTheBusyStatus) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  WriteBytes("Json.txt", "previous");
  chmod("Json.txt", 0444);
  try {
    ExportJson(window_, window_);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("Cannot create file \"" +
                                        FullFileName("Json.txt") + "\"."));
  }
  EXPECT_EQ(window_.log, kFailedLog);
  EXPECT_EQ(ReadBytes("Json.txt"), "previous");
}

// Without a dictionary the export throws before any status is shown and creates no file.
TEST_F(ExportJsonTest, WithoutADictionaryFailsBeforeShowingAnything) {
  EXPECT_THROW(ExportJson(window_, window_), Error);
  EXPECT_EQ(window_.log, std::vector<std::string>{});
  EXPECT_FALSE(std::filesystem::exists("Json.txt"));
}

}  // namespace
}  // namespace orvane
