// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/error.h"

namespace orvane {
namespace {

// The text comes from the code's category, so errno values and filesystem errors read alike.
std::string Reason(std::error_code error) { return error.message(); }

// The generic category gives errno values their portable messages.
std::error_code FromErrno(int error_number) {
  return {error_number, std::generic_category()};
}

}  // namespace

std::string FullFileName(const std::filesystem::path& path) {
  // On failure, absolute returns an empty path and sets `ignored`; the path is then used as given.
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  // Normalizing is purely textual: "a/../b.txt" under "/work" becomes "/work/b.txt" without
  // touching the filesystem.
  return full.lexically_normal().string();
}

void ThrowCannotOpen(const std::filesystem::path& path, std::error_code error) {
  // The message is `Cannot open file "<full name>". <reason>`, and the three Throw functions share
  // this form.
  throw Error("Cannot open file \"" + FullFileName(path) + "\". " +
              Reason(error));
}

void ThrowCannotCreate(const std::filesystem::path& path,
                       std::error_code error) {
  throw Error("Cannot create file \"" + FullFileName(path) + "\". " +
              Reason(error));
}

void ThrowCannotMove(const std::filesystem::path& from,
                     const std::filesystem::path& to, std::error_code error) {
  throw Error("Cannot move file \"" + FullFileName(from) + "\" to \"" +
              FullFileName(to) + "\". " + Reason(error));
}

void ThrowCannotOpen(const std::filesystem::path& path, int error_number) {
  // Each errno overload converts and forwards, so both forms give the same message.
  ThrowCannotOpen(path, FromErrno(error_number));
}

void ThrowCannotCreate(const std::filesystem::path& path, int error_number) {
  ThrowCannotCreate(path, FromErrno(error_number));
}

void ThrowCannotMove(const std::filesystem::path& from,
                     const std::filesystem::path& to, int error_number) {
  ThrowCannotMove(from, to, FromErrno(error_number));
}

}  // namespace orvane
