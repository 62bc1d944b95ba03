// SPDX-License-Identifier: GPL-3.0-or-later

// The annotation of a text: word extraction, lookup and ruby markup, on a
// generated English article against the sequential two-pass oracle of the
// tests, and on four times the text against once; and on lines of
// "a-a-a-..." with a dictionary word of 1,001 characters against the same
// lines with the bundled dictionary alone, and on ten times the line.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "annotation/annotate.h"
#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"
#include "bench_data.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "oracle/sequential_oracle.h"
#include "state/program_state.h"

namespace orvane::bench {
namespace {

void SetTextCounters(benchmark::State& state, const std::u16string& text) {
  const WordList words = ExtractWords(text);
  state.counters["chars"] = static_cast<double>(text.size());
  state.counters["words"] = static_cast<double>(words.size());
  state.counters["found"] =
      static_cast<double>(CollectTranscriptions(words).size());
}

// Extract, collect and build on the first `lines` lines of the article, with
// `build` making the markup.
template <typename Build>
void RunPipeline(benchmark::State& state, size_t lines, Build build) {
  LoadedDictionary();
  const std::u16string& text = Article(lines);
  for (auto _ : state) {
    const WordList words = ExtractWords(text);
    const FoundList found = CollectTranscriptions(words);
    const std::u16string markup = build(text, found);
    benchmark::DoNotOptimize(markup.data());
  }
  SetTextCounters(state, text);
}

// Extract, collect and build, as AnnotateAndShow runs them.
void Pipeline(benchmark::State& state, size_t lines) {
  RunPipeline(state, lines,
              [](std::u16string_view text, const FoundList& found) {
                return BuildRubyMarkup(text, found);
              });
}

// The three stages one by one, to see where the pipeline's time goes.
void ExtractStage(benchmark::State& state, size_t lines) {
  const std::u16string& text = Article(lines);
  for (auto _ : state) {
    const WordList words = ExtractWords(text);
    benchmark::DoNotOptimize(words.data());
  }
}

void CollectStage(benchmark::State& state, size_t lines) {
  LoadedDictionary();
  const WordList words = ExtractWords(Article(lines));
  for (auto _ : state) {
    const FoundList found = CollectTranscriptions(words);
    benchmark::DoNotOptimize(found.data());
  }
}

void BuildStage(benchmark::State& state, size_t lines) {
  LoadedDictionary();
  const std::u16string& text = Article(lines);
  const FoundList found = CollectTranscriptions(ExtractWords(text));
  for (auto _ : state) {
    const std::u16string markup = BuildRubyMarkup(text, found);
    benchmark::DoNotOptimize(markup.data());
  }
}

// The same work with the markup built by the sequential two-pass oracle.
void SequentialOracle(benchmark::State& state, size_t lines) {
  RunPipeline(state, lines,
              [](std::u16string_view text, const FoundList& found) {
                return testing::SequentialRubyMarkup(text, found);
              });
}

// The window's double-click on the whole text, from the handler's call to
// the fragment handed to the view (the view here takes it and does
// nothing).
void AnnotateAndShow(benchmark::State& state, size_t lines) {
  LoadedDictionary();
  const std::u16string& text = Article(lines);
  NullWindow window;
  for (auto _ : state) orvane::AnnotateAndShow(text, window);
  SetTextCounters(state, text);
}

// The user word of 1,001 characters "a-a-...-a".
std::u16string LongHyphenatedWord() {
  std::u16string word = u"a";
  while (word.size() < 1001) word += u"-a";
  return word;
}

// A line of `chars` characters of "a-a-...", the long word: as copies of it
// joined by spaces (`one_run` false), or as the word alone followed by one
// run of "a-a-..." that fills the rest, where the word stands at every
// second place.
std::u16string HyphenatedLine(size_t chars, bool one_run) {
  const std::u16string word = LongHyphenatedWord();
  std::u16string line = word;
  if (one_run) {
    line += u" a";
    while (line.size() < chars) line += u"-a";
    return line;
  }
  while (line.size() + 1 + word.size() <= chars) {
    line += u' ';
    line += word;
  }
  return line;
}

// The window's annotation of such a line, with the bundled dictionary alone
// or with the long word added to it, as a user adds it.
void HyphenatedLine(benchmark::State& state, size_t chars, bool one_run,
                    bool with_word) {
  LoadedDictionary();
  std::unique_ptr<JsonValue> own = LoadDictionaryFile();
  if (with_word) PathPut(*own, BuildEntryKey(LongHyphenatedWord()), u"ə");
  Dictionary.swap(own);
  const std::u16string text = HyphenatedLine(chars, one_run);
  NullWindow window;
  for (auto _ : state) orvane::AnnotateAndShow(text, window);
  SetTextCounters(state, text);
  Dictionary.swap(own);
}

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

#define ORVANE_PIPELINE_BENCHMARK(function, name, lines) \
  BENCHMARK_CAPTURE(function, name, lines)               \
      ->UseRealTime()                                    \
      ->Unit(benchmark::kMicrosecond)                    \
      ->ComputeStatistics("min", Minimum)

ORVANE_PIPELINE_BENCHMARK(Pipeline, 1Line, 1);
ORVANE_PIPELINE_BENCHMARK(Pipeline, 200Lines, 200);
ORVANE_PIPELINE_BENCHMARK(Pipeline, 800Lines, 800);
ORVANE_PIPELINE_BENCHMARK(ExtractStage, 200Lines, 200);
ORVANE_PIPELINE_BENCHMARK(CollectStage, 200Lines, 200);
ORVANE_PIPELINE_BENCHMARK(BuildStage, 200Lines, 200);
ORVANE_PIPELINE_BENCHMARK(SequentialOracle, 200Lines, 200);
ORVANE_PIPELINE_BENCHMARK(AnnotateAndShow, 200Lines, 200);

#define ORVANE_HYPHENATED_BENCHMARK(name, chars, one_run, with_word) \
  BENCHMARK_CAPTURE(HyphenatedLine, name, chars, one_run, with_word) \
      ->UseRealTime()                                                \
      ->Unit(benchmark::kMillisecond)                                \
      ->ComputeStatistics("min", Minimum)
ORVANE_HYPHENATED_BENCHMARK(Bundled1MB, 1000000, false, false);
ORVANE_HYPHENATED_BENCHMARK(LongWord1MB, 1000000, false, true);
ORVANE_HYPHENATED_BENCHMARK(LongWord10MB, 10000000, false, true);
ORVANE_HYPHENATED_BENCHMARK(OneRunBundled1MB, 1000000, true, false);
ORVANE_HYPHENATED_BENCHMARK(OneRunLongWord1MB, 1000000, true, true);

}  // namespace
}  // namespace orvane::bench
