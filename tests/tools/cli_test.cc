// SPDX-License-Identifier: GPL-3.0-or-later

// The command-line companion, run as a program in a temporary directory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <regex>

#include "annotation/page.h"
#include "common/utf.h"
#include "guesser/spelling_to_sound.h"
#include "support/temp_dir.h"
#include "tools/cli_runner.h"

namespace orvane {
namespace {

using ::orvane::testing::Cli;
using ::orvane::testing::Listing;
using ::orvane::testing::ProgramResult;
using ::orvane::testing::ReadBytes;
using ::orvane::testing::ScopedEnvironmentVariable;
using ::orvane::testing::ScopedWorkingDirectory;
using ::orvane::testing::WriteBytes;

// A "Dict.dat" as another program writes it: its own member order, its own
// compression level, the exact layout.
std::string ForeignDictionary(const std::string& json) {
  // compressBound gives the largest size zlib can produce for this input, so the buffer is large
  // enough before compress2 writes into it. compress2 then overwrites `size` with the number of
  // bytes it actually wrote.
  uLongf size = compressBound(json.size());
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
            reinterpret_cast<const Bytef*>(json.data()), json.size(), 6);
  // Trims the buffer to the compressed length that compress2 reported.
  stream.resize(size);
  // The header is the uncompressed JSON length in four bytes, least significant first; a 300-byte
  // text gives 0x2C 0x01 0x00 0x00.
  const auto n = static_cast<uint32_t>(json.size());
  std::string file = {static_cast<char>(n), static_cast<char>(n >> 8),
                      static_cast<char>(n >> 16), static_cast<char>(n >> 24)};
  // The file is the four-byte length header followed directly by the zlib stream, with nothing in
  // between.
  return file + stream;
}

// Each "_NN" group holds words of that many letters: "_01" maps one-letter words straight to
// forms, while "_05" nests "apple" under its first letter.
TEST(CliLookupTest, PrintsOneLinePerWordFromAForeignDictionary) {
  ScopedWorkingDirectory dir;
  WriteBytes(
      "Dict.dat",
      ForeignDictionary(R"({"_01":{"I":"a\u026a","a":"\u0259"},)"
                        R"("_05":{"a":{"apple":"\u02c8\u00e6p\u0259l"}}})"));
  // "Apple" finds the lower-case entry, but the one-letter keys keep their case. So "i" finds
  // nothing beside "I", just as "pear" finds nothing.
  const ProgramResult result = Cli({"lookup", "Apple", "a", "I", "i", "pear"});
  EXPECT_EQ(result.status, 0) << result.err;
  // Each word prints one line, in argument order. A word without an entry prints an empty line
  // rather than failing, so the status stays 0.
  EXPECT_EQ(result.out, "ˈæpəl\nə\naɪ\n\n\n");
  EXPECT_EQ(result.err, "");
}

TEST(CliLookupTest, MissingOrDamagedDictionaryFailsWithItsMessage) {
  ScopedWorkingDirectory dir;
  // A missing file and a damaged one both exit with status 1 and print one line on standard error.
  ProgramResult result = Cli({"lookup", "cat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "数据文件丢失!\n");

  // Two bytes are shorter than the four-byte length header that ForeignDictionary writes.
  WriteBytes("Dict.dat", "\x01\x02");
  result = Cli({"lookup", "cat"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Stream read error\n");
}

// The whole text matches the regular expression `pattern` (std::regex:
// GoogleTest's own expressions on Windows have no classes or counts).
MATCHER_P(MatchesWhole, pattern, "matches " + std::string(pattern)) {
  // regex_match must cover the whole string, not a part of it, so each pattern spells the message
  // out to its final newline.
  return std::regex_match(arg, std::regex(pattern));
}

// These are the progress and completion lines that import, merge and export print before their
// summary; add prints no such lines.
constexpr char kBusyAndDone[] =
    "程序在整理并保存文件, 可能需要些时间, 耐心等待...\n完成!\n";

TEST(CliMaintenanceTest, CommandsOnTheDictionaryNeedItsFile) {
  // Each command runs in a fresh directory, so one run's files cannot affect the next.
  const std::vector<std::vector<std::string>> commands = {
      {"add", "cat", "kat"}, {"merge"}, {"export"}};
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(command.front());
    ScopedWorkingDirectory dir;
    // Add.txt is present, so merge fails because the dictionary is missing, not because its input
    // is.
    WriteBytes("Add.txt", "cat=kat\r\n");
    const ProgramResult result = Cli(command);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "数据文件丢失!\n");
    // The listing shows that a refused command creates nothing, not even an empty Dict.dat or a
    // Json.txt.
    EXPECT_EQ(Listing(), std::vector<std::string>{"Add.txt"});
  }
}

TEST(CliMaintenanceTest, ImportAddMergeAndExportInAnEmptyDirectory) {
  // The steps share one directory and run in order, so each step builds on the files the previous
  // one left.
  ScopedWorkingDirectory dir;
  ProgramResult result = Cli({"import"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "\"Dict.txt\" is missing: nothing was imported.\n");
  // A failed import creates no file at all.
  EXPECT_EQ(Listing(), std::vector<std::string>{});

  // Two CR LF lines give the "2 lines" of the summary.
  WriteBytes("Dict.txt", "Cat=kat\r\nA=ei\r\n");
  result = Cli({"import"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, std::string(kBusyAndDone) +
                            "Stored 2 lines of \"Dict.txt\" in \"Dict.dat\"; "
                            "there was no previous dictionary file.\n");
  // import keeps its source file and adds only Dict.dat; there is no backup because there was no
  // dictionary before.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "Dict.txt"}));

  // The word is trimmed and lower-cased before storing, as the message's "dog" shows.
  result = Cli({"add", " Dog ", "dɒg"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "Stored \"dog\" in \"Dict.dat\".\n");

  WriteBytes("Add.txt", "a=ə\r\n");
  result = Cli({"merge"});
  EXPECT_EQ(result.status, 0) << result.err;
  // merge keeps the replaced dictionary under a ten-digit name; the pattern checks the shape of
  // the name but not its value.
  EXPECT_THAT(result.err,
              MatchesWhole(std::string(kBusyAndDone) +
                           "Stored 1 line of \"Add.txt\" in \"Dict.dat\"; the "
                           "previous one is kept as \"[0-9]{10}\\.dat\"\\.\n"));
  // Dict.dat, Dict.txt, Add.txt and the kept copy make four files.
  EXPECT_EQ(Listing().size(), 4u);

  // Reads back entries from add, import and merge. "A" and "a" are separate entries, and "CAT"
  // finds "cat".
  result = Cli({"lookup", "dog", "CAT", "A", "a"});
  EXPECT_EQ(result.out, "dɒg\nkat\nei\nə\n");

  result = Cli({"export"});
  EXPECT_EQ(result.status, 0) << result.err;
  // export writes Json.txt next to the dictionary and leaves Dict.dat as it was.
  EXPECT_EQ(result.err, std::string(kBusyAndDone) +
                            "Wrote the dictionary to \"Json.txt\".\n");
  EXPECT_EQ(
      ReadBytes("Json.txt"),
      "{\r\n \"_03\": {\r\n  \"d\": {\r\n   \"dog\": \"d\\u0252g\"\r\n"
      "  },\r\n  \"c\": {\r\n   \"cat\": \"kat\"\r\n  }\r\n },\r\n"
      " \"_01\": {\r\n  \"a\": \"\\u0259\",\r\n  \"A\": \"ei\"\r\n }\r\n}");
}

TEST(CliMaintenanceTest, RefusalsLeaveTheDictionaryFileAlone) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.txt", "cat=kat\r\n");
  ASSERT_EQ(Cli({"import"}).status, 0);
  // Every refusal below must leave these bytes unchanged.
  const std::string before = ReadBytes("Dict.dat");

  // A transcription of spaces alone counts as empty.
  ProgramResult result = Cli({"add", "cat", "  "});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Nothing stored: the word and the transcription must not be "
            "empty.\n");

  result = Cli({"merge"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "\"Add.txt\" is missing: nothing was imported.\n");

  // Byte 0xE9 followed by "=" is not valid UTF-8; the byte-order mark does not make import accept
  // it.
  WriteBytes("Dict.txt",
             "\xEF\xBB\xBF"
             "caf\xE9=kafe\r\n");
  result = Cli({"import"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, ::testing::HasSubstr("is not valid UTF-8"));

  EXPECT_EQ(ReadBytes("Dict.dat"), before);
  // No backup file appears either.
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "Dict.txt"}));
}

// What was not stored is reported: an add that stores nothing fails with
// the reason and leaves "Dict.dat" alone; a merge counts the lines it
// skipped apart from those it stored.
TEST(CliMaintenanceTest, WhatWasNotStoredIsReported) {
  ScopedWorkingDirectory dir;
  // The "_03" group is a plain string rather than an object, so three-letter words have no group
  // to go into.
  WriteBytes("Dict.dat", ForeignDictionary(R"({"_03":"from elsewhere"})"));
  const std::string before = ReadBytes("Dict.dat");
  // A word holding "[" or "(" is refused whatever its length; "cat" is refused only because its
  // group is the string.
  const std::pair<std::string, std::string> adds[] = {
      {"(ab",
       "Nothing stored: the dictionary cannot hold the word \"(ab\", "
       "which holds \"[\" or \"(\".\n"},
      {"a[b",
       "Nothing stored: the dictionary cannot hold the word \"a[b\", "
       "which holds \"[\" or \"(\".\n"},
      {"cat",
       "Nothing stored: where the word \"cat\" belongs, the dictionary holds "
       "a value that is not a group of entries (as a dictionary file from "
       "another program may).\n"},
  };
  for (const auto& [word, message] : adds) {
    const ProgramResult result = Cli({"add", word, "x"});
    EXPECT_EQ(result.status, 1) << word;
    EXPECT_EQ(result.err, message);
    // The file must stay unchanged after every refusal, not just the first.
    EXPECT_EQ(ReadBytes("Dict.dat"), before);
  }

  // Five lines: "dogs" (four letters) is stored, "(ab" and "cat" are skipped, and the empty line
  // and "no entry" (no "=") are counted in neither total.
  WriteBytes("Add.txt", "dogs=dɒgz\r\n(ab=x\r\ncat=kat\r\n\r\nno entry\r\n");
  ProgramResult result = Cli({"merge"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(
      result.err,
      MatchesWhole(std::string(kBusyAndDone) +
                   "Stored 1 line of \"Add.txt\" in \"Dict.dat\"; the "
                   "previous one is kept as \"[0-9]{10}\\.dat\"\\.\n"
                   "Skipped 2 lines of \"Add.txt\" whose word the dictionary "
                   "cannot hold; the first is line 2\\.\n"));
  WriteBytes("Add.txt", "cat=kat\r\n");
  result = Cli({"merge"});
  EXPECT_THAT(result.err,
              ::testing::EndsWith("Skipped 1 line of \"Add.txt\" whose word "
                                  "the dictionary cannot hold: line 1.\n"));
  // "dogs" survived the second merge; "cat" still has no entry.
  EXPECT_EQ(Cli({"lookup", "dogs", "cat"}).out, "dɒgz\n\n");
}

TEST(CliTest, UsageErrorsExitWithTwo) {
  // Status 2 marks misuse (a missing or extra argument, an unknown command, lookup without a word)
  // as opposed to status 1 for a failure while running. "--help" alone succeeds.
  EXPECT_EQ(Cli({}).status, 2);
  EXPECT_EQ(Cli({"lookup"}).status, 2);
  EXPECT_EQ(Cli({"add", "cat"}).status, 2);
  EXPECT_EQ(Cli({"import", "Dict.txt"}).status, 2);
  EXPECT_EQ(Cli({"merge", "Add.txt"}).status, 2);
  EXPECT_EQ(Cli({"export", "Json.txt"}).status, 2);
  EXPECT_EQ(Cli({"no-such-command"}).status, 2);
  EXPECT_EQ(Cli({"words", "a.txt", "b.txt"}).status, 2);
  EXPECT_EQ(Cli({"annotate", "--page", "a.txt", "b.txt"}).status, 2);
  EXPECT_EQ(Cli({"lookup", "--guess", "--all"}).status, 2);
  EXPECT_EQ(Cli({"--help"}).status, 0);
}

// One text in the encodings the commands read: UTF-8 with and without the
// byte-order mark, UTF-16 in both byte orders. Line ends are mixed on
// purpose: every lone CR and LF counts as CR LF.
struct EncodedText {
  const char* name;
  std::string bytes;
};

std::string Utf16(std::u16string_view text, bool big_endian) {
  // The two-byte mark comes first, in the chosen byte order, then the text as EncodeUtf16 encodes
  // it.
  return (big_endian ? "\xFE\xFF" : "\xFF\xFE") + EncodeUtf16(text, big_endian);
}

std::vector<EncodedText> Encodings(std::u16string_view text,
                                   const std::string& utf8) {
  // `text` and `utf8` must hold the same characters; the UTF-8 form is passed in separately
  // because it is spelled out by hand.
  return {{"UTF-8", utf8},
          {"UTF-8 with mark", "\xEF\xBB\xBF" + utf8},
          {"UTF-16LE", Utf16(text, false)},
          {"UTF-16BE", Utf16(text, true)}};
}

TEST(CliWordsTest, PrintsTheWordListOfAFileOrStandardInput) {
  const char16_t* text = u"The dog's bone\r_-abc\nnaïve";
  const std::string utf8 = "The dog's bone\r_-abc\nna\xC3\xAFve";
  // Compared byte for byte for every encoding, including the leading empty line and the order. "ï"
  // splits "naïve" into "na" and "ve".
  const std::string words = "\ndog's\n-abc\nbone\nThe\nabc\ndog\nna\nve\n";
  for (const EncodedText& input : Encodings(text, utf8)) {
    SCOPED_TRACE(input.name);
    ScopedWorkingDirectory dir;
    WriteBytes("text.txt", input.bytes);
    // The same bytes are read from a named file, from standard input with no argument, and from
    // standard input given as "-". Standard input is fed in every case, even when a file is named.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{
             {"words", "text.txt"}, {"words"}, {"words", "-"}}) {
      const ProgramResult result = Cli(args, input.bytes);
      EXPECT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(result.out, words);
    }
  }
}

TEST(CliWordsTest, MissingFileFails) {
  ScopedWorkingDirectory dir;
  const ProgramResult result = Cli({"words", "none.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // Only the start of the message is checked, because its end depends on the file's path.
  EXPECT_THAT(result.err, ::testing::StartsWith("Cannot open file \""));
}

// The "dog" form holds "<" and ">", which the ruby output must escape as &lt; and &gt;.
constexpr char kSmallDictionary[] = R"({"_04":{"b":{"bone":"b\u0259\u028an"}},)"
                                    R"("_03":{"d":{"dog":"d<\u0252>\u0261"}}})";

// Each known word becomes a ruby element: the word in rb, the form in rt, and parentheses in rp
// for readers without ruby support.
constexpr char kBoneRuby[] =
    "<ruby><rb>bone</rb><rp>(</rp><rt>b\xC9\x99\xCA\x8An</rt><rp>)</rp>"
    "</ruby>";
constexpr char kDogRuby[] =
    "<ruby><rb>dog</rb><rp>(</rp><rt>d&lt;\xC9\x92&gt;\xC9\xA1</rt><rp>)"
    "</rp></ruby>";

TEST(CliAnnotateTest, PrintsTheFragmentOfTheWholeText) {
  const char16_t* text = u"The dog's bone.\n\nA & b\r";
  const std::string utf8 = "The dog's bone.\n\nA & b\r";
  // Only "dog" is in the dictionary, so "'s" stays plain text. The empty line and the final lone
  // CR each close a paragraph with <hr>, and "&" becomes "&amp;".
  const std::string fragment =
      std::string("The ") + kDogRuby + "'s " + kBoneRuby + ".<hr>A &amp; b<hr>";
  for (const EncodedText& input : Encodings(text, utf8)) {
    SCOPED_TRACE(input.name);
    ScopedWorkingDirectory dir;
    WriteBytes("Dict.dat", ForeignDictionary(kSmallDictionary));
    WriteBytes("text.txt", input.bytes);
    ProgramResult result = Cli({"annotate", "text.txt"});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, fragment);
    // With no file argument, annotate reads standard input and must print the same fragment.
    result = Cli({"annotate"}, input.bytes);
    EXPECT_EQ(result.out, fragment);
    // Without "err.txt" nothing is collected or written.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "text.txt"}));
  }
}

TEST(CliAnnotateTest, PagePutsTheFragmentIntoTheReturnElement) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kSmallDictionary));
  // "-" makes the page read its text from standard input.
  const ProgramResult result = Cli({"annotate", "--page", "-"}, "bone");
  EXPECT_EQ(result.status, 0) << result.err;
  // The page starts with a UTF-8 byte-order mark and uses CR LF line ends.
  EXPECT_THAT(result.out, ::testing::StartsWith("\xEF\xBB\xBF<html>\r\n"));
  EXPECT_THAT(result.out, ::testing::EndsWith(
                              std::string("<div id=\"return\">") + kBoneRuby +
                              "</div>\r\n</body>\r\n</html>\r\n"));
  // The page is exactly PageBytes plus the fragment: nothing else is added or removed.
  EXPECT_EQ(result.out.size(),
            PageBytes().size() + std::string(kBoneRuby).size());
  // The classic page unless --readable (or --guess) asks for the other.
  EXPECT_EQ(result.out, PageWithFragment(u"", PageStyle::kClassic)
                            .insert(PageBytes().find("</div>"), kBoneRuby));
  const ProgramResult readable =
      Cli({"annotate", "--page", "--readable"}, "bone");
  EXPECT_EQ(
      readable.out,
      PageWithFragment(u"", PageStyle::kReadable)
          .insert(PageBytes(PageStyle::kReadable).find("</div>"), kBoneRuby));
}

TEST(CliAnnotateTest, MergesMissingWordsWhenTheLogIsOn) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kSmallDictionary));
  WriteBytes("ERR.txt", "zoo\r\nThe\r\n");
  // The presence of ERR.txt turns the log on.
  const ProgramResult result = Cli({"annotate"}, "The dog's cat");
  EXPECT_EQ(result.status, 0) << result.err;
  // The text's unknown words (The, dog's, cat) are merged into the log, and "The" is not repeated.
  // Order ignores case (cat, dog's, The, zoo), and lines end in CR LF.
  EXPECT_EQ(ReadBytes("ERR.txt"), "cat\r\ndog's\r\nThe\r\nzoo\r\n");
  EXPECT_EQ(Listing(), (std::vector<std::string>{"Dict.dat", "ERR.txt"}));
}

// A log file that could not be read without loss is kept before the merge
// writes it, and the command says so on standard error.
TEST(CliAnnotateTest, KeepsALogFileItCouldNotReadWithoutLoss) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kSmallDictionary));
  // The length 12 is given because the literal holds a NUL, where a plain C-string constructor
  // would stop.
  const std::string log("zoo\r\n\0lost\r\n", 12);
  WriteBytes("ERR.txt", log);
  const ProgramResult result = Cli({"annotate"}, "The dog's cat");
  EXPECT_EQ(result.status, 0) << result.err;
  // The message names both files by their full paths under the temporary directory.
  EXPECT_EQ(result.err, "File \"" + (dir.path() / "ERR.txt").string() +
                            "\" could not be read without loss: it holds a "
                            "NUL character, where its text ends. It is kept "
                            "unchanged as \"" +
                            (dir.path() / "ERR-original.txt").string() +
                            "\".\n");
  EXPECT_EQ(ReadBytes("ERR-original.txt"), log);
  // "lost", after the NUL, is absent from the merged log but remains in the kept copy.
  EXPECT_EQ(ReadBytes("ERR.txt"), "cat\r\ndog's\r\nThe\r\nzoo\r\n");
}

TEST(CliAnnotateTest, NeedsTheDictionaryFile) {
  ScopedWorkingDirectory dir;
  const ProgramResult result = Cli({"annotate"}, "dog");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "数据文件丢失!\n");
}

// A dictionary with the words the guesses below are made from.
constexpr char kGuessDictionary[] =
    R"({"_03":{"d":{"dog":"d\u0254\u0261"},"t":{"two":"tu"}},)"
    R"("_05":{"s":{"seven":"\u02c8s\u025bv\u0259n"}},)"
    R"("_06":{"r":{"record":"r\u026a\u02c8k\u0254rd"}},)"
    R"("_08":{"t":{"thousand":"\u02c8\u03b8a\u028az\u0259nd"}}})";

// What the CLI says once when it guesses without eSpeak NG.
std::string NoSpellingNote() {
  // Without eSpeak NG the CLI notes once that guesses come only from known words; with it,
  // standard error stays empty.
  return HasEspeak() ? ""
                     : "orvane-cli: built without eSpeak NG: words are guessed "
                       "only from known words\n";
}

TEST(CliGuessTest, LookupGivesTheDictionaryFormOrElseTheGuess) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kGuessDictionary));
  // "2007" is read out from the dictionary's "two", "thousand" and "seven". "DOG" finds "dog", and
  // "dogs" and "dog's" are both guessed as dɔɡz.
  const ProgramResult result =
      Cli({"lookup", "--guess", "dogs", "2007", "DOG", "dog's"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "dɔɡz\ntu ˈθaʊzənd ˈsɛvən\ndɔɡ\ndɔɡz\n");
  EXPECT_EQ(result.err, NoSpellingNote());
  // Without --guess, as before.
  EXPECT_EQ(Cli({"lookup", "dogs", "dog"}).out, "\ndɔɡ\n");
}

TEST(CliGuessTest, LookupAllListsEveryReadingWithItsLabel) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kGuessDictionary));
  // ORVANE_SHARE points at the working directory, where Readings.txt is written below.
  ScopedEnvironmentVariable share("ORVANE_SHARE", ".");
  // No readings file: the dictionary's form alone.
  EXPECT_EQ(Cli({"lookup", "--all", "record", "cat"}).out, "rɪˈkɔrd\n\n");

  // Fields are tab-separated and "#" starts a comment line. An empty label prints no parentheses.
  WriteBytes("Readings.txt",
             "# word, reading, label\nrecord\tˈrɛkɚd\tnoun\n"
             "record\trɪˈkɔrd\tverb\nthe\tðə\t\nthe\tði\t\n");
  const ProgramResult result = Cli({"lookup", "--all", "record", "the", "dog"});
  EXPECT_EQ(result.status, 0) << result.err;
  // The dictionary's form comes first with its label, then the other reading. Readings of "the"
  // keep their file order, and "dog", which has no readings line, prints its plain form.
  EXPECT_EQ(result.out, "rɪˈkɔrd (verb); ˈrɛkɚd (noun)\nðə; ði\ndɔɡ\n");
  EXPECT_EQ(result.err, "");
  // --all with --guess still guesses a word that is not in the dictionary.
  EXPECT_EQ(Cli({"lookup", "--all", "--guess", "dogs"}).out, "dɔɡz\n");
}

TEST(CliGuessTest, AnnotateMarksTheGuesses) {
  ScopedWorkingDirectory dir;
  WriteBytes("Dict.dat", ForeignDictionary(kGuessDictionary));
  // An empty err.txt is enough to turn the log on.
  WriteBytes("err.txt", "");
  const std::string dogs =
      "<ruby class=\"guess\" title=\"猜测的读音 (guessed)\"><rb>dogs</rb>"
      "<rp>(</rp><rt>dɔɡz</rt><rp>)</rp></ruby>";
  ProgramResult result = Cli({"annotate", "--guess"}, "dogs");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, dogs);
  EXPECT_EQ(result.err, NoSpellingNote());
  // A guessed word is still a missing word.
  EXPECT_EQ(ReadBytes("err.txt"), "dogs\r\n");
  // --page and --guess give the same page in either order; without --guess an unknown word stays
  // plain text.
  result = Cli({"annotate", "--guess", "--page", "-"}, "dogs");
  EXPECT_THAT(result.out, ::testing::HasSubstr("<div id=\"return\">" + dogs));
  EXPECT_EQ(Cli({"annotate", "--page", "--guess"}, "dogs").out, result.out);
  EXPECT_EQ(Cli({"annotate"}, "dogs").out, "dogs");
}

TEST(CliAccentTest, ImportsAndSwitchesTheBundledDictionaries) {
  ScopedWorkingDirectory dir;
  std::filesystem::create_directory("share");
  // The dictionary's text is one byte per code unit: IPA as \u escapes.
  WriteBytes("share/Dict.dat",
             ForeignDictionary(R"({"_03":{"h":{"hot":"h\u0251t"}}})"));
  WriteBytes("share/Dict-GB.dat",
             ForeignDictionary(R"({"_03":{"h":{"hot":"h\u0252t"}}})"));
  // The bundled dictionaries are looked up under ORVANE_SHARE.
  ScopedEnvironmentVariable share("ORVANE_SHARE", "share");

  // "us" takes share/Dict.dat; no accent step is needed first.
  ProgramResult result = Cli({"import", "--bundled", "us"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err,
            "Stored the bundled American dictionary in \"Dict.dat\"; there "
            "was no previous dictionary file.\n");
  // This entry is the user's own, which the accent switch must carry over.
  ASSERT_EQ(Cli({"add", "zebra", "ˈzibrə"}).status, 0);

  result = Cli({"accent", "gb"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_THAT(result.err,
              ::testing::StartsWith(
                  "Switched \"Dict.dat\" from the American to the British "
                  "bundled dictionary, keeping 1 entry of your own; the "
                  "previous one is kept as \""));
  // "hot" now has the British form, and "zebra" is kept.
  EXPECT_EQ(Cli({"lookup", "hot", "zebra"}).out, "hɒt\nˈzibrə\n");

  // A missing or unknown accent code is misuse (status 2); "uk" is refused, and only "gb" names
  // the British dictionary.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"accent"},
        {"accent", "fr"},
        {"import", "--bundled"},
        {"import", "--bundled", "uk"}}) {
    result = Cli(args);
    EXPECT_EQ(result.status, 2) << args.back();
  }
  // With no bundled files to open, the switch fails with status 1 instead.
  share.Set("nowhere");
  result = Cli({"accent", "us"});
  EXPECT_EQ(result.status, 1);
  EXPECT_THAT(result.err, ::testing::HasSubstr("Cannot open file"));
}

}  // namespace
}  // namespace orvane
