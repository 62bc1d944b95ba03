// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/platform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "support/temp_dir.h"

namespace orvane::platform {
namespace {

using ::orvane::testing::Listing;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

TEST(FileStampTest, TellsVersionsOfAFileApart) {
  ScopedWorkingDirectory dir;
  FileStamp missing;
  EXPECT_EQ(StampFile("Dict.dat", missing),
            std::errc::no_such_file_or_directory);

  WriteBytes("Dict.dat", "one");
  // A time in whole seconds, which every system can give a file.
  const auto whole_second = std::chrono::floor<std::chrono::seconds>(
      std::filesystem::last_write_time("Dict.dat"));
  std::filesystem::last_write_time("Dict.dat", whole_second);
  FileStamp first, again, read;
  ASSERT_FALSE(StampFile("Dict.dat", first));
  ASSERT_FALSE(StampFile("Dict.dat", again));
  EXPECT_EQ(first, again);
  EXPECT_EQ(first.size, 3u);
  std::string bytes;
  ASSERT_FALSE(ReadWholeFile("Dict.dat", bytes, &read));
  EXPECT_EQ(bytes, "one");
  EXPECT_EQ(read, first);

  // A file of the same size and time renamed over it is another file.
  WriteBytes("other", "two");
  std::filesystem::last_write_time("other", whole_second);
  ASSERT_FALSE(ReplaceFile("other", "Dict.dat"));
  FileStamp replaced;
  ASSERT_FALSE(StampFile("Dict.dat", replaced));
  EXPECT_NE(replaced, first);
  EXPECT_EQ(replaced.size, first.size);
  EXPECT_EQ(replaced.modified_ns, first.modified_ns);
}

TEST(LinkFileTest, AddsASecondNameAndNeverReplaces) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", "data");
  WriteBytes("taken", "other");
  EXPECT_EQ(LinkFile("Dict.dat", "taken"), std::errc::file_exists);
  EXPECT_EQ(ReadBytes("taken"), "other");
  EXPECT_EQ(LinkFile("missing", "free"), std::errc::no_such_file_or_directory);

  ASSERT_FALSE(LinkFile("Dict.dat", "backup"));
  FileStamp file, link;
  ASSERT_FALSE(StampFile("Dict.dat", file));
  ASSERT_FALSE(StampFile("backup", link));
  EXPECT_EQ(file, link);
  // Replacing the first name leaves the second with the old content.
  WriteBytes("new", "fresh");
  ASSERT_FALSE(ReplaceFile("new", "Dict.dat"));
  EXPECT_EQ(ReadBytes("backup"), "data");
  EXPECT_EQ(ReadBytes("Dict.dat"), "fresh");
}

TEST(NewFileTest, CreatesAFreshNameWithTheGivenPermissions) {
  ScopedWorkingDirectory dir;
  NewFile file;
  ASSERT_FALSE(file.Create("", ".Dict.dat.", FilePermissions{0640}));
  EXPECT_EQ(file.path().parent_path(), ".");
  const std::string name = file.path().filename().string();
  ASSERT_EQ(name.size(), 16u);
  EXPECT_TRUE(name.starts_with(".Dict.dat."));
  ASSERT_FALSE(file.Write("abc"));
  ASSERT_FALSE(file.Sync());
  ASSERT_FALSE(file.Close());
  EXPECT_EQ(ReadBytes(file.path()), "abc");
#ifndef _WIN32  // Windows files have attributes, not these permissions
  EXPECT_EQ(std::filesystem::status(file.path()).permissions(),
            static_cast<std::filesystem::perms>(0640));
#endif

  NewFile missing_folder;
  EXPECT_EQ(missing_folder.Create("missing", "x.", {}),
            std::errc::no_such_file_or_directory);
  EXPECT_FALSE(missing_folder.is_open());
}

// A file another writer still has open, or a lock file whose lock is held,
// is no leftover, however old it is.
TEST(RemoveIfUnusedTest, RemovesOnlyFilesNobodyHolds) {
  ScopedWorkingDirectory dir;
  WriteBytes("left-behind", "x");
  EXPECT_TRUE(RemoveIfUnused("left-behind"));
  EXPECT_FALSE(RemoveIfUnused("missing"));

  NewFile open_file;
  ASSERT_FALSE(open_file.Create(".", ".Dict.dat.", {}));
  EXPECT_FALSE(RemoveIfUnused(open_file.path()));
  FileLock lock;
  ASSERT_FALSE(lock.Lock(".Dict.dat.lock"));
  EXPECT_FALSE(RemoveIfUnused(".Dict.dat.lock"));
  EXPECT_EQ(Listing().size(), 2u);

  ASSERT_FALSE(open_file.Close());
  EXPECT_TRUE(RemoveIfUnused(open_file.path()));
  // A symbolic link is not followed, so its target stays too.
  WriteBytes("target", "x");
  if (!testing::MakeSymlink("target", ".Dict.dat.AbC123")) {
    GTEST_SKIP() << testing::kNoSymlinks;
  }
  EXPECT_FALSE(RemoveIfUnused(".Dict.dat.AbC123"));
  EXPECT_EQ(ReadBytes("target"), "x");
}

TEST(FileLockTest, ExcludesOtherHoldersAndLeavesNoFile) {
  ScopedWorkingDirectory dir;
  FileLock first;
  ASSERT_FALSE(first.Lock(".Dict.dat.lock"));
  EXPECT_TRUE(first.held());

  // Locks of one file through two descriptors exclude each other, also
  // between the threads of one process.
  std::atomic<bool> second_held = false;
  std::thread waiter([&] {
    FileLock second;
    if (!second.Lock(".Dict.dat.lock")) second_held = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(second_held) << "both held the lock at once";
  first.Unlock();
  waiter.join();
  EXPECT_TRUE(second_held);
  EXPECT_FALSE(first.held());
  EXPECT_EQ(Listing(), std::vector<std::string>{});

  // A lock file that a killed holder left is taken over and then removed.
  WriteBytes(".Dict.dat.lock", "");
  {
    FileLock next;
    ASSERT_FALSE(next.Lock(".Dict.dat.lock"));
  }
  EXPECT_EQ(Listing(), std::vector<std::string>{});

  FileLock nowhere;
  EXPECT_EQ(nowhere.Lock("missing/.Dict.dat.lock"),
            std::errc::no_such_file_or_directory);
  EXPECT_FALSE(nowhere.held());
}

TEST(SyncDirectoryTest, FlushesAnExistingDirectory) {
  ScopedWorkingDirectory dir;
  EXPECT_FALSE(SyncDirectory(""));
  EXPECT_FALSE(SyncDirectory(dir.path()));
}

TEST(CharsetTest, ConvertsThroughTheSystem) {
  EXPECT_TRUE(CharsetKnown("CP1252"));
  EXPECT_FALSE(CharsetKnown("NO-SUCH-CHARSET"));
  EXPECT_EQ(DecodeCharset("ISO-8859-1", "caf\xE9"), u"caf\u00e9");
  EXPECT_EQ(EncodeCharset("ISO-8859-1", u"caf\u00e9 \u20ac"), "caf\xE9 ?");
}

}  // namespace
}  // namespace orvane::platform
