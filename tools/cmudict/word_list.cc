// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/word_list.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "cmudict/compound_boundaries.h"
#include "cmudict/pronunciation_rules.h"
#include "cmudict/word_families.h"
#include "common/code_page.h"
#include "common/error.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "guesser/phone_rendering.h"

namespace orvane::cmudict {
namespace {

using PhoneTable = std::map<std::string, Pronunciations, std::less<>>;

// Pronouns and wh-words, whose stress yields to a following part of a
// compound ("itself", "however"), besides the listed function words.
constexpr std::string_view kYieldingWords[] = {
    "it",   "him",   "her",  "my",    "your",  "them", "our",   "thy",
    "one",  "what",  "when", "where", "who",   "how",  "which", "why",
    "whom", "whose", "its",  "his",   "there", "here", "thee"};

PhoneTable ParseAll(const CmuDictionary& dictionary) {
  PhoneTable table;
  for (const auto& [word, pronunciations] : dictionary) {
    Pronunciations& parsed = table[word];
    for (const std::string& pronunciation : pronunciations) {
      try {
        parsed.push_back(ParsePhones(pronunciation));
      } catch (const Error& error) {
        throw Error("\"" + word + "\": " + error.what());
      }
    }
  }
  return table;
}

bool IsStressed(const std::vector<Phone>& phones) {
  return std::any_of(phones.begin(), phones.end(),
                     [](const Phone& phone) { return phone.stress > 0; });
}

// One word through the rules, in both accents.
class Converter final {
 public:
  explicit Converter(const ConverterInputs& inputs)
      : inputs_(inputs), table_(ParseAll(inputs.dictionary)) {
    context_.lookup = [this](std::string_view word) -> const Pronunciations* {
      const auto it = table_.find(word);
      return it == table_.end() ? nullptr : &it->second;
    };
    context_.homographs = &inputs.homographs;
    if (!inputs.frequencies.empty()) context_.frequencies = &inputs.frequencies;
    for (std::string_view word : kYieldingWords) yielding_.emplace(word);
    for (const auto& [word, listed] : inputs.function_words) {
      yielding_.insert(word);
    }
    context_.function_words = &yielding_;
    if (!inputs.verbs.empty()) context_.verbs = &inputs.verbs;
    context_.overrides = &inputs.overrides;
    unlisted_british_.bath = inputs.british.bath;
  }

  const PhoneTable& table() const { return table_; }

  // Adds `word` under `key`, read as `w` after the common rules, to both
  // lists.
  void Add(const std::string& key, WordPronunciation w,
           WordLists& lists) const {
    lists.american.push_back(
        {key, PhonesToIpa(w.phones, Accent::kAmerican, w.seams)});
    ApplyBritishRules(w, context_, inputs_.british);
    lists.british.push_back(
        {key, PhonesToIpa(w.phones, Accent::kBritish, w.seams)});
  }

  // The American pronunciation of every headword after the common rules,
  // with the word families made to agree (MakeFamiliesAgree). Homographs,
  // reviewed readings and function words keep theirs.
  std::map<std::string, WordPronunciation, std::less<>> AmericanWords() const {
    std::map<std::string, WordPronunciation, std::less<>> words;
    std::set<std::string, std::less<>> fixed = yielding_;
    for (const auto& [word, pronunciations] : table_) {
      if (pronunciations.empty()) continue;
      words.emplace(word, American(word, nullptr));
      if (inputs_.homographs.contains(word) ||
          inputs_.overrides.contains(word)) {
        fixed.insert(word);
      }
    }
    MakeFamiliesAgree(words, inputs_.frequencies, fixed);
    return words;
  }

  // Adds the readings of `word` when it has two or more distinct ones in
  // an accent. The dictionary's readings are all candidates, but that of a
  // word whose only reading a reviewed override replaces ("ya" jɑ), while a
  // function word's only reading is the strong form beside the listed weak
  // one ("than" ðæn). The British list's form of a word ("either" ˈaɪðə)
  // is its first British reading, as in the British list; then every
  // American reading goes through the British rules without the listed
  // forms, which stand for one reading only ("either" ˈiːðə).
  void AddReadings(const std::string& word, const WordPronunciation& first,
                   WordLists& lists) const {
    const Pronunciations& readings = table_.find(word)->second;
    const bool weak_form = inputs_.function_words.contains(word);
    if (readings.size() < 2 && !weak_form) return;
    std::vector<WordReading> american;
    american.push_back({first, {}});
    for (const auto& [index, tags] : TaggedReadings(word, readings)) {
      KeepReading(american, {American(word, &readings[index]), tags},
                  Accent::kAmerican);
    }
    std::vector<WordReading> british{american.front()};
    ApplyBritishRules(british.front().pronunciation, context_, inputs_.british);
    for (size_t i = 0; i < american.size(); ++i) {
      WordReading b{american[i].pronunciation, {}};
      if (i > 0) b.tags = american[i].tags;  // the first's are on british[0]
      ApplyBritishRules(b.pronunciation, context_, unlisted_british_);
      KeepReading(british, std::move(b), Accent::kBritish);
    }
    AppendReadings(word, american, Accent::kAmerican, lists.american_readings);
    AppendReadings(word, british, Accent::kBritish, lists.british_readings);
  }

  // `word` read as `phones` when given, else as the rules choose, through
  // the common rules.
  WordPronunciation American(const std::string& word,
                             const std::vector<Phone>* phones) const {
    WordPronunciation w{word, {}, {}};
    if (phones == nullptr) {
      for (const auto* list : {&inputs_.function_words, &inputs_.overrides}) {
        if (const auto it = list->find(word); it != list->end()) {
          w.phones = it->second.phones;
          w.seams = it->second.seams;
          return w;
        }
      }
      const Pronunciations& readings = table_.find(word)->second;
      w.phones = readings[ChooseReading(word, readings, context_)];
    } else {
      w.phones = *phones;
    }
    if (!ReadAsLetterNames(w, context_.lookup)) {
      w.seams = FindCompoundBoundaries(word, w.phones, context_.lookup,
                                       context_.frequencies);
      TakePartsVowels(word, w.phones, context_.lookup, context_.frequencies);
    }
    ApplyCommonRules(w, context_);
    return w;
  }

 private:
  // The indices of `readings` with the festlex readings each stands for,
  // ordered by the festlex counts, most first, and then by index.
  std::vector<std::pair<size_t, std::vector<const TaggedReading*>>>
  TaggedReadings(std::string_view word, const Pronunciations& readings) const {
    std::vector<std::pair<size_t, std::vector<const TaggedReading*>>> tagged;
    std::vector<double> counts(readings.size(), 0);
    for (size_t i = 0; i < readings.size(); ++i) tagged.push_back({i, {}});
    if (const auto it = inputs_.homographs.find(word);
        it != inputs_.homographs.end() && !inputs_.unlabelled.contains(word)) {
      for (const TaggedReading& tag : it->second) {
        const size_t match = TaggedReadingIndex(readings, tag.phones);
        if (match == kNoPhone) continue;
        tagged[match].second.push_back(&tag);
        counts[match] += tag.count;
      }
    }
    std::stable_sort(tagged.begin(), tagged.end(),
                     [&](const auto& a, const auto& b) {
                       return counts[a.first] > counts[b.first];
                     });
    return tagged;
  }

  static void AppendReadings(const std::string& word,
                             const std::vector<WordReading>& kept,
                             Accent accent, std::vector<ReadingEntry>& out) {
    if (kept.size() < 2) return;
    for (const WordReading& reading : kept) {
      const WordPronunciation& w = reading.pronunciation;
      out.push_back(
          {word, PhonesToIpa(w.phones, accent, w.seams), reading.Label()});
    }
  }

  const ConverterInputs& inputs_;
  const PhoneTable table_;
  RuleContext context_;
  std::set<std::string, std::less<>> yielding_;
  BritishLists unlisted_british_;  // the British lists without their forms
};

// The capital letters with the names of their lower-case letters.
void AddCapitalLetters(const Converter& converter, WordLists& lists) {
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto it = converter.table().find(std::string_view(&letter, 1));
    if (it == converter.table().end()) continue;
    const auto name =
        std::find_if(it->second.begin(), it->second.end(), IsStressed);
    if (name == it->second.end()) continue;
    const char capital = static_cast<char>(letter - 'a' + 'A');
    converter.Add(std::string(1, capital),
                  converter.American(std::string(1, letter), &*name), lists);
  }
}

void SortByWord(std::vector<WordListEntry>& entries) {
  std::sort(entries.begin(), entries.end(),
            [](const WordListEntry& a, const WordListEntry& b) {
              return a.word < b.word;
            });
}

}  // namespace

WordLists BuildWordLists(const ConverterInputs& inputs) {
  const Converter converter(inputs);
  WordLists lists;
  lists.american.reserve(converter.table().size() + 26);
  lists.british.reserve(converter.table().size() + 26);
  for (const auto& [word, w] : converter.AmericanWords()) {
    converter.Add(word, w, lists);
    converter.AddReadings(word, w, lists);
  }
  AddCapitalLetters(converter, lists);
  SortByWord(lists.american);
  SortByWord(lists.british);
  return lists;
}

std::vector<WordListEntry> BuildWordList(const CmuDictionary& dictionary) {
  ConverterInputs inputs;
  inputs.dictionary = dictionary;
  return BuildWordLists(inputs).american;
}

std::string EncodeWordList(std::span<const WordListEntry> entries) {
  std::vector<std::u16string> lines;
  lines.reserve(entries.size());
  for (const WordListEntry& entry : entries) {
    lines.push_back(ToUtf16(entry.word) + u"=" + entry.transcription);
  }
  static const CodePage kUtf8("UTF-8");
  return "\xEF\xBB\xBF" + EncodeTextLines(lines, kUtf8);
}

}  // namespace orvane::cmudict
