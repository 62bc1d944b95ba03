#include "cmudict/fault_report.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "common/error.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "maintenance/word_list_import.h"

namespace orvane::cmudict {
namespace {

constexpr char16_t kPrimary = u'\u02C8';
constexpr char16_t kSecondary = u'\u02CC';
constexpr size_t kExamples = 8;

bool IsVowelChar(char16_t c) {
  return std::u16string_view(u"aeiouæɑɒɔəɛɪʊʌɝɚɜ").find(c) !=
         std::u16string_view::npos;
}

bool IsMark(char16_t c) { return c == kPrimary || c == kSecondary; }

std::u16string Unmarked(std::u16string_view t) {
  std::u16string bare;
  for (char16_t u : t) {
    if (!IsMark(u)) bare += u;
  }
  return bare;
}

bool IsConsonantChar(char16_t c) {
  return !IsVowelChar(c) && !IsMark(c) && c != u'ː';
}

// The transcription after position `from` is consonants, then `vowel`,
// then at most one of `tail`, then its end.
bool EndsWithSyllable(std::u16string_view t, size_t from,
                      std::u16string_view vowel, std::u16string_view tail) {
  size_t i = from;
  while (i < t.size() && IsConsonantChar(t[i])) ++i;
  if (t.substr(i, vowel.size()) != vowel) return false;
  i += vowel.size();
  if (i < t.size() && tail.find(t[i]) != std::u16string_view::npos) ++i;
  return i == t.size();
}

// ɚ or ɝ, a stress mark, then a vowel: "around" ɚˈaʊnd.
bool RCutOff(const std::string&, std::u16string_view t) {
  for (size_t k = 0; k + 2 < t.size(); ++k) {
    if ((t[k] == u'ɚ' || t[k] == u'ɝ') && IsMark(t[k + 1]) &&
        IsVowelChar(t[k + 2])) {
      return true;
    }
  }
  return false;
}

// A secondary stress after the primary on a final syllable with i (and an
// inflection): "probably" ˈprɑbəˌbli, "companies".
bool FinalYSecondary(const std::string&, std::u16string_view t) {
  const size_t mark = t.rfind(kSecondary);
  return mark != std::u16string_view::npos && t.find(kPrimary) < mark &&
         EndsWithSyllable(t, mark + 1, u"i", u"zdst");
}

// A secondary stress after the primary on a final open syllable with oʊ or
// u: "tomorrow" təˈmɑˌroʊ.
bool FinalOpenSecondary(const std::string&, std::u16string_view t) {
  const size_t mark = t.rfind(kSecondary);
  return mark != std::u16string_view::npos && t.find(kPrimary) < mark &&
         (EndsWithSyllable(t, mark + 1, u"oʊ", u"") ||
          EndsWithSyllable(t, mark + 1, u"u", u""));
}

// A secondary stress on a short vowel right before the primary, with no
// vowel between: "important" ˌɪmˈpɔrtənt. The prefixes un- and non- keep
// theirs.
bool WeakPretonicSecondary(const std::string& word, std::u16string_view t) {
  if (word.starts_with("un") || word.starts_with("up") ||
      word.starts_with("non")) {
    return false;
  }
  const size_t primary = t.find(kPrimary);
  if (primary == std::u16string_view::npos) return false;
  const size_t mark = t.substr(0, primary).rfind(kSecondary);
  if (mark == std::u16string_view::npos) return false;
  int vowels = 0;
  bool weak = false;
  for (size_t i = mark + 1; i < primary; ++i) {
    if (!IsVowelChar(t[i])) continue;
    ++vowels;
    weak =
        std::u16string_view(u"ɪɛəʌʊ").find(t[i]) != std::u16string_view::npos &&
        (i + 1 >= primary || (!IsVowelChar(t[i + 1]) && t[i + 1] != u'r'));
  }
  return vowels == 1 && weak;
}

// ʒ, tʃ or dʒ, then əw: "usually" ˈjuʒəwəli.
bool InsertedW(const std::string&, std::u16string_view t) {
  return t.find(u"ʒəw") != std::u16string_view::npos ||
         t.find(u"tʃəw") != std::u16string_view::npos ||
         t.find(u"dʒəw") != std::u16string_view::npos;
}

// i before r that ends its syllable ("here" hir), u likewise ("poor" pur).
bool TenseBeforeR(std::u16string_view t, char16_t vowel) {
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k] == vowel && t[k + 1] == u'r' &&
        (k + 2 == t.size() || !IsVowelChar(t[k + 2]))) {
      return true;
    }
  }
  return false;
}

using Detector = std::function<bool(const std::string&, std::u16string_view)>;

struct Check {
  const char* name;
  const char* pattern;
  Detector detect;
};

std::vector<FaultCount> RunChecks(std::span<const Check> checks,
                                  std::span<const WordListEntry> entries,
                                  const std::set<std::string>& only) {
  std::vector<FaultCount> counts;
  for (const Check& check : checks) {
    FaultCount count{check.name, check.pattern, 0, {}};
    for (const WordListEntry& entry : entries) {
      if (!only.empty() && only.count(entry.word) == 0) continue;
      if (!check.detect(entry.word, entry.transcription)) continue;
      ++count.count;
      if (count.examples.size() < kExamples) {
        count.examples.push_back(entry.word + "=" +
                                 ToUtf8(entry.transcription));
      }
    }
    counts.push_back(std::move(count));
  }
  return counts;
}

}  // namespace

std::vector<SheetRow> MostFrequentWords(std::span<const WordListEntry> american,
                                        std::span<const WordListEntry> british,
                                        const WordFrequencies& frequencies,
                                        size_t count) {
  static constexpr std::string_view kPieces[] = {
      "don",    "didn", "isn",   "doesn",   "won",  "wasn",  "couldn",
      "wouldn", "aren", "haven", "shouldn", "hasn", "weren", "hadn",
      "ain",    "re",   "ll",    "ve",      "em",   "mustn", "needn"};
  std::map<std::string, std::u16string, std::less<>> gb;
  for (const WordListEntry& entry : british)
    gb[entry.word] = entry.transcription;
  std::vector<SheetRow> rows;
  for (const WordListEntry& entry : american) {
    const auto frequency = frequencies.find(entry.word);
    const auto british_entry = gb.find(entry.word);
    if (frequency == frequencies.end() || british_entry == gb.end()) continue;
    if (entry.word.size() == 1 && entry.word != "a" && entry.word != "i") {
      continue;
    }
    if (std::find(std::begin(kPieces), std::end(kPieces), entry.word) !=
        std::end(kPieces)) {
      continue;
    }
    rows.push_back({entry.word, frequency->second, entry.transcription,
                    british_entry->second});
  }
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const SheetRow& a, const SheetRow& b) { return a.count > b.count; });
  if (rows.size() > count) rows.resize(count);
  return rows;
}

std::string FormatSheet(std::span<const SheetRow> rows) {
  std::string text = "| # | Word | American | British |\n|---:|---|---|---|\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    text += "| " + std::to_string(i + 1) + " | " + rows[i].word + " | " +
            ToUtf8(rows[i].american) + " | " + ToUtf8(rows[i].british) + " |\n";
  }
  return text;
}

std::vector<WordListEntry> DecodeWordList(std::string_view bytes) {
  const TextFileContent content = DecodeTextFile(bytes);
  std::vector<WordListEntry> entries;
  for (const std::u16string& line : SplitLines(content.text)) {
    if (line.empty()) continue;
    entries.push_back(
        {ToUtf8(LineName(line)), std::u16string(LineValue(line))});
  }
  return entries;
}

std::vector<FaultCount> CountAmericanFaults(
    std::span<const WordListEntry> entries, const std::set<std::string>& only) {
  std::map<std::string, std::u16string, std::less<>> by_word;
  for (const WordListEntry& entry : entries) {
    by_word[entry.word] = entry.transcription;
  }
  // The names of the letters, from the capital letters' entries.
  const auto letter_names =
      [&by_word](
          std::string_view word) -> std::optional<std::vector<std::u16string>> {
    std::vector<std::u16string> names;
    for (char c : word) {
      if (c < 'a' || c > 'z') return std::nullopt;
      const auto it = by_word.find(std::string(1, static_cast<char>(c - 32)));
      if (it == by_word.end()) return std::nullopt;
      std::u16string name;
      for (char16_t u : it->second) {
        if (!IsMark(u)) name += u;
      }
      names.push_back(name);
    }
    return names;
  };

  // Where each letter's name begins in `t` (counting no marks), when `t`
  // is the names of the letters of `word`.
  const auto letter_starts =
      [&letter_names](
          const std::string& word,
          std::u16string_view t) -> std::optional<std::vector<size_t>> {
    if (word.size() < 2) return std::nullopt;
    const auto names = letter_names(word);
    if (!names) return std::nullopt;
    std::u16string bare;
    std::vector<size_t> starts;
    for (const std::u16string& name : *names) {
      starts.push_back(bare.size());
      bare += name;
    }
    if (Unmarked(t) != bare) return std::nullopt;
    return starts;
  };
  const auto read_as_letters = [&letter_starts](const std::string& word,
                                                std::u16string_view t) {
    return letter_starts(word, t).has_value();
  };

  const Check checks[] = {
      {"r cut off", "ɚ or ɝ, a stress mark, then a vowel", RCutOff},
      {"secondary on final -y", "ˌ after ˈ on a last syllable with i",
       FinalYSecondary},
      {"secondary on weak syllable before the main stress",
       "ˌ on ɪ ɛ ə ʌ ʊ right before ˈ (not un-, up-, non-, nor letter names)",
       [&](const std::string& word, std::u16string_view t) {
         return WeakPretonicSecondary(word, t) && !read_as_letters(word, t);
       }},
      {"secondary on final oʊ or u", "ˌ after ˈ on a last open syllable",
       FinalOpenSecondary},
      {"stress marks inside letter names",
       "a word read as its letters' names with a mark that is not at a "
       "letter's start",
       [&](const std::string& word, std::u16string_view t) {
         const std::optional<std::vector<size_t>> starts =
             letter_starts(word, t);
         if (!starts) return false;
         size_t plain = 0;
         for (char16_t u : t) {
           if (!IsMark(u)) {
             ++plain;
           } else if (std::find(starts->begin(), starts->end(), plain) ==
                      starts->end()) {
             return true;
           }
         }
         return false;
       }},
      {"inserted w after ʒ tʃ dʒ", "ʒəw, tʃəw, dʒəw", InsertedW},
      {"un- as ən", "a word un + headword whose entry begins with ən",
       [&](const std::string& word, std::u16string_view t) {
         return word.starts_with("un") && word != "until" && word != "unless" &&
                word != "unto" && by_word.count(word.substr(2)) != 0 &&
                t.starts_with(u"ən");
       }},
      {"casual: lost y of -ey-",
       "ey + vowel letter spelled, ɪ or i then a stressed vowel",
       [](const std::string& word, std::u16string_view t) {
         const size_t ey = word.find("ey");
         if (ey == std::string::npos || ey + 2 >= word.size() ||
             std::string_view("aeiou").find(word[ey + 2]) ==
                 std::string_view::npos) {
           return false;
         }
         for (size_t k = 0; k + 2 < t.size(); ++k) {
           if ((t[k] == u'ɪ' || t[k] == u'i') && IsMark(t[k + 1]) &&
               IsVowelChar(t[k + 2])) {
             return true;
           }
         }
         return false;
       }},
      {"casual: lost n of -rnm-", "rnm spelled, no nm",
       [](const std::string& word, std::u16string_view t) {
         return word.find("rnm") != std::string::npos &&
                Unmarked(t).find(u"nm") == std::u16string::npos;
       }},
      {"casual: ɚi in every", "every- spelled, ɚi",
       [](const std::string& word, std::u16string_view t) {
         return word.starts_with("every") &&
                t.find(u"ɚi") != std::u16string_view::npos;
       }},
      {"i before r (here hir)", "i + r at a syllable's end",
       [](const std::string&, std::u16string_view t) {
         return TenseBeforeR(t, u'i');
       }},
      {"u before r (poor pur)", "u + r at a syllable's end",
       [](const std::string&, std::u16string_view t) {
         return TenseBeforeR(t, u'u');
       }},
      {"ɑ for au, aw (cause kɑz)",
       "au, or aw before no vowel letter, spelled; ɑ and no ɔ, aʊ, oʊ",
       [](const std::string& word, std::u16string_view t) {
         bool spelled = word.find("au") != std::string::npos;
         for (size_t k = word.find("aw"); k != std::string::npos;
              k = word.find("aw", k + 1)) {
           spelled |= k + 2 == word.size() ||
                      std::string_view("aeiouy").find(word[k + 2]) ==
                          std::string_view::npos;
         }
         return spelled && t.find(u'ɑ') != std::u16string_view::npos &&
                t.find(u'ɔ') == std::u16string_view::npos &&
                t.find(u"aʊ") == std::u16string_view::npos &&
                t.find(u"oʊ") == std::u16string_view::npos;
       }},
  };

  return RunChecks(checks, entries, only);
}

std::vector<FaultCount> CountBritishFaults(
    std::span<const WordListEntry> entries, const std::set<std::string>& only) {
  const std::u16string_view allowed =
      u"iːɑɔuɜɒeæʌʊɪəaɪɔ"
      u"pbtdkɡfvθðszʃʒhmnŋlrjwtʃdʒ\u02C8\u02CC";
  const Check checks[] = {
      {"symbols outside the British notation",
       "any symbol but the vowels iː ɑː ɔː uː ɜː ɒ e æ ʌ ʊ ɪ ə i u, the "
       "diphthongs, the consonants and the stress marks",
       [&](const std::string&, std::u16string_view t) {
         for (size_t k = 0; k < t.size(); ++k) {
           if (allowed.find(t[k]) == std::u16string_view::npos) return true;
           // ɑ and ɜ are long only, ɔ long or in ɔɪ.
           const char16_t next = k + 1 < t.size() ? t[k + 1] : 0;
           if ((t[k] == u'ɑ' || t[k] == u'ɜ') && next != u'ː') return true;
           if (t[k] == u'ɔ' && next != u'ː' && next != u'ɪ') return true;
         }
         return false;
       }},
      {"r before no vowel", "r at the end or before a consonant",
       [](const std::string&, std::u16string_view t) {
         for (size_t k = 0; k < t.size(); ++k) {
           if (t[k] != u'r') continue;
           size_t next = k + 1;
           while (next < t.size() && IsMark(t[next])) ++next;
           if (next == t.size() || !IsVowelChar(t[next])) return true;
         }
         return false;
       }},
  };
  return RunChecks(checks, entries, only);
}

}  // namespace orvane::cmudict
