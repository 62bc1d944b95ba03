// SPDX-License-Identifier: GPL-3.0-or-later

// Writes of "Dict.dat" by orvane-cli that run at the same time as others,
// are killed half-way, or leave files behind: nothing stored is lost, a
// dictionary file exists at every moment, and what a killed write left is
// cleaned up later. The kill and flush tests watch the program's system
// calls with strace and skip where it cannot run.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "maintenance/dictionary_session.h"
#include "maintenance/entry_editing.h"
#include "maintenance/fake_window.h"
#include "state/program_state.h"
#include "support/program_state_test.h"
#include "support/temp_dir.h"
#include "tools/cli_runner.h"

namespace orvane {
namespace {

using ::orvane::testing::Cli;
using ::orvane::testing::Listing;
using ::orvane::testing::ProgramResult;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::RunProgram;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using Entries = std::vector<std::string>;

// The entries of a dictionary file as "key=transcription", sorted.
Entries EntriesOf(const std::filesystem::path& file) {
  const std::unique_ptr<JsonValue> tree = LoadStartupDictionary(file);
  Entries entries;
  for (const std::u16string_view key :
       {u"_03.c.cat", u"_03.d.dog", u"_03.o.owl"}) {
    const std::u16string text = PathGet(*tree, key);
    if (!text.empty()) entries.push_back(ToUtf8(key) + "=" + ToUtf8(text));
  }
  return entries;
}

void StartWith(const Entries& words) {
  JsonValue tree = JsonValue::Object();
  for (const std::string& word : words) {
    PathPut(tree, BuildEntryKey(ToUtf16(word)), u"x");
  }
  SaveDictionaryFile(tree);
}

// The issue this guards against: two shell loops of adds on one directory
// kept 203 of 400 words, as each add wrote back the file it had read.
TEST(CliConcurrencyTest, TwoLoopsOfAddsKeepEveryWord) {
#if defined(__SANITIZE_ADDRESS__)
  // Each sanitized program takes several times as long to start; fewer
  // adds still overlap, and the run stays short.
  constexpr int kAddsPerLoop = 50;
#else
  constexpr int kAddsPerLoop = 200;
#endif
  ScopedWorkingDirectory dir;
  StartWith({"cat"});
  const auto loop = [](char prefix, int* failures) {
    for (int i = 0; i < kAddsPerLoop; ++i) {
      const std::string word = prefix + std::to_string(i);
      if (Cli({"add", word, "x"}).status != 0) ++*failures;
    }
  };
  int failures_a = 0, failures_b = 0;
  std::thread a(loop, 'a', &failures_a);
  std::thread b(loop, 'b', &failures_b);
  a.join();
  b.join();
  EXPECT_EQ(failures_a + failures_b, 0);

  const std::unique_ptr<JsonValue> tree = LoadStartupDictionary();
  int stored = 0;
  for (const char prefix : {'a', 'b'}) {
    for (int i = 0; i < kAddsPerLoop; ++i) {
      const std::u16string word =
          ToUtf16(std::string(1, prefix) + std::to_string(i));
      if (PathGet(*tree, BuildEntryKey(word)) == u"x") ++stored;
    }
  }
  EXPECT_EQ(stored, 2 * kAddsPerLoop);
  EXPECT_EQ(Listing(), std::vector<std::string>{"Dict.dat"});
}

class CliSessionTest : public ::orvane::testing::ProgramStateTest {};

// The window's save at close after an add from the command line: both
// entries stay.
TEST_F(CliSessionTest, ASessionsSaveAfterACommandLineAddKeepsBoth) {
  ScopedWorkingDirectory dir;
  StartWith({"cat"});
  DictionarySession session;
  session.Load();
  ASSERT_TRUE(AddOrModifyEntry(u"owl", u"aʊl"));
  ASSERT_EQ(Cli({"add", "dog", "dɒg"}).status, 0);
  session.Save();
  EXPECT_EQ(EntriesOf("Dict.dat"),
            (Entries{"_03.c.cat=x", "_03.d.dog=dɒg", "_03.o.owl=aʊl"}));
  const ProgramResult lookup = Cli({"lookup", "dog", "owl"});
  EXPECT_EQ(lookup.out, "dɒg\naʊl\n");
}

TEST(CliMessagesTest, AMissingDictionaryNamesTheNewestBackup) {
  ScopedWorkingDirectory dir;
  WriteBytes("2403151429.dat", "");
  WriteBytes("2403151430.dat", "");
  WriteBytes("Add.txt", "cat=kat\r\n");
  const std::vector<std::vector<std::string>> commands = {{"lookup", "cat"},
                                                          {"add", "cat", "kat"},
                                                          {"merge"},
                                                          {"export"},
                                                          {"annotate"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    const ProgramResult result = Cli(command, "cat");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err,
              "数据文件丢失! The newest backup of the dictionary is \"" +
                  (dir.path() / "2403151430.dat").string() +
                  "\": rename or copy it to \"Dict.dat\" to use it.\n");
  }
  EXPECT_EQ(Listing(), (std::vector<std::string>{"2403151429.dat",
                                                 "2403151430.dat", "Add.txt"}));
}

TEST(CliMessagesTest, AMergeThatChangesNothingSaysSoAndWritesNothing) {
  ScopedWorkingDirectory dir;
  StartWith({"cat"});
  const std::string before = ReadBytes("Dict.dat");
  WriteBytes("Add.txt", "cat=x\r\n");
  const ProgramResult result = Cli({"merge"});
  EXPECT_EQ(result.status, 0);
  EXPECT_THAT(result.err,
              ::testing::EndsWith("\"Add.txt\" changes nothing in "
                                  "\"Dict.dat\": the file was not written "
                                  "and no backup was made.\n"));
  EXPECT_EQ(ReadBytes("Dict.dat"), before);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Add.txt", "Dict.dat"}));
}

// A write killed half-way leaves its staged file; the next command that
// writes removes it once it is old enough to be surely abandoned, but never
// the file of a write that still runs.
TEST(CliCleanupTest, WritingCommandsRemoveOldLeftoversOfKilledWrites) {
  const auto age = [](const std::filesystem::path& name) {
    std::filesystem::last_write_time(
        name,
        std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  };
  for (const char* command : {"add", "merge", "import", "export", "annotate"}) {
    SCOPED_TRACE(command);
    ScopedWorkingDirectory dir;
    StartWith({"cat"});
    WriteBytes("Dict.txt", "dog=x\r\n");
    WriteBytes("Add.txt", "dog=x\r\n");
    for (const char* name :
         {".Dict.dat.AbC123", ".Tmp.txt.x1Y2z3", ".Tmp.recovery.txt.r3c0v3",
          ".Json.txt.qwerty", ".Err.txt.000000"}) {
      WriteBytes(name, "left behind");
      age(name);
    }
    WriteBytes(".Dict.dat.fresh1", "a write under way");
    platform::NewFile running;
    ASSERT_FALSE(running.Create(".", ".Dict.dat.", {}));
    age(running.path());

    const std::vector<std::string> args =
        command == std::string("add")
            ? std::vector<std::string>{"add", "owl", "x"}
            : std::vector<std::string>{command};
    const ProgramResult result = Cli(args, "text");
    EXPECT_EQ(result.status, 0) << result.err;
    const std::vector<std::string> left = Listing();
    EXPECT_EQ(std::count_if(left.begin(), left.end(),
                            [](const std::string& name) {
                              return name.starts_with(".");
                            }),
              2)
        << ::testing::PrintToString(left);
    EXPECT_TRUE(std::filesystem::exists(".Dict.dat.fresh1"));
    EXPECT_TRUE(std::filesystem::exists(running.path()));
  }
}

// strace, when it is installed and may trace here.
std::string Strace() {
  for (const char* folder : {"/usr/bin", "/bin", "/usr/local/bin"}) {
    const std::filesystem::path strace =
        std::filesystem::path(folder) / "strace";
    if (std::filesystem::exists(strace) &&
        RunProgram(strace, {"-o", "/dev/null", "true"}).status == 0) {
      return strace.string();
    }
  }
  return {};
}

// orvane-cli under strace; a sanitizer build must not look for leaks
// while it is traced.
ProgramResult TracedCli(const std::string& strace,
                        const std::vector<std::string>& strace_args,
                        const std::vector<std::string>& args,
                        std::string_view input = {}) {
  std::vector<std::string> all = {"-E", "ASAN_OPTIONS=detect_leaks=0"};
  all.insert(all.end(), strace_args.begin(), strace_args.end());
  all.push_back(ORVANE_CLI_PATH);
  all.insert(all.end(), args.begin(), args.end());
  return RunProgram(strace, all, input);
}

// Each write command, killed at every call of the steps that put files in
// place, one call after the other until a run gets through: "Dict.dat"
// holds the old or the new dictionary whole, each backup the old one, and
// the next add cleans up what the killed one left. The case: a kill
// at the first rename of an import used to leave no "Dict.dat".
TEST(CliKillTest, AKillAtAnyStepLeavesAWholeDictionaryFile) {
  const std::string strace = Strace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace here";
  struct Command {
    std::vector<std::string> args;
    const char* list_file;
    Entries after;
  };
  const Entries before = {"_03.c.cat=x"};
  const Command commands[] = {
      {{"import"}, "Dict.txt", {"_03.d.dog=x"}},
      {{"merge"}, "Add.txt", {"_03.c.cat=x", "_03.d.dog=x"}},
      {{"add", "dog", "x"}, nullptr, {"_03.c.cat=x", "_03.d.dog=x"}},
  };
  const char* const steps[] = {"link",      "linkat", "rename", "renameat",
                               "renameat2", "fsync",  "unlink", "unlinkat"};
  for (const Command& command : commands) {
    for (const char* step : steps) {
      for (int call = 1;; ++call) {
        SCOPED_TRACE(command.args[0] + " killed at " + step + " call " +
                     std::to_string(call));
        ScopedWorkingDirectory dir;
        StartWith({"cat"});
        if (command.list_file != nullptr) {
          WriteBytes(command.list_file, "dog=x\r\n");
        }
        const std::string inject =
            std::string("inject=") + step +
            ":signal=SIGKILL:when=" + std::to_string(call);
        const ProgramResult run = TracedCli(
            strace, {"-f", "-o", "/dev/null", "-e", inject}, command.args);
        if (run.err.find("invalid system call") != std::string::npos) break;
        const bool killed = run.status != 0;

        ASSERT_TRUE(std::filesystem::exists("Dict.dat"))
            << "no dictionary file: " << ::testing::PrintToString(Listing());
        const Entries now = EntriesOf("Dict.dat");
        EXPECT_THAT(now, ::testing::AnyOf(before, command.after));
        bool backup = false;
        for (const std::string& name : Listing()) {
          if (!name.ends_with(".dat") || name == "Dict.dat") continue;
          EXPECT_EQ(EntriesOf(name), before) << name;
          backup = true;
        }
        if (command.list_file != nullptr && now == command.after) {
          EXPECT_TRUE(backup) << "the previous file has no backup";
        }

        // The next writer takes over the lock, and removes the staged file
        // once it is old.
        for (const std::string& name : Listing()) {
          if (!name.starts_with(".Dict.dat.")) continue;
          std::filesystem::last_write_time(
              name, std::filesystem::file_time_type::clock::now() -
                        std::chrono::hours(1));
        }
        EXPECT_EQ(Cli({"add", "owl", "x"}).status, 0);
        for (const std::string& name : Listing()) {
          EXPECT_FALSE(name.starts_with(".")) << name << " left behind";
        }
        if (!killed) break;
      }
    }
  }
}

// Every rename that puts a file in place is followed by a flush of its
// directory, so that the new name survives a crash of the system.
TEST(CliFlushTest, EveryRenameIsFollowedByAFlushOfTheDirectory) {
  const std::string strace = Strace();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace here";
  struct Command {
    std::vector<std::string> args;
    const char* file;
  };
  const Command commands[] = {
      {{"add", "dog", "x"}, "Dict.dat"},
      {{"import"}, "Dict.dat"},
      {{"merge"}, "Dict.dat"},
      {{"export"}, nullptr},  // "Json.txt" can be made again: not flushed
      {{"annotate"}, "Err.txt"},
  };
  for (const Command& command : commands) {
    SCOPED_TRACE(command.args[0]);
    ScopedWorkingDirectory dir;
    StartWith({"cat"});
    WriteBytes("Dict.txt", "dog=x\r\n");
    WriteBytes("Add.txt", "dog=x\r\n");
    WriteBytes("Err.txt", "");
    const std::string folder = std::filesystem::canonical(dir.path()).string();
    const ProgramResult run =
        TracedCli(strace, {"-y", "-e", "trace=rename,renameat,renameat2,fsync"},
                  command.args, "the zebra");
    ASSERT_EQ(run.status, 0) << run.err;

    // Lines such as: rename("./.Dict.dat.AbC123", "Dict.dat") = 0
    // and fsync(4</tmp/orvane-test-XyZ123>) = 0.
    const std::string directory = "<" + folder + ">)";
    std::istringstream lines(run.err);
    std::string line, pending;
    std::vector<std::string> renamed;
    while (std::getline(lines, line)) {
      if (!line.ends_with("= 0")) continue;
      if (line.starts_with("rename")) {
        EXPECT_EQ(pending, "") << "renamed without a flush between";
        const size_t end = line.rfind('"');
        const size_t begin = line.rfind('"', end - 1) + 1;
        pending = line.substr(begin, end - begin);
        renamed.push_back(pending);
      } else if (line.starts_with("fsync(") &&
                 line.find(directory) != std::string::npos) {
        pending.clear();
      }
    }
    if (command.file == nullptr) continue;
    EXPECT_THAT(renamed, ::testing::Contains(command.file)) << run.err;
    EXPECT_EQ(pending, "") << "the last rename was not flushed\n" << run.err;
  }
}

}  // namespace
}  // namespace orvane
