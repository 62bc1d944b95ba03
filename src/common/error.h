// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvane {

// The one error type of the core. Its text is the message the user sees,
// UTF-8 encoded; the window shows it in an error box.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// Throws "Cannot open file "<full name>". <reason>", where the reason is the
// system's description of `error` (as the platform layer reports it).
[[noreturn]] void ThrowCannotOpen(const std::filesystem::path& path,
                                  std::error_code error);

// Throws "Cannot create file "<full name>". <reason>".
[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& path,
                                    std::error_code error);

// Throws "Cannot move file "<full name of from>" to "<full name of to>".
// <reason>".
[[noreturn]] void ThrowCannotMove(const std::filesystem::path& from,
                                  const std::filesystem::path& to,
                                  std::error_code error);

// The same with an errno value for the reason.
[[noreturn]] void ThrowCannotOpen(const std::filesystem::path& path,
                                  int error_number);
[[noreturn]] void ThrowCannotCreate(const std::filesystem::path& path,
                                    int error_number);
[[noreturn]] void ThrowCannotMove(const std::filesystem::path& from,
                                  const std::filesystem::path& to,
                                  int error_number);

// The full name of `path` as the error texts show it: absolute, and
// normalised so that "./Dict.dat" reads as "/dir/Dict.dat".
std::string FullFileName(const std::filesystem::path& path);

}  // namespace orvane
