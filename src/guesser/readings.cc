// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/readings.h"

#include <algorithm>

#include "common/error.h"
#include "common/file_io.h"
#include "common/utf.h"
#include "dictionary/entry_key.h"

namespace orvane {

const char* ReadingsFileName(Accent accent) {
  return accent == Accent::kBritish ? "Readings-GB.txt" : "Readings.txt";
}

Readings Readings::Parse(std::string_view utf8) {
  // Drops a leading UTF-8 byte-order mark, the three bytes EF BB BF.
  if (utf8.starts_with("\xEF\xBB\xBF")) utf8.remove_prefix(3);
  Readings result;
  while (!utf8.empty()) {
    size_t end = utf8.find('\n');
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view line = utf8.substr(0, end);
    // On a last line without a newline, end equals the size, and min keeps the removal within the
    // text.
    utf8.remove_prefix(std::min(end + 1, utf8.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const size_t tab = line.find('\t');
    // A line without a tab, or starting with one (empty word), is skipped.
    if (tab == std::string_view::npos || tab == 0) continue;
    const std::string_view word = line.substr(0, tab);
    std::string_view rest = line.substr(tab + 1);
    const size_t second_tab = rest.find('\t');
    // With no second tab, substr(0, npos) takes the rest of the line and the label stays empty.
    // Anything after a third tab stays in the label.
    const std::string_view transcription = rest.substr(0, second_tab);
    const std::string_view label = second_tab == std::string_view::npos
                                       ? std::string_view()
                                       : rest.substr(second_tab + 1);
    if (transcription.empty()) continue;
    // Keys go through PrepareEntryWord, as in Find, so lookups match. Readings append in file
    // order, so the first listed stays first.
    result.readings_[PrepareEntryWord(DecodeUtf8Lenient(word))].push_back(
        {DecodeUtf8Lenient(transcription), DecodeUtf8Lenient(label)});
  }
  return result;
}

Readings Readings::Load(const std::filesystem::path& file) {
  if (!FileExists(file)) return {};
  try {
    return Parse(ReadFileBytes(file));
  } catch (const Error&) {
    return {};
  }
}

std::span<const Reading> Readings::Find(std::u16string_view word) const {
  // Control characters are trimmed before the key is made, so a word carrying them still finds the
  // key Parse stored.
  const auto found = readings_.find(PrepareEntryWord(TrimControl(word)));
  if (found == readings_.end()) return {};
  return found->second;
}

std::vector<Reading> AllReadings(std::u16string_view word,
                                 std::u16string_view shown,
                                 const Readings& readings) {
  const std::span<const Reading> listed = readings.Find(word);
  std::vector<Reading> all;
  // The shown transcription leads even when the file lacks it, borrowing the label of an identical
  // file reading if one exists.
  if (!shown.empty()) {
    const auto same = std::find_if(
        listed.begin(), listed.end(),
        [&](const Reading& r) { return r.transcription == shown; });
    all.push_back(
        {std::u16string(shown), same == listed.end() ? u"" : same->label});
  }
  for (const Reading& reading : listed) {
    // Skips the file's copy of `shown`. Example: file A (noun), B (verb), shown B gives [B verb, A
    // noun].
    if (reading.transcription != shown) all.push_back(reading);
  }
  return all;
}

}  // namespace orvane
