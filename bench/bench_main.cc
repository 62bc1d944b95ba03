// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the benchmarks and prints, after Google Benchmark's own report, the
// table of ratios: each figure divided by the floor measured in the same
// run, so that the ratios hold on a busy machine where absolute times do
// not.

#include <benchmark/benchmark.h>

#include "ratio_table.h"

namespace orvane::bench {

const std::vector<RatioSpec>& Ratios() {
  static const std::vector<RatioSpec> ratios = {
      {"LoadDictionaryFile",
       "zlib inflate + simdjson DOM parse",
       {"LoadDictionaryFile", ""},
       {"InflateAndSimdjsonParse", ""},
       2.0,
       false},
      {"SaveDictionaryFile",
       "compress2 level 9 of the JSON text",
       {"SaveDictionaryFile", ""},
       {"Compress2Level9", ""},
       0.35,
       false},
      {"SaveDictionaryFile",
       "the same save packed with zlib level 9",
       {"SaveDictionaryFile", ""},
       {"SaveDictionaryFileZlib", ""},
       0.35,
       false},
      {"Dict.dat size (bytes)",
       "zlib level 9 (bytes)",
       {"PackStreamOnly", "packed_bytes"},
       {"PackStreamZlibOnly", "packed_bytes"},
       1.0,
       false},
      {"Extract + collect + build, 200 lines",
       "sequential oracle",
       {"SequentialOracle/200Lines", ""},
       {"Pipeline/200Lines", ""},
       50.0,
       true},
      {"Extract + collect + build with guesses, 200 lines (cache filled)",
       "the same without guesses",
       {"GuessesOn/200Lines", ""},
       {"GuessesOff/200Lines", ""},
       2.0,
       false},
      {"Extract + collect + build, 800 lines",
       "the same on 200 lines",
       {"Pipeline/800Lines", ""},
       {"Pipeline/200Lines", ""},
       4.5,
       false},
      {"Annotate 1 MB of \"a-a-...\" with a 1,001-character word",
       "the same with the bundled dictionary",
       {"HyphenatedLine/LongWord1MB", ""},
       {"HyphenatedLine/Bundled1MB", ""},
       2.0,
       false},
      {"Annotate 10 MB of \"a-a-...\" with a 1,001-character word",
       "the same on 1 MB",
       {"HyphenatedLine/LongWord10MB", ""},
       {"HyphenatedLine/LongWord1MB", ""},
       12.0,
       false},
      {"Annotate one 1 MB run of \"a-a-...\" with a 1,001-character word",
       "the same with the bundled dictionary",
       {"HyphenatedLine/OneRunLongWord1MB", ""},
       {"HyphenatedLine/OneRunBundled1MB", ""},
       2.0,
       false},
      {"ExportJson",
       "one fwrite of the same bytes",
       {"ExportJson", ""},
       {"OneFwrite", ""},
       3.0,
       false},
      // Reading and storing the word list now outweighs the faster save.
      {"CreateData end to end",
       "SaveDictionaryFile",
       {"CreateData", ""},
       {"SaveDictionaryFile", ""},
       2.5,
       false},
      // Import and merge gain what closing with a save gains (at most 0.5x);
      // reading the word list is untouched by the packing and keeps the
      // import near 0.35x.
      {"CreateData (import)",
       "the same steps packed with zlib level 9",
       {"CreateData", ""},
       {"CreateDataZlib", ""},
       0.5,
       false},
      {"AppData (merge)",
       "the same steps packed with zlib level 9",
       {"AppData", ""},
       {"AppDataZlib", ""},
       0.5,
       false},
      {"Memory held by the loaded tree (bytes)",
       "compact JSON text (bytes)",
       {"LoadedTreeMemory", "heap_bytes"},
       {"LoadedTreeMemory", "json_bytes"},
       2.0,
       false},
      {"Peak memory loading the bundled dictionary (bytes)",
       "its JSON text (bytes)",
       {"LoadPeakMemory/Bundled", "peak_bytes"},
       {"LoadPeakMemory/Bundled", "text_bytes"},
       3.0,
       false},
      {"Peak memory loading 1 GiB of text in one string (bytes)",
       "the text (bytes)",
       {"LoadPeakMemory/LongString1GiB", "peak_bytes"},
       {"LoadPeakMemory/LongString1GiB", "text_bytes"},
       3.1,
       false},
      {"Peak memory refusing 1 GiB of one repeated entry (bytes)",
       "the text (bytes)",
       {"LoadPeakMemory/RepeatedEntry1GiB", "peak_bytes"},
       {"LoadPeakMemory/RepeatedEntry1GiB", "text_bytes"},
       3.1,
       false},
      {"Peak memory refusing a length field of 4 GiB (bytes)",
       "the file (bytes)",
       {"LoadPeakMemory/ForgedLength4GiB", "peak_bytes"},
       {"LoadPeakMemory/ForgedLength4GiB", "file_bytes"},
       1.1,
       false},
  };
  return ratios;
}

}  // namespace orvane::bench

int main(int argc, char** argv) {
  return orvane::bench::RunBenchmarksWithRatios(argc, argv);
}
