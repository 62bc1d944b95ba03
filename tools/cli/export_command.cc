// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/commands.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/json_export.h"
#include "state/program_state.h"

namespace orvane::cli {

// Rejects any argument, sets the shared Dictionary state from LoadDictionary before ExportJson
// runs with one StatusPrinter in both slots, then reports success and returns 0.
int ExportCommand(const Args& args) {
  if (!args.empty()) throw UsageError();
  Dictionary = LoadDictionary();
  StatusPrinter window;
  ExportJson(window, window);
  PrintMessage(u"Wrote the dictionary to \"Json.txt\".");
  return 0;
}

}  // namespace orvane::cli
