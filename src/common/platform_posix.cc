// SPDX-License-Identifier: GPL-3.0-or-later

// The platform layer for Linux and other POSIX systems.

#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "common/platform.h"
#include "common/utf.h"

namespace orvane::platform {
namespace {

std::error_code ErrorOf(int error_number) {
  return {error_number, std::generic_category()};
}

std::error_code LastError() { return ErrorOf(errno); }

int Descriptor(intptr_t handle) { return static_cast<int>(handle); }

FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<uint64_t>(st.st_dev);
  stamp.file = static_cast<uint64_t>(st.st_ino);
  stamp.size = static_cast<uint64_t>(st.st_size);
  stamp.modified_ns =
      static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return stamp;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the descriptor `fd` is still the file named `path`: it may have
// been removed or replaced while this process waited for its lock.
bool StillNamed(int fd, const std::filesystem::path& path) {
  struct stat held, named;
  return fstat(fd, &held) == 0 && lstat(path.c_str(), &named) == 0 &&
         SameFile(held, named);
}

int LockDescriptor(int fd, int operation) {
  int rc;
  do {
    rc = flock(fd, operation);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Six characters for a new file's name, different in every call and in
// every process.
std::string UniqueSuffix() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string suffix(6, ' ');
  for (char& c : suffix) c = kAlphabet[pick(generator)];
  return suffix;
}

// Owns one iconv conversion descriptor.
class Converter final {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (ok()) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `in`. When a character cannot be converted, `on_bad` is called
  // with the number of input bytes left; it appends a substitute to `out`
  // and returns how many input bytes to skip (0 to stop).
  template <typename OnBad>
  std::string Run(std::string_view in, OnBad on_bad) {
    std::string out;
    std::vector<char> chunk(4096 + in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    while (true) {
      char* dst = chunk.data();
      size_t dst_left = chunk.size();
      const size_t rc =
          iconv(cd_, src_left ? &src : nullptr, &src_left, &dst, &dst_left);
      const int error = rc == static_cast<size_t>(-1) ? errno : 0;
      out.append(chunk.data(), chunk.size() - dst_left);
      if (error == E2BIG) continue;
      if (error == EILSEQ || error == EINVAL) {
        const size_t skip = on_bad(out, src, src_left);
        if (skip == 0 || skip > src_left) break;
        src += skip;
        src_left -= skip;
        continue;
      }
      if (src_left == 0 || error != 0) break;
    }
    return out;
  }

 private:
  iconv_t cd_;
};

}  // namespace

std::error_code StampFile(const std::filesystem::path& path, FileStamp& stamp) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return LastError();
  stamp = StampOf(st);
  return {};
}

std::error_code ReadWholeFile(const std::filesystem::path& path,
                              std::string& bytes, FileStamp* stamp) {
  bytes.clear();
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return LastError();
  struct stat st;
  if (fstat(fd, &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      close(fd);
      return ErrorOf(EISDIR);
    }
    if (stamp != nullptr) *stamp = StampOf(st);
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
  }
  std::vector<char> chunk(1 << 16);
  while (true) {
    const ssize_t n = read(fd, chunk.data(), chunk.size());
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const std::error_code error = LastError();
      close(fd);
      return error;
    }
    bytes.append(chunk.data(), static_cast<size_t>(n));
  }
  close(fd);
  return {};
}

std::error_code CheckReplaceable(const std::filesystem::path& target,
                                 std::optional<FilePermissions>& keep) {
  keep.reset();
  struct stat st;
  if (stat(target.c_str(), &st) != 0) return {};
  if (S_ISDIR(st.st_mode)) return ErrorOf(EISDIR);
  // A file nobody may write is read-only even for the superuser, as the
  // user marked it so.
  if ((st.st_mode & 0222) == 0) return ErrorOf(EACCES);
  // The reason access() gives tells a read-only file system (EROFS) and a
  // file marked immutable (EPERM) from a missing permission.
  if (access(target.c_str(), W_OK) != 0) return LastError();
  keep = FilePermissions{static_cast<uint32_t>(st.st_mode & 07777)};
  return {};
}

NewFile::~NewFile() { Close(); }

std::error_code NewFile::Create(
    const std::filesystem::path& directory, std::string_view prefix,
    const std::optional<FilePermissions>& permissions) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  // A file that takes over given permissions starts private, so that its
  // content is never open to more users than the file it replaces; a new
  // file gets the usual permissions, the umask applied.
  const mode_t create_mode = permissions ? 0600 : 0666;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    std::string name(prefix);
    name += UniqueSuffix();
    path_ = folder / name;
    fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
              create_mode);
    if (fd < 0 && (errno != EEXIST || attempt == 100)) {
      path_.clear();
      return LastError();
    }
  }
  handle_ = fd;
  // Marks the file in use for RemoveIfUnused. Nobody else knows the new
  // file yet, so the lock is free; where the system has no locks the file
  // is only protected by its age.
  LockDescriptor(fd, LOCK_EX | LOCK_NB);
  if (permissions && fchmod(fd, permissions->bits) != 0) {
    const std::error_code error = LastError();
    Close();
    unlink(path_.c_str());
    path_.clear();
    return error;
  }
  return {};
}

std::error_code NewFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(Descriptor(handle_), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return {};
}

std::error_code NewFile::Sync() {
  return fsync(Descriptor(handle_)) == 0 ? std::error_code() : LastError();
}

std::error_code NewFile::Close() {
  if (!is_open()) return {};
  const int fd = Descriptor(handle_);
  handle_ = kNoHandle;
  return close(fd) == 0 ? std::error_code() : LastError();
}

std::error_code ReplaceFile(const std::filesystem::path& from,
                            const std::filesystem::path& to) {
  return rename(from.c_str(), to.c_str()) == 0 ? std::error_code()
                                               : LastError();
}

std::error_code RenameNoReplace(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(),
                RENAME_NOREPLACE) == 0) {
    return {};
  }
  const int error = errno;
  // EINVAL and the like mean this file system has no no-replace rename.
  if (error != EINVAL && error != ENOSYS && error != ENOTSUP) {
    return ErrorOf(error);
  }
  return RenameByLink(from, to);
}

std::error_code RenameByLink(const std::filesystem::path& from,
                             const std::filesystem::path& to) {
  // link() never replaces an existing name, so the move cannot either.
  if (link(from.c_str(), to.c_str()) != 0) return LastError();
  if (unlink(from.c_str()) != 0) {
    const std::error_code error = LastError();
    unlink(to.c_str());
    return error;
  }
  return {};
}

std::error_code LinkFile(const std::filesystem::path& existing,
                         const std::filesystem::path& link_name) {
  if (link(existing.c_str(), link_name.c_str()) == 0) return {};
  switch (errno) {
    // No hard links on this file system (vfat answers EPERM), too many
    // links to the file, or links to it forbidden (protected_hardlinks).
    case EPERM:
    case ENOTSUP:
    case ENOSYS:
    case EMLINK:
    case EXDEV:
      return std::make_error_code(std::errc::operation_not_supported);
    default:
      return LastError();
  }
}

std::error_code RemoveFile(const std::filesystem::path& path) {
  return unlink(path.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code SyncDirectory(const std::filesystem::path& directory) {
  const std::filesystem::path folder = directory.empty() ? "." : directory;
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A directory this process may write to but not read cannot be opened
  // for the flush; the rename stands, left to the system to write back.
  if (fd < 0) return {};
  std::error_code error;
  if (fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EBADF) {
    // EINVAL and the like: this file system keeps no directory to flush.
    error = LastError();
  }
  close(fd);
  return error;
}

bool RemoveIfUnused(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  bool removed = false;
  if (LockDescriptor(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, path)) {
    removed = unlink(path.c_str()) == 0;
  }
  close(fd);
  return removed;
}

std::error_code FileLock::Lock(const std::filesystem::path& lock_file) {
  while (true) {
    int fd = open(lock_file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file another user left is still good for a lock.
    if (fd < 0 && errno == EACCES) {
      fd = open(lock_file.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) return LastError();
    if (LockDescriptor(fd, LOCK_EX) != 0) {
      const std::error_code error = LastError();
      close(fd);
      return error;
    }
    // The holder before removes the file as it lets go: a lock on the
    // removed file would exclude nobody, so lock the file there now.
    if (StillNamed(fd, lock_file)) {
      handle_ = fd;
      path_ = lock_file;
      return {};
    }
    close(fd);
  }
}

void FileLock::Unlock() {
  if (!held()) return;
  // Removed while still locked: whoever waits on this file sees it gone and
  // tries again with a new one.
  unlink(path_.c_str());
  close(Descriptor(handle_));
  handle_ = kNoHandle;
}

std::tm LocalTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  return local;
}

std::string LocaleCharset() {
  const char* locale = std::setlocale(LC_CTYPE, nullptr);
  if (locale == nullptr || std::strcmp(locale, "C") == 0 ||
      std::strcmp(locale, "POSIX") == 0) {
    return "UTF-8";
  }
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr || *codeset == '\0') return "UTF-8";
  return codeset;
}

bool CharsetKnown(const std::string& charset) {
  return Converter(charset.c_str(), "UTF-16LE").ok();
}

std::u16string DecodeCharset(const std::string& charset, std::string_view bytes,
                             size_t* replaced) {
  Converter converter("UTF-16LE", charset.c_str());
  const std::string wide = converter.Run(
      bytes, [replaced](std::string& out, const char*, size_t) -> size_t {
        out.append("\xFD\xFF", 2);  // U+FFFD, little-endian
        if (replaced != nullptr) ++*replaced;
        return 1;
      });
  return DecodeUtf16(wide, /*big_endian=*/false);
}

std::string EncodeCharset(const std::string& charset,
                          std::u16string_view text) {
  Converter converter(charset.c_str(), "UTF-16LE");
  return converter.Run(
      EncodeUtf16(text, /*big_endian=*/false),
      [](std::string& out, const char* at, size_t left) -> size_t {
        out.push_back('?');
        // Skip the whole character: two code units for a
        // surrogate pair, one otherwise.
        const uint8_t high = left >= 2 ? at[1] : 0;
        const bool pair = high >= 0xD8 && high <= 0xDB && left >= 4 &&
                          (static_cast<uint8_t>(at[3]) >= 0xDC &&
                           static_cast<uint8_t>(at[3]) <= 0xDF);
        return pair ? 4 : 2;
      });
}

bool RunsAsSuperuser() { return geteuid() == 0; }

std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path program =
      std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

void UseBinaryStandardStreams() {}

std::string UserCollationLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] != '\0') {
      name = value;
      break;
    }
  }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "root";
  return name;
}

}  // namespace orvane::platform
