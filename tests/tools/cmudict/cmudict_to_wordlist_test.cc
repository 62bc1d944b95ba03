// The converter program, run in a temporary directory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace orvane {
namespace {

using ::orvane::testing::ProgramResult;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::RunProgram;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;
using ::testing::HasSubstr;

ProgramResult Convert(const std::vector<std::string>& args) {
  return RunProgram(CMUDICT_TO_WORDLIST_PATH, args);
}

TEST(CmudictToWordlistTest, WritesTheWordList) {
  ScopedWorkingDirectory dir;
  WriteBytes("index.js",
             "export const dictionary = {\n"
             "  \"apple\": \"AE1 P AH0 L\",\n"
             "  \"i\": \"AY1\",\n"
             "  \"i(2)\": \"IY1\",\n"
             "  \"i.\": \"AY1\"\n"
             "}\n");
  const ProgramResult result = Convert({"index.js", "Dict.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "3 entries\n");
  EXPECT_EQ(ReadBytes("Dict.txt"),
            "\xEF\xBB\xBF"
            "I=aɪ\r\napple=ˈæpəl\r\ni=aɪ\r\n");
}

TEST(CmudictToWordlistTest, FailsWithoutWritingAnything) {
  ScopedWorkingDirectory dir;
  ProgramResult result = Convert({"missing.js", "Dict.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, HasSubstr("Cannot open file \""));

  WriteBytes("index.js", "export const dictionary = {\"cat\": \"K AE1 X\"}");
  result = Convert({"index.js", "Dict.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "cmudict-to-wordlist: \"cat\": Unknown ARPAbet phone \"X\"\n");
  EXPECT_FALSE(std::filesystem::exists("Dict.txt"));

  result = Convert({"index.js"});
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("usage: cmudict-to-wordlist"));
}

}  // namespace
}  // namespace orvane
