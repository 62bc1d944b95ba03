// SPDX-License-Identifier: GPL-3.0-or-later

#include "annotation/word_extraction.h"
#include "cli/commands.h"

namespace orvane::cli {

// Reads the one optional file argument, or "-" when none is given, and prints each word
// ExtractWords finds on its own line; more arguments are a usage error.
int WordsCommand(const Args& args) {
  if (args.size() > 1) throw UsageError();
  const std::u16string text = ReadInputText(args.empty() ? "-" : args[0]);
  for (const std::u16string& word : ExtractWords(text)) {
    PrintUtf8(word);
    PrintUtf8(u"\n");
  }
  return 0;
}

}  // namespace orvane::cli
