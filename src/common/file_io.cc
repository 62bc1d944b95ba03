#include "common/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "common/error.h"

namespace orvane {
namespace {

// Closes a descriptor and removes a temporary file unless released.
class TemporaryFile final {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!path_.empty()) unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }

  // Closes the descriptor; returns 0 or an errno value.
  int Close() {
    const int rc = close(fd_);
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }
  void Keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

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
                         std::string_view bytes) {
  const std::filesystem::path target = ResolveTarget(path);

  // The new file takes the mode of the one it replaces; a new file gets the
  // usual mode of a created file.
  mode_t mode = 0666;
  const mode_t mask = umask(0);
  umask(mask);
  mode &= ~mask;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) ThrowCannotCreate(path, EISDIR);
    // A file nobody may write is read-only even for the superuser, as the
    // user marked it so.
    if ((st.st_mode & 0222) == 0 || access(target.c_str(), W_OK) != 0) {
      ThrowCannotCreate(path, EACCES);
    }
    mode = st.st_mode & 07777;
  }

  const std::filesystem::path directory = target.parent_path();
  std::string pattern =
      (directory.empty() ? std::filesystem::path(".") : directory) /
      ("." + target.filename().string() + ".XXXXXX");
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) ThrowCannotCreate(path, errno);
  TemporaryFile temp(fd, pattern);

  int error = WriteAll(temp.fd(), bytes);
  if (error == 0 && fchmod(temp.fd(), mode) != 0) error = errno;
  if (error == 0 && fsync(temp.fd()) != 0) error = errno;
  if (error == 0) error = temp.Close();
  if (error == 0 && rename(temp.path().c_str(), target.c_str()) != 0) {
    error = errno;
  }
  if (error != 0) ThrowCannotCreate(path, error);
  temp.Keep();
}

}  // namespace orvane
