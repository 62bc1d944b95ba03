// SPDX-License-Identifier: GPL-3.0-or-later

// orvane-cli: the dictionary and the annotation engine from the command
// line, working in the current directory on the same files as the window.

#include <clocale>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/platform.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/temp_file_cleanup.h"

namespace {

// What a command may write, for what it does before it starts.
enum class Writes {
  kNothing,
  kFiles,       // files of the working directory other than "Dict.dat"
  kDictionary,  // "Dict.dat", after reading it or not
};

struct Command {
  const char* name;
  const char* usage;
  int (*run)(const orvane::cli::Args&);
  Writes writes;
};

constexpr Command kCommands[] = {
    {"lookup", "lookup [--guess] [--all] WORD...", orvane::cli::LookupCommand,
     Writes::kNothing},
    {"add", "add WORD TRANSCRIPTION", orvane::cli::AddCommand,
     Writes::kDictionary},
    {"import", "import [--bundled us|gb]", orvane::cli::ImportCommand,
     Writes::kDictionary},
    {"merge", "merge", orvane::cli::MergeCommand, Writes::kDictionary},
    {"export", "export", orvane::cli::ExportCommand, Writes::kFiles},
    {"words", "words [FILE]", orvane::cli::WordsCommand, Writes::kNothing},
    {"annotate", "annotate [--page] [--readable] [--guess] [FILE]",
     orvane::cli::AnnotateCommand, Writes::kFiles},
    {"accent", "accent us|gb", orvane::cli::AccentCommand, Writes::kDictionary},
};

// Runs `command`. One that writes first removes what earlier writes that
// were cut short left behind; one that writes "Dict.dat" holds its lock
// from before it reads the file until it has written it, so that commands
// run at the same time never lose each other's changes.
int Run(const Command& command, const orvane::cli::Args& args) {
  std::optional<orvane::FileUpdateLock> lock;
  if (command.writes == Writes::kDictionary) {
    lock.emplace(orvane::kDictionaryFileName);
  }
  if (command.writes != Writes::kNothing) orvane::RemoveStaleTempFiles();
  return command.run(args);
}

void PrintUsage(FILE* out) {
  std::fputs("usage: orvane-cli COMMAND [ARGS]\ncommands:\n", out);
  for (const Command& command : kCommands) {
    std::fprintf(out, "  orvane-cli %s\n", command.usage);
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  // Output is UTF-8 with LF line ends on every system.
  orvane::platform::UseBinaryStandardStreams();
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 ||
      std::strcmp(argv[1], "-h") == 0) {
    PrintUsage(argc < 2 ? stderr : stdout);
    return argc < 2 ? 2 : 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    try {
      const int status = Run(command, orvane::cli::Args(argv + 2, argv + argc));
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
