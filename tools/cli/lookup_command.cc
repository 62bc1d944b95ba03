// SPDX-License-Identifier: GPL-3.0-or-later

#include <memory>

#include "cli/commands.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "guesser/guesser.h"
#include "guesser/readings.h"

namespace orvane::cli {
namespace {

// One line of `lookup --all`: the readings separated by "; ", each with its
// label in parentheses when it has one.
std::u16string ReadingsLine(const std::vector<Reading>& readings) {
  std::u16string line;
  for (const Reading& reading : readings) {
    // The separator goes only between readings, so an empty vector prints an empty line.
    if (!line.empty()) line += u"; ";
    line += reading.transcription;
    if (!reading.label.empty()) line += u" (" + reading.label + u")";
  }
  return line;
}

}  // namespace

int LookupCommand(const Args& args) {
  bool guess = false;
  bool all = false;
  // Options come first, in any order and repeatable; `next` stops at the first word.
  size_t next = 0;
  for (; next < args.size(); ++next) {
    if (args[next] == "--guess") {
      guess = true;
    } else if (args[next] == "--all") {
      all = true;
    } else if (args[next] == "--") {
      // "--" is consumed and ends the options, so a word spelled like an option can be looked up:
      // "--all -- --guess" sets `all` and looks up "--guess".
      ++next;
      break;
    } else {
      break;
    }
  }
  // At least one word is required, also after a trailing "--".
  if (next == args.size()) throw UsageError();
  const std::unique_ptr<JsonValue> dictionary = LoadDictionary();
  const Accent accent = DetectAccent(*dictionary);
  std::unique_ptr<Guesser> guesser;
  // The guesser is built only for --guess, and then it answers every word in place of
  // FindTranscription.
  if (guess) guesser = MakeGuesser(*dictionary, accent);
  Readings readings;
  // The readings file of the detected accent is loaded only for --all.
  if (all) readings = Readings::Load(BundledDataFile(ReadingsFileName(accent)));
  for (; next < args.size(); ++next) {
    const std::u16string word = ArgText(args[next]);
    const std::u16string shown =
        guesser ? guesser->Lookup(word) : FindTranscription(*dictionary, word);
    // Each word prints exactly one line: its transcription, or with --all the readings AllReadings
    // builds around it.
    PrintUtf8(all ? ReadingsLine(AllReadings(word, shown, readings)) : shown);
    PrintUtf8(u"\n");
  }
  return 0;
}

}  // namespace orvane::cli
