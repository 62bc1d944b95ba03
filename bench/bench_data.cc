// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench_data.h"

#include <stdlib.h>

#include <map>
#include <system_error>

#include "article.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/json_writer.h"
#include "maintenance/json_export.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"

namespace orvane::bench {
namespace {

// mkdtemp rewrites the trailing XXXXXX of the buffer in place and creates the directory, so the
// edited pattern is its path.
std::filesystem::path MakeWorkDirectory() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "orvane-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw Error("Cannot create a working directory for the benchmarks.");
  }
  return pattern;
}

}  // namespace

const BenchData& BenchData::Get() {
  // Built on the first call and destroyed at exit, when the destructor removes the working
  // directory.
  static const BenchData data;
  return data;
}

// previous_directory_ is declared before directory_, so the old current directory is recorded
// first.
BenchData::BenchData()
    : previous_directory_(std::filesystem::current_path()),
      directory_(MakeWorkDirectory()) {
  std::filesystem::copy_file(ORVANE_BUNDLED_WORD_LIST,
                             directory_ / kCreateDataListFileName);
  // Every later step uses bare file names, which now resolve in the working directory.
  std::filesystem::current_path(directory_);

  tree_ = std::make_unique<JsonValue>(JsonValue::Object());
  entries_ =
      StoreWordList(LoadTextLines(kCreateDataListFileName), *tree_).stored;
  SaveDictionaryFile(*tree_);
  compact_json_ = CompactJson(*tree_);
  readable_json_ = ReadableJson(*tree_);
  file_bytes_ = ReadFileBytes(kDictionaryFileName);
}

const JsonValue& LoadedDictionary() {
  // Get runs first so the process is in the directory that holds "Dict.dat". The Dictionary is
  // loaded only while it is empty.
  BenchData::Get();
  if (!Dictionary) Dictionary = LoadDictionaryFile();
  return *Dictionary;
}

const std::u16string& Article(size_t lines) {
  static const std::vector<std::u16string> rare_words =
      RareWordsOf(LoadTextLines(ORVANE_BUNDLED_WORD_LIST));
  // std::map nodes never move, so references handed out earlier stay valid as new lengths are
  // added.
  static std::map<size_t, std::u16string> articles;
  auto [it, added] = articles.try_emplace(lines);
  if (added) it->second = GenerateArticle(lines, rare_words);
  return it->second;
}

BenchData::~BenchData() {
  // The error_code overloads keep the destructor from throwing at exit.
  std::error_code ignored;
  std::filesystem::current_path(previous_directory_, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace orvane::bench
