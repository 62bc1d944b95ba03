#include "cli/commands.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"

namespace orvane::cli {

int LookupCommand(const Args& args) {
  if (args.empty()) throw UsageError();
  const std::unique_ptr<JsonValue> dictionary = LoadDictionary();
  for (const std::string& arg : args) {
    PrintUtf8(FindTranscription(*dictionary, ArgText(arg)));
    PrintUtf8(u"\n");
  }
  return 0;
}

}  // namespace orvane::cli
