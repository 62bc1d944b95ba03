// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_support.h"

#include <cstdio>

#include "cli/commands.h"
#include "common/code_page.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/dictionary_backup.h"

namespace orvane::cli {

std::unique_ptr<JsonValue> LoadDictionary() {
  // Existence is checked first, so a missing file gives MissingDictionaryMessage rather than
  // whatever LoadStartupDictionary would throw.
  if (!FileExists(kDictionaryFileName)) {
    throw Error(MissingDictionaryMessage());
  }
  return LoadStartupDictionary();
}

std::u16string ArgText(std::string_view arg) {
  return CodePage::System().Decode(arg);
}

std::u16string ReadInputText(const std::string& file) {
  // A file is read as the editor reads "Tmp.txt".
  if (file != "-") return LoadEditorText(file);
  // Standard input is read to its end in 64 KiB chunks. fread returns 0 at both end of input and
  // error, so ferror afterwards tells the two apart.
  std::string bytes;
  char buffer[1 << 16];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    bytes.append(buffer, count);
  }
  if (std::ferror(stdin)) {
    throw Error("Cannot read standard input.");
  }
  // Standard input goes through the same decoding and line-break normalization as a file, so both
  // give the editor's form of the text.
  return NormalizeLineBreaks(DecodeTextFile(bytes).text);
}

std::unique_ptr<Guesser> MakeGuesser(const JsonValue& dictionary,
                                     Accent accent) {
  SpellingToSound* spelling = EspeakSpelling(accent);
  // The static flag keeps the notice to one per process, however many guessers are made. The
  // guesser is still built with a null spelling.
  static bool told = false;
  if (spelling == nullptr && !told) {
    told = true;
    // HasEspeak tells a build without eSpeak NG from one whose eSpeak NG failed to start.
    std::fputs(HasEspeak()
                   ? "orvane-cli: eSpeak NG could not start: words are "
                     "guessed only from known words\n"
                   : "orvane-cli: built without eSpeak NG: words are guessed "
                     "only from known words\n",
               stderr);
  }
  return std::make_unique<Guesser>(dictionary, accent, spelling);
}

std::filesystem::path BundledDataFile(const char* name) {
  return BundledShareDirectory() / name;
}

void PrintUtf8(std::u16string_view text) {
  // Unlike PrintMessage, no line break is added, and the output goes to standard output.
  const std::string bytes = ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

void PrintMessage(std::u16string_view text) {
  // Messages go to standard error, so standard output carries only a command's result.
  const std::string bytes = ToUtf8(text) + "\n";
  std::fwrite(bytes.data(), 1, bytes.size(), stderr);
}

void StatusPrinter::ShowStatus(std::u16string_view fragment) {
  // The status fragments are plain text in markup tags, without entities.
  std::u16string text;
  // Everything between '<' and '>' is dropped and entities stay as written. For example,
  // "<b>cat</b> missing" prints "cat missing".
  bool in_tag = false;
  for (const char16_t c : fragment) {
    if (c == u'<') {
      in_tag = true;
    } else if (c == u'>') {
      in_tag = false;
    } else if (!in_tag) {
      text.push_back(c);
    }
  }
  PrintMessage(text);
}

namespace {

// "Skipped N lines of <list> ...", or nothing when no line was skipped.
std::string SkippedLinesReport(const ImportOutcome& outcome,
                               const std::string& list) {
  const size_t skipped = outcome.skipped_lines;
  if (skipped == 0) return {};
  return "\nSkipped " + std::to_string(skipped) +
         (skipped == 1 ? " line of " : " lines of ") + list +
         " whose word the dictionary cannot hold" +
         (skipped == 1 ? ": line " : "; the first is line ") +
         std::to_string(outcome.first_skipped_line) + ".";
}

}  // namespace

int ReportImport(const ImportOutcome& outcome, const char* list_file) {
  const std::string list = std::string("\"") + list_file + "\"";
  // A list that was not imported means it was missing, which is the only case that exits with 1.
  if (!outcome.imported) {
    PrintMessage(ToUtf16(list + " is missing: nothing was imported."));
    return 1;
  }
  // A merge that changed nothing still exits with 0 and still reports skipped lines.
  if (outcome.unchanged) {
    PrintMessage(ToUtf16(list + " changes nothing in \"" + kDictionaryFileName +
                         "\": the file was not written and no backup was "
                         "made." +
                         SkippedLinesReport(outcome, list)));
    return 0;
  }
  const size_t lines = outcome.stored_lines;
  std::string report = "Stored " + std::to_string(lines) +
                       (lines == 1 ? " line of " : " lines of ") + list +
                       " in \"" + kDictionaryFileName + "\"";
  if (outcome.backup.empty()) {
    report += "; there was no previous dictionary file.";
  } else {
    report += "; the previous one is kept as \"" +
              outcome.backup.filename().string() + "\".";
  }
  PrintMessage(ToUtf16(report + SkippedLinesReport(outcome, list)));
  return 0;
}

}  // namespace orvane::cli
