// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/temp_file_cleanup.h"

#include "annotation/missing_words.h"
#include "common/file_io.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/json_export.h"

namespace orvane {

size_t RemoveStaleTempFiles() {
  // "Tmp.txt" is the window's editor text and "Tmp.recovery.txt" its copy
  // for crash recovery; the layers below the window do not name them
  // otherwise.
  const char* const files[] = {kDictionaryFileName, kMissingWordLogFileName,
                               kJsonExportFileName, "Tmp.txt",
                               "Tmp.recovery.txt"};
  size_t removed = 0;
  for (const char* file : files) removed += RemoveStaleStagedFiles(file);
  return removed;
}

}  // namespace orvane
