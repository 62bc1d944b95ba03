// SPDX-License-Identifier: GPL-3.0-or-later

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

// Runs the built converter, whose path the build supplies, and returns its exit status with its
// standard output and standard error.
ProgramResult Convert(const std::vector<std::string>& args) {
  return RunProgram(CMUDICT_TO_WORDLIST_PATH, args);
}

// The list starts with a byte-order mark and uses CRLF line ends. Only the first reading of "i" is
// written, "i." is dropped, and an extra "I" entry is added. "I" sorts before "apple" by byte
// value, giving 3 entries.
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

// A full run with every option. The overrides list replaces "read"'s first reading with R IY1 D,
// and the function-words list gives "to" the weak form tə. The empty list files still have to
// exist.
TEST(CmudictToWordlistTest, WritesBothAccentsWithTheListsAndFrequencies) {
  ScopedWorkingDirectory dir;
  WriteBytes("index.js",
             "export const dictionary = {\n"
             "  \"bath\": \"B AE1 TH\",\n"
             "  \"car\": \"K AA1 R\",\n"
             "  \"read\": \"R EH1 D\",\n"
             "  \"read(2)\": \"R IY1 D\",\n"
             "  \"to\": \"T UW1\"\n"
             "}\n");
  WriteBytes("freq.json", R"([{"word": "car", "count": 500}])");
  std::filesystem::create_directory("lists");
  WriteBytes("lists/function-words.txt", "to T AH0 # preposition\n");
  WriteBytes("lists/pronunciation-overrides.txt",
             "read R IY1 D # the present\n");
  WriteBytes("lists/british-forms.txt", "");
  WriteBytes("lists/british-bath.txt", "bath\n");
  WriteBytes("lists/unlabelled-homographs.txt", "");
  const ProgramResult result = Convert(
      {"--british", "GB.txt", "--readings", "R.txt", "R-GB.txt",
       "--frequencies", "freq.json", "--lists", "lists", "index.js", "US.txt"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(ReadBytes("US.txt"),
            "\xEF\xBB\xBF"
            "bath=bæθ\r\ncar=kɑr\r\nread=rid\r\nto=tə\r\n");
  EXPECT_EQ(ReadBytes("GB.txt"),
            "\xEF\xBB\xBF"
            "bath=bɑːθ\r\ncar=kɑː\r\nread=riːd\r\nto=tə\r\n");

  // The readings files: comments with festlex's notice, then the words
  // with several readings.
  for (const auto& [file, lines] :
       {std::pair{"R.txt", "read\trid\t\nread\trɛd\t\nto\ttə\t\nto\ttu\t\n"},
        std::pair{"R-GB.txt",
                  "read\triːd\t\nread\tred\t\nto\ttə\t\nto\ttuː\t\n"}}) {
    // The literal "\n#   THIS SOFTWARE.\n" is 20 bytes long, so the substring starts just after
    // the notice. Each word's listed reading comes first, followed by its others.
    const std::string bytes = ReadBytes(file);
    EXPECT_THAT(bytes, HasSubstr("Centre for Speech Technology Research"));
    const size_t body = bytes.find("\n#   THIS SOFTWARE.\n");
    ASSERT_NE(body, std::string::npos) << file;
    EXPECT_EQ(bytes.substr(body + 20), lines) << file;
  }

  // The review sheet and the fault counts of the lists just written.
  ProgramResult sheet =
      Convert({"--sheet", "US.txt", "GB.txt", "--frequencies", "freq.json"});
  // The --sheet mode compares the two lists just written. "car" is the only word in freq.json, and
  // its row shows both renderings side by side.
  EXPECT_EQ(sheet.status, 0) << sheet.err;
  EXPECT_THAT(sheet.out, HasSubstr("| 1 | car | kɑr | kɑː |"));
  WriteBytes("old.txt",
             "\xEF\xBB\xBF"
             "around=ɚˈaʊnd\r\n");
  WriteBytes("new.txt",
             "\xEF\xBB\xBF"
             "around=əˈraʊnd\r\n");
  // The --report mode counts faults in an old and a new list. The old "ɚˈaʊnd" counts once under
  // "r cut off", and the new one not at all.
  ProgramResult report = Convert({"--report", "old.txt", "new.txt"});
  EXPECT_EQ(report.status, 0) << report.err;
  EXPECT_THAT(report.out, HasSubstr("| r cut off | ɚ or ɝ, a stress mark, "
                                    "then a vowel | 1 | 0 |  |"));
}

// Runtime errors exit with status 1 and leave no output file. A wrong argument count exits with 2
// and prints usage.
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

  WriteBytes("index.js", "export const dictionary = {\"cat\": \"K AE1 T\"}");
  std::filesystem::create_directory("lists");
  // A list line without a "# reason" note is refused, and the message gives the file and line
  // number.
  WriteBytes("lists/function-words.txt", "to T AH0\n");
  result = Convert({"--lists", "lists", "index.js", "Dict.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "cmudict-to-wordlist: function-words.txt line 1: no reason\n");
  EXPECT_FALSE(std::filesystem::exists("Dict.txt"));

  result = Convert({"index.js"});
  EXPECT_EQ(result.status, 2);
  EXPECT_THAT(result.err, HasSubstr("usage: cmudict-to-wordlist"));
}

}  // namespace
}  // namespace orvane
