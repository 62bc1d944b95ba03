// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_backup.h"

#include <cstdio>
#include <system_error>

#include "common/error.h"
#include "common/file_io.h"
#include "common/platform.h"

namespace orvane {
namespace {

// A copy of `file` under the free name `backup`, for file systems without
// hard links. The copy is staged like any new file of `file` (so that a
// copy cut short is cleaned up as one), flushed, and renamed to `backup`
// only if that name is still free.
std::error_code CopyToBackup(const std::filesystem::path& file,
                             const std::filesystem::path& backup) {
  std::string bytes;
  std::error_code error = platform::ReadWholeFile(file, bytes);
  if (error) return error;
  platform::NewFile copy;
  error = copy.Create(file.parent_path(), StagedFilePrefix(file), {});
  if (error) return error;
  error = copy.Write(bytes);
  if (!error) error = copy.Sync();
  const std::error_code closed = copy.Close();
  if (!error) error = closed;
  if (!error) error = platform::RenameNoReplace(copy.path(), backup);
  if (error) platform::RemoveFile(copy.path());
  return error;
}

std::error_code LinkOrCopy(const std::filesystem::path& file,
                           const std::filesystem::path& backup,
                           BackupMethod method) {
  if (method == BackupMethod::kCopy) return CopyToBackup(file, backup);
  const std::error_code error = platform::LinkFile(file, backup);
  if (error != std::errc::operation_not_supported) return error;
  return CopyToBackup(file, backup);
}

// The minute and the attempt of a backup name ("2403151430.dat" is
// {"2403151430", 1}, "2403151430-2.dat" {"2403151430", 2}), or attempt 0
// for any other name.
struct BackupName {
  std::string minute;
  long attempt = 0;
};

BackupName ParseBackupName(const std::string& name) {
  constexpr size_t kDigits = 10;
  BackupName parsed;
  if (name.size() < kDigits + 4 || !name.ends_with(".dat")) return parsed;
  const std::string stem = name.substr(0, name.size() - 4);
  for (size_t i = 0; i < kDigits; ++i) {
    if (stem[i] < '0' || stem[i] > '9') return parsed;
  }
  long attempt = 1;
  if (stem.size() > kDigits) {
    const std::string counter = stem.substr(kDigits + 1);
    if (stem[kDigits] != '-' || counter.empty() || counter.size() > 9 ||
        counter[0] == '0' ||
        counter.find_first_not_of("0123456789") != std::string::npos) {
      return parsed;
    }
    attempt = std::stol(counter);
    if (attempt < 2) return parsed;
  }
  parsed.minute = stem.substr(0, kDigits);
  parsed.attempt = attempt;
  return parsed;
}

}  // namespace

std::tm SystemLocalTime() { return platform::LocalTime(std::time(nullptr)); }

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

std::filesystem::path KeepBackup(const std::filesystem::path& file,
                                 const std::tm& time, BackupMethod method) {
  // Only a file that is surely absent needs no backup; any other doubt is
  // left to the link, which then reports it.
  std::error_code absent;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, absent)) &&
      absent == std::errc::no_such_file_or_directory) {
    return {};
  }
  const std::filesystem::path directory = file.parent_path();
  for (int attempt = 1;; ++attempt) {
    const std::filesystem::path backup =
        directory / BackupFileName(time, attempt);
    const std::error_code error = LinkOrCopy(file, backup, method);
    if (!error) return backup;
    // An earlier backup of the same minute holds the name: try the next one.
    if (error != std::errc::file_exists) ThrowCannotMove(file, backup, error);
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
  const std::filesystem::path& target = staged.target();
  const std::filesystem::path backup = KeepBackup(target, clock());
  if (!backup.empty()) {
    // The backup's name goes to disk before the file changes under its own
    // name, so that no crash can leave the new file without the backup.
    const std::error_code error = platform::SyncDirectory(target.parent_path());
    if (error) {
      platform::RemoveFile(backup);
      ThrowCannotMove(target, backup, error);
    }
  }
  try {
    staged.Commit();
  } catch (const Error&) {
    // The previous file is still in place: the backup is one name too many.
    if (!staged.committed() && !backup.empty()) platform::RemoveFile(backup);
    throw;
  }
  return backup;
}

std::filesystem::path NewestBackup(const std::filesystem::path& directory) {
  std::filesystem::path newest;
  BackupName newest_name;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end;
       !error && it != end; it.increment(error)) {
    const BackupName name = ParseBackupName(it->path().filename().string());
    if (name.attempt == 0 || !FileExists(it->path())) continue;
    if (newest.empty() || name.minute > newest_name.minute ||
        (name.minute == newest_name.minute &&
         name.attempt > newest_name.attempt)) {
      newest = it->path();
      newest_name = name;
    }
  }
  return newest;
}

std::string MissingDictionaryMessage(const std::filesystem::path& directory) {
  const std::filesystem::path backup = NewestBackup(directory);
  std::string message = kMissingDictionaryMessage;
  if (backup.empty()) return message;
  message += " The newest backup of the dictionary is \"";
  message += FullFileName(backup);
  message += "\": rename or copy it to \"";
  message += kDictionaryFileName;
  message += "\" to use it.";
  return message;
}

}  // namespace orvane
