// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"
#include "maintenance/word_list_import.h"

namespace orvane::cli {

// Exactly "--bundled X" hands X to ImportBundledCommand; no arguments runs CreateData with one
// StatusPrinter in both slots and reports against kCreateDataListFileName; anything else is a
// usage error.
int ImportCommand(const Args& args) {
  if (args.size() == 2 && args[0] == "--bundled") {
    return ImportBundledCommand(args[1]);
  }
  if (!args.empty()) throw UsageError();
  StatusPrinter window;
  return ReportImport(CreateData(window, window), kCreateDataListFileName);
}

}  // namespace orvane::cli
