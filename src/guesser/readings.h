// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "guesser/accent.h"

namespace orvane {

// Every reading of a word that differs in stress or stressed vowel
// (record: ˈrɛkɚd noun, rɪˈkɔrd verb), from the read-only file bundled
// beside the dictionary: "Readings.txt" (American), "Readings-GB.txt"
// (British). The file is UTF-8 without a byte-order mark, one reading a line
// "word<TAB>transcription<TAB>label" (the label, a part of speech such as
// noun, verb or adj, may be empty), a word's readings on consecutive lines,
// the most frequent first; lines beginning with "#" are comments.

struct Reading {
  std::u16string transcription;
  std::u16string label;  // may be empty

  bool operator==(const Reading&) const = default;
};

// The bundled readings file's name for the dictionary's accent.
const char* ReadingsFileName(Accent accent);

class Readings final {
 public:
  Readings() = default;

  // The readings of the text of a readings file. A byte-order mark and CR
  // before LF are tolerated; lines without a tab, with an empty word or an
  // empty transcription are skipped.
  static Readings Parse(std::string_view utf8);

  // The readings of `file`; none, silently, when it does not exist or
  // cannot be read.
  static Readings Load(const std::filesystem::path& file);

  // The readings of `word`, looked up as the dictionary looks words up
  // (lowered unless one character long), in the file's order; empty when
  // it has none.
  std::span<const Reading> Find(std::u16string_view word) const;

  bool empty() const { return readings_.empty(); }

 private:
  std::unordered_map<std::u16string, std::vector<Reading>> readings_;
};

// The readings of `word` to show: `shown` (the transcription the view shows,
// from the dictionary or a guess; may be empty) first, labelled when a
// reading of the file is the same, then the file's other readings in order.
std::vector<Reading> AllReadings(std::u16string_view word,
                                 std::u16string_view shown,
                                 const Readings& readings);

}  // namespace orvane
