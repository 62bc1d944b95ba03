// The command-line companion, run as a program in a temporary directory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ProgramResult;
using ::orvane::testing::RunProgram;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

ProgramResult Cli(const std::vector<std::string>& args,
                  std::string_view input = {}) {
  return RunProgram(ORVANE_CLI_PATH, args, input);
}

// A "Dict.dat" as another program writes it: its own member order, its own
// compression level, the exact layout.
std::string ForeignDictionary(const std::string& json) {
  uLongf size = compressBound(json.size());
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
            reinterpret_cast<const Bytef*>(json.data()), json.size(), 6);
  stream.resize(size);
  const auto n = static_cast<uint32_t>(json.size());
  std::string file = {static_cast<char>(n), static_cast<char>(n >> 8),
                      static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
  return file + stream;
}

TEST(CliLookupTest, PrintsOneLinePerWordFromAForeignDictionary) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat",
             ForeignDictionary(
                 R"({"_01":{"I":"a\u026a","a":"\u0259"},)"
                 R"("_05":{"a":{"apple":"\u02c8\u00e6p\u0259l"}}})"));
  const ProgramResult result = Cli({"lookup", "Apple", "a", "I", "i", "pear"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "ˈæpəl\nə\naɪ\n\n\n");
  EXPECT_EQ(result.err, "");
}

TEST(CliLookupTest, MissingOrDamagedDictionaryFailsWithItsMessage) {
  ScopedWorkingDirectory dir;
  ProgramResult result = Cli({"lookup", "cat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "数据文件丢失!\n");

  WriteBytes("Dict.dat", "\x01\x02");
  result = Cli({"lookup", "cat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Stream read error\n");
}

TEST(CliTest, UsageErrorsExitWithTwo) {
  EXPECT_EQ(Cli({}).status, 2);
  EXPECT_EQ(Cli({"lookup"}).status, 2);
  EXPECT_EQ(Cli({"no-such-command"}).status, 2);
  EXPECT_EQ(Cli({"--help"}).status, 0);
}

}  // namespace
}  // namespace orvane
