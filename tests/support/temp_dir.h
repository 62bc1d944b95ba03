// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::testing {

// A fresh temporary directory that is the working directory while the object
// lives; the previous working directory comes back and the directory is
// removed (whatever permissions a test left on it) when it goes.
class ScopedWorkingDirectory final {
 public:
  ScopedWorkingDirectory();
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Sets the environment variable `name` to `value`, or removes it without a
// value, for the life of the object (an empty value removes it on Windows,
// where the core treats both alike); what was there comes back afterwards.
class ScopedEnvironmentVariable final {
 public:
  ScopedEnvironmentVariable(const char* name,
                            const std::optional<std::string>& value);
  ~ScopedEnvironmentVariable();
  ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
  ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) =
      delete;

  // Changes the value while the object lives.
  void Set(const std::optional<std::string>& value);

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// Whole-file helpers that fail the test instead of throwing.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// The names in `directory`, sorted: what a test wrote, moved or left behind.
std::vector<std::string> Listing(const std::filesystem::path& directory = ".");

// The result of running a program to its end.
struct ProgramResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs `program` with `args` in the working directory, feeding `input` to its
// standard input. Safe to call from several threads at once. (This and
// SystemErrorText are in system_posix.cc and system_windows.cc.)
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& args,
                         std::string_view input = {});

// Errors whose description the program's messages end with.
enum class SystemError {
  kNoSuchFile,    // the file is missing
  kNoSuchFolder,  // a folder on the way is missing
  kNotAFolder,    // a file stands where the path needs a folder
  kAccessDenied,  // the file is read-only
};

// The system's description of `error` as the messages show it: errno's text
// on POSIX, the Win32 error's on Windows (ERROR_PATH_NOT_FOUND for both
// folder errors there).
std::string SystemErrorText(SystemError error);

// Makes `link` a symbolic link to `target`. Returns false when the system
// refuses (Windows without the privilege to make links, wine): the caller
// skips what needs one.
bool MakeSymlink(const std::filesystem::path& target,
                 const std::filesystem::path& link);
inline constexpr char kNoSymlinks[] =
    "the system makes no symbolic links here (wine, or Windows without the "
    "right to make them)";

}  // namespace orvane::testing
