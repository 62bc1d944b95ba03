// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/word_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/error.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "maintenance/word_list_import.h"

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The entries as "word=transcription" texts in UTF-8.
std::vector<std::string> Lines(const std::vector<WordListEntry>& entries) {
  // Builds one text per entry in the order given, so ElementsAre below also checks the order
  // BuildWordList sorts into; the UTF-16 transcription is turned into UTF-8 to compare with plain
  // string literals.
  std::vector<std::string> lines;
  for (const WordListEntry& entry : entries) {
    lines.push_back(entry.word + "=" + ToUtf8(entry.transcription));
  }
  return lines;
}

// Only the first pronunciation of each word counts: "a" lists AH0 before EY1 and comes out "ə".
// Single-letter words with a stressed pronunciation also get a capital copy, which uses the
// stressed one: "A=eɪ". Capitals sort before lowercase, and "'bout" sorts before both.
TEST(BuildWordListTest, ConvertsFirstPronunciationsAndAddsCapitalLetters) {
  const CmuDictionary dictionary = {
      {"'bout", {"B AW1 T"}},
      {"a", {"AH0", "EY1"}},
      {"b", {"B IY1"}},
      {"don't", {"D OW1 N T", "D OW1 N"}},
      {"i", {"AY1"}},
      {"nineteen", {"N AY1 N T IY1 N"}},
      {"soft", {"S AA1 F T", "S AO1 F T"}},
      {"software", {"S AO1 F T W EH2 R"}},
      {"twenty", {"T W EH1 N T IY0"}},
      {"twenty-two", {"T W EH1 N T IY0 T UW1"}},
      {"two", {"T UW1"}},
      {"ware", {"W EH1 R"}},
      {"w", {"D AH1 B AH0 L Y UW0"}},
      {"x", {"AH0"}},  // no stressed pronunciation: no capital X
  };
  // A one-syllable word has no stress mark ("b=bi"). With two stressed syllables, as in nineteen's
  // AY1 and IY1, the first gets the secondary mark and the last the primary mark: "ˌnaɪnˈtin".
  EXPECT_THAT(
      Lines(BuildWordList(dictionary)),
      ElementsAre("'bout=baʊt", "A=eɪ", "B=bi", "I=aɪ", "W=ˈdʌbəlju", "a=ə",
                  "b=bi", "don't=doʊnt", "i=aɪ", "nineteen=ˌnaɪnˈtin",
                  "soft=sɑft", "software=ˈsɔftˌwɛr", "twenty=ˈtwɛnti",
                  "twenty-two=ˌtwɛntiˈtu", "two=tu", "w=ˈdʌbəlju", "ware=wɛr",
                  "x=ə"));
}

// The bad phone sits in dog's second pronunciation, which the list never uses, so every
// pronunciation is converted and checked, not just the first.
TEST(BuildWordListTest, NamesTheWordOfABadPronunciation) {
  const CmuDictionary dictionary = {{"cat", {"K AE1 T"}},
                                    {"dog", {"D AO1 G", "D AO1 Q"}}};
  try {
    BuildWordList(dictionary);
    // Reached only when BuildWordList returns without throwing.
    FAIL();
  } catch (const Error& error) {
    EXPECT_THAT(error.what(), HasSubstr("\"dog\": Unknown ARPAbet phone"));
  }
}

// The readings as "word transcription (label)" texts in UTF-8.
std::vector<std::string> Lines(const std::vector<ReadingEntry>& entries) {
  // An entry with no label gives "()" at the end.
  std::vector<std::string> lines;
  for (const ReadingEntry& entry : entries) {
    lines.push_back(entry.word + " " + ToUtf8(entry.transcription) + " (" +
                    entry.label + ")");
  }
  return lines;
}

ListedPronunciation Listed(const char* arpabet) {
  // Lets the inputs below be written as ARPAbet strings.
  return ParseListedPronunciation(arpabet);
}

TEST(BuildWordListsTest, ReadingsBeginWithTheListsEntry) {
  ConverterInputs inputs;
  inputs.dictionary = {
      {"cat", {"K AE1 T"}},
      {"either", {"IY1 DH ER0", "AY1 DH ER0"}},
      {"good", {"G UH1 D", "G IH0 D"}},
      {"record", {"R EH1 K ER0 D", "R IH0 K AO1 R D"}},
      {"than", {"DH AE1 N"}},
      {"the", {"DH AH0", "DH AH1", "DH IY0"}},
      {"ya", {"Y AA1"}},
  };
  // "than" is listed as DH AH0 N, so its first reading is "ðən", and the dictionary's "ðæn"
  // follows. The three dictionary pronunciations of "the" give only two readings.
  inputs.function_words = {{"the", Listed("DH AH0")},
                           {"than", Listed("DH AH0 N")}};
  inputs.overrides = {{"ya", Listed("Y AH0")}};
  inputs.british.forms = {{"either", Listed("AY1 DH ER0")}};
  // festlex counts the verb more, but lists the noun's reading first.
  inputs.homographs = {{"record",
                        {{"n", ParsePhones("R EH1 K ER0 D"), 5},
                         {"v", ParsePhones("R IH0 K AO1 R D"), 8}}}};
  // In the expectations "cat", "good" and "ya" have no readings, although "good" has two
  // pronunciations.
  const WordLists lists = BuildWordLists(inputs);
  EXPECT_THAT(
      Lines(lists.american_readings),
      ElementsAre("either ˈiðɚ ()", "either ˈaɪðɚ ()", "record rɪˈkɔrd (verb)",
                  "record ˈrɛkɚd (noun)", "than ðən ()", "than ðæn ()",
                  "the ðə ()", "the ði ()"));
  // The British list's form is the first reading; the other readings go
  // without it.
  EXPECT_THAT(
      Lines(lists.british_readings),
      ElementsAre("either ˈaɪðə ()", "either ˈiːðə ()", "record rɪˈkɔːd (verb)",
                  "record ˈrekəd (noun)", "than ðən ()", "than ðæn ()",
                  "the ðə ()", "the ði ()"));
  // Each word's first reading is its entry in the list.
  for (const auto& [list, readings] :
       {std::pair{&lists.american, &lists.american_readings},
        std::pair{&lists.british, &lists.british_readings}}) {
    // The readings come grouped by word, so the first reading of each group is found by skipping
    // those that repeat the previous word; "previous" starts empty and matches no word here.
    std::string previous;
    for (const ReadingEntry& reading : *readings) {
      if (reading.word == previous) continue;
      previous = reading.word;
      const auto entry = std::find_if(
          list->begin(), list->end(),
          [&](const WordListEntry& e) { return e.word == reading.word; });
      ASSERT_NE(entry, list->end()) << reading.word;
      EXPECT_EQ(ToUtf8(entry->transcription), ToUtf8(reading.transcription))
          << reading.word;
    }
  }

  // A homograph whose festlex readings are wrong gets no labels, and the
  // dictionary's order.
  inputs.unlabelled = {"record"};
  EXPECT_THAT(Lines(BuildWordLists(inputs).american_readings),
              ::testing::Contains("record ˈrɛkɚd ()"));
}

TEST(EncodeWordListTest, WritesUtf8WithByteOrderMarkAndCrLf) {
  const std::vector<WordListEntry> entries = {{"a", u"ə"}, {"cat", u"kæt"}};
  // Each entry becomes "word=transcription" followed by CRLF, after the UTF-8 byte order mark.
  const std::string bytes = EncodeWordList(entries);
  EXPECT_EQ(bytes,
            "\xEF\xBB\xBF"
            "a=\xC9\x99\r\ncat=k\xC3\xA6t\r\n");
  // An empty list still gives the byte order mark alone.
  EXPECT_EQ(EncodeWordList({}), "\xEF\xBB\xBF");

  // The import reads it back as the same words and transcriptions.
  const TextFileContent content = DecodeTextFile(bytes);
  EXPECT_EQ(content.encoding, TextEncoding::kUtf8);
  // The final CRLF ends the last line and adds no empty third line, so the split gives exactly two
  // lines.
  const std::vector<std::u16string> lines = SplitLines(content.text);
  ASSERT_EQ(lines.size(), 2u);
  // LineName and LineValue split the line at "=", giving back what EncodeWordList joined.
  EXPECT_EQ(LineName(lines[1]), u"cat");
  EXPECT_EQ(LineValue(lines[1]), u"kæt");
}

}  // namespace
}  // namespace orvane::cmudict
