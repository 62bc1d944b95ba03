// SPDX-License-Identifier: GPL-3.0-or-later

// The failing file systems on Windows, where none of the ways that
// failing_file_system.cc makes them exists: every kind reports why it is
// not available, and the tests that need one are skipped with that reason.

#include "robustness/failing_file_system.h"

namespace orvane::testing {
namespace {

class Unavailable final : public FailingFileSystem {
 public:
  explicit Unavailable(std::string reason) : reason_(std::move(reason)) {}

  std::string Available() override { return reason_; }
  bool Enter() override { return false; }
  bool Break(const std::filesystem::path&) override { return false; }
  void Leave() override {}
  std::string Reason() const override { return {}; }
  std::string How() const override { return {}; }

 private:
  std::string reason_;
};

}  // namespace

std::unique_ptr<FailingFileSystem> FailingFileSystem::Make(Kind kind) {
  switch (kind) {
    case Kind::kReadOnlyDirectory:
      return std::make_unique<Unavailable>(
          "Windows has no file system a test can mount read-only, and the "
          "read-only attribute of a folder does not stop writes into it");
    case Kind::kLockedFile:
      return std::make_unique<Unavailable>(
          "Windows has no immutable attribute");
    case Kind::kFullDisk:
      return std::make_unique<Unavailable>(
          "Windows has no small file system a test can mount and fill, and "
          "no file-size limit");
  }
  return nullptr;
}

}  // namespace orvane::testing
