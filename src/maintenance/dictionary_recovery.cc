// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/dictionary_recovery.h"

#include <cstdlib>
#include <string>

#include "common/file_io.h"

namespace orvane {

std::filesystem::path BundledDictionaryPath(
    const std::filesystem::path& program_folder) {
  const char* share = std::getenv(kShareFolderVariable);
  if (share != nullptr && *share != '\0') {
    return std::filesystem::path(share) / kDictionaryFileName;
  }
  return program_folder / ".." / "share" / "orvane" / kDictionaryFileName;
}

std::filesystem::path StartWithBundledDictionary(
    const std::filesystem::path& bundled, const LocalClock& clock,
    const std::filesystem::path& path) {
  const std::string bytes = ReadFileBytes(bundled);
  // A bundled file that would fail in the same way is refused before the
  // damaged one is moved.
  LoadStartupDictionary(bundled);
  return ReplaceDictionaryFileBytes(bytes, clock, path);
}

}  // namespace orvane
