// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_io.h"

#include <system_error>

#include "common/error.h"
#include "common/word_chars.h"

namespace orvane {
namespace {

// The file that a write to `path` really replaces: the target of a symbolic
// link rather than the link itself.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  // The error code is ignored: when the path cannot be checked or the link cannot be resolved, the
  // path is returned as given, and the create or open that follows reports the failure.
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(path, error);
    if (!error) return resolved;
  }
  return path;
}

// Only ASCII A to Z are changed, so bytes of multi-byte UTF-8 characters pass unchanged and
// compare exactly.
char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Whether `name` is that of a temporary file staged for a file named
// `target_name`: "." target_name "." and six letters and digits.
bool IsStagedFileName(std::string_view name, std::string_view target_name) {
  constexpr size_t kSuffix = 6;
  // For a target "Dict.dat" (8 characters), a match is 8 + 2 + 6 = 16 characters long, such as
  // ".Dict.dat.Ab3xY9". Checking the size first also keeps name.front() and the later indexes in
  // range.
  if (name.size() != target_name.size() + 2 + kSuffix) return false;
  if (name.front() != '.' || name[1 + target_name.size()] != '.') return false;
  if (!EqualIgnoringAsciiCase(name.substr(1, target_name.size()),
                              target_name)) {
    return false;
  }
  // Only the last six characters, after the second dot, must be letters or digits.
  for (const char c : name.substr(name.size() - kSuffix)) {
    if (!IsAsciiAlnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// This is wall-clock time since 1970, the same scale as FileStamp::modified_ns, so the two can be
// compared directly.
int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::file_status status =
      std::filesystem::status(path, error);
  // A status that cannot be read counts as not existing. The status call follows symbolic links,
  // so a link to a directory also gives false.
  return std::filesystem::exists(status) &&
         !std::filesystem::is_directory(status);
}

std::string ReadFileBytes(const std::filesystem::path& path,
                          platform::FileStamp* stamp) {
  std::string bytes;
  const std::error_code error = platform::ReadWholeFile(path, bytes, stamp);
  if (error) ThrowCannotOpen(path, error);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view bytes, FileDurability durability) {
  // Commit clears staged_ on every path it takes, so the temporary object's destructor removes
  // nothing after a successful commit or a failed one.
  StagedFile(path, bytes, durability).Commit();
}

std::string StagedFilePrefix(const std::filesystem::path& target) {
  // Appended piece by piece: GCC 12 at -O3 wrongly warns (-Wrestrict) about
  // a literal + std::string here.
  std::string prefix = ".";
  prefix += target.filename().string();
  prefix += '.';
  return prefix;
}

StagedFile::StagedFile(const std::filesystem::path& path,
                       std::string_view bytes, FileDurability durability)
    : path_(path), target_(ResolveTarget(path)), durability_(durability) {
  // This stays empty when no file exists at the target, and the new file then gets the usual mode.
  std::optional<platform::FilePermissions> permissions;
  std::error_code error = platform::CheckReplaceable(target_, permissions);
  if (error) ThrowCannotCreate(path_, error);
  error = file_.Create(target_.parent_path(), StagedFilePrefix(target_),
                       permissions);
  if (error) ThrowCannotCreate(path_, error);
  error = file_.Write(bytes);
  // The flush runs only after the write succeeded, and only for kSynced.
  if (!error && durability == FileDurability::kSynced) error = file_.Sync();
  if (error) {
    // No destructor runs for an object whose constructor throws.
    file_.Close();
    platform::RemoveFile(file_.path());
    ThrowCannotCreate(path_, error);
  }
  // This is set last, so the destructor only runs cleanup for a fully staged file; the error
  // branch above removes the file itself.
  staged_ = true;
}

StagedFile::~StagedFile() {
  if (!staged_) return;
  file_.Close();
  platform::RemoveFile(file_.path());
}

void StagedFile::Commit() {
  // Closed before the rename, which a system may refuse for an open file.
  std::error_code error = file_.Close();
  // The rename is not tried when the close failed, since a failed close can mean lost written
  // data.
  if (!error) error = platform::ReplaceFile(file_.path(), target_);
  if (error) {
    platform::RemoveFile(file_.path());
    staged_ = false;
    ThrowCannotCreate(path_, error);
  }
  // After the rename the temporary name is gone, so the destructor must not try to remove it, even
  // when the directory flush below throws.
  staged_ = false;
  committed_ = true;
  if (durability_ == FileDurability::kSynced) {
    error = platform::SyncDirectory(target_.parent_path());
    if (error) ThrowCannotCreate(path_, error);
  }
}

std::error_code StagedFile::CommitNoReplace() {
  std::error_code error = file_.Close();
  if (!error) error = platform::RenameNoReplace(file_.path(), target_);
  if (error) {
    platform::RemoveFile(file_.path());
    staged_ = false;
    // The failure is returned instead of thrown, so a caller can act on std::errc::file_exists.
    return error;
  }
  staged_ = false;
  committed_ = true;
  if (durability_ == FileDurability::kSynced) {
    error = platform::SyncDirectory(target_.parent_path());
  }
  // A failed directory flush is returned here while committed_ is already true, unlike Commit,
  // which throws.
  return error;
}

size_t RemoveStaleStagedFiles(const std::filesystem::path& target,
                              std::chrono::seconds min_age) {
  const std::filesystem::path resolved = ResolveTarget(target);
  const std::string target_name = resolved.filename().string();
  std::filesystem::path directory = resolved.parent_path();
  // A bare file name has an empty parent, and the current directory is listed instead.
  if (directory.empty()) directory = ".";
  // With the default 10 minutes, any file changed within the last 600 billion nanoseconds is newer
  // than this cutoff and is kept.
  const int64_t latest_ns =
      NowNs() -
      std::chrono::duration_cast<std::chrono::nanoseconds>(min_age).count();
  size_t removed = 0;
  std::error_code error;
  // Listing stops quietly at the first error, which keeps this function from throwing.
  for (std::filesystem::directory_iterator it(directory, error), end;
       !error && it != end; it.increment(error)) {
    const std::filesystem::path& file = it->path();
    if (!IsStagedFileName(file.filename().string(), target_name)) continue;
    platform::FileStamp stamp;
    // A file whose stamp cannot be read, such as one that vanished meanwhile, is skipped.
    if (platform::StampFile(file, stamp) || stamp.modified_ns > latest_ns) {
      continue;
    }
    if (platform::RemoveIfUnused(file)) ++removed;
  }
  return removed;
}

FileUpdateLock::FileUpdateLock(const std::filesystem::path& path) {
  // Because "lock" has four characters, not six, RemoveStaleStagedFiles never matches this lock
  // file. The result of Lock is ignored, so held() reports whether the lock was taken.
  const std::filesystem::path target = ResolveTarget(path);
  // Without its lock file the update goes on unlocked: the directory is
  // then read-only or otherwise unusable, so its save fails and reports why.
  lock_.Lock(target.parent_path() / (StagedFilePrefix(target) + "lock"));
}

}  // namespace orvane
