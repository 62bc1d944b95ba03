#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

// True when `path` names something that exists and is not a directory.
bool FileExists(const std::filesystem::path& path);

// Reads the whole file. Throws Error "Cannot open file ..." when it cannot be
// opened or read.
std::string ReadFileBytes(const std::filesystem::path& path);

// Whether a staged file is flushed to disk before it takes its place.
// kSynced makes the new content survive a crash of the system once the call
// has returned, at the cost of waiting for the disk; kCached leaves the
// flush to the system, for files that can be made again from others. Either
// way a reader sees the old file or the whole new one, never a part.
enum class FileDurability { kSynced, kCached };

// Replaces the whole content of `path` by `bytes`, or creates it. The bytes go
// to a temporary file in the same directory first, which is flushed to disk
// (unless `durability` is kCached) and then renamed over the target, so a
// failed or interrupted write leaves the previous file as it was. A target that
// exists but is read-only (no write permission for anyone, or none for this
// process) is not replaced. Throws Error "Cannot create file ..." naming the
// target on any failure; the temporary file is removed then.
void WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view bytes,
                         FileDurability durability = FileDurability::kSynced);

// New content for a file, staged in a temporary file in the target's
// directory (written and flushed to disk) and put in place by Commit with one
// rename. Until Commit the target is untouched, so a caller can do more work
// in between (such as moving the previous file aside) and still leave either
// the old or the new file. A StagedFile destroyed without a successful Commit
// removes its temporary file.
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
  // there. Throws Error "Cannot create file ..." naming `path`, and removes
  // the temporary file, when the rename fails. Call at most once.
  void Commit();

  // Renames the temporary file to the target only when nothing exists
  // there (MoveFileNoReplace). Returns 0, or the errno value of the
  // failure, EEXIST when the name is taken; the temporary file is removed
  // then. Call at most once, instead of Commit.
  int CommitNoReplace();

 private:
  std::filesystem::path path_;    // as the caller named it, for messages
  std::filesystem::path target_;  // symbolic links resolved
  std::string temp_path_;         // empty once committed or removed
};

// Renames `from` to `to` (within one file system) without ever replacing
// something that exists at `to`. Returns 0, or the errno value of the
// failure: EEXIST when `to` is taken, ENOENT when `from` does not exist.
int MoveFileNoReplace(const std::filesystem::path& from,
                      const std::filesystem::path& to);

// The same move by link() and unlink(), for file systems without a
// no-replace rename; MoveFileNoReplace falls back to it. Moves files only,
// not directories.
int MoveFileByLink(const std::filesystem::path& from,
                   const std::filesystem::path& to);

}  // namespace orvane
