// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/platform.h"

namespace orvane {

// True when `path` names something that exists and is not a directory.
bool FileExists(const std::filesystem::path& path);

// Reads the whole file; with `stamp`, also the stamp of the very file read.
// Throws Error "Cannot open file ..." when it cannot be opened or read.
std::string ReadFileBytes(const std::filesystem::path& path,
                          platform::FileStamp* stamp = nullptr);

// Whether a staged file, and the rename that puts it in place, are flushed
// to disk. kSynced makes the new content survive a crash of the system once
// the call has returned, at the cost of waiting for the disk; kCached leaves
// the flush to the system, for files that can be made again from others.
// Either way a reader sees the old file or the whole new one, never a part.
enum class FileDurability { kSynced, kCached };

// Replaces the whole content of `path` by `bytes`, or creates it. The bytes go
// to a temporary file in the same directory first, which is flushed to disk
// and then renamed over the target, the directory flushed after it (both
// flushes left out when `durability` is kCached), so a failed or interrupted
// write leaves the previous file as it was. A target that exists but is
// read-only (no write permission for anyone, or none for this process) is
// not replaced. Throws Error "Cannot create file ..." naming the
// target on any failure; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view bytes,
                         FileDurability durability = FileDurability::kSynced);

// New content for a file, staged in a temporary file in the target's
// directory (written and flushed to disk) and put in place by Commit with one
// rename. Until Commit the target is untouched, so a caller can do more work
// in between (such as keeping the previous file as a backup) and still leave
// either the old or the new file. The temporary file is named
// StagedFilePrefix(target) and six letters and digits, and is marked in use
// until Commit (so RemoveStaleStagedFiles leaves it alone). A StagedFile
// destroyed without a successful Commit removes its temporary file.
class StagedFile final {
 public:
  // Stages `bytes` for `path`; for a symbolic link, for the file it points
  // to, flushed to disk unless `durability` is kCached. The new file gets the
  // mode of the file it replaces, or the usual mode of a created file. Throws
  // Error "Cannot create file ..." naming `path` when the target is a directory
  // or read-only (as WriteFileAtomically), or when the temporary file cannot be
  // written.
  StagedFile(const std::filesystem::path& path, std::string_view bytes,
             FileDurability durability = FileDurability::kSynced);
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The file Commit replaces or creates: `path`, or the file a symbolic link
  // at `path` points to.
  const std::filesystem::path& target() const { return target_; }

  // Renames the temporary file to the target, replacing whatever file is
  // there, and (when kSynced) flushes the directory, so that the rename
  // too survives a crash of the system. Throws Error "Cannot create file
  // ..." naming `path` when the rename fails (the temporary file is removed
  // and the target left as it was), or when the directory cannot be flushed
  // (the new file is in place then). Call at most once.
  void Commit();

  // Renames the temporary file to the target only when nothing exists
  // there (platform::RenameNoReplace), then flushes the directory as Commit
  // does. Returns the failure, std::errc::file_exists when the name is
  // taken; the temporary file is removed then. Call at most once, instead of
  // Commit.
  std::error_code CommitNoReplace();

  // Whether Commit has put the new file in place (even when the flush of
  // the directory failed after the rename).
  bool committed() const { return committed_; }

 private:
  std::filesystem::path path_;    // as the caller named it, for messages
  std::filesystem::path target_;  // symbolic links resolved
  FileDurability durability_;
  platform::NewFile file_;
  bool staged_ = false;  // the temporary file exists and is not committed
  bool committed_ = false;
};

// The start of the names of the temporary files staged for `target`: "."
// and its file name and ".", such as ".Dict.dat.".
std::string StagedFilePrefix(const std::filesystem::path& target);

// How old a temporary file of ours must be before RemoveStaleStagedFiles
// takes it for one left behind: far longer than any write takes.
inline constexpr std::chrono::minutes kStaleStagedFileAge{10};

// Removes the temporary files that writes of `target` left behind when they
// were cut short (by a kill or a crash): the files in the directory of
// `target` (symbolic links resolved) named StagedFilePrefix(target), in any
// letter case, and six letters and digits, last changed at least `min_age`
// ago and not in use by a running write. Returns how many it removed.
// Never throws; a file it cannot remove stays.
size_t RemoveStaleStagedFiles(
    const std::filesystem::path& target,
    std::chrono::seconds min_age = kStaleStagedFileAge);

// The lock that every load-change-save of a file holds, so that two
// processes never interleave theirs and lose an update: an exclusive lock
// on the file ".<name>.lock" beside the file (symbolic links resolved),
// which exists only while someone holds the lock. The constructor waits
// for the lock. When the lock file cannot be made (a read-only directory,
// where the save fails anyway) it goes on without the lock. One process must
// not hold two FileUpdateLocks on one file at a time.
class FileUpdateLock final {
 public:
  explicit FileUpdateLock(const std::filesystem::path& path);
  FileUpdateLock(const FileUpdateLock&) = delete;
  FileUpdateLock& operator=(const FileUpdateLock&) = delete;

  bool held() const { return lock_.held(); }

 private:
  platform::FileLock lock_;
};

}  // namespace orvane
