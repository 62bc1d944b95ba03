// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/missing_words.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/error.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using ::testing::ElementsAre;

// The tests create and read log files by relative names inside `dir_`, and list that directory
// afterwards.
class MissingWordLogTest : public testing::ProgramStateTest {
 protected:
  void Collect(std::initializer_list<const char16_t*> words) {
    // Adds straight to the set, so the log must already have been started with a log file present.
    for (const char16_t* word : words) MissingWords->Add(word);
  }

  ScopedWorkingDirectory dir_;
};

TEST_F(MissingWordLogTest, StartsOnlyWhenTheLogFileIsThere) {
  const struct {
    std::vector<std::string> files;
    std::vector<std::string> directories;
    // Any case of "err.txt" switches the log on. Names that only contain it, and a directory with
    // that name, do not.
    bool enabled;
  } cases[] = {
      {{}, {}, false},
      {{"err.txt"}, {}, true},
      {{"Err.txt"}, {}, true},
      {{"ERR.TXT"}, {}, true},
      {{"err.txt.bak", "err.tx", "xerr.txt"}, {}, false},
      {{}, {"err.txt"}, false},
  };
  for (const auto& c : cases) {
    // A fresh directory for each case keeps one case's files out of the next case.
    ScopedWorkingDirectory dir;
    for (const std::string& file : c.files) WriteBytes(file, "");
    for (const std::string& d : c.directories) {
      std::filesystem::create_directory(d);
    }
    StartMissingWordLog();
    EXPECT_EQ(MissingWordLogEnabled, c.enabled)
        << ::testing::PrintToString(c.files);
    // The set exists exactly when the log is on, and it starts empty.
    EXPECT_EQ(MissingWords != nullptr, c.enabled);
    if (c.enabled) {
      EXPECT_TRUE(MissingWords->empty());
    }
  }
}

TEST_F(MissingWordLogTest, MergesIntoTheFileSortedWithoutCaseRepetitions) {
  WriteBytes("Err.txt", "apple\r\nZebra\r\napple\r\nApple\r\n");
  StartMissingWordLog();
  Collect({u"banana", u"ZEBRA"});
  SaveMissingWords();
  // Words are sorted without regard to case, and case variants collapse to the spelling found in
  // the file: apple/Apple gives "apple" and Zebra/ZEBRA gives "Zebra". Every line ends in CR LF.
  EXPECT_EQ(ReadBytes("Err.txt"), "apple\r\nbanana\r\nZebra\r\n");
  EXPECT_TRUE(MissingWords->empty());
  EXPECT_TRUE(MissingWordLogEnabled);

  // Words collected afterwards go in with the next merge.
  Collect({u"cherry", u""});
  SaveMissingWords();
  // The empty word becomes an empty line, which sorts first and gives the file a leading CR LF.
  EXPECT_EQ(ReadBytes("Err.txt"), "\r\napple\r\nbanana\r\ncherry\r\nZebra\r\n");
}

TEST_F(MissingWordLogTest, WritesTheFileFoundUnderAnySpelling) {
  WriteBytes("eRR.txt",
             "\xEF\xBB\xBF"
             "caf\xC3\xA9\r\n");
  StartMissingWordLog();
  Collect({u"Bar"});
  SaveMissingWords();
  // Read as UTF-8 by its mark, written back in the code page (UTF-8 here)
  // without it.
  EXPECT_EQ(ReadBytes("eRR.txt"), "Bar\r\ncaf\xC3\xA9\r\n");
  // The file is rewritten under the spelling it was found with; no second file appears.
  EXPECT_EQ(Listing(), std::vector<std::string>{"eRR.txt"});
}

TEST_F(MissingWordLogTest, CreatesErrTxtWhenTheFileWentAway) {
  WriteBytes("err.txt", "old\r\n");
  StartMissingWordLog();
  std::filesystem::remove("err.txt");
  Collect({u"new"});
  SaveMissingWords();
  // When the file is gone at save time, a new one is created under the name "Err.txt", holding
  // only the words collected since.
  EXPECT_EQ(Listing(), std::vector<std::string>{"Err.txt"});
  EXPECT_EQ(ReadBytes("Err.txt"), "new\r\n");
}

TEST_F(MissingWordLogTest, LeavesTheFileAloneWithNothingCollected) {
  const std::string bytes = "\xEF\xBB\xBFzeta\r\nalpha";
  WriteBytes("Err.txt", bytes);
  StartMissingWordLog();
  SaveMissingWords();
  // With nothing collected the file is not rewritten, so its byte-order mark and its missing final
  // CR LF survive.
  EXPECT_EQ(ReadBytes("Err.txt"), bytes);
}

TEST_F(MissingWordLogTest, LogOffNeverTouchesTheFile) {
  // The log stays off when no file existed at start, so a file created later is never written.
  StartMissingWordLog();
  WriteBytes("Err.txt", "zeta\r\nalpha\r\n");
  SaveMissingWords();
  EXPECT_EQ(ReadBytes("Err.txt"), "zeta\r\nalpha\r\n");
}

// A log file that could not be read without loss is not written back
// lossily: its bytes are kept under a copy's name first, the merge goes on
// with what could be read, and the message that says so is returned.
TEST_F(MissingWordLogTest, KeepsALogFileItCouldNotReadWithoutLoss) {
  struct Case {
    std::string bytes;
    const char* merged;
    const char* reason;
  };
  // Example outcomes: after a byte-order mark, invalid UTF-8 drops the whole old content; a NUL
  // cuts the text, so "zebra" is lost; and the stray byte 0xE9 is read as U+FFFD. The explicit
  // length 19 keeps the NUL inside the string.
  const Case cases[] = {
      {"\xEF\xBB\xBF"
       "apple\r\n\xFF\r\n",
       "new\r\n",
       "it begins with the UTF-8 byte-order mark but is not valid UTF-8"},
      {std::string("apple\r\nbad\0zebra\r\n", 19), "apple\r\nbad\r\nnew\r\n",
       "it holds a NUL character, where its text ends"},
      {"apple\r\ncaf\xE9\r\n", "apple\r\ncaf\xEF\xBF\xBD\r\nnew\r\n",
       "1 of its bytes is not valid in the character set UTF-8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    ScopedWorkingDirectory dir;
    WriteBytes("Err.txt", c.bytes);
    StartMissingWordLog();
    Collect({u"new"});
    EXPECT_EQ(SaveMissingWords(),
              "File \"" + FullFileName("Err.txt") +
                  "\" could not be read without loss: " + c.reason +
                  ". It is kept unchanged as \"" +
                  FullFileName("Err-original.txt") + "\".");
    EXPECT_EQ(ReadBytes("Err-original.txt"), c.bytes);
    EXPECT_EQ(ReadBytes("Err.txt"), c.merged);
    // Read back cleanly, the file is merged as any other.
    Collect({u"next"});
    // The rewritten file reads cleanly, so the second merge returns no message and makes no
    // further copy.
    EXPECT_EQ(SaveMissingWords(), "");
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{"Err-original.txt", "Err.txt"}));
  }
}

TEST_F(MissingWordLogTest, FailedWriteKeepsTheWordsForALaterTry) {
  WriteBytes("err.txt", "");
  StartMissingWordLog();
  Collect({u"kept"});
  std::filesystem::remove("err.txt");
  // With the file gone, a directory named Err.txt blocks the new file. The save then throws Error,
  // and the collected words stay in the set.
  std::filesystem::create_directory("Err.txt");
  EXPECT_THROW(SaveMissingWords(), Error);
  EXPECT_THAT(MissingWords->Words(), ElementsAre(u"kept"));

  std::filesystem::remove("Err.txt");
  SaveMissingWords();
  // Once the blocking directory is gone, the kept word is written on the next try.
  EXPECT_EQ(ReadBytes("Err.txt"), "kept\r\n");
}

}  // namespace
}  // namespace orvane
