// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/fault_report.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "common/utf.h"

namespace orvane::cmudict {
namespace {

using ::testing::ElementsAre;

// The names of the faults found in each entry of `lines` ("word=ipa"), one
// list per line; the capital letters give the letter names.
std::vector<std::vector<std::string>> Faults(std::vector<std::string> lines,
                                             bool british = false) {
  // Each letter entry such as "X=ɛks" is split by position: substr(0, 1) gives the letter "X" and
  // substr(2) skips the '=' to give the IPA "ɛks", so these four strings must keep a one-letter
  // name.
  const std::vector<std::string> letters = {"E=i", "L=ɛl", "M=ɛm", "X=ɛks"};
  std::vector<std::vector<std::string>> result;
  // Each line gets a fresh entry list and its own count, so a fault in one line never shows up in
  // another line's result list.
  for (const std::string& line : lines) {
    std::vector<WordListEntry> entries;
    for (const std::string& letter : letters) {
      // British runs break on the first letter, so their entry list holds only the tested line and
      // no letter names.
      if (british) break;
      entries.push_back({letter.substr(0, 1), ToUtf16(letter.substr(2))});
    }
    // Splits at the first '=': "around=ɚˈaʊnd" gives the word "around" and the IPA "ɚˈaʊnd".
    const size_t eq = line.find('=');
    entries.push_back({line.substr(0, eq), ToUtf16(line.substr(eq + 1))});
    std::vector<std::string> names;
    const auto counts =
        british ? CountBritishFaults(entries) : CountAmericanFaults(entries);
    // Only faults with a positive count are named, so a line with no fault gives an empty list,
    // which the bare ElementsAre() matches.
    for (const FaultCount& count : counts) {
      if (count.count > 0) names.push_back(count.name);
    }
    result.push_back(names);
  }
  return result;
}

// Results pair with the lines by position, and several faulty forms are followed by an accepted
// one that must give no fault: "around" with əˈr, "unknown" with ˌʌn, and "xml" with each letter's
// consonants kept together.
TEST(CountAmericanFaultsTest, FindsEachFaultByItsPattern) {
  EXPECT_THAT(
      Faults({"around=ɚˈaʊnd", "around=əˈraʊnd", "probably=ˈprɑbəˌbli",
              "important=ˌɪmˈpɔrtənt", "unknown=ˌʌnˈnoʊn", "tomorrow=təˈmɑˌroʊ",
              "xml=ˌɛkˌsɛˈmɛl", "xml=ˌɛksˌɛmˈɛl", "usually=ˈjuʒəwəli",
              "here=hir", "poor=pur", "cause=kɑz", "government=ˈɡʌvɚmənt",
              "every=ˈɛvɚi", "beyond=bɪˈɑnd"}),
      ElementsAre(
          ElementsAre("r cut off"), ElementsAre(),
          ElementsAre("secondary on final -y"),
          ElementsAre("secondary on weak syllable before the main stress"),
          ElementsAre(), ElementsAre("secondary on final oʊ or u"),
          ElementsAre("stress marks inside letter names"), ElementsAre(),
          ElementsAre("inserted w after ʒ tʃ dʒ"),
          ElementsAre("i before r (here hir)"),
          ElementsAre("u before r (poor pur)"),
          ElementsAre("ɑ for au, aw (cause kɑz)"),
          ElementsAre("casual: lost n of -rnm-"),
          ElementsAre("casual: ɚi in every"),
          ElementsAre("casual: lost y of -ey-")));
}

// Of the three words starting with the sound ən or ʌn, only "unknown" is counted: it spells un-
// and its rest "known" is itself a headword in the list, while "until" has no such headword and
// "uncle" keeps a stressed ʌ.
TEST(CountAmericanFaultsTest, CountsUnAsWeakOnlyForUnAndAHeadword) {
  const std::vector<WordListEntry> entries = {{"known", u"noʊn"},
                                              {"unknown", u"ənˈnoʊn"},
                                              {"until", u"ənˈtɪl"},
                                              {"uncle", u"ˈʌŋkəl"}};
  const auto counts = CountAmericanFaults(entries);
  // The fault is looked up by name, so this check does not depend on where it sits among the
  // counts.
  const auto un =
      std::find_if(counts.begin(), counts.end(),
                   [](const FaultCount& c) { return c.name == "un- as ən"; });
  // ASSERT ends the test here, so the later lines never dereference the end iterator.
  ASSERT_NE(un, counts.end());
  EXPECT_EQ(un->count, 1);
  // Examples are recorded as "word=ipa" text, in the same form the Faults helper reads.
  EXPECT_THAT(un->examples, ElementsAre("unknown=ənˈnoʊn"));
  // Only the listed words count.
  EXPECT_EQ(CountAmericanFaults(entries, {"known"})[6].count, 0);
}

// "car=kɑr" draws two faults at once, because ɑ without ː is outside the British notation and its
// r has no vowel after it; "hot=hɑt" shows that the notation fault alone needs no r.
TEST(CountBritishFaultsTest, FindsRBeforeNoVowelAndForeignSymbols) {
  EXPECT_THAT(Faults({"car=kɑː", "car=kɑr", "story=ˈstɔːri", "hot=hɑt"}, true),
              ElementsAre(ElementsAre(),
                          ElementsAre("symbols outside the British notation",
                                      "r before no vowel"),
                          ElementsAre(),
                          ElementsAre("symbols outside the British notation")));
}

// The ə-for-ɪ fault is expected for "service" and "services" but not for "service" written with ɪ.
// "cousin", "tablet" and "cabinet" keep their ə with no fault, and "cartoon" shows that an
// unstressed ɑː is not flagged in every word.
TEST(CountBritishFaultsTest, FindsTheFaultsOfWeakSyllablesAndStress) {
  EXPECT_THAT(
      Faults({"service=ˈsɜːvəs", "services=ˈsɜːvəsɪz", "service=ˈsɜːvɪs",
              "cousin=ˈkʌzən", "tablet=ˈtæblət", "cabinet=ˈkæbənət",
              "latino=lɑːˈtiːnəʊ", "cartoon=kɑːˈtuːn", "chalk=tʃɑːk",
              "necessarily=ˌnesəˈsærəli", "always=ˈɔːlˌweɪz",
              "understand=ˌʌndəˈstænd", "message=ˈmesədʒ"},
             true),
      ElementsAre(ElementsAre("ə for ɪ in weak endings (British)"),
                  ElementsAre("ə for ɪ in weak endings (British)"),
                  ElementsAre(), ElementsAre(), ElementsAre(), ElementsAre(),
                  ElementsAre("ɑː unstressed"), ElementsAre(),
                  ElementsAre("ɑː for a before lk"),
                  ElementsAre("ær in -arily"),
                  ElementsAre("secondary stress after the main one"),
                  ElementsAre(), ElementsAre("-age as ədʒ")));
}

// "message" is flagged for ə but accepted with ɪ, "hundred" keeps ə in -ed with no fault, and
// "activity" with æ is accepted while "advise" is not.
TEST(CountAmericanFaultsTest, FindsTheFaultsOfPrefixesAndSuffixes) {
  EXPECT_THAT(
      Faults({"message=ˈmɛsədʒ", "message=ˈmɛsɪdʒ", "needed=ˈnidəd",
              "places=ˈpleɪsəz", "hundred=ˈhʌndrəd", "advise=ædˈvaɪz",
              "activity=ækˈtɪvəti", "even=ˈivɪn", "women=ˈwɪmɪn",
              "evacuate=ɪˈvækjəˌeɪt", "evaluate=ɪˈvæljuˌeɪt"}),
      ElementsAre(ElementsAre("-age as ədʒ"), ElementsAre(),
                  ElementsAre("ə in -ed, -es"), ElementsAre("ə in -ed, -es"),
                  ElementsAre(), ElementsAre("æ in weak ad-, acc-"),
                  ElementsAre(), ElementsAre("-en as ɪn"), ElementsAre(),
                  ElementsAre("ə before a vowel after j"), ElementsAre()));
  // dis- + a headword that begins with a vowel.
  const std::vector<WordListEntry> entries = {{"honest", u"ˈɑnəst"},
                                              {"dishonest", u"dɪˈsɑnəst"},
                                              {"cuss", u"kʌs"},
                                              {"discuss", u"dɪˈskʌs"}};
  // The fault is counted for "dishonest", whose rest "honest" begins with a vowel, and not for
  // "discuss", whose rest "cuss" begins with k.
  const auto counts = CountAmericanFaults(entries);
  const auto dis = std::find_if(
      counts.begin(), counts.end(),
      [](const FaultCount& c) { return c.name == "dis- seam before a vowel"; });
  ASSERT_NE(dis, counts.end());
  EXPECT_THAT(dis->examples, ElementsAre("dishonest=dɪˈsɑnəst"));
}

// "zebra" is only in the American list. "don" and "s" are in both lists with higher counts, yet
// the expected rows are only "dog" (9) and "cat" (5), highest count first.
TEST(MostFrequentWordsTest, RanksWordsBothListsHoldAndSkipsPieces) {
  const std::vector<WordListEntry> american = {{"cat", u"kæt"},
                                               {"don", u"dɑn"},
                                               {"dog", u"dɔɡ"},
                                               {"s", u"ɛs"},
                                               {"zebra", u"ˈzibrə"}};
  const std::vector<WordListEntry> british = {
      {"cat", u"kæt"}, {"don", u"dɒn"}, {"dog", u"dɒɡ"}, {"s", u"es"}};
  const WordFrequencies frequencies = {
      {"cat", 5}, {"dog", 9}, {"don", 50}, {"s", 90}, {"zebra", 7}};
  const std::vector<SheetRow> rows =
      MostFrequentWords(american, british, frequencies, 10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].word, "dog");
  EXPECT_EQ(rows[1].word, "cat");
  // The sheet is a Markdown table: a header row, an alignment row with the number column
  // right-aligned, then one row per entry numbered from 1 with both IPA forms.
  EXPECT_EQ(FormatSheet(rows),
            "| # | Word | American | British |\n|---:|---|---|---|\n"
            "| 1 | dog | dɔɡ | dɒɡ |\n| 2 | cat | kæt | kæt |\n");
  // The last argument caps the number of rows, so a limit of 1 keeps only the top word.
  EXPECT_EQ(MostFrequentWords(american, british, frequencies, 1).size(), 1u);
}

}  // namespace
}  // namespace orvane::cmudict
