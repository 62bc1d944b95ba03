// SPDX-License-Identifier: GPL-3.0-or-later

#include "robustness/failing_file_system.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <system_error>
#include <vector>

#include "support/temp_dir.h"

namespace orvane::testing {
namespace {

// The tmpfs is capped at 256 KiB, so Fill reaches ENOSPC after at most that much writing; the same
// options are passed again on the read-only remount.
constexpr char kTmpfsOptions[] = "size=256k";

// Only the effective user id counts; unsharing, mounting and setting the immutable attribute are
// tried only when this holds.
bool IsRoot() { return geteuid() == 0; }

// Gives the test process mounts of its own, so that the file systems it
// mounts are seen by nobody else and vanish with the process at the latest.
bool PrivateMounts() {
  // The static runs the unshare and the private remount of "/" at most once per process, on the
  // first call. Short-circuiting skips the unshare when not root. A false result sends
  // ReadOnlyDirectory and FullDisk to their fallbacks instead of a tmpfs.
  static const bool done =
      IsRoot() && unshare(CLONE_NEWNS) == 0 &&
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
  return done;
}

// The text for an errno value such as EROFS, which Reason hands to the tests to compare with the
// program's message.
std::string ReasonText(int error_number) {
  return std::generic_category().message(error_number);
}

// Sets or clears the immutable attribute of `path`.
bool SetImmutable(const std::filesystem::path& path, bool on) {
  // Opened read-only, so that the open also succeeds on a file that is already immutable when the
  // attribute is being cleared.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  // Reads the current flags first so that only the immutable bit changes. A file system without
  // these flags makes this fail, which Available reports.
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  // Reached after either ioctl fails too, so the descriptor never stays open.
  close(fd);
  return ok;
}

// A fresh working directory; with `use_tmpfs`, a tmpfs mounted in it.
class Workspace : public FailingFileSystem {
 public:
  explicit Workspace(bool use_tmpfs) : use_tmpfs_(use_tmpfs) {}
  // Qualified, because a call from a destructor reaches no override anyway; subclasses that undo
  // more call their own Leave in their destructors.
  ~Workspace() override { Workspace::Leave(); }

  bool Enter() override {
    // Constructing it switches into a new temporary directory; the relative "fs" below lies inside
    // it.
    dir_ = std::make_unique<ScopedWorkingDirectory>();
    if (!use_tmpfs_) return true;
    // The result is ignored: a missing directory shows up as a failed mount.
    mkdir("fs", 0755);
    if (mount("tmpfs", "fs", "tmpfs", 0, kTmpfsOptions) != 0) return false;
    // Set only after a successful mount, so Leave unmounts only what was mounted.
    mount_point_ = dir_->path() / "fs";
    return chdir(mount_point_.c_str()) == 0;
  }

  void Leave() override {
    if (!mount_point_.empty()) {
      // Steps out of the mount first so that the working directory is not inside what is detached.
      chdir(dir_->path().c_str());
      // MNT_DETACH unmounts even while files in it are still open.
      umount2(mount_point_.c_str(), MNT_DETACH);
      mount_point_.clear();
    }
    // Restores the previous working directory and removes the temporary one after the tmpfs is
    // gone. A second call finds mount_point_ empty and dir_ null, so it does nothing.
    dir_.reset();
  }

 protected:
  const bool use_tmpfs_;
  std::unique_ptr<ScopedWorkingDirectory> dir_;
  std::filesystem::path mount_point_;
};

class ReadOnlyDirectory final : public Workspace {
 public:
  ReadOnlyDirectory() : Workspace(PrivateMounts()) {}

  std::string Available() override { return {}; }

  // The file is unused: the whole working directory becomes unwritable.
  bool Break(const std::filesystem::path&) override {
    if (use_tmpfs_) {
      // A read-only remount makes every write under the mount fail with EROFS, whatever the
      // permissions.
      return mount("tmpfs", mount_point_.c_str(), "tmpfs",
                   MS_REMOUNT | MS_RDONLY, kTmpfsOptions) == 0;
    }
    // "." is the temporary directory; 0555 keeps reading and listing but stops creating and
    // renaming there. The ScopedWorkingDirectory destructor adds owner permissions back before
    // removing it.
    return chmod(".", 0555) == 0;
  }

  std::string Reason() const override {
    return ReasonText(use_tmpfs_ ? EROFS : EACCES);
  }
  std::string How() const override {
    return use_tmpfs_ ? "tmpfs remounted read-only"
                      : "directory without write permission";
  }
};

class LockedFile final : public Workspace {
 public:
  LockedFile() : Workspace(false) {}
  // Clears the attribute first; otherwise the directory removal could not delete the locked file.
  ~LockedFile() override { LockedFile::Leave(); }

  std::string Available() override {
    if (!IsRoot()) return "setting the immutable attribute needs root";
    // A throwaway directory of its own, so the probe tests the temporary file system itself and
    // leaves the caller's working directory as it was.
    ScopedWorkingDirectory probe;
    WriteBytes("probe", "x");
    if (!SetImmutable("probe", true)) {
      return "the file system has no immutable attribute";
    }
    // Cleared again so that the probe directory can be removed.
    SetImmutable("probe", false);
    return {};
  }

  bool Break(const std::filesystem::path& file) override {
    // Made absolute so that Leave still finds the file after the working directory has changed.
    locked_ = std::filesystem::absolute(file);
    return SetImmutable(locked_, true);
  }

  void Leave() override {
    // A second Leave, from the destructor after an explicit one, finds locked_ empty and skips
    // this.
    if (!locked_.empty()) SetImmutable(locked_, false);
    locked_.clear();
    Workspace::Leave();
  }

  std::string Reason() const override { return ReasonText(EPERM); }
  std::string How() const override { return "immutable attribute"; }

 private:
  std::filesystem::path locked_;
};

class FullDisk final : public Workspace {
 public:
  FullDisk() : Workspace(PrivateMounts()) {}
  ~FullDisk() override { FullDisk::Leave(); }

  std::string Available() override { return {}; }

  bool Break(const std::filesystem::path&) override {
    if (use_tmpfs_) return Fill();
    // No mount here: a file-size limit of one byte makes every write of a
    // new file fail after its first byte, with EFBIG instead of a signal.
    getrlimit(RLIMIT_FSIZE, &saved_limit_);
    // The old limit and the old handler are both kept so that Leave restores exactly them. Until
    // then the limit holds for the whole test process.
    saved_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_limit_;
    // Only the soft limit drops, so Leave can raise it again without privileges; for example soft
    // 1 with the hard limit left unlimited.
    limit.rlim_cur = 1;
    // Leave restores only when this succeeded.
    limited_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    return limited_;
  }

  void Leave() override {
    if (limited_) {
      setrlimit(RLIMIT_FSIZE, &saved_limit_);
      signal(SIGXFSZ, saved_handler_);
      limited_ = false;
    }
    Workspace::Leave();
  }

  std::string Reason() const override {
    return ReasonText(use_tmpfs_ ? ENOSPC : EFBIG);
  }
  std::string How() const override {
    return use_tmpfs_ ? "tmpfs of 256 KiB filled up"
                      : "file-size limit (RLIMIT_FSIZE) of one byte";
  }

 private:
  // Fills the file system to its last byte, so that no new file can hold
  // even one.
  static bool Fill() {
    // Relative to the working directory, which is the tmpfs mount point after Enter.
    const int fd = open("filler", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(4096, 'f');
    // Whole blocks until a write stores nothing; the single-byte loop then takes any space a short
    // write left.
    while (write(fd, block.data(), block.size()) > 0) {
    }
    while (write(fd, block.data(), 1) > 0) {
    }
    // errno of the last, failing write; any error other than ENOSPC counts as not full.
    const bool full = errno == ENOSPC;
    close(fd);
    return full;
  }

  rlimit saved_limit_{};
  sighandler_t saved_handler_ = SIG_DFL;
  bool limited_ = false;
};

}  // namespace

std::unique_ptr<FailingFileSystem> FailingFileSystem::Make(Kind kind) {
  switch (kind) {
    case Kind::kReadOnlyDirectory:
      return std::make_unique<ReadOnlyDirectory>();
    case Kind::kLockedFile:
      return std::make_unique<LockedFile>();
    case Kind::kFullDisk:
      return std::make_unique<FullDisk>();
  }
  // Reached only for a value outside the enum.
  return nullptr;
}

}  // namespace orvane::testing
