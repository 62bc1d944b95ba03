// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/word_list_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/error.h"
#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FakeWindow;
using ::orvane::testing::FixedTime;
using ::orvane::testing::kCompletedLog;
using ::orvane::testing::kFailedLog;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

// The compact text of the tree in "Dict.dat".
std::string DictionaryFileText() {
  const std::unique_ptr<JsonValue> tree = LoadDictionaryFile();
  return tree ? CompactJson(*tree) : "no tree";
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

TEST(StoreWordListTest, SplitsAtTheFirstEqualsSignAndSkipsIncompleteLines) {
  struct Case {
    std::vector<std::u16string> lines;
    size_t stored;
    const char* tree;
    size_t skipped = 0;
    size_t first_skipped = 0;
  };
  const Case cases[] = {
      {{u"Cat=kat"}, 1, R"({"_03":{"c":{"cat":"kat"}}})"},
      // A one-letter word keeps its case, so A and a are two entries.
      {{u"A=ei", u"a=ə"}, 2, R"({"_01":{"a":"\u0259","A":"ei"}})"},
      {{u"a=b=c"}, 1, R"({"_01":{"a":"b=c"}})"},
      // Nothing is trimmed: spaces belong to the word and the transcription,
      // and the key formed from the word decides where PathPut stores.
      {{u"cat= kat "}, 1, R"({"_03":{"c":{"cat":" kat "}}})"},
      {{u" cat=kat"}, 1, R"({"_04":{"":"kat"}})"},
      {{u"cat =kat"}, 1, R"({"_04":{"c":{"cat":"kat"}}})"},
      {{u"cat=", u"=kat", u"cat", u"", u"="}, 0, "{}"},
      // The later of two lines for one key wins.
      {{u"cat=one", u"CAT=two", u"dog=dɒg"},
       3,
       R"({"_03":{"d":{"dog":"d\u0252g"},"c":{"cat":"two"}}})"},
      // Only A to Z are lowered; a "." stays.
      {{u"ÀB=x", u"e.g.=y"},
       2,
       R"({"_04":{"e":{"e":{"g":{"":"y"}}}},"_02":{"\u00c0":{"\u00c0b":"x"}}})"},
      // Words the dictionary cannot hold are skipped and counted apart;
      // lines that are no entries are not counted at all.
      {{u"", u"(ab=x", u"cat=kat", u"a[b=y", u"no entry"},
       1,
       R"({"_03":{"c":{"cat":"kat"}}})",
       2,
       2},
      {{u"a" + std::u16string(600, u'.') + u"=deep"}, 0, "{}", 1, 1},
  };
  for (const Case& c : cases) {
    JsonValue tree = JsonValue::Object();
    const StoredLines counts = StoreWordList(c.lines, tree);
    EXPECT_EQ(counts.stored, c.stored) << c.tree;
    EXPECT_EQ(counts.skipped, c.skipped) << c.tree;
    EXPECT_EQ(counts.first_skipped, c.first_skipped) << c.tree;
    EXPECT_EQ(CompactJson(tree), c.tree);
  }
}

// A dictionary file from another program may hold a value that is no group
// where a word belongs: nothing can be stored there, and the line counts as
// skipped, not as stored.
TEST(StoreWordListTest, AWordWhosePlaceHoldsNoGroupIsSkipped) {
  std::optional<JsonValue> tree =
      ParseJson(R"({"_03":"not a group","_04":{"d":7}})");
  ASSERT_TRUE(tree.has_value());
  const StoredLines counts =
      StoreWordList({u"cat=kat", u"dogs=dɒgz", u"bird=bɜːd"}, *tree);
  EXPECT_EQ(counts.stored, 1u);
  EXPECT_EQ(counts.skipped, 2u);
  EXPECT_EQ(counts.first_skipped, 1u);
  EXPECT_EQ(
      CompactJson(*tree),
      R"({"_04":{"d":7,"b":{"bird":"b\u025c\u02d0d"}},"_03":"not a group"})");
}

// The same list in every encoding a list file may have gives the same tree.
// Tests run in the C locale, whose code page counts as UTF-8.
TEST(ImportWordListTest, ReadsEveryEncodingAlike) {
  const std::u16string list = u"Cat=kæt\r\nA=ei\nbook=bʊk\r=skip\r\n";
  const std::string utf8 = "Cat=kæt\r\nA=ei\nbook=bʊk\r=skip\r\n";
  const auto utf16 = [&](bool big_endian) {
    return (big_endian ? "\xFE\xFF" : "\xFF\xFE") +
           EncodeUtf16(list, big_endian);
  };
  const std::pair<const char*, std::string> files[] = {
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + utf8},
      {"UTF-16 LE", utf16(false)},
      {"UTF-16 BE", utf16(true)},
      {"code page", utf8},
  };
  for (const auto& [encoding, bytes] : files) {
    SCOPED_TRACE(encoding);
    ScopedWorkingDirectory dir;
    WriteBytes("list.txt", bytes);
    FakeWindow window;
    const ImportOutcome outcome =
        ImportWordList("list.txt", nullptr, window, window, FixedTime);
    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.stored_lines, 3u);
    EXPECT_EQ(
        DictionaryFileText(),
        R"({"_04":{"b":{"book":"b\u028ak"}},"_03":{"c":{"cat":"k\u00e6t"}},)"
        R"("_01":{"A":"ei"}})");
  }
}

class ImportCommandTest : public ::orvane::testing::ProgramStateTest {
 protected:
  ScopedWorkingDirectory dir_;
  FakeWindow window_;
};

TEST_F(ImportCommandTest, CreateDataRebuildsTheFileAndLeavesTheDictionary) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  PathPut(*Dictionary, u"_03.d.dog", u"old");
  WriteBytes("Dict.dat", "previous");
  WriteBytes("Dict.txt", "Cat=kat\r\n");

  const ImportOutcome outcome = CreateData(window_, window_, FixedTime);
  EXPECT_EQ(window_.log, kCompletedLog);
  EXPECT_EQ(outcome.backup, "2403151430.dat");
  EXPECT_EQ(ReadBytes("2403151430.dat"), "previous");
  EXPECT_EQ(DictionaryFileText(), R"({"_03":{"c":{"cat":"kat"}}})");
  EXPECT_EQ(CompactJson(*Dictionary), R"({"_03":{"d":{"dog":"old"}}})");
  EXPECT_FALSE(DictionaryModified);
}

TEST_F(ImportCommandTest, AListWithoutUsableLinesStillReplacesTheFile) {
  WriteBytes("Dict.dat", "previous");
  WriteBytes("Dict.txt", "no equals sign\r\n=kat\r\n");
  CreateData(window_, window_, FixedTime);
  EXPECT_EQ(window_.log, kCompletedLog);
  EXPECT_EQ(ReadBytes("2403151430.dat"), "previous");
  EXPECT_EQ(DictionaryFileText(), "{}");
}

TEST_F(ImportCommandTest, WithoutADictionaryFileCreateDataWritesANewOne) {
  WriteBytes("Dict.txt", "Cat=kat\r\n");
  const ImportOutcome outcome = CreateData(window_, window_, FixedTime);
  EXPECT_EQ(outcome.backup, "");
  EXPECT_EQ(DictionaryFileText(), R"({"_03":{"c":{"cat":"kat"}}})");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "Dict.txt"}));
}

TEST_F(ImportCommandTest, AppDataMergesIntoTheDictionaryAndWritesItAll) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  PathPut(*Dictionary, u"_03.d.dog", u"dɒg");
  PathPut(*Dictionary, u"_03.c.cat", u"old");
  DictionaryModified = true;
  WriteBytes("Dict.dat", "previous");
  WriteBytes("Add.txt", "cat=kat\r\nA=ei\r\n");

  const ImportOutcome outcome = AppData(window_, window_, FixedTime);
  EXPECT_EQ(window_.log, kCompletedLog);
  EXPECT_EQ(outcome.stored_lines, 2u);
  EXPECT_EQ(PathGet(*Dictionary, u"_03.c.cat"), u"kat");
  EXPECT_EQ(PathGet(*Dictionary, u"_01.A"), u"ei");
  EXPECT_EQ(DictionaryFileText(), CompactJson(*Dictionary));
  EXPECT_EQ(ReadBytes("2403151430.dat"), "previous");
  EXPECT_TRUE(DictionaryModified) << "the question at exit must stay";
}

// A merge that brings nothing new used to make a backup equal to the file
// every time. With unsaved single-entry edits in Dictionary the file
// changes, so it is written as before.
TEST_F(ImportCommandTest, AppDataThatChangesNothingWritesNothing) {
  struct Case {
    const char* name;
    const char* list;
    bool edited;
    bool unchanged;
  };
  const Case cases[] = {
      {"every line already there", "cat=kat\r\nA=ei\r\n", false, true},
      {"no usable line", "no equals sign\r\n=kat\r\n", false, true},
      {"a changed transcription", "cat=kæt\r\n", false, false},
      {"a new word", "dog=dɒg\r\n", false, false},
      {"nothing new, but an unsaved edit", "cat=kat\r\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    window_.log.clear();
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
    PathPut(*Dictionary, u"_03.c.cat", u"kat");
    PathPut(*Dictionary, u"_01.A", u"ei");
    SaveDictionaryFile(*Dictionary);
    const std::string before = ReadBytes("Dict.dat");
    if (c.edited) PathPut(*Dictionary, u"_03.o.owl", u"aʊl");
    WriteBytes("Add.txt", c.list);

    const ImportOutcome outcome = AppData(window_, window_, FixedTime);
    EXPECT_EQ(window_.log, kCompletedLog);
    EXPECT_TRUE(outcome.imported);
    EXPECT_EQ(outcome.unchanged, c.unchanged);
    EXPECT_EQ(std::filesystem::exists("2403151430.dat"), !c.unchanged);
    EXPECT_EQ(outcome.backup, c.unchanged ? "" : "2403151430.dat");
    if (c.unchanged) {
      EXPECT_EQ(ReadBytes("Dict.dat"), before);
    }
    EXPECT_EQ(DictionaryFileText(), CompactJson(*Dictionary));
  }
}

TEST_F(ImportCommandTest, AMissingListDoesNothingAtAll) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  WriteBytes("Dict.dat", "previous");
  std::filesystem::create_directory("Dict.txt");  // a folder is no list
  EXPECT_FALSE(CreateData(window_, window_, FixedTime).imported);
  EXPECT_FALSE(AppData(window_, window_, FixedTime).imported);
  EXPECT_EQ(window_.log, std::vector<std::string>{});
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "Dict.txt"}));
}

TEST_F(ImportCommandTest, AppDataWithoutADictionaryFailsBeforeShowingAnything) {
  WriteBytes("Add.txt", "cat=kat\r\n");
  try {
    AppData(window_, window_, FixedTime);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kNoDictionaryMessage);
  }
  EXPECT_EQ(window_.log, std::vector<std::string>{});
  EXPECT_EQ(Listing(), std::vector<std::string>{"Add.txt"});
}

// The previous dictionary used to be lost when two imports ran in the same
// minute: the second backup name was taken, the move failed silently, and
// the file was replaced anyway.
TEST_F(ImportCommandTest, ImportsOfOneMinuteKeepEveryPreviousFile) {
  WriteBytes("Dict.txt", "one=1\r\n");
  CreateData(window_, window_, FixedTime);
  const std::string first = ReadBytes("Dict.dat");
  WriteBytes("Dict.txt", "two=2\r\n");
  CreateData(window_, window_, FixedTime);
  const std::string second = ReadBytes("Dict.dat");
  WriteBytes("Dict.txt", "six=6\r\n");
  CreateData(window_, window_, FixedTime);

  EXPECT_EQ(ReadBytes("2403151430.dat"), first);
  EXPECT_EQ(ReadBytes("2403151430-2.dat"), second);
  EXPECT_EQ(DictionaryFileText(), R"({"_03":{"s":{"six":"6"}}})");
}

// A list that claims UTF-8 but is not used to read as empty and replace the
// dictionary by an empty one, showing DoneStatus.
TEST_F(ImportCommandTest, AListWithTheUtf8MarkButOtherBytesIsAnError) {
  WriteBytes("Dict.dat", "previous");
  WriteBytes("Dict.txt",
             "\xEF\xBB\xBF"
             "caf\xE9=kafe\r\n");
  try {
    CreateData(window_, window_, FixedTime);
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(std::string(error.what()),
              "Word list \"" + FullFileName("Dict.txt") +
                  "\" begins with the UTF-8 byte-order mark but is not valid "
                  "UTF-8; nothing was imported.");
  }
  EXPECT_EQ(window_.log, kFailedLog);
  EXPECT_EQ(ReadBytes("Dict.dat"), "previous");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "Dict.txt"}));
}

TEST_F(ImportCommandTest, AFailedWriteKeepsTheFileAndTheMergedEntries) {
  Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
  WriteBytes("Dict.dat", "previous");
  chmod("Dict.dat", 0444);
  WriteBytes("Add.txt", "cat=kat\r\n");
  EXPECT_THROW(AppData(window_, window_, FixedTime), Error);
  EXPECT_EQ(window_.log, kFailedLog);
  EXPECT_EQ(ReadBytes("Dict.dat"), "previous");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Add.txt", "Dict.dat"}));
  EXPECT_EQ(PathGet(*Dictionary, u"_03.c.cat"), u"kat");
}

}  // namespace
}  // namespace orvane
