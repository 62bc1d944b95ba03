// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace orvane::testing {

// Real file-system failures for the tests of failing writes, made in the
// working directory without mocking anything:
//
// - a read-only directory: a tmpfs remounted read-only (as root; in a mount
//   namespace of the test process's own, so nothing leaks out), or a
//   directory without write permission (as any other user);
// - a locked file: the immutable attribute, which not even root can write
//   through (needs root and a file system that supports it);
// - a full disk: a small tmpfs filled to the last byte (as root), or else a
//   file-size limit (RLIMIT_FSIZE, with SIGXFSZ ignored) below the size of
//   any new file.
//
// Usage: Enter() makes a fresh directory the working directory; the test
// writes its files; Break(file) makes writing fail; Leave() (or the
// destructor) undoes everything. Each kind reports through Available()
// whether this machine allows it.
class FailingFileSystem {
 public:
  enum class Kind { kReadOnlyDirectory, kLockedFile, kFullDisk };

  static std::unique_ptr<FailingFileSystem> Make(Kind kind);
  virtual ~FailingFileSystem() = default;

  // Empty when the failure can be made here; else why it cannot.
  virtual std::string Available() = 0;
  // Makes a fresh, empty working directory. Returns false when it cannot.
  virtual bool Enter() = 0;
  // Makes writes fail: to the directory, or to `file` for a locked file.
  virtual bool Break(const std::filesystem::path& file) = 0;
  // Undoes Break and Enter; the previous working directory comes back.
  virtual void Leave() = 0;
  // The reason the system gives for the failing write, as error texts show
  // it after the file's name.
  virtual std::string Reason() const = 0;
  // How the failure was made, for the test's output.
  virtual std::string How() const = 0;
};

}  // namespace orvane::testing
