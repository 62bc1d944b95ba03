#include "common/error.h"

#include <system_error>

namespace orvane {
namespace {

std::string Reason(int error_number) {
  return std::generic_category().message(error_number);
}

}  // namespace

std::string FullFileName(const std::filesystem::path& path) {
  std::error_code ignored;
  std::filesystem::path full = std::filesystem::absolute(path, ignored);
  if (full.empty()) full = path;
  return full.lexically_normal().string();
}

void ThrowCannotOpen(const std::filesystem::path& path, int error_number) {
  throw Error("Cannot open file \"" + FullFileName(path) + "\". " +
              Reason(error_number));
}

void ThrowCannotCreate(const std::filesystem::path& path, int error_number) {
  throw Error("Cannot create file \"" + FullFileName(path) + "\". " +
              Reason(error_number));
}

void ThrowCannotMove(const std::filesystem::path& from,
                     const std::filesystem::path& to, int error_number) {
  throw Error("Cannot move file \"" + FullFileName(from) + "\" to \"" +
              FullFileName(to) + "\". " + Reason(error_number));
}

}  // namespace orvane
