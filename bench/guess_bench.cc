// SPDX-License-Identifier: GPL-3.0-or-later

// Annotation with guesses for the words the dictionary lacks: the pipeline
// with guesses (the cache filled by a first pass) against the same pipeline
// without them, on the 200-line article read with a dictionary that lacks
// every tenth of its words; and the cost of a first guess.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"
#include "bench_data.h"
#include "common/text_file.h"
#include "dictionary/json_value.h"
#include "guesser/accent.h"
#include "guesser/guesser.h"
#include "guesser/spelling_to_sound.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"

namespace orvane::bench {
namespace {

constexpr size_t kLines = 200;
constexpr size_t kHeldOutEvery = 10;

// The article's words that the reduced dictionary lacks: every tenth entry
// of its word list, lowered as entries are.
const std::vector<std::u16string>& HeldOutWords() {
  static const std::vector<std::u16string> words = [] {
    std::set<std::u16string> distinct;
    std::vector<std::u16string> held_out;
    const WordList list = ExtractWords(Article(kLines));
    for (size_t i = 0; i < list.size(); i += kHeldOutEvery) {
      std::u16string word = list[i];
      for (char16_t& c : word) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
      }
      if (distinct.insert(word).second) held_out.push_back(word);
    }
    return held_out;
  }();
  return words;
}

// The bundled list without the held-out words.
JsonValue& ReducedDictionary() {
  static const std::unique_ptr<JsonValue> tree = [] {
    BenchData::Get();
    const std::set<std::u16string> held_out(HeldOutWords().begin(),
                                            HeldOutWords().end());
    std::vector<std::u16string> lines;
    for (std::u16string& line : LoadTextLines(kCreateDataListFileName)) {
      if (!held_out.contains(line.substr(0, line.find(u'=')))) {
        lines.push_back(std::move(line));
      }
    }
    auto reduced = std::make_unique<JsonValue>(JsonValue::Object());
    StoreWordList(lines, *reduced);
    return reduced;
  }();
  return *tree;
}

// Puts the reduced dictionary in the place of the program's Dictionary for
// the lifetime of the object.
class ReducedDictionaryInPlace final {
 public:
  ReducedDictionaryInPlace() {
    LoadedDictionary();
    saved_ = std::move(Dictionary);
    Dictionary = std::make_unique<JsonValue>(std::move(ReducedDictionary()));
  }
  ~ReducedDictionaryInPlace() {
    ReducedDictionary() = std::move(*Dictionary);
    Dictionary = std::move(saved_);
  }
  ReducedDictionaryInPlace(const ReducedDictionaryInPlace&) = delete;
  ReducedDictionaryInPlace& operator=(const ReducedDictionaryInPlace&) = delete;

 private:
  std::unique_ptr<JsonValue> saved_;
};

void RunPipeline(benchmark::State& state, GuessSource* guesses) {
  const std::u16string& text = Article(kLines);
  size_t found = 0;
  for (auto _ : state) {
    const WordList words = ExtractWords(text);
    const FoundList list = CollectTranscriptions(words, guesses);
    const std::u16string markup = BuildRubyMarkup(text, list);
    benchmark::DoNotOptimize(markup.data());
    found = list.size();
  }
  state.counters["found"] = static_cast<double>(found);
}

void GuessesOff(benchmark::State& state, int) {
  ReducedDictionaryInPlace reduced;
  RunPipeline(state, nullptr);
}

void GuessesOn(benchmark::State& state, int) {
  ReducedDictionaryInPlace reduced;
  const Accent accent = DetectAccent(*Dictionary);
  Guesser guesser(*Dictionary, accent, EspeakSpelling(accent));
  // The first pass fills the cache, as the first annotation of a text does.
  CollectTranscriptions(ExtractWords(Article(kLines)), &guesser);
  RunPipeline(state, &guesser);
}

// One guess of a word no guess was asked for before: the strategies, with
// eSpeak NG where the forms of known words give nothing.
void FirstGuess(benchmark::State& state) {
  ReducedDictionaryInPlace reduced;
  const Accent accent = DetectAccent(*Dictionary);
  auto guesser =
      std::make_unique<Guesser>(*Dictionary, accent, EspeakSpelling(accent));
  const std::vector<std::u16string>& words = HeldOutWords();
  size_t next = 0;
  for (auto _ : state) {
    if (next == words.size()) {
      state.PauseTiming();
      guesser->Clear();
      next = 0;
      state.ResumeTiming();
    }
    const std::u16string guess = guesser->Guess(words[next++]);
    benchmark::DoNotOptimize(guess.data());
  }
}

// eSpeak NG's reading of one word with the voice of `accent`, converted:
// what a first guess costs when no known word helps.
void FirstGuessThroughEspeak(benchmark::State& state, Accent accent) {
  SpellingToSound* espeak = EspeakSpelling(accent);
  if (espeak == nullptr) {
    state.SkipWithError("built without eSpeak NG");
    return;
  }
  const std::vector<std::u16string>& words = HeldOutWords();
  size_t next = 0;
  for (auto _ : state) {
    const std::u16string reading = espeak->Transcribe(words[next]);
    next = (next + 1) % words.size();
    benchmark::DoNotOptimize(reading.data());
  }
}

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

BENCHMARK_CAPTURE(GuessesOff, 200Lines, 0)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK_CAPTURE(GuessesOn, 200Lines, 0)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(FirstGuess)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstGuessThroughEspeak, American, Accent::kAmerican)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(FirstGuessThroughEspeak, British, Accent::kBritish)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane::bench
