// SPDX-License-Identifier: GPL-3.0-or-later

// The dictionary file and the maintenance commands, each next to the floor
// of the same work: zlib and simdjson for loading, zlib alone for saving,
// one fwrite for the export; and saving, import and merge next to the same
// steps packed with zlib at level 9, as the program packed before it used
// libdeflate.

#include <benchmark/benchmark.h>
#include <simdjson.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_data.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "counting_allocator.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "dictionary/unit2.h"
#include "maintenance/dictionary_backup.h"
#include "maintenance/json_export.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"

namespace orvane::bench {
namespace {

constexpr char kSavedFileName[] = "Save.dat";
constexpr char kFwriteFileName[] = "Fwrite.txt";

std::string ReadWholeFile(const char* name) {
  std::string bytes;
  FILE* file = std::fopen(name, "rb");
  if (file == nullptr) return bytes;
  char chunk[1 << 16];
  size_t got;
  while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
    bytes.append(chunk, got);
  }
  std::fclose(file);
  return bytes;
}

// Reports the sizes that put a time into perspective.
void SetSizeCounters(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  state.counters["entries"] = static_cast<double>(data.entries());
  state.counters["json_bytes"] =
      static_cast<double>(data.compact_json().size());
  state.counters["file_bytes"] = static_cast<double>(data.file_bytes().size());
}

void LoadDictionaryFile(benchmark::State& state) {
  BenchData::Get();
  for (auto _ : state) {
    std::unique_ptr<JsonValue> tree = orvane::LoadDictionaryFile();
    benchmark::DoNotOptimize(tree.get());
    // Start-up keeps the tree; its release at exit is not part of loading.
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
  SetSizeCounters(state);
}

// Reads the file, inflates it with zlib into a buffer of the size its
// length field gives, and parses the text into a simdjson DOM with a parser
// of its own, as a program would load its data once.
void InflateAndSimdjsonParse(benchmark::State& state) {
  BenchData::Get();
  for (auto _ : state) {
    const std::string bytes = ReadWholeFile(kDictionaryFileName);
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) {
      n |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    }
    simdjson::padded_string text(n);
    uLongf text_size = n;
    if (uncompress(reinterpret_cast<Bytef*>(text.data()), &text_size,
                   reinterpret_cast<const Bytef*>(bytes.data() + 4),
                   static_cast<uLong>(bytes.size() - 4)) != Z_OK ||
        text_size != n) {
      state.SkipWithError("inflate failed");
      break;
    }
    auto parser = std::make_unique<simdjson::dom::parser>();
    simdjson::dom::element root;
    if (parser->parse(text).get(root) != simdjson::SUCCESS) {
      state.SkipWithError("simdjson parse failed");
      break;
    }
    benchmark::DoNotOptimize(root);
    state.PauseTiming();
    parser.reset();
    state.ResumeTiming();
  }
  SetSizeCounters(state);
}

// The two halves of loading, to see where its time goes.
void UnpackStreamOnly(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  for (auto _ : state) {
    std::string buffer = data.file_bytes();
    UnpackStream(buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}

void ParseJsonOnly(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  for (auto _ : state) {
    std::optional<JsonValue> tree = ParseJson(data.compact_json());
    benchmark::DoNotOptimize(&tree);
    state.PauseTiming();
    tree.reset();
    state.ResumeTiming();
  }
}

void SaveDictionaryFile(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  for (auto _ : state) {
    orvane::SaveDictionaryFile(data.tree(), kSavedFileName);
  }
  SetSizeCounters(state);
}

// zlib's one-call compression at level 9 of the compact text, in memory.
void Compress2Level9(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  const std::string& text = data.compact_json();
  for (auto _ : state) {
    std::string packed(compressBound(text.size()), '\0');
    uLongf packed_size = packed.size();
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
                  reinterpret_cast<const Bytef*>(text.data()), text.size(),
                  9) != Z_OK) {
      state.SkipWithError("compress2 failed");
      break;
    }
    benchmark::DoNotOptimize(packed.data());
  }
  SetSizeCounters(state);
}

// `pack` of the compact text, in memory, and the size of the file it makes.
void PackInMemory(benchmark::State& state, void (*pack)(std::string&)) {
  const BenchData& data = BenchData::Get();
  size_t packed_size = 0;
  for (auto _ : state) {
    std::string buffer = data.compact_json();
    pack(buffer);
    packed_size = buffer.size();
    benchmark::DoNotOptimize(buffer.data());
  }
  state.counters["packed_bytes"] = static_cast<double>(packed_size);
}

// PackStream of the compact text, in memory, and the file it makes.
void PackStreamOnly(benchmark::State& state) {
  PackInMemory(state, PackStream);
}

// The dictionary file as zlib at level 9 packs it, for its size.
void PackStreamZlibOnly(benchmark::State& state) {
  PackInMemory(state, PackStreamZlib);
}

// ReplaceDictionaryFile with the stream packed by zlib at level 9: stage
// the file, keep the previous one under its backup name, put the new one in
// place. Returns the backup's path.
std::filesystem::path ReplaceWithZlibLevel9(const JsonValue& tree) {
  std::string bytes;
  AppendCompactJson(tree, bytes);
  PackStreamZlib(bytes);
  return ReplaceDictionaryFileBytes(bytes);
}

// The merge list: every 50th line of the bundled list with a transcription
// of its own, so that merging it changes entries.
void WriteMergeList() {
  const std::vector<std::u16string> lines =
      LoadTextLines(kCreateDataListFileName);
  std::vector<std::u16string> merged;
  for (size_t i = 0; i < lines.size(); i += 50) {
    merged.push_back(std::u16string(LineName(lines[i])) + u"=ˈmɜrdʒd");
  }
  SaveTextLines(kAppDataListFileName, merged);
}

// SaveDictionaryFile with zlib at level 9: the save as it was.
void SaveDictionaryFileZlib(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  for (auto _ : state) {
    std::string bytes;
    AppendCompactJson(data.tree(), bytes);
    PackStreamZlib(bytes);
    WriteFileAtomically(kSavedFileName, bytes);
  }
}

// CreateData's steps with zlib at level 9: read "Dict.txt" into a new
// dictionary, then replace "Dict.dat".
void CreateDataZlib(benchmark::State& state) {
  BenchData::Get();
  for (auto _ : state) {
    JsonValue tree = JsonValue::Object();
    StoreWordList(LoadTextLines(kCreateDataListFileName), tree);
    const std::filesystem::path backup = ReplaceWithZlibLevel9(tree);
    state.PauseTiming();
    if (!backup.empty()) std::filesystem::remove(backup);
    state.ResumeTiming();
  }
}

void AppData(benchmark::State& state) {
  LoadedDictionary();
  WriteMergeList();
  NullWindow window;
  for (auto _ : state) {
    const ImportOutcome outcome = orvane::AppData(window, window);
    state.PauseTiming();
    if (!outcome.backup.empty()) std::filesystem::remove(outcome.backup);
    state.ResumeTiming();
  }
}

// AppData's steps with zlib at level 9: merge "Add.txt" into the loaded
// dictionary, then replace "Dict.dat" with all of it.
void AppDataZlib(benchmark::State& state) {
  LoadedDictionary();
  WriteMergeList();
  for (auto _ : state) {
    StoreWordList(LoadTextLines(kAppDataListFileName), RequireDictionary());
    const std::filesystem::path backup =
        ReplaceWithZlibLevel9(RequireDictionary());
    state.PauseTiming();
    if (!backup.empty()) std::filesystem::remove(backup);
    state.ResumeTiming();
  }
}

void ExportJson(benchmark::State& state) {
  LoadedDictionary();
  NullWindow window;
  for (auto _ : state) orvane::ExportJson(window, window);
  state.counters["bytes"] =
      static_cast<double>(std::filesystem::file_size(kJsonExportFileName));
}

// The text of the export alone, to see where its time goes.
void ReadableJsonOnly(benchmark::State& state) {
  const JsonValue& dictionary = LoadedDictionary();
  for (auto _ : state) {
    const std::string text = ReadableJson(dictionary);
    benchmark::DoNotOptimize(text.data());
  }
}

// The bytes of "Json.txt" written with one fwrite to a new file.
void OneFwrite(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  const std::string& text = data.readable_json();
  for (auto _ : state) {
    FILE* file = std::fopen(kFwriteFileName, "wb");
    if (file == nullptr ||
        std::fwrite(text.data(), 1, text.size(), file) != text.size()) {
      state.SkipWithError("fwrite failed");
      break;
    }
    std::fclose(file);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void CreateData(benchmark::State& state) {
  BenchData::Get();
  NullWindow window;
  for (auto _ : state) {
    const ImportOutcome outcome = orvane::CreateData(window, window);
    // Every import keeps the previous file; drop it so that the directory
    // looks the same at every iteration.
    state.PauseTiming();
    if (!outcome.backup.empty()) std::filesystem::remove(outcome.backup);
    state.ResumeTiming();
  }
  SetSizeCounters(state);
}

// The memory the loaded tree holds, counted by the replaced operator new,
// against the size of the text it was read from. Not a timing.
void LoadedTreeMemory(benchmark::State& state) {
  const BenchData& data = BenchData::Get();
  for (auto _ : state) {
    const int64_t heap_before = HeapInUse();
    StartHeapCount();
    std::unique_ptr<JsonValue> tree = orvane::LoadDictionaryFile();
    const HeapCount held = StopHeapCount();
    const int64_t heap_after = HeapInUse();
    benchmark::DoNotOptimize(tree.get());
    state.counters["heap_bytes"] = static_cast<double>(held.heap_bytes());
    state.counters["usable_bytes"] = static_cast<double>(held.usable_bytes);
    state.counters["blocks"] = static_cast<double>(held.blocks);
    state.counters["mallinfo_bytes"] =
        static_cast<double>(heap_after - heap_before);
  }
  state.counters["json_bytes"] =
      static_cast<double>(data.compact_json().size());
}

// A dictionary file whose text is `head`, then `body` repeated to make
// `text_bytes` in all with `tail`, deflated piece by piece so that the text
// is never held whole: a decompression bomb.
std::string BombFile(uint32_t text_bytes, const std::string& head,
                     const std::string& body, const std::string& tail) {
  std::string file(4, '\0');
  for (int i = 0; i < 4; ++i)
    file[i] = static_cast<char>(text_bytes >> (8 * i));
  z_stream stream{};
  deflateInit(&stream, 9);
  std::string piece;
  while (piece.size() < (1 << 20)) piece += body;
  char out[1 << 16];
  auto feed = [&](const std::string& bytes, int flush) {
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    do {
      stream.next_out = reinterpret_cast<Bytef*>(out);
      stream.avail_out = sizeof out;
      deflate(&stream, flush);
      file.append(out, sizeof out - stream.avail_out);
    } while (stream.avail_out == 0);
  };
  feed(head, Z_NO_FLUSH);
  uint64_t left = text_bytes - head.size() - tail.size();
  while (left > 0) {
    const size_t n =
        static_cast<size_t>(std::min<uint64_t>(left, piece.size()));
    feed(piece.substr(0, n), Z_NO_FLUSH);
    left -= n;
  }
  feed(tail, Z_FINISH);
  deflateEnd(&stream);
  return file;
}

// The dictionary files the peak of loading is measured on.
enum class LoadCase {
  kBundled,        // the bundled dictionary
  kLongString,     // 1 GiB of text, one transcription of almost all of it
  kRepeatedEntry,  // 1 GiB of text, one entry repeated: refused on the way
  kForgedLength,   // the bundled file with a length field of 4 GiB - 1
};

std::string LoadCaseFile(LoadCase which) {
  const BenchData& data = BenchData::Get();
  switch (which) {
    case LoadCase::kBundled:
      return data.file_bytes();
    case LoadCase::kLongString:
      return BombFile(kMaxDictionaryTextBytes, R"({"_01":{"a":")", "a",
                      R"("}})");
    case LoadCase::kRepeatedEntry:
      return BombFile(kMaxDictionaryTextBytes, R"({"_01":{)", R"("a":"x",)",
                      R"("a":"x"}})");
    case LoadCase::kForgedLength: {
      std::string forged = data.file_bytes();
      forged.replace(0, 4, "\xFF\xFF\xFF\xFF");
      return forged;
    }
  }
  return {};
}

// The most memory loading a dictionary file takes at any moment, temporary
// blocks included, counted by the replaced operator new, against the length
// its file declares; and the time it takes. Not a timing to compare: one
// iteration, not repeated, as the count does not vary.
void LoadPeakMemory(benchmark::State& state, LoadCase which) {
  const std::string file = LoadCaseFile(which);
  WriteFileAtomically("Peak.dat", file, FileDurability::kCached);
  for (auto _ : state) {
    StartHeapCount();
    std::string outcome = "loaded";
    try {
      std::unique_ptr<JsonValue> tree = orvane::LoadDictionaryFile("Peak.dat");
      if (!tree) outcome = "no tree";
    } catch (const Error& error) {
      outcome = error.what();
    }
    const HeapCount count = StopHeapCount();
    state.counters["peak_bytes"] = static_cast<double>(count.peak_heap_bytes);
    state.SetLabel(outcome.substr(0, 60));
  }
  state.counters["file_bytes"] = static_cast<double>(file.size());
  state.counters["text_bytes"] = static_cast<double>(PackedLength(file));
  std::filesystem::remove("Peak.dat");
}

// Best of the repetitions is what the ratios use.
double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

#define ORVANE_BENCHMARK(function)    \
  BENCHMARK(function)                 \
      ->UseRealTime()                 \
      ->Unit(benchmark::kMillisecond) \
      ->ComputeStatistics("min", Minimum)

ORVANE_BENCHMARK(LoadDictionaryFile);
ORVANE_BENCHMARK(InflateAndSimdjsonParse);
ORVANE_BENCHMARK(UnpackStreamOnly);
ORVANE_BENCHMARK(ParseJsonOnly);
ORVANE_BENCHMARK(SaveDictionaryFile);
ORVANE_BENCHMARK(SaveDictionaryFileZlib);
ORVANE_BENCHMARK(Compress2Level9);
ORVANE_BENCHMARK(PackStreamOnly);
ORVANE_BENCHMARK(PackStreamZlibOnly);
ORVANE_BENCHMARK(ExportJson);
ORVANE_BENCHMARK(ReadableJsonOnly);
ORVANE_BENCHMARK(OneFwrite);
ORVANE_BENCHMARK(CreateData);
ORVANE_BENCHMARK(CreateDataZlib);
ORVANE_BENCHMARK(AppData);
ORVANE_BENCHMARK(AppDataZlib);
BENCHMARK(LoadedTreeMemory)->Iterations(1)->ComputeStatistics("min", Minimum);
#define ORVANE_PEAK_BENCHMARK(name, which)                 \
  BENCHMARK_CAPTURE(LoadPeakMemory, name, LoadCase::which) \
      ->Iterations(1)                                      \
      ->Repetitions(1)                                     \
      ->UseRealTime()                                      \
      ->Unit(benchmark::kMillisecond)                      \
      ->ComputeStatistics("min", Minimum)
ORVANE_PEAK_BENCHMARK(Bundled, kBundled);
ORVANE_PEAK_BENCHMARK(LongString1GiB, kLongString);
ORVANE_PEAK_BENCHMARK(RepeatedEntry1GiB, kRepeatedEntry);
ORVANE_PEAK_BENCHMARK(ForgedLength4GiB, kForgedLength);

}  // namespace
}  // namespace orvane::bench
