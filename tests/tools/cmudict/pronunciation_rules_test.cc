// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/pronunciation_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cmudict/british_rules.h"
#include "common/utf.h"
#include "guesser/phone_rendering.h"

namespace orvane::cmudict {
namespace {

// A small dictionary of headwords, frequencies and homographs, with the
// context the rules look them up in.
class PronunciationRulesTest : public ::testing::Test {
 protected:
  // Builds a small dictionary, frequency table, homograph table and word sets, then points
  // context_ at these members so the rules under test read this data through it.
  PronunciationRulesTest() {
    // A word with several ARPAbet strings gets several readings in this order, and ChooseReading's
    // result is an index into that order.
    const std::map<std::string, std::vector<std::string>> words = {
        {"known", {"N OW1 N"}},
        {"usual", {"Y UW1 ZH UW2 AH0 L"}},
        {"necessary", {"N EH1 S AH0 S EH2 R IY0"}},
        {"less", {"L EH1 S"}},
        {"stairs", {"S T EH1 R Z"}},
        {"set", {"S EH1 T"}},
        {"up", {"AH1 P"}},
        {"it", {"IH1 T"}},
        {"self", {"S EH1 L F"}},
        {"how", {"HH AW1"}},
        {"ever", {"EH1 V ER0"}},
        {"rain", {"R EY1 N"}},
        {"over", {"OW1 V ER0"}},
        {"eat", {"IY1 T"}},
        {"bow", {"B OW1"}},
        {"your", {"Y AO1 R", "Y UH1 R"}},
        {"yours", {"Y UH1 R Z", "Y AO1 R Z"}},
        {"live", {"L AY1 V", "L IH1 V"}},
        {"lives", {"L IH1 V Z", "L AY1 V Z"}},
        {"government", {"G AH1 V ER0 M AH0 N T", "G AH1 V ER0 N M AH0 N T"}},
        {"often", {"AO1 F AH0 N", "AO1 F T AH0 N"}},
        {"what", {"W AH1 T", "HH W AH1 T"}},
        {"every", {"EH1 V ER0 IY0", "EH1 V R IY0"}},
        {"some", {"S AH1 M"}},
        {"times", {"T AY1 M Z"}},
        {"sometimes", {"S AH0 M T AY1 M Z", "S AH1 M T AY2 M Z"}},
        {"president", {"P R EH1 Z AH0 D EH2 N T", "P R EH1 Z IH0 D AH0 N T"}},
        {"always", {"AO1 L W EY2 Z", "AO1 L W IY0 Z"}},
        {"thirty", {"TH ER1 D IY2", "TH ER1 T IY2"}},
        {"e", {"IY1"}},
        {"x", {"EH1 K S"}},
        {"m", {"EH1 M"}},
        {"l", {"EH1 L"}},
        {"honest", {"AA1 N AH0 S T"}},
        {"agree", {"AH0 G R IY1"}},
        {"cuss", {"K AH1 S"}},
        {"come", {"K AH1 M"}},
        {"time", {"T AY1 M"}},
        {"need", {"N IY1 D"}},
        {"place", {"P L EY1 S"}},
        {"message", {"M EH1 S AH0 JH"}},
    };
    for (const auto& [word, pronunciations] : words) {
      for (const std::string& pronunciation : pronunciations) {
        // Parsing happens once here, so each later lookup returns already parsed phones.
        dictionary_[word].push_back(ParsePhones(pronunciation));
      }
    }
    // Only some words have a frequency; words left out here, such as "agree" or "honest", have
    // none in this table.
    frequencies_ = {{"known", 500}, {"less", 900}, {"stairs", 300},
                    {"set", 900},   {"up", 9000},  {"it", 9000},
                    {"self", 200},  {"how", 9000}, {"ever", 900},
                    {"rain", 300},  {"over", 900}, {"eat", 900},
                    {"bow", 150},   {"some", 900}, {"times", 900}};
    // "live" has two tagged readings: the adjective (j) L AY1 V counted 14 times and the verb (v)
    // L IH1 V counted 47 times. The choice test expects the higher count to win.
    homographs_["live"] = {{"j", ParsePhones("L AY1 V"), 14},
                           {"v", ParsePhones("L IH1 V"), 47}};
    function_words_ = {"it", "how", "what"};
    // The lookup returns a pointer into dictionary_, or nullptr for a word it lacks, so the
    // context stays valid only while this fixture exists.
    context_.lookup = [this](std::string_view word) -> const Pronunciations* {
      const auto it = dictionary_.find(std::string(word));
      return it == dictionary_.end() ? nullptr : &it->second;
    };
    context_.frequencies = &frequencies_;
    context_.homographs = &homographs_;
    context_.function_words = &function_words_;
    // Only "overcome" is listed as a verb, which separates its expected stress from that of
    // "overtime".
    verbs_ = {"overcome"};
    context_.verbs = &verbs_;
  }

  // The American IPA of `word` read as `arpabet`, with the seams the
  // compound rule finds, through the common rules.
  std::string American(const char* word, const char* arpabet) {
    // Renders with the seams Read found, so parts of compounds and letter names keep their own
    // syllables in the IPA.
    WordPronunciation w = Read(word, arpabet);
    return ToUtf8(PhonesToIpa(w.phones, Accent::kAmerican, w.seams));
  }

  // A word read as letter names gets no compound search. Only otherwise are compound seams looked
  // for, and the common rules always run last on the result.
  WordPronunciation Read(const char* word, const char* arpabet) {
    // Seams start empty and are filled only by the letter-name or compound step.
    WordPronunciation w{word, ParsePhones(arpabet), {}};
    if (!ReadAsLetterNames(w, context_.lookup)) {
      w.seams = FindCompoundBoundaries(word, w.phones, context_.lookup,
                                       &frequencies_);
    }
    ApplyCommonRules(w, context_);
    return w;
  }

  // The reading ChooseReading picks, in ARPAbet.
  std::string Chosen(const std::string& word) {
    // at() throws for a word missing from the dictionary, so only fixture words can be passed
    // here.
    const Pronunciations& readings = dictionary_.at(word);
    const std::vector<Phone>& phones =
        readings[ChooseReading(word, readings, context_)];
    // Rebuilds ARPAbet text with a stress digit on vowels only, so a chosen reading prints as "L
    // IH1 V" and compares directly with the table.
    std::string text;
    for (const Phone& phone : phones) {
      if (!text.empty()) text += ' ';
      text += phone.symbol;
      if (phone.is_vowel()) text += std::to_string(phone.stress);
    }
    return text;
  }

  std::map<std::string, Pronunciations> dictionary_;
  WordFrequencies frequencies_;
  PosReadings homographs_;
  // std::less<> lets these sets be searched with a string_view without building a std::string.
  std::set<std::string, std::less<>> function_words_;
  std::set<std::string, std::less<>> verbs_;
  RuleContext context_;
};

// One American case: the word, its dictionary ARPAbet and the IPA expected after the rules.
struct Case {
  const char* word;
  const char* arpabet;
  const char* ipa;
};

// Each pair gives a word with several readings and the reading expected to be chosen, with the
// reason beside it.
TEST_F(PronunciationRulesTest, ChoosesTheReadingALearnerNeeds) {
  const std::pair<const char*, const char*> cases[] = {
      {"live", "L IH1 V"},                        // the verb is more frequent
      {"lives", "L IH1 V Z"},                     // follows "live"
      {"yours", "Y AO1 R Z"},                     // follows "your"
      {"government", "G AH1 V ER0 N M AH0 N T"},  // the n the spelling has
      {"often", "AO1 F AH0 N"},                   // not the silent t
      {"what", "W AH1 T"},                        // not the regional hw
      {"every", "EH1 V R IY0"},                   // not ɚi
      {"sometimes", "S AH1 M T AY2 M Z"},         // both parts stressed
      {"president", "P R EH1 Z IH0 D AH0 N T"},   // -ent reduced
      {"always", "AO1 L W EY2 Z"},                // eɪ is no reduction
      {"thirty", "TH ER1 T IY2"},                 // t, not the flap
  };
  for (const auto& [word, reading] : cases) {
    EXPECT_EQ(Chosen(word), reading) << word;
  }
}

// An ER0 before a stressed vowel splits into ə plus an onset r, as in "around" ER0 AW1 → əˈraʊnd.
// Before an unstressed vowel, as in "every", it stays ɚ.
TEST_F(PronunciationRulesTest, KeepsTheROfErBeforeAStressedVowel) {
  const Case cases[] = {
      {"around", "ER0 AW1 N D", "əˈraʊnd"},
      {"correct", "K ER0 EH1 K T", "kəˈrɛkt"},
      {"generation", "JH EH2 N ER0 EY1 SH AH0 N", "ˌdʒɛnəˈreɪʃən"},
      {"every", "EH1 V ER0 IY0", "ˈɛvɚi"},  // unstressed vowel: no split
      {"overeat", "OW2 V ER0 IY1 T", "ˌoʊvərˈit"},  // the r stays in "over"
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

// Secondary stress is kept only where the expected IPA shows it: on a compound part ("rainbow",
// whose parts are both in the dictionary), on a full vowel ("chinese") and in "upstairs".
TEST_F(PronunciationRulesTest, DropsSecondaryStressesDictionariesDoNotPrint) {
  const Case cases[] = {
      {"probably", "P R AA1 B AH0 B L IY2", "ˈprɑbəbli"},
      {"companies", "K AH1 M P AH0 N IY2 Z", "ˈkʌmpəniz"},
      {"reality", "R IY2 AE1 L AH0 T IY2", "riˈæləti"},
      {"tomorrow", "T AH0 M AA1 R OW2", "təˈmɑroʊ"},
      {"rainbow", "R EY1 N B OW2", "ˈreɪnˌboʊ"},  // a compound's part
      {"important", "IH2 M P AO1 R T AH0 N T", "ɪmˈpɔrtənt"},
      {"enjoy", "EH2 N JH OY1", "ɪnˈdʒɔɪ"},
      {"upstairs", "AH2 P S T EH1 R Z", "ˌʌpˈstɛrz"},
      {"itself", "IH2 T S EH1 L F", "ɪtˈsɛlf"},  // a function word
      {"however", "HH AW2 EH1 V ER0", "haʊˈɛvɚ"},
      {"chinese", "CH AY2 N IY1 Z", "ˌtʃaɪˈniz"},  // a full vowel
      {"hospital", "HH AA1 S P IH2 T AH0 L", "ˈhɑspɪtəl"},
      {"actually", "AE1 K CH UW2 AH0 L IY0", "ˈæktʃuəli"},
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

// "unknown" and "unnecessary" get ˌʌn while "unless" stays ən. Inserted w after ʒ is removed, and
// "beyond" gains a j between its vowels.
TEST_F(PronunciationRulesTest, MendsCasualFormsAndPrefixes) {
  const Case cases[] = {
      {"unknown", "AH0 N N OW1 N", "ˌʌnˈnoʊn"},
      {"unnecessary", "AH0 N N EH1 S AH0 S EH2 R IY0", "ˌʌnˈnɛsəˌsɛri"},
      {"unless", "AH0 N L EH1 S", "ənˈlɛs"},  // no prefix
      {"upset", "AH0 P S EH1 T", "ˌʌpˈsɛt"},
      {"usually", "Y UW1 ZH AH0 W AH0 L IY0", "ˈjuʒuəli"},
      {"genuine", "JH EH1 N Y AH0 W AH0 N", "ˈdʒɛnjuən"},
      {"beyond", "B IH0 AA1 N D", "bɪˈjɑnd"},
      {"governmental", "G AH2 V ER0 M EH1 N T AH0 L", "ˌɡʌvɚnˈmɛntəl"},
      {"report", "R IY0 P AO1 R T", "rɪˈpɔrt"},
      {"react", "R IY0 AE1 K T", "riˈækt"},  // before a vowel
      {"reduce", "R AH0 D UW1 S", "rɪˈdus"},
      {"endure", "EH0 N D Y UH1 R", "ɪnˈdʊr"},  // no yod after d
      {"menu", "M EH1 N Y UW0", "ˈmɛnju"},      // unless unstressed
      {"africa", "AE1 F R AH0 K AA0", "ˈæfrəkə"},
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

// Seam index 2 falls after AH0 N, so the British rendering keeps n at the end of the first
// syllable instead of before the yod.
TEST_F(PronunciationRulesTest, SetsASeamAfterAPrefix) {
  // British onsets would take the n of un- before a yod: ˌʌˈnjuːʒuəl.
  const WordPronunciation w = Read("unusual", "AH0 N Y UW1 ZH UW2 AH0 L");
  // Seams count phones from the start of the word.
  EXPECT_EQ(w.seams, std::vector<size_t>{2});
  EXPECT_EQ(ToUtf8(PhonesToIpa(w.phones, Accent::kBritish, w.seams)),
            "ˌʌnˈjuːʒuəl");
}

// IY and UW before a coda r become ɪ and ʊ, while the onset r of "miro" leaves i alone. AA becomes
// ɔ in "cause", "taught" and "falling" but stays ɑ in "calm".
TEST_F(PronunciationRulesTest, MakesVowelsConsistent) {
  const Case cases[] = {
      {"here", "HH IY1 R", "hɪr"},
      {"poor", "P UW1 R", "pʊr"},
      {"miro", "M IY0 R OW1", "miˈroʊ"},  // an onset r
      {"cause", "K AA1 Z", "kɔz"},
      {"taught", "T AA1 T", "tɔt"},
      {"falling", "F AA1 L IH0 NG", "ˈfɔlɪŋ"},
      {"calm", "K AA1 M", "kɑm"},
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

// Weak ad- and acc- turn æ into ə, but "activity" keeps æ. "overcome" is in verbs_ and takes its
// main stress on the second part, while "overtime", not listed as a verb, keeps it on the first.
TEST_F(PronunciationRulesTest, SettlesTheVowelsOfPrefixesAndSuffixes) {
  const Case cases[] = {
      {"advise", "AE0 D V AY1 Z", "ədˈvaɪz"},
      {"accepting", "AE0 K S EH1 P T IH0 NG", "əkˈsɛptɪŋ"},
      {"activity", "AE0 K T IH1 V AH0 T IY0", "ækˈtɪvəti"},  // no ad-, acc-
      {"dishonest", "D IH0 S AA1 N AH0 S T", "dɪsˈɑnəst"},
      {"disagree", "D IH0 S AH0 G R IY1", "ˌdɪsəˈɡri"},
      {"discuss", "D IH0 S K AH1 S", "dɪˈskʌs"},  // no dis- + vowel
      {"message", "M EH1 S AH0 JH", "ˈmɛsɪdʒ"},
      {"messages", "M EH1 S AH0 JH AH0 Z", "ˈmɛsɪdʒɪz"},
      {"needed", "N IY1 D AH0 D", "ˈnidɪd"},
      {"places", "P L EY1 S AH0 Z", "ˈpleɪsɪz"},
      {"hundred", "HH AH1 N D R AH0 D", "ˈhʌndrəd"},  // no stem
      {"even", "IY1 V IH0 N", "ˈivən"},
      {"evacuate", "IH0 V AE1 K Y AH0 EY2 T", "ɪˈvækjuˌeɪt"},
      {"latino", "L AA0 T IY1 N OW0", "læˈtinoʊ"},
      {"chalk", "CH AA1 K", "tʃɔk"},
      {"overcome", "OW1 V ER0 K AH2 M", "ˌoʊvɚˈkʌm"},   // a verb
      {"overtime", "OW1 V ER0 T AY2 M", "ˈoʊvɚˌtaɪm"},  // no verb
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

// Each letter name gets its own stress and seam, so "xl" becomes ˌɛksˈɛl with x's consonants kept
// together. "setup" is split before its vowel-initial part "up".
TEST_F(PronunciationRulesTest, StressesLetterNamesAndFindsTheirSeams) {
  const Case cases[] = {
      {"xml", "EH2 K S EH2 M EH1 L", "ˌɛksˌɛmˈɛl"},
      {"xl", "EH1 K S EH1 L", "ˌɛksˈɛl"},
      {"lx", "EH1 L EH1 K S", "ˌɛlˈɛks"},     // consonants stay consonants
      {"setup", "S EH1 T AH2 P", "ˈsɛtˌʌp"},  // a vowel-initial part
  };
  for (const Case& c : cases) EXPECT_EQ(American(c.word, c.arpabet), c.ipa);
}

}  // namespace
}  // namespace orvane::cmudict
