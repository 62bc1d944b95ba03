// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "annotation/annotation_view.h"
#include "dictionary/json_value.h"
#include "maintenance/pending_events.h"

namespace orvane::bench {

// The inputs every benchmark shares, built once from the bundled word list
// "data/Dict.txt" with the program's own import code, in a working directory
// of their own under the system's temporary directory. The process works in
// that directory from then on (the commands use fixed file names in the
// working directory); it is removed when the program ends.
class BenchData final {
 public:
  // The shared inputs, built on first use. Throws Error when the word list
  // cannot be read or the files cannot be written.
  static const BenchData& Get();

  // Where "Dict.txt" (the bundled list) and "Dict.dat" (written from it) lie.
  const std::filesystem::path& directory() const { return directory_; }
  // The tree of the bundled list, as CreateData builds it.
  const JsonValue& tree() const { return *tree_; }
  size_t entries() const { return entries_; }
  // The tree's compact JSON text (what "Dict.dat" holds unpacked) and its
  // readable text (what "Json.txt" holds).
  const std::string& compact_json() const { return compact_json_; }
  const std::string& readable_json() const { return readable_json_; }
  // The bytes of "Dict.dat".
  const std::string& file_bytes() const { return file_bytes_; }

  ~BenchData();

 private:
  BenchData();

  std::filesystem::path previous_directory_;
  std::filesystem::path directory_;
  std::unique_ptr<JsonValue> tree_;
  size_t entries_ = 0;
  std::string compact_json_;
  std::string readable_json_;
  std::string file_bytes_;
};

// The program's Dictionary, loaded from "Dict.dat" of the shared inputs as
// start-up loads it, on first use.
const JsonValue& LoadedDictionary();

// The first `lines` lines of the generated English article whose rare words
// come from the bundled word list (GenerateArticle), made on first use.
const std::u16string& Article(size_t lines);

// The window as the commands see it, doing nothing.
class NullWindow final : public AnnotationView, public PendingEvents {
 public:
  void SetBusyCursor() override {}
  void SetDefaultCursor() override {}
  void ClearEditFields() override {}
  void SetEditFields(std::u16string_view, std::u16string_view) override {}
  void ShowStatus(std::u16string_view) override {}
  void DispatchPending() override {}
};

}  // namespace orvane::bench
