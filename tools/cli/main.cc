// orvane-cli: the dictionary and the annotation engine from the command
// line, working in the current directory on the same files as the window.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "cli/commands.h"
#include "common/error.h"

namespace {

struct Command {
  const char* name;
  const char* usage;
  int (*run)(const orvane::cli::Args&);
};

constexpr Command kCommands[] = {
    {"lookup", "lookup [--guess] [--all] WORD...", orvane::cli::LookupCommand},
    {"add", "add WORD TRANSCRIPTION", orvane::cli::AddCommand},
    {"import", "import [--bundled us|gb]", orvane::cli::ImportCommand},
    {"merge", "merge", orvane::cli::MergeCommand},
    {"export", "export", orvane::cli::ExportCommand},
    {"words", "words [FILE]", orvane::cli::WordsCommand},
    {"annotate", "annotate [--page] [--guess] [FILE]",
     orvane::cli::AnnotateCommand},
    {"accent", "accent us|gb", orvane::cli::AccentCommand},
};

void PrintUsage(FILE* out) {
  std::fputs("usage: orvane-cli COMMAND [ARGS]\ncommands:\n", out);
  for (const Command& command : kCommands) {
    std::fprintf(out, "  orvane-cli %s\n", command.usage);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 ||
      std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    try {
      const int status = command.run(orvane::cli::Args(argv + 2, argv + argc));
      return std::fflush(stdout) == 0 ? status : 1;
    } catch (const orvane::cli::UsageError&) {
      std::fprintf(stderr, "usage: orvane-cli %s\n", command.usage);
      return 2;
    } catch (const orvane::Error& error) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", error.what());
      return 1;
    } catch (const std::bad_alloc&) {
      std::fputs("insufficient memory\n", stderr);
      return 1;
    }
  }
  std::fprintf(stderr, "orvane-cli: unknown command \"%s\"\n", argv[1]);
  PrintUsage(stderr);
  return 2;
}
