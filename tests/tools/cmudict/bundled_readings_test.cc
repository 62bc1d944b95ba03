// SPDX-License-Identifier: GPL-3.0-or-later

// The bundled readings files of data/ against the word lists beside them:
// a readings file left stale by a change of the lists fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "cmudict/fault_report.h"
#include "common/file_io.h"
#include "common/utf.h"
#include "guesser/readings.h"

namespace orvane::cmudict {
namespace {

// For each readings file, loads the matching word list into a map by word, checks the file's byte
// format, then walks its lines.
TEST(BundledReadingsTest, EachWordsFirstReadingIsItsEntryInTheList) {
  // ORVANE_DATA_DIR is a macro set by the build.
  const std::filesystem::path data = ORVANE_DATA_DIR;
  for (const auto& [readings_name, list_name] :
       {std::pair{"Readings.txt", "Dict.txt"},
        std::pair{"Readings-GB.txt", "Dict-GB.txt"}}) {
    SCOPED_TRACE(readings_name);
    std::map<std::string, std::u16string> entries;
    for (const WordListEntry& entry :
         DecodeWordList(ReadFileBytes(data / list_name))) {
      entries[entry.word] = entry.transcription;
    }
    const std::string bytes = ReadFileBytes(data / readings_name);
    // Besides the format rules, the final newline ensures that each find of '\n' below succeeds,
    // so end is never npos.
    ASSERT_FALSE(bytes.starts_with("\xEF\xBB\xBF")) << "a byte-order mark";
    ASSERT_EQ(bytes.find('\r'), std::string::npos) << "CR in line ends";
    ASSERT_TRUE(bytes.ends_with('\n'));

    std::map<std::string, int> counts;
    std::string previous;
    size_t start = 0;
    while (start < bytes.size()) {
      const size_t end = bytes.find('\n', start);
      const std::string line = bytes.substr(start, end - start);
      start = end + 1;
      if (line.starts_with('#')) continue;
      const size_t tab = line.find('\t');
      // Each non-comment line must have exactly two tabs: the word, the transcription, and a last
      // field after the second tab.
      const size_t second = line.find('\t', tab + 1);
      ASSERT_NE(second, std::string::npos) << line;
      ASSERT_EQ(line.find('\t', second + 1), std::string::npos) << line;
      const std::string word = line.substr(0, tab);
      const std::string transcription = line.substr(tab + 1, second - tab - 1);
      // Checks run only on the first line of each word. A word seen before means its readings were
      // split apart. The first reading must equal the word's entry in the list.
      if (word != previous) {
        ASSERT_EQ(counts.count(word), 0u) << word << ": readings apart";
        ASSERT_TRUE(entries.contains(word)) << word;
        EXPECT_EQ(ToUtf8(entries[word]), transcription) << word;
      }
      ++counts[word];
      previous = word;
    }
    ASSERT_FALSE(counts.empty());
    // Only words with two or more readings belong in a readings file.
    for (const auto& [word, count] : counts) {
      EXPECT_GE(count, 2) << word;
    }
    // The program's reader sees the same readings.
    const Readings parsed = Readings::Parse(bytes);
    // Readings::Parse must return, for each word, as many readings as lines were counted here.
    for (const auto& [word, count] : counts) {
      EXPECT_EQ(parsed.Find(ToUtf16(word)).size(), static_cast<size_t>(count))
          << word;
    }
  }
}

}  // namespace
}  // namespace orvane::cmudict
