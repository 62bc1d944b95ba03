// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_backup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <regex>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_writer.h"
#include "maintenance/fake_window.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::FixedTime;
using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::SystemError;
using ::orvane::testing::SystemErrorText;
using ::orvane::testing::WriteBytes;
using ::testing::HasSubstr;

// Checks replacing the dictionary file with a backup kept, and reporting a lost file.
// BackupFileName turns a local time and an attempt number into a ten-digit name.
// ReplaceDictionaryFile stages the new file, reads the clock, keeps the previous file under the
// first free such name, then renames the staged file to Dict.dat. KeepBackup does the keeping
// alone, by link or by copy. Several tests pass a clock that breaks the file system when read, so
// the steps after staging fail. NewestBackup and MissingDictionaryMessage find the latest backup
// by name when Dict.dat is gone.
std::tm Time(int year, int month, int day, int hour, int minute) {
  std::tm time{};
  // std::tm counts years from 1900 and months from 0, so a year Y is stored as Y - 1900 and month
  // M as M - 1.
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  return time;
}

TEST(BackupFileNameTest, TenDigitsOfTheLocalMinuteThenACounter) {
  struct Case {
    std::tm time;
    int attempt;
    const char* name;
  };
  // The name is two digits each of year, month, day, hour and minute, so the years 2105 and 2005
  // both give 05. Attempt 1 adds no suffix, and later attempts add -N with no padding, as -11
  // shows.
  const Case cases[] = {
      {Time(2024, 3, 15, 14, 30), 1, "2403151430.dat"},
      {Time(2000, 1, 1, 0, 0), 1, "0001010000.dat"},
      {Time(1999, 12, 31, 23, 59), 1, "9912312359.dat"},
      {Time(2105, 7, 4, 9, 5), 1, "0507040905.dat"},
      {Time(2024, 3, 15, 14, 30), 2, "2403151430-2.dat"},
      {Time(2024, 3, 15, 14, 30), 11, "2403151430-11.dat"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupFileName(c.time, c.attempt), c.name);
  }
  // Called without an attempt, the name has no suffix, as for attempt 1.
  const std::string now = BackupFileName(SystemLocalTime());
  EXPECT_TRUE(std::regex_match(now, std::regex("[0-9]{10}\\.dat"))) << now;
}

JsonValue OneEntryTree(std::u16string_view word, std::u16string_view text) {
  JsonValue tree = JsonValue::Object();
  PathPut(tree, BuildEntryKey(word), text);
  return tree;
}

// The dictionary file a tree gives, to compare files with.
std::string FileOf(const JsonValue& tree) { return DictionaryFileBytes(tree); }

TEST(ReplaceDictionaryFileTest, WithoutAPreviousFileWritesANewOne) {
  ScopedWorkingDirectory dir;
  const JsonValue tree = OneEntryTree(u"cat", u"kat");
  // With no previous Dict.dat the returned backup name is empty and only the new file exists.
  EXPECT_EQ(ReplaceDictionaryFile(tree, FixedTime), "");
  EXPECT_EQ(ReadBytes("Dict.dat"), FileOf(tree));
  EXPECT_EQ(Listing(), std::vector<std::string>{"Dict.dat"});
}

TEST(ReplaceDictionaryFileTest, KeepsThePreviousFileUnderTheFirstFreeName) {
  struct Case {
    std::vector<std::string> taken_files;
    std::vector<std::string> taken_folders;
    std::string backup;
  };
  // Each case pre-creates names in a fresh directory, and the backup must take the lowest free
  // attempt. A gap is used: with only -2 taken, the bare name is free. A folder counts as taken,
  // and names of neighbouring minutes do not matter.
  const Case cases[] = {
      {{}, {}, "2403151430.dat"},
      {{"2403151430.dat"}, {}, "2403151430-2.dat"},
      {{"2403151430.dat", "2403151430-2.dat"}, {}, "2403151430-3.dat"},
      {{"2403151430-2.dat"}, {}, "2403151430.dat"},
      {{}, {"2403151430.dat"}, "2403151430-2.dat"},
      {{"2403151429.dat", "2403151431.dat"}, {}, "2403151430.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backup);
    ScopedWorkingDirectory dir;
    // Each taken file holds its own name, so an overwrite shows in the check below.
    for (const std::string& name : c.taken_files) WriteBytes(name, name);
    for (const std::string& name : c.taken_folders) {
      std::filesystem::create_directory(name);
    }
    WriteBytes("Dict.dat", "previous");
    const JsonValue tree = OneEntryTree(u"cat", u"kat");

    EXPECT_EQ(ReplaceDictionaryFile(tree, FixedTime), c.backup);
    EXPECT_EQ(ReadBytes(c.backup), "previous");
    EXPECT_EQ(ReadBytes("Dict.dat"), FileOf(tree));
    for (const std::string& name : c.taken_files) {
      EXPECT_EQ(ReadBytes(name), name) << "an earlier backup was replaced";
    }
    // Two entries beyond the pre-created ones, the new Dict.dat and the backup, so no staged file
    // is left behind.
    EXPECT_EQ(Listing().size(),
              c.taken_files.size() + c.taken_folders.size() + 2);
  }
}

// The backup is the previous file itself under a second name: "Dict.dat"
// is never renamed away, so no moment passes without it.
TEST(ReplaceDictionaryFileTest, TheBackupIsThePreviousFileItself) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", "previous");
  // The test expects StampFile to return false for each existing file it stamps.
  platform::FileStamp previous, backup;
  ASSERT_FALSE(platform::StampFile("Dict.dat", previous));
  ReplaceDictionaryFile(OneEntryTree(u"cat", u"kat"), FixedTime);
  ASSERT_FALSE(platform::StampFile("2403151430.dat", backup));
  EXPECT_EQ(backup, previous);
}

// Where the file system has no hard links the backup is a copy, made as
// carefully: staged, then renamed to a name that is still free.
TEST(KeepBackupTest, CopiesToTheFirstFreeNameWhenAskedTo) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", "previous");
  WriteBytes("2403151430.dat", "earlier backup");
  // KeepBackup takes a time, not a clock, and returns the name it chose. With 2403151430.dat
  // taken, the copy lands at -2 and the earlier backup keeps its bytes.
  EXPECT_EQ(KeepBackup("Dict.dat", FixedTime(), BackupMethod::kCopy),
            "2403151430-2.dat");
  EXPECT_EQ(ReadBytes("2403151430-2.dat"), "previous");
  EXPECT_EQ(ReadBytes("2403151430.dat"), "earlier backup");
  EXPECT_EQ(ReadBytes("Dict.dat"), "previous");
  // Only the three named files remain, so no staged copy is left.
  EXPECT_EQ(Listing(), (std::vector<std::string>{
                           "2403151430-2.dat", "2403151430.dat", "Dict.dat"}));
  // A source that does not exist gives an empty name instead of an error.
  EXPECT_EQ(KeepBackup("missing.dat", FixedTime(), BackupMethod::kCopy), "");
}

TEST(ReplaceDictionaryFileTest, FollowsASymbolicLinkAndKeepsTheBackupBesideIt) {
  ScopedWorkingDirectory dir;
  std::filesystem::create_directory("real");
  WriteBytes("real/Dict.dat", "previous");
  // Where a symbolic link cannot be made the test is skipped.
  if (!testing::MakeSymlink("real/Dict.dat", "Dict.dat")) {
    GTEST_SKIP() << testing::kNoSymlinks;
  }
  const JsonValue tree = OneEntryTree(u"cat", u"kat");
  ReplaceDictionaryFile(tree, FixedTime);
  // Dict.dat is still a link afterwards, so the new bytes went to its target. The backup sits in
  // real/ beside the target, not beside the link.
  EXPECT_TRUE(std::filesystem::is_symlink("Dict.dat"));
  EXPECT_EQ(ReadBytes("Dict.dat"), FileOf(tree));
  EXPECT_EQ(ReadBytes("real/2403151430.dat"), "previous");
}

// Failures before anything is moved: the previous file stays as it was, and
// neither a backup nor a staged file is left.
TEST(ReplaceDictionaryFileTest, AFileThatCannotBeStagedChangesNothing) {
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::filesystem::path path;
    std::string reason;
  };
  // Each case blocks staging in its own way: a read-only Dict.dat, a folder in its place, a path
  // through a plain file, or a path into a missing folder. The expected message names the full
  // path and then the system's reason.
  const Case cases[] = {
      {"read-only Dict.dat",
       [] {
         WriteBytes("Dict.dat", "previous");
         // 0444 leaves read permission only, for owner, group and others.
         chmod("Dict.dat", 0444);
       },
       "Dict.dat", SystemErrorText(SystemError::kAccessDenied)},
      {"a folder named Dict.dat",
       [] { std::filesystem::create_directories("Dict.dat/inside"); },
       "Dict.dat", "Is a directory"},
      {"a file where the folder should be",
       [] { WriteBytes("Dict.dat", "previous"); }, "Dict.dat/Dict.dat",
       SystemErrorText(SystemError::kNotAFolder)},
      {"a folder that does not exist",
       [] { WriteBytes("Dict.dat", "previous"); }, "missing/Dict.dat",
       SystemErrorText(SystemError::kNoSuchFolder)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkingDirectory dir;
    c.setup();
    // The listing after setup must be the same after the failure, so no staged or backup file may
    // remain.
    const std::vector<std::string> before = Listing();
    try {
      ReplaceDictionaryFile(OneEntryTree(u"cat", u"kat"), FixedTime, c.path);
      ADD_FAILURE() << "no error";
    } catch (const Error& error) {
      EXPECT_THAT(error.what(),
                  HasSubstr("Cannot create file \"" + FullFileName(c.path) +
                            "\". " + c.reason));
    }
    EXPECT_EQ(Listing(), before);
    if (FileExists("Dict.dat")) {
      EXPECT_EQ(ReadBytes("Dict.dat"), "previous");
    }
  }
}

// The clock is read between staging and moving: these tests use it to break
// the file system at exactly that moment.
TEST(ReplaceDictionaryFileTest, AFailedMoveAsideStopsBeforeTheFileIsReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows renames no folder that holds an open file";
#endif
  ScopedWorkingDirectory dir;
  std::filesystem::create_directory("d");
  WriteBytes("d/Dict.dat", "previous");
  // The folder is swapped for a plain file, so the previous file can no
  // longer be reached under its name: the move fails with ENOTDIR.
  const auto swap_folder = [] {
    // FixedTime is still returned, so the backup name 2403151430.dat can be checked in the
    // message.
    std::filesystem::rename("d", "moved");
    WriteBytes("d", "");
    return FixedTime();
  };
  try {
    ReplaceDictionaryFile(OneEntryTree(u"cat", u"kat"), swap_folder,
                          "d/Dict.dat");
    FAIL() << "no error";
  } catch (const Error& error) {
    // The whole message is compared: both full paths and the system text, with the backup name
    // already chosen when the move failed.
    EXPECT_EQ(std::string(error.what()),
              "Cannot move file \"" + FullFileName("d/Dict.dat") + "\" to \"" +
                  FullFileName("d/2403151430.dat") + "\". Not a directory");
  }
  // The previous file survives in the moved folder, and no backup was made beside it.
  EXPECT_EQ(ReadBytes("moved/Dict.dat"), "previous");
  EXPECT_FALSE(std::filesystem::exists("moved/2403151430.dat"));
}

TEST(ReplaceDictionaryFileTest,
     AFailedFinalRenameKeepsThePreviousFileAndNoNewBackup) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows removes no file that is open for writing";
#endif
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", "previous");
  // With 2403151430.dat taken, a new backup would be 2403151430-2.dat. The final listing shows
  // none remains and the earlier backup is untouched.
  WriteBytes("2403151430.dat", "earlier backup");
  // The staged file disappears, so the rename to "Dict.dat" fails after the
  // previous file was moved aside.
  const auto remove_staged = [] {
    for (const std::string& name : Listing()) {
      // The staged file is found by its ".Dict.dat." prefix in the same folder.
      if (name.starts_with(".Dict.dat.")) std::filesystem::remove(name);
    }
    return FixedTime();
  };
  try {
    ReplaceDictionaryFile(OneEntryTree(u"cat", u"kat"), remove_staged);
    FAIL() << "no error";
  } catch (const Error& error) {
    // The error is reported against Dict.dat, which afterwards still holds the previous bytes.
    EXPECT_THAT(error.what(),
                HasSubstr("Cannot create file \"" + FullFileName("Dict.dat")));
  }
  EXPECT_EQ(ReadBytes("Dict.dat"), "previous");
  EXPECT_EQ(ReadBytes("2403151430.dat"), "earlier backup");
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"2403151430.dat", "Dict.dat"}));
}

// "Dict.dat" lost while a backup exists: the message at start names the
// newest backup, so the user knows what to put back.
TEST(MissingDictionaryMessageTest, NamesTheNewestBackup) {
  struct Case {
    std::vector<std::string> files;
    std::vector<std::string> folders;
    std::string newest;  // empty: no backup
  };
  // A name counts only with exactly ten digits and the .dat extension, optionally with -N after
  // the digits. A counter of 1 or one with a leading zero is ignored, and so are nine digits, a
  // letter or another extension. The newest is chosen by the digits and then by the counter as a
  // number, so -10 beats -2. Folders are skipped even with a later name.
  const Case cases[] = {
      {{}, {}, ""},
      {{"Dict.txt", "2403151430.txt", "240315143.dat", "2403151430-1.dat",
        "2403151430-02.dat", "x403151430.dat"},
       {},
       ""},
      {{"2403151430.dat", "2403151429.dat", "2303151431.dat"},
       {},
       "2403151430.dat"},
      {{"2403151430.dat", "2403151430-2.dat", "2403151430-10.dat"},
       {},
       "2403151430-10.dat"},
      {{"2403151430.dat"}, {"2403151431.dat"}, "2403151430.dat"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newest);
    ScopedWorkingDirectory dir;
    for (const std::string& name : c.files) WriteBytes(name, "");
    for (const std::string& name : c.folders) {
      std::filesystem::create_directory(name);
    }
    // NewestBackup gives the path with a "./" prefix, or an empty string when no name qualifies.
    EXPECT_EQ(NewestBackup(), c.newest.empty() ? "" : "./" + c.newest);
    // Both messages open with the same fixed text. Only when a backup exists does the message go
    // on to give its full path and say to rename or copy it to Dict.dat.
    const std::string expected =
        c.newest.empty()
            ? "数据文件丢失!"
            : "数据文件丢失! The newest backup of the dictionary is \"" +
                  FullFileName(c.newest) +
                  "\": rename or copy it to \"Dict.dat\" to use it.";
    EXPECT_EQ(MissingDictionaryMessage(), expected);
  }
}

}  // namespace
}  // namespace orvane
