// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace orvane::testing {

// previous_ is read before anything changes the working directory, so the destructor can return
// there.
ScopedWorkingDirectory::ScopedWorkingDirectory()
    : previous_(std::filesystem::current_path()) {
  // A name nobody has taken: create_directory fails on an existing one.
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  // Each attempt draws six of 62 characters; a taken name only costs another attempt, and after
  // 100 failures path_ stays empty.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = "orvane-test-";
    // The modulus keeps the index off the array's terminating null.
    for (int i = 0; i < 6; ++i) name += kAlphabet[random() % 62];
    std::error_code error;
    if (std::filesystem::create_directory(temp / name, error)) {
      path_ = temp / name;
      break;
    }
  }
  // The working directory then stays unchanged; the destructor still returns to previous_.
  if (path_.empty()) {
    ADD_FAILURE() << "cannot make a temporary directory in " << temp;
    return;
  }
  std::filesystem::current_path(path_);
}

ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  // Leaves the directory before removing it: Windows cannot remove a working directory.
  std::filesystem::current_path(previous_, ignored);
  // Tests make files and folders read-only; give the owner access back so
  // that everything can be removed.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); ++it) {
    // Each directory gets owner access before the iterator descends into it, so a locked folder
    // can still be listed and emptied.
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  // Errors are ignored, so a failed cleanup never fails a test.
  std::filesystem::remove_all(path_, ignored);
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  // Binary, so "\r\n" reaches the file unchanged on Windows; trunc replaces any old content.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Non-fatal: a failed open or a short write is reported and the test goes on.
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

ScopedEnvironmentVariable::ScopedEnvironmentVariable(
    const char* name, const std::optional<std::string>& value)
    : name_(name) {
  // previous_ stays empty when the variable is unset, so the destructor removes it again.
  if (const char* old = std::getenv(name)) previous_ = old;
  Set(value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() { Set(previous_); }

void ScopedEnvironmentVariable::Set(const std::optional<std::string>& value) {
#ifdef _WIN32
  // An empty value removes a variable on Windows.
  _putenv_s(name_.c_str(), value ? value->c_str() : "");
#else
  if (value) {
    // The 1 overwrites an existing value.
    setenv(name_.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name_.c_str());
  }
#endif
}

bool MakeSymlink(const std::filesystem::path& target,
                 const std::filesystem::path& link) {
  std::error_code error;
  std::filesystem::create_symlink(target, link, error);
  // Reports refusal through the error code and never throws.
  return !error;
}

std::vector<std::string> Listing(const std::filesystem::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives no order; sorted, the names compare against fixed vectors in the
  // tests.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace orvane::testing
