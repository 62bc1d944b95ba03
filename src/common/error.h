#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace orvane {

// The one error type of the core. Its text is the message the user sees,
// UTF-8 encoded; the window shows it in an error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Throws "Cannot open file "<full name>". <reason>", where the reason is the
// system's description of `error_number` (an errno value).
[[noreturn]] void ThrowCannotOpen(const std::filesystem::path& path,
                                  int error_number);

// Throws "Cannot create file "<full name>". <reason>".
[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& path,
                                    int error_number);

// Throws "Cannot move file "<full name of from>" to "<full name of to>".
// <reason>".
[[noreturn]] void ThrowCannotMove(const std::filesystem::path& from,
                                  const std::filesystem::path& to,
                                  int error_number);

// The full name of `path` as the error texts show it: absolute, and
// normalised so that "./Dict.dat" reads as "/dir/Dict.dat".
std::string FullFileName(const std::filesystem::path& path);

}  // namespace orvane
