// SPDX-License-Identifier: GPL-3.0-or-later

// guess-check: measures the guesser.
//
// guess-check accuracy WORD_LIST HELD_OUT [--misses]
//   Takes the words of HELD_OUT (one a line; "#" comments) out of WORD_LIST
//   (a "Dict.txt": word=transcription lines), guesses each from what is
//   left, and compares the guess with the removed entry (ComparableForm).
//   Prints the share right for the guesser and for eSpeak NG alone on the
//   same words, the latter with its symbols mapped one by one and with the
//   guesser's whole conversion; --misses lists the words the guesser or
//   eSpeak NG with the whole conversion gets wrong.
//
// guess-check coverage WORD_LIST FILE...
//   The share of the word tokens of the texts in FILE... that get a
//   transcription, from the dictionary alone and with guesses, and what
//   the guesses cost. --no-spelling (before WORD_LIST) leaves eSpeak NG
//   out, as a build without it.
//
// Exit status 0, 1 on an error (message on stderr), 2 on a wrong command
// line.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <vector>

#include "annotation/word_extraction.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "dictionary/dictionary.h"
#include "dictionary/json_value.h"
#include "guess_check/held_out.h"
#include "guesser/accent.h"
#include "guesser/espeak_phones.h"
#include "guesser/guesser.h"
#include "guesser/phone_rendering.h"
#include "guesser/spelling_to_sound.h"
#include "maintenance/word_list_import.h"

namespace orvane::guess_check {
namespace {

std::vector<std::u16string> Lines(const std::string& file) {
  return SplitLines(DecodeTextFile(ReadFileBytes(file)).text);
}

// The word list's tree without the lines whose word is in `held_out`, and
// the held-out entries.
JsonValue TreeWithout(
    const std::vector<std::u16string>& lines,
    const std::set<std::u16string>& held_out,
    std::vector<std::pair<std::u16string, std::u16string>>* removed) {
  std::vector<std::u16string> kept;
  for (const std::u16string& line : lines) {
    const size_t sign = line.find(u'=');
    if (sign != std::u16string::npos &&
        held_out.contains(line.substr(0, sign))) {
      if (removed != nullptr) {
        removed->emplace_back(line.substr(0, sign), line.substr(sign + 1));
      }
      continue;
    }
    kept.push_back(line);
  }
  JsonValue tree = JsonValue::Object();
  StoreWordList(kept, tree);
  return tree;
}

void Print(std::u16string_view text) {
  std::fputs(ToUtf8(text).c_str(), stdout);
}

int Accuracy(const std::string& word_list, const std::string& held_out_file,
             bool list_misses) {
  std::set<std::u16string> held_out;
  for (const std::u16string& line : Lines(held_out_file)) {
    if (!line.empty() && line[0] != u'#') held_out.insert(line);
  }
  std::vector<std::pair<std::u16string, std::u16string>> removed;
  const JsonValue tree = TreeWithout(Lines(word_list), held_out, &removed);
  const Accent accent = DetectAccent(tree);
  SpellingToSound* espeak = EspeakSpelling(accent);
  Guesser guesser(tree, accent, espeak);
  size_t ours = 0;
  size_t alone = 0;
  size_t plain = 0;
  for (const auto& [word, entry] : removed) {
    const std::u16string expected = ComparableForm(entry);
    const std::u16string guess = guesser.Guess(word);
    const std::u16string spelled =
        espeak != nullptr ? espeak->Transcribe(word) : std::u16string();
    const std::u16string mapped =
        espeak != nullptr
            ? PhonesToIpa(
                  EspeakIpaToPhones(ToUtf16(EspeakIpa(ToUtf8(word), accent)),
                                    accent, {}, /*context_rules=*/false),
                  accent)
            : std::u16string();
    const bool ours_right = ComparableForm(guess) == expected;
    const bool alone_right = ComparableForm(spelled) == expected;
    ours += ours_right;
    alone += alone_right;
    plain += ComparableForm(mapped) == expected;
    if (list_misses && (!ours_right || !alone_right)) {
      Print(word + u"\t" + entry + u"\tours " + guess +
            (ours_right ? u" ok" : u" WRONG") + u"\tespeak " + spelled +
            (alone_right ? u" ok" : u" WRONG") + u"\n");
    }
  }
  const double n = static_cast<double>(removed.size());
  std::printf("held-out words: %zu (of %zu listed)\n", removed.size(),
              held_out.size());
  std::printf("guesser right: %zu (%.1f%%)\n", ours, 100.0 * ours / n);
  std::printf("eSpeak NG alone, symbols mapped one by one: %zu (%.1f%%)%s\n",
              plain, 100.0 * plain / n,
              espeak == nullptr ? " (no eSpeak NG)" : "");
  std::printf("eSpeak NG alone, with the guesser's conversion: %zu (%.1f%%)\n",
              alone, 100.0 * alone / n);
  return 0;
}

int Coverage(const std::string& word_list,
             const std::vector<std::string>& files, bool without_spelling) {
  const JsonValue tree = TreeWithout(Lines(word_list), {}, nullptr);
  const Accent accent = DetectAccent(tree);
  // The first reading through eSpeak NG starts it and loads its voice.
  const auto started = std::chrono::steady_clock::now();
  SpellingToSound* espeak = without_spelling ? nullptr : EspeakSpelling(accent);
  if (espeak != nullptr) espeak->Transcribe(u"start");
  const double start_seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
          .count();
  Guesser guesser(tree, accent, espeak);
  size_t tokens = 0, known = 0, guessed = 0;
  std::set<std::u16string> misses;
  const auto start = std::chrono::steady_clock::now();
  std::set<std::u16string> unknown;
  for (const std::string& file : files) {
    const std::u16string text = DecodeTextFile(ReadFileBytes(file)).text;
    for (const WordMatch& match : FindWordMatches(text)) {
      const std::u16string_view word =
          std::u16string_view(text).substr(match.start, match.length);
      ++tokens;
      if (!FindTranscription(tree, word).empty()) {
        ++known;
        continue;
      }
      unknown.emplace(word);
      if (!guesser.Guess(word).empty()) {
        ++guessed;
      } else {
        misses.insert(std::u16string(word));
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  std::printf("files: %zu, word tokens: %zu\n", files.size(), tokens);
  std::printf("dictionary alone: %.2f%%\n", 100.0 * known / tokens);
  std::printf("with guesses: %.2f%%\n", 100.0 * (known + guessed) / tokens);
  std::printf("eSpeak NG: %s; its start: %.1f ms\n",
              espeak != nullptr ? "used" : "not used", 1000 * start_seconds);
  std::printf("distinct words guessed: %zu in %.2f s, %.1f us a word\n",
              unknown.size(), seconds, 1e6 * seconds / unknown.size());
  std::printf("words still without a transcription: %zu\n", misses.size());
  size_t shown = 0;
  for (const std::u16string& miss : misses) {
    if (++shown > 30) break;
    Print(u"  " + miss + u"\n");
  }
  return 0;
}

}  // namespace
}  // namespace orvane::guess_check

int main(int argc, char** argv) {
  const char* usage =
      "usage: guess-check accuracy WORD_LIST HELD_OUT [--misses]\n"
      "       guess-check coverage [--no-spelling] WORD_LIST FILE...\n";
  if (argc < 4) {
    std::fputs(usage, stderr);
    return 2;
  }
  try {
    if (std::strcmp(argv[1], "accuracy") == 0 && argc <= 5) {
      return orvane::guess_check::Accuracy(
          argv[2], argv[3], argc == 5 && std::strcmp(argv[4], "--misses") == 0);
    }
    if (std::strcmp(argv[1], "coverage") == 0) {
      const bool without = std::strcmp(argv[2], "--no-spelling") == 0;
      const int first = without ? 3 : 2;
      return orvane::guess_check::Coverage(
          argv[first], std::vector<std::string>(argv + first + 1, argv + argc),
          without);
    }
    std::fputs(usage, stderr);
    return 2;
  } catch (const orvane::Error& error) {
    std::fprintf(stderr, "guess-check: %s\n", error.what());
  } catch (const std::bad_alloc&) {
    std::fputs("guess-check: insufficient memory\n", stderr);
  }
  return 1;
}
