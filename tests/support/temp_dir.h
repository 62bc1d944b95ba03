#pragma once

#include <filesystem>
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
// standard input.
ProgramResult RunProgram(const std::filesystem::path& program,
                         const std::vector<std::string>& args,
                         std::string_view input = {});

}  // namespace orvane::testing
