// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"

namespace orvane::cli {

// Rejects any argument, sets the shared Dictionary state from LoadDictionary, then runs AppData
// with one StatusPrinter in both slots and returns ReportImport's status for kAppDataListFileName.
int MergeCommand(const Args& args) {
  if (!args.empty()) throw UsageError();
  Dictionary = LoadDictionary();
  StatusPrinter window;
  return ReportImport(AppData(window, window), kAppDataListFileName);
}

}  // namespace orvane::cli
