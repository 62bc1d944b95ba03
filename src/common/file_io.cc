#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/error.h"

namespace orvane {
namespace {

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

// The file that a write to `path` really replaces: the target of a symbolic
// link rather than the link itself.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(path, error)) {
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(path, error);
    if (!error) return resolved;
  }
  return path;
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string ReadFileBytes(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) ThrowCannotOpen(path, errno);
  std::string bytes;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    ThrowCannotOpen(path, EISDIR);
  }
  if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  std::vector<char> chunk(1 << 16);
  while (true) {
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      close(fd);
      ThrowCannotOpen(path, error);
    }
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path,
                         std::string_view bytes, FileDurability durability) {
  StagedFile(path, bytes, durability).Commit();
}

StagedFile::StagedFile(const std::filesystem::path& path,
                       std::string_view bytes, FileDurability durability)
    : path_(path), target_(ResolveTarget(path)) {
  // The new file takes the mode of the one it replaces; a new file gets the
  // usual mode of a created file.
  mode_t mode = 0666;
  const mode_t mask = umask(0);
  umask(mask);
  mode &= ~mask;
  struct stat st;
  if (stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) ThrowCannotCreate(path_, EISDIR);
    // A file nobody may write is read-only even for the superuser, as the
    // user marked it so.
    if ((st.st_mode & 0222) == 0) ThrowCannotCreate(path_, EACCES);
    // The reason access() gives tells a read-only file system (EROFS) and a
    // file marked immutable (EPERM) from a missing permission.
    if (access(target_.c_str(), W_OK) != 0) ThrowCannotCreate(path_, errno);
    mode = st.st_mode & 07777;
  }

  const std::filesystem::path directory = target_.parent_path();
  // Appended piece by piece: GCC 12 at -O3 wrongly warns (-Wrestrict) about
  // a literal + std::string here.
  std::string temp_name = ".";
  temp_name += target_.filename().string();
  temp_name += ".XXXXXX";
  std::string pattern =
      (directory.empty() ? std::filesystem::path(".") : directory) / temp_name;
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) ThrowCannotCreate(path_, errno);
  temp_path_ = pattern;

  int error = WriteAll(fd, bytes);
  if (error == 0 && fchmod(fd, mode) != 0) error = errno;
  if (error == 0 && durability == FileDurability::kSynced && fsync(fd) != 0) {
    error = errno;
  }
  if (close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    unlink(temp_path_.c_str());
    ThrowCannotCreate(path_, error);
  }
}

StagedFile::~StagedFile() {
  if (!temp_path_.empty()) unlink(temp_path_.c_str());
}

void StagedFile::Commit() {
  const int error =
      rename(temp_path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
  if (error != 0) unlink(temp_path_.c_str());
  temp_path_.clear();
  if (error != 0) ThrowCannotCreate(path_, error);
}

int StagedFile::CommitNoReplace() {
  const int error = MoveFileNoReplace(temp_path_, target_);
  if (error != 0) unlink(temp_path_.c_str());
  temp_path_.clear();
  return error;
}

int MoveFileNoReplace(const std::filesystem::path& from,
                      const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return 0;
  }
  const int error = errno;
  // EINVAL and the like mean this file system has no no-replace rename.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) return error;
  return MoveFileByLink(from, to);
}

int MoveFileByLink(const std::filesystem::path& from,
                   const std::filesystem::path& to) {
  // link() never replaces an existing name, so the move cannot either.
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  if (unlink(from.c_str()) != 0) {
    const int error = errno;
    unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace orvane
