// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "common/error.h"
#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::kNoSymlinks;
using ::orvane::testing::Listing;
using ::orvane::testing::MakeSymlink;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using ::testing::HasSubstr;

// Replacing keeps the old file's permissions: the second write leaves 0640 in place.
TEST(WriteFileAtomicallyTest, CreatesAndReplacesKeepingTheMode) {
  ScopedWorkingDirectory dir;
  WriteFileAtomically("a.dat", "one");
  EXPECT_EQ(ReadBytes("a.dat"), "one");
  chmod("a.dat", 0640);
  WriteFileAtomically("a.dat", "two");
  EXPECT_EQ(ReadBytes("a.dat"), "two");
#ifndef _WIN32  // Windows files have attributes, not these permissions
  struct stat st;
  ASSERT_EQ(stat("a.dat", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
#endif
  // Only a.dat is left, so no staged file outlives either write.
  EXPECT_EQ(Listing(), std::vector<std::string>{"a.dat"});
}

TEST(WriteFileAtomicallyTest, WritesThroughASymbolicLink) {
  ScopedWorkingDirectory dir;
  std::filesystem::create_directory("real");
  WriteBytes("real/Dict.dat", "old");
  if (!MakeSymlink("real/Dict.dat", "Dict.dat")) GTEST_SKIP() << kNoSymlinks;
  // The write goes to the link's target; the link itself stays a link rather than being replaced
  // by a plain file.
  WriteFileAtomically("Dict.dat", "new");
  EXPECT_TRUE(std::filesystem::is_symlink("Dict.dat"));
  EXPECT_EQ(ReadBytes("real/Dict.dat"), "new");
}

TEST(WriteFileAtomicallyTest, FailuresLeaveTheTargetAndNoTemporaryFile) {
  ScopedWorkingDirectory dir;
  WriteBytes("ro.txt", "old");
  chmod("ro.txt", 0444);
  std::filesystem::create_directory("folder.txt");
  // A read-only target raises Error and keeps its old content.
  EXPECT_THROW(WriteFileAtomically("ro.txt", "new"), Error);
  EXPECT_EQ(ReadBytes("ro.txt"), "old");
  try {
    WriteFileAtomically("folder.txt", "new");
    FAIL() << "no error";
  } catch (const Error& error) {
    // A directory in the target's place makes creation fail, and the message includes the reason
    // Is a directory.
    EXPECT_THAT(error.what(), HasSubstr("Cannot create file \""));
    EXPECT_THAT(error.what(), HasSubstr("Is a directory"));
  }
  // After both failures only the two original entries remain, so no staged file is left behind.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"folder.txt", "ro.txt"}));
}

TEST(StagedFileTest, TargetIsUntouchedUntilCommit) {
  ScopedWorkingDirectory dir;
  WriteBytes("a.dat", "old");
  {
    // The constructor writes the bytes to a separate staged file at once; target() returns the
    // path as it was given.
    StagedFile staged("a.dat", "new");
    EXPECT_EQ(staged.target(), "a.dat");
    EXPECT_EQ(ReadBytes("a.dat"), "old");
    EXPECT_EQ(Listing().size(), 2u);  // the target and the staged file
    staged.Commit();
  }
  EXPECT_EQ(ReadBytes("a.dat"), "new");
  { StagedFile abandoned("a.dat", "newer"); }
  // Destroying a StagedFile without Commit leaves the target as it was and removes the staged
  // file.
  EXPECT_EQ(ReadBytes("a.dat"), "new");
  EXPECT_EQ(Listing(), std::vector<std::string>{"a.dat"});
}

TEST(StagedFileTest, FailedCommitNamesTheFileAndRemovesTheStagedOne) {
  ScopedWorkingDirectory dir;
  StagedFile staged("a.dat", "new");
  // A non-empty directory in the target's place cannot be replaced.
  std::filesystem::create_directories("a.dat/inside");
  try {
    staged.Commit();
    FAIL() << "no error";
  } catch (const Error& error) {
    // The error quotes the target path, which ends in a.dat.
    EXPECT_THAT(error.what(), HasSubstr("Cannot create file \""));
    EXPECT_THAT(error.what(), HasSubstr("a.dat\""));
  }
  // The failed Commit removed its staged file, so only the directory remains.
  EXPECT_EQ(Listing(), std::vector<std::string>{"a.dat"});
}

// Both ways of moving must refuse to replace anything.
class MoveFileTest
    : public ::testing::TestWithParam<std::error_code (*)(
          const std::filesystem::path&, const std::filesystem::path&)> {};

// Both platform functions go through the same checks: an existing file or directory at the
// destination gives file_exists and leaves both sides as they were.
TEST_P(MoveFileTest, MovesToAFreeNameOnlyAndNeverReplaces) {
  const auto move = GetParam();
  ScopedWorkingDirectory dir;
  WriteBytes("from", "data");
  WriteBytes("taken", "other");
  std::filesystem::create_directory("taken-dir");

  EXPECT_EQ(move("from", "taken"), std::errc::file_exists);
  EXPECT_EQ(move("from", "taken-dir"), std::errc::file_exists);
  EXPECT_EQ(ReadBytes("from"), "data");
  EXPECT_EQ(ReadBytes("taken"), "other");

  // A free name succeeds with an empty error_code, and the source is gone afterwards.
  EXPECT_EQ(move("from", "free"), std::error_code());
  EXPECT_FALSE(std::filesystem::exists("from"));
  EXPECT_EQ(ReadBytes("free"), "data");
  // Once moved, the source no longer exists, so a second move reports no_such_file_or_directory.
  EXPECT_EQ(move("from", "elsewhere"), std::errc::no_such_file_or_directory);
  EXPECT_EQ(Listing(),
            (std::vector<std::string>{"free", "taken", "taken-dir"}));
}

INSTANTIATE_TEST_SUITE_P(RenameAndLink, MoveFileTest,
                         ::testing::Values(&platform::RenameNoReplace,
                                           &platform::RenameByLink));

// What a write cut short by a kill leaves: its staged file. Only old ones
// that no running write holds are removed, and nothing else.
TEST(RemoveStaleStagedFilesTest, RemovesOldLeftoversOfTheTargetOnly) {
  struct Case {
    const char* name;
    bool old;
    bool removed;
  };
  // A leftover counts only as a dot, the target's name in any case, a dot and exactly six letters
  // or digits; five or seven characters, a hyphen, a missing dot or another target's name are
  // kept, as is the lock file.
  const Case cases[] = {
      {".Dict.dat.AbC123", true, true},
      {".dict.DAT.x0y9Z1", true, true},    // the target named in another case
      {".Dict.dat.AbC123", false, false},  // may be a write under way
      {".Dict.dat.lock", true, false},
      {".Dict.dat.AbC12", true, false},
      {".Dict.dat.AbC1234", true, false},
      {".Dict.dat.AbC-23", true, false},
      {"Dict.dat.AbC123", true, false},
      {".Tmp.txt.AbC123", true, false},  // another target's
      {"2403151430.dat", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.old ? ", old" : ", new"));
    ScopedWorkingDirectory dir;
    WriteBytes("Dict.dat", "dictionary");
    WriteBytes(c.name, "staged");
    if (c.old) {
      // Backdates the file a minute past kStaleStagedFileAge so that it counts as old.
      std::filesystem::last_write_time(
          c.name, std::filesystem::file_time_type::clock::now() -
                      kStaleStagedFileAge - std::chrono::minutes(1));
    }
    // The return value is the number of files removed, here 1 or 0.
    EXPECT_EQ(RemoveStaleStagedFiles("Dict.dat"), c.removed ? 1u : 0u);
    EXPECT_EQ(std::filesystem::exists(c.name), !c.removed);
    // The target itself is never touched.
    EXPECT_EQ(ReadBytes("Dict.dat"), "dictionary");
  }
}

// "Dict.dat" as a symbolic link to "real/Dict.dat", which holds `bytes`;
// false when the system makes no symbolic links.
[[nodiscard]] bool LinkToRealFile(std::string_view bytes) {
  std::filesystem::create_directory("real");
  WriteBytes("real/Dict.dat", bytes);
  // Returns MakeSymlink's result so that callers can skip where links cannot be made.
  return MakeSymlink("real/Dict.dat", "Dict.dat");
}

TEST(RemoveStaleStagedFilesTest, LeavesTheFileOfARunningWrite) {
  ScopedWorkingDirectory dir;
  if (!LinkToRealFile("old")) GTEST_SKIP() << kNoSymlinks;
  // The leftover lies beside the real file, not beside the link.
  WriteBytes("real/.Dict.dat.AbC123", "left behind");
  {
    StagedFile running("Dict.dat", "new");
    // With an age of zero every matching file counts as old, yet only the leftover goes, because
    // the running write still holds its own file open.
    EXPECT_EQ(RemoveStaleStagedFiles("Dict.dat", std::chrono::seconds(0)), 1u);
    EXPECT_EQ(Listing("real").size(), 2u) << "the running write's file";
    running.Commit();
  }
  // Commit replaced the real file through the link, and its staged file is gone.
  EXPECT_EQ(Listing("real"), std::vector<std::string>{"Dict.dat"});
  EXPECT_EQ(ReadBytes("Dict.dat"), "new");
}

TEST(FileUpdateLockTest, LocksBesideTheRealFileWhileHeld) {
  ScopedWorkingDirectory dir;
  if (!LinkToRealFile("")) GTEST_SKIP() << kNoSymlinks;
  {
    // The lock file is made beside the link's target, as real/.Dict.dat.lock, and is removed when
    // the lock is released.
    const FileUpdateLock lock("Dict.dat");
    EXPECT_TRUE(lock.held());
    EXPECT_TRUE(std::filesystem::exists("real/.Dict.dat.lock"));
  }
  EXPECT_EQ(Listing("real"), std::vector<std::string>{"Dict.dat"});
  // Where no lock file can be made, the update goes on unlocked.
  const FileUpdateLock unlocked("missing/Dict.dat");
  EXPECT_FALSE(unlocked.held());
}

TEST(FileExistsTest, DirectoriesDoNotCount) {
  ScopedWorkingDirectory dir;
  WriteBytes("f", "");
  std::filesystem::create_directory("d");
  EXPECT_TRUE(FileExists("f"));
  EXPECT_FALSE(FileExists("d"));
  EXPECT_FALSE(FileExists("missing"));
}

TEST(ReadFileBytesTest, ReadsEverythingOrRaisesCannotOpen) {
  ScopedWorkingDirectory dir;
  // All 200000 bytes must come back, not just a first chunk.
  const std::string bytes(200000, '\xAB');
  WriteBytes("big", bytes);
  EXPECT_EQ(ReadFileBytes("big"), bytes);
  std::filesystem::create_directory("d");
  // A directory and a missing path both raise Error.
  EXPECT_THROW(ReadFileBytes("d"), Error);
  EXPECT_THROW(ReadFileBytes("missing"), Error);
}

}  // namespace
}  // namespace orvane
