// SPDX-License-Identifier: GPL-3.0-or-later

// Bad input of every kind the program meets, and writes that fail: what the
// user is told, and that no file is left damaged or lost. docs/bad-input.md
// lists these cases with the test behind each.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/file.h>
#include <unistd.h>
#endif

#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "annotation/missing_words.h"
#include "common/error.h"
#include "common/text_file.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"
#include "maintenance/fake_window.h"
#include "maintenance/json_export.h"
#include "maintenance/word_list_import.h"
#include "robustness/failing_file_system.h"
#include "state/missing_word_set.h"
#include "state/program_state.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FailingFileSystem;
using ::orvane::testing::FakeWindow;
using ::orvane::testing::FixedTime;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using namespace std::string_literals;

constexpr char kBackupName[] = "2403151430.dat";  // the name at FixedTime

std::string Pack(std::string text, int64_t length = -1) {
  PackStream(text);
  if (length >= 0) {
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>(length >> (8 * i));
  }
  return text;
}

std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "no error";
}

// Every file of the working directory with its bytes (large ones by size
// and hash, to keep failure messages short).
std::map<std::string, std::string> Snapshot() {
  std::map<std::string, std::string> files;
  for (const std::string& name : Listing()) {
    if (!std::filesystem::is_regular_file(name)) continue;
    std::string bytes = ReadBytes(name);
    if (bytes.size() > 4096) {
      bytes = std::to_string(bytes.size()) + " bytes, hash " +
              std::to_string(std::hash<std::string>()(bytes));
    }
    files[name] = std::move(bytes);
  }
  return files;
}

class BadInputTest : public ::orvane::testing::ProgramStateTest {
 protected:
  FakeWindow window_;
};

// A "Dict.dat" from elsewhere that holds no dictionary: start-up says so and
// leaves the file alone; the merge refuses to run without a dictionary; the
// rebuild keeps the bad file, byte for byte, under the backup name.
TEST_F(BadInputTest, ADictionaryFileWithoutADictionaryIsReportedAndKept) {
  const std::string one_entry = R"({"_01":{"a":"ei"}})";
  const std::string damaged_message = "damaged: it holds no dictionary.";
  std::string bit_flipped = Pack(one_entry);
  bit_flipped[bit_flipped.size() - 3] ^= 0x10;
  const std::string packed = Pack(one_entry);
  std::string wrong_checksum = packed;
  wrong_checksum.back() ^= 0x01;
  std::string nested;
  for (int i = 0; i < 600; ++i) nested += "{\"a\":";
  // Four million bytes that would make a tree of 80 bytes per text byte.
  std::string repeated_entries = R"({"_01":{)";
  while (repeated_entries.size() < 4000000) repeated_entries += R"("a":"x",)";
  repeated_entries += R"("a":"x"}})";
  struct Case {
    const char* name;
    std::string bytes;
    std::string message;  // the whole message, or the end of it
  };
  const Case cases[] = {
      {"empty", "", damaged_message},
      {"1 byte", "\x12", "Stream read error"},
      {"2 bytes", "\x12\0"s, "Stream read error"},
      {"3 bytes", "\x12\0\0"s, "Stream read error"},
      {"only the length", "\x12\0\0\0"s, "data error"},
      {"not a zlib stream", "\x12\0\0\0garbage"s, "data error"},
      {"damaged stream", bit_flipped, "data error"},
      {"truncated stream", Pack(one_entry).substr(0, 12), "data error"},
      {"stream without its last byte", packed.substr(0, packed.size() - 1),
       "data error"},
      {"stream without its checksum", packed.substr(0, packed.size() - 4),
       "data error"},
      {"stream without its last 5 bytes", packed.substr(0, packed.size() - 5),
       "data error"},
      {"wrong checksum", wrong_checksum, "data error"},
      {"forged length, too large", Pack(one_entry, kMaxDictionaryTextBytes),
       "data error"},
      {"declared length above 1 GiB", Pack(one_entry, 0xFFFFFFFF),
       "is too large: it declares 4294967295 bytes of text, more than the "
       "1073741824 bytes (1 GiB) a dictionary may have."},
      {"declared length just above 1 GiB",
       Pack(one_entry, int64_t{kMaxDictionaryTextBytes} + 1),
       "is too large: it declares 1073741825 bytes of text, more than the "
       "1073741824 bytes (1 GiB) a dictionary may have."},
      {"a tree far larger than its text", Pack(repeated_entries),
       "is too large: its 4000009 bytes of text would take more than "
       "75108882 bytes of memory as a dictionary."},
      {"forged length, too small", Pack(one_entry, 6), damaged_message},
      {"deeply nested", Pack(nested + "1" + std::string(600, '}')),
       damaged_message},
      {"JSON array", Pack("[1,2]"), damaged_message},
      {"JSON string", Pack("\"text\""), damaged_message},
      {"JSON number", Pack("42"), damaged_message},
      {"UTF-16 text", Pack("\xFF\xFE{\0}\0"s), damaged_message},
      {"malformed JSON", Pack("{\"_01\":{\"a\":\"ei\""), damaged_message},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    WriteBytes("Dict.dat", c.bytes);
    WriteBytes("Dict.txt", "cat=k\xC3\xA6t\r\n");

    EXPECT_THAT(ErrorOf([] { Dictionary = LoadStartupDictionary(); }),
                ::testing::EndsWith(c.message));
    EXPECT_EQ(Dictionary, nullptr);
    WriteBytes("Add.txt", "dog=d\xC9\x92g\r\n");
    EXPECT_EQ(ErrorOf([&] { AppData(window_, window_, FixedTime); }),
              kNoDictionaryMessage);
    EXPECT_EQ(ReadBytes("Dict.dat"), c.bytes);

    CreateData(window_, window_, FixedTime);
    EXPECT_EQ(ReadBytes(kBackupName), c.bytes);
    EXPECT_EQ(PathGet(*LoadStartupDictionary(), u"_03.c.cat"), u"kæt");
  }
  // The damaged-file message names the file in full.
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", "");
  EXPECT_EQ(ErrorOf([] { LoadStartupDictionary(); }),
            "Dictionary file \"" + FullFileName("Dict.dat") +
                "\" is damaged: it holds no dictionary.");
}

TEST_F(BadInputTest, AMissingDictionaryFileStopsStartUpAndWritesNothing) {
  ScopedWorkingDirectory dir;
  WriteBytes("Tmp.txt", "text");
  std::filesystem::create_directory("Dict.dat.d");
  for (const char* missing : {"Dict.dat", "Dict.dat.d"}) {
    EXPECT_EQ(ErrorOf([&] { LoadStartupDictionary(missing); }),
              "数据文件丢失!");
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat.d", "Tmp.txt"}));
}

// Word lists in broken encodings, with NUL or with huge lines are imported
// as far as they can be read; the previous "Dict.dat" is kept as a backup
// and the new one loads again with what was read.
TEST_F(BadInputTest, BrokenWordListsImportWhatTheyHoldAndKeepTheOldFile) {
  const std::string huge_word(100000, 'w');
  struct Case {
    const char* name;
    std::string list;
    std::u16string key;  // of an entry the list must give
    std::u16string transcription;
    std::u16string absent_key;  // of an entry it must not give, or empty
  };
  const Case cases[] = {
      {"code-page bytes that are not UTF-8", "caf\xE9=x\r\nok=y\r\n",
       u"_04.c.caf\uFFFD", u"x", u""},
      {"UTF-16 with a lone surrogate",
       "\xFF\xFE"
       "a\0\0\xD8=\0b\0"s,
       u"_02.a.a\xD800", u"b", u""},
      {"UTF-16 with an odd last byte", "\xFF\xFEo\0k\0=\0y\0Z"s, u"_02.o.ok",
       u"y", u""},
      {"NUL ends the text", "ok=y\r\nnul\0=z\r\nafter=w\r\n"s, u"_02.o.ok",
       u"y", u"_05.a.after"},
      {"huge line", huge_word + "=" + std::string(100000, 't') + "\r\nok=y",
       u"_100000.w." + std::u16string(huge_word.begin(), huge_word.end()),
       std::u16string(100000, u't'), u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    WriteBytes("Dict.dat", "previous");
    WriteBytes("Dict.txt", c.list);
    CreateData(window_, window_, FixedTime);
    EXPECT_EQ(window_.log, ::orvane::testing::kCompletedLog);
    window_.log.clear();
    EXPECT_EQ(ReadBytes(kBackupName), "previous");
    const std::unique_ptr<JsonValue> tree = LoadStartupDictionary();
    EXPECT_EQ(PathGet(*tree, c.key), c.transcription);
    if (!c.absent_key.empty()) {
      EXPECT_EQ(PathGet(*tree, c.absent_key), u"");
    }
  }
}

// "Tmp.txt" (and any list) in a broken encoding, with NUL or a huge line is
// read without an error; what cannot be decoded becomes U+FFFD, a NUL ends
// the text, and the file is not touched. Before the editor's text is
// written over a file that could not be read without loss, that file is
// kept unchanged as "Tmp-original.txt", and the user is told.
TEST_F(BadInputTest, BrokenEditorTextReadsAsFarAsItGoes) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u16string text;
    bool kept;
  };
  const Case cases[] = {
      {"code-page bytes", "a\xFF\xFE", u"a\uFFFD\uFFFD", true},
      {"UTF-8 mark, then other bytes",
       "\xEF\xBB\xBF"
       "caf\xE9\r\n",
       u"", true},
      {"UTF-16 with an odd last byte", "\xFF\xFEx\0\n\0y"s, u"x\r\n", true},
      {"NUL", "before\nNUL\0after"s, u"before\r\nNUL", true},
      {"huge line", std::string(1 << 20, 'x') + "\r",
       std::u16string(1 << 20, u'x') + u"\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    WriteBytes("Tmp.txt", c.bytes);
    const std::string notice = KeepIncompleteTextFile("Tmp.txt");
    EXPECT_EQ(LoadEditorText("Tmp.txt"), c.text);
    EXPECT_EQ(ReadBytes("Tmp.txt"), c.bytes);
    EXPECT_EQ(notice.empty(), !c.kept) << notice;
    EXPECT_EQ(SaveEditorText("Tmp.txt", c.text + u"typed"), "");
    if (c.kept) {
      EXPECT_EQ(ReadBytes("Tmp-original.txt"), c.bytes);
    }
    EXPECT_EQ(Listing().size(), c.kept ? 2u : 1u);
  }
}

// A file held open and locked by another program: locks on Linux bind only
// programs that ask for them, and the program replaces files by renaming a
// complete new one over them, so the other program keeps reading the old
// content whole while "Dict.dat" holds the new one.
TEST_F(BadInputTest, AFileLockedByAnotherProgramIsReplacedWhole) {
#ifdef _WIN32
  GTEST_SKIP() << "advisory locks (flock) are POSIX's; Windows locks bind "
                  "every program";
#else
  ScopedWorkingDirectory dir;
  JsonValue tree = JsonValue::Object();
  PathPut(tree, u"_03.c.cat", u"kæt");
  SaveDictionaryFile(tree);
  const std::string before = ReadBytes("Dict.dat");
  const int other = open("Dict.dat", O_RDONLY);
  ASSERT_GE(other, 0);
  ASSERT_EQ(flock(other, LOCK_EX), 0);

  PathPut(tree, u"_03.d.dog", u"dɒg");
  SaveDictionaryFile(tree);
  std::string seen(before.size() + 16, '\0');
  seen.resize(static_cast<size_t>(pread(other, seen.data(), seen.size(), 0)));
  EXPECT_EQ(seen, before);
  close(other);
  EXPECT_EQ(PathGet(*LoadStartupDictionary(), u"_03.d.dog"), u"dɒg");
#endif
}

// Every write of the program against a real failing file system: the error
// names the file and the system's reason; every file that was there keeps
// its bytes, and nothing new is left behind (no backup, no staged file).
class FailingWriteTest
    : public BadInputTest,
      public ::testing::WithParamInterface<FailingFileSystem::Kind> {};

TEST_P(FailingWriteTest, NoFileIsDamagedOrLost) {
  std::unique_ptr<FailingFileSystem> fs = FailingFileSystem::Make(GetParam());
  const std::string unavailable = fs->Available();
  if (!unavailable.empty()) GTEST_SKIP() << unavailable;

  struct Writer {
    const char* name;
    const char* file;
    std::function<void(FakeWindow&)> write;
  };
  const Writer writers[] = {
      {"save at close", "Dict.dat",
       [](FakeWindow&) { SaveDictionaryFile(RequireDictionary()); }},
      {"CreateData", "Dict.dat",
       [](FakeWindow& w) { CreateData(w, w, FixedTime); }},
      {"AppData", "Dict.dat", [](FakeWindow& w) { AppData(w, w, FixedTime); }},
      {"ToJson", "Json.txt", [](FakeWindow& w) { ExportJson(w, w); }},
      {"missing-word log at close", "Err.txt",
       [](FakeWindow&) {
         MissingWordLogEnabled = true;
         MissingWords = std::make_unique<MissingWordSet>("root");
         MissingWords->Add(u"alpha");
         SaveMissingWords();
       }},
      {"editor text at close", "Tmp.txt",
       [](FakeWindow&) { SaveEditorText("Tmp.txt", u"the new text\r\n"); }},
  };
  for (const Writer& writer : writers) {
    SCOPED_TRACE(std::string(writer.name) + ", " + fs->How());
    ASSERT_TRUE(fs->Enter());
    Dictionary = std::make_unique<JsonValue>(JsonValue::Object());
    PathPut(*Dictionary, u"_03.c.cat", u"kæt");
    SaveDictionaryFile(*Dictionary);
    PathPut(*Dictionary, u"_05.h.hello", u"həˈləʊ");
    WriteBytes("Dict.txt", "dog=d\xC9\x92g\r\n");
    WriteBytes("Add.txt", "cow=ka\xCA\x8A\r\n");
    WriteBytes("Json.txt", "the previous export");
    WriteBytes("Err.txt", "zeta\r\n");
    WriteBytes("Tmp.txt", "the previous text");
    ASSERT_TRUE(fs->Break(writer.file));
    const std::map<std::string, std::string> before = Snapshot();

    EXPECT_EQ(ErrorOf([&] { writer.write(window_); }),
              "Cannot create file \"" + FullFileName(writer.file) + "\". " +
                  fs->Reason());
    EXPECT_EQ(Snapshot(), before);
    fs->Leave();
    window_.log.clear();
    MissingWordLogEnabled = false;
    MissingWords.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FailingWriteTest,
    ::testing::Values(FailingFileSystem::Kind::kReadOnlyDirectory,
                      FailingFileSystem::Kind::kLockedFile,
                      FailingFileSystem::Kind::kFullDisk),
    [](const auto& info) {
      switch (info.param) {
        case FailingFileSystem::Kind::kReadOnlyDirectory:
          return "ReadOnlyDirectory";
        case FailingFileSystem::Kind::kLockedFile:
          return "LockedFile";
        case FailingFileSystem::Kind::kFullDisk:
          return "FullDisk";
      }
      return "Unknown";
    });

}  // namespace
}  // namespace orvane
