// The annotation of a text: word extraction, lookup and ruby markup, on a
// generated English article against the sequential two-pass oracle of the
// tests, and on four times the text against once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "annotation/annotate.h"
#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "annotation/word_extraction.h"
#include "bench_data.h"
#include "oracle/sequential_oracle.h"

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

}  // namespace
}  // namespace orvane::bench
