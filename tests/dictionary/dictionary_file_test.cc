// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/dictionary_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::SystemError;
using ::orvane::testing::SystemErrorText;
using ::orvane::testing::WriteBytes;
using ::testing::HasSubstr;
using namespace std::string_literals;

// Runs PackStream over the text in place and returns it, so a test can write bytes in the form the
// dictionary file is stored in.
std::string Pack(std::string text) {
  PackStream(text);
  return text;
}

// Returns the message of the Error that LoadDictionaryFile throws, or "no error" when it returns,
// whatever it returns.
std::string LoadError() {
  try {
    LoadDictionaryFile();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Entries for "a" and "A" differ only in case, and both must load back. Saving the loaded tree
// must give byte-identical output, so loading has to keep the member order and text that the
// writer produced.
TEST(DictionaryFileTest, SaveLoadSaveGivesTheSameEntriesAndBytes) {
  ScopedWorkingDirectory dir;
  JsonValue tree = JsonValue::Object();
  // Covers a quote, a backslash, a slash, CR, LF, tab, a control character, a non-ASCII letter and
  // a character outside the BMP, which the writer must escape and the reader restore.
  const std::u16string tricky = u"ˈæ \"q\" \\ / \r\n\t\u0001 ÿ\U0001F600";
  PathPut(tree, BuildEntryKey(u"apple"), u"ˈæpəl");
  PathPut(tree, BuildEntryKey(u"a"), u"ə");
  PathPut(tree, BuildEntryKey(u"A"), u"eɪ");
  PathPut(tree, BuildEntryKey(u"tricky"), tricky);
  SaveDictionaryFile(tree);
  const std::string first = ReadBytes("Dict.dat");

  std::unique_ptr<JsonValue> loaded = LoadDictionaryFile();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(PathGet(*loaded, u"_06.t.tricky"), tricky);
  EXPECT_EQ(PathGet(*loaded, u"_05.a.apple"), u"ˈæpəl");
  EXPECT_EQ(PathGet(*loaded, u"_01.A"), u"eɪ");
  EXPECT_EQ(PathGet(*loaded, u"_01.a"), u"ə");
  SaveDictionaryFile(*loaded);
  EXPECT_EQ(ReadBytes("Dict.dat"), first);
}

TEST(DictionaryFileTest, TextIsCompactAsciiWithTheEscapes) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, u"_01.a", u"ei");
  EXPECT_EQ(CompactJson(tree), R"({"_01":{"a":"ei"}})");
  PathPut(tree, u"_04.p.plus", u"\u02c8\u00e6pl\u007f\u0080\u001f");
  EXPECT_EQ(CompactJson(tree),
            "{\"_04\":{\"p\":{\"plus\":\"\\u02c8\\u00e6pl\x7f\\u0080\\u001f\"}"
            "},\"_01\":{\"a\":\"ei\"}}");
}

// Of the two "cat" members the later one wins. Non-string values come back from PathGet as compact
// JSON, and the text after the first value is ignored.
TEST(DictionaryFileTest, ForeignFilesLoadAsTheReaderSays) {
  ScopedWorkingDirectory dir;
  // Members in any order, duplicates, other kinds, trailing bytes counted n.
  WriteBytes("Dict.dat",
             Pack(R"({"_03":{"c":{"cat":"old","cow":[1,{"x":null}],)"
                  R"("cat":"kat"}},"_01":{"a":true}} trailing)"));
  std::unique_ptr<JsonValue> tree = LoadDictionaryFile();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(PathGet(*tree, u"_03.c.cat"), u"kat");
  EXPECT_EQ(PathGet(*tree, u"_03.c.cow"), u"[1,{\"x\":null}]");
  EXPECT_EQ(PathGet(*tree, u"_01.a"), u"true");
  EXPECT_EQ(
      CompactJson(*tree),
      R"({"_03":{"c":{"cow":[1,{"x":null}],"cat":"kat"}},"_01":{"a":true}})");

  struct Case {
    std::string name, bytes;
  };
  // Each of these loads as nullptr rather than throwing: no bytes, cut-off JSON, UTF-16 text, and
  // nesting far past the tree depth limit.
  const Case no_tree[] = {
      {"empty file", ""},
      {"malformed", Pack("{\"a\":")},
      {"utf-16 text", Pack("\xFF\xFE{\0}\0"s)},
      {"deeply nested", Pack(std::string(100000, '['))},
  };
  for (const Case& c : no_tree) {
    WriteBytes("Dict.dat", c.bytes);
    EXPECT_EQ(LoadDictionaryFile(), nullptr) << c.name;
  }
  // A top-level array is still returned here; only LoadStartupDictionary rejects a non-object.
  WriteBytes("Dict.dat", Pack("[1,2]"));
  tree = LoadDictionaryFile();
  ASSERT_NE(tree, nullptr);
  EXPECT_TRUE(tree->is_array());
}

// A missing file reports the open failure with the full path. The two broken packed files give
// distinct fixed texts, the two-byte one the stream text and the one with trailing bytes the data
// text.
TEST(DictionaryFileTest, FailuresRaiseTheirTexts) {
  ScopedWorkingDirectory dir;
  EXPECT_THAT(
      LoadError(),
      HasSubstr("Cannot open file \"" + (dir.path() / "Dict.dat").string() +
                "\". " + SystemErrorText(SystemError::kNoSuchFile)));
  WriteBytes("Dict.dat", "\x12\0"s);
  EXPECT_EQ(LoadError(), "Stream read error");
  WriteBytes("Dict.dat", "\x12\0\0\0garbage"s);
  EXPECT_EQ(LoadError(), "data error");
}

// The read-only mode makes the second save fail, and the earlier bytes must still be there
// afterwards.
TEST(DictionaryFileTest, FailedSaveKeepsThePreviousFile) {
  ScopedWorkingDirectory dir;
  JsonValue tree = JsonValue::Object();
  PathPut(tree, u"_01.a", u"ei");
  SaveDictionaryFile(tree);
  const std::string before = ReadBytes("Dict.dat");
  chmod("Dict.dat", 0444);
  PathPut(tree, u"_01.b", u"bi");
  try {
    SaveDictionaryFile(tree);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("Cannot create file \""));
  }
  EXPECT_EQ(ReadBytes("Dict.dat"), before);
}

// Each failure has its own text: a fixed message for a missing file, a full-path "damaged" message
// for a file with no tree, and "damaged" again for an array. An empty object is accepted.
TEST(LoadStartupDictionaryTest, MissingOrDamagedFilesAreErrors) {
  ScopedWorkingDirectory dir;
  const auto error_of = [] {
    try {
      LoadStartupDictionary();
    } catch (const Error& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(error_of(), "数据文件丢失!");
  WriteBytes("Dict.dat", "");
  EXPECT_EQ(error_of(), "Dictionary file \"" +
                            (dir.path() / "Dict.dat").string() +
                            "\" is damaged: it holds no dictionary.");
  WriteBytes("Dict.dat", Pack("[]"));
  EXPECT_THAT(error_of(), HasSubstr("is damaged"));
  WriteBytes("Dict.dat", Pack("{}"));
  EXPECT_EQ(error_of(), "no error");
}

}  // namespace
}  // namespace orvane
