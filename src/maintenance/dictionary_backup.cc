#include "maintenance/dictionary_backup.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "common/error.h"
#include "common/file_io.h"

namespace orvane {

std::tm SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string BackupFileName(const std::tm& time, int attempt) {
  // The Gregorian year's last two digits; the modulo twice keeps the digits
  // positive for years before the common era.
  const int year = ((time.tm_year + 1900) % 100 + 100) % 100;
  char name[48];
  std::snprintf(name, sizeof name, "%02d%02d%02d%02d%02d", year,
                time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min);
  std::string result = name;
  if (attempt >= 2) {
    // Not "-" + std::to_string(...), about which GCC 12 at -O3 wrongly
    // warns (-Wrestrict).
    result += '-';
    result += std::to_string(attempt);
  }
  return result + ".dat";
}

std::filesystem::path MoveToBackup(const std::filesystem::path& file,
                                   const std::tm& time) {
  // Only a file that is surely absent needs no backup; any other doubt is
  // left to the move, which then reports it.
  struct stat st;
  if (lstat(file.c_str(), &st) != 0 && errno == ENOENT) return {};
  const std::filesystem::path directory = file.parent_path();
  for (int attempt = 1;; ++attempt) {
    const std::filesystem::path backup =
        directory / BackupFileName(time, attempt);
    const int error = MoveFileNoReplace(file, backup);
    if (error == 0) return backup;
    // An earlier backup of the same minute holds the name: try the next one.
    if (error != EEXIST) ThrowCannotMove(file, backup, error);
  }
}

std::filesystem::path ReplaceDictionaryFile(const JsonValue& tree,
                                            const LocalClock& clock,
                                            const std::filesystem::path& path) {
  return ReplaceDictionaryFileBytes(DictionaryFileBytes(tree), clock, path);
}

std::filesystem::path ReplaceDictionaryFileBytes(
    std::string_view bytes, const LocalClock& clock,
    const std::filesystem::path& path) {
  StagedFile staged(path, bytes);
  const std::filesystem::path backup = MoveToBackup(staged.target(), clock());
  try {
    staged.Commit();
  } catch (const Error&) {
    // Put the previous file back, so that a dictionary file stays in place.
    if (!backup.empty()) MoveFileNoReplace(backup, staged.target());
    throw;
  }
  return backup;
}

}  // namespace orvane
