// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a fuzz target's LLVMFuzzerTestOneInput on saved inputs, without
// libFuzzer: every file named on the command line, and every file in every
// directory named there (sorted, so runs are repeatable). Builds with any
// compiler, so the saved corpus of each target is a regression test.
//
// Exits with 0 after running them all, with 2 when an argument names nothing
// or a directory holds no file (a corpus that went missing must not pass
// silently). A failed property aborts the process, as under libFuzzer.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& arg) {
  std::vector<std::filesystem::path> inputs;
  if (std::filesystem::is_directory(arg)) {
    for (const auto& entry : std::filesystem::directory_iterator(arg)) {
      if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
  } else if (std::filesystem::is_regular_file(arg)) {
    inputs.push_back(arg);
  }
  return inputs;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
  size_t runs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::vector<std::filesystem::path> inputs = InputsOf(argv[i]);
    if (inputs.empty()) {
      std::fprintf(stderr, "%s: no input files\n", argv[i]);
      return 2;
    }
    for (const std::filesystem::path& input : inputs) {
      const std::string bytes = ReadAll(input);
      // A fresh copy of exactly the file's size, so that reads past its end
      // show up under AddressSanitizer as they would under libFuzzer.
      std::vector<uint8_t> data(bytes.begin(), bytes.end());
      LLVMFuzzerTestOneInput(data.data(), data.size());
      ++runs;
    }
  }
  std::printf("ran %zu inputs\n", runs);
  return 0;
}
