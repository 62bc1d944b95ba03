// SPDX-License-Identifier: GPL-3.0-or-later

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

// The IPA primary (ˈ) and secondary (ˌ) stress marks. Every detector below finds stress only
// through these two code units.
constexpr char16_t kPrimary = u'\u02C8';
constexpr char16_t kSecondary = u'\u02CC';
// RunChecks keeps at most this many "word=transcription" examples for each check, but its count
// still counts every match.
constexpr size_t kExamples = 8;

// Tests one UTF-16 unit. A diphthong such as aʊ is two vowel units, and the length mark ː is not a
// vowel.
bool IsVowelChar(char16_t c) {
  return std::u16string_view(u"aeiouæɑɒɔəɛɪʊʌɝɚɜ").find(c) !=
         std::u16string_view::npos;
}

bool IsMark(char16_t c) { return c == kPrimary || c == kSecondary; }

// Drops both stress marks, so transcriptions can be compared by their sounds alone, as the
// letter-name and dis- checks do.
std::u16string Unmarked(std::u16string_view t) {
  std::u16string bare;
  for (char16_t u : t) {
    if (!IsMark(u)) bare += u;
  }
  return bare;
}

// Anything that is not a vowel, a stress mark or ː counts as a consonant, including r, j, w and
// symbols outside any notation.
bool IsConsonantChar(char16_t c) {
  return !IsVowelChar(c) && !IsMark(c) && c != u'ː';
}

// The transcription after position `from` is consonants, then `vowel`,
// then at most one of `tail`, then its end.
bool EndsWithSyllable(std::u16string_view t, size_t from,
                      std::u16string_view vowel, std::u16string_view tail) {
  // Trace for "ˈprɑbəˌbli" from just after ˌ: b and l are skipped, "i" matches, nothing is left,
  // so it returns true. For "…ˌniz", the z is taken as the one allowed tail unit.
  size_t i = from;
  while (i < t.size() && IsConsonantChar(t[i])) ++i;
  if (t.substr(i, vowel.size()) != vowel) return false;
  i += vowel.size();
  // An empty `tail` consumes nothing, so the vowel must then end the transcription.
  if (i < t.size() && tail.find(t[i]) != std::u16string_view::npos) ++i;
  return i == t.size();
}

// ɚ or ɝ, a stress mark, then a vowel: "around" ɚˈaʊnd.
bool RCutOff(const std::string&, std::u16string_view t) {
  // The bound k + 2 < size keeps the three-unit window ɚ, mark, vowel inside `t`.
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
  // rfind takes the last secondary mark. When there is no primary, find returns npos, which is
  // never below `mark`, so such words are never reported.
  const size_t mark = t.rfind(kSecondary);
  return mark != std::u16string_view::npos && t.find(kPrimary) < mark &&
         EndsWithSyllable(t, mark + 1, u"i", u"zdst");
}

// A secondary stress after the primary on a final open syllable with oʊ or
// u: "tomorrow" təˈmɑˌroʊ.
bool FinalOpenSecondary(const std::string&, std::u16string_view t) {
  // Same test as FinalYSecondary, but the last syllable must end right at oʊ or u, with no unit
  // after it.
  const size_t mark = t.rfind(kSecondary);
  return mark != std::u16string_view::npos && t.find(kPrimary) < mark &&
         (EndsWithSyllable(t, mark + 1, u"oʊ", u"") ||
          EndsWithSyllable(t, mark + 1, u"u", u""));
}

// A secondary stress on a short vowel right before the primary, with no
// vowel between: "important" ˌɪmˈpɔrtənt. The prefixes un- and non- keep
// theirs.
bool WeakPretonicSecondary(const std::string& word, std::u16string_view t) {
  // Decided by spelling: any word that starts with un, up or non is never reported, whatever its
  // transcription.
  if (word.starts_with("un") || word.starts_with("up") ||
      word.starts_with("non")) {
    return false;
  }
  const size_t primary = t.find(kPrimary);
  if (primary == std::u16string_view::npos) return false;
  // Only a secondary before the first primary counts, and rfind picks the one closest to it.
  const size_t mark = t.substr(0, primary).rfind(kSecondary);
  if (mark == std::u16string_view::npos) return false;
  // `weak` is recomputed at each vowel, so it describes the last vowel before ˈ. A vowel followed
  // by another vowel or by r is not weak.
  int vowels = 0;
  bool weak = false;
  for (size_t i = mark + 1; i < primary; ++i) {
    if (!IsVowelChar(t[i])) continue;
    ++vowels;
    weak =
        std::u16string_view(u"ɪɛəʌʊ").find(t[i]) != std::u16string_view::npos &&
        (i + 1 >= primary || (!IsVowelChar(t[i + 1]) && t[i + 1] != u'r'));
  }
  // Trace for "ˌɪmˈpɔrtənt": between ˌ and ˈ lie ɪ, m, p, so there is one vowel and it is followed
  // by m, giving true. "ˌɛrˈ…" fails because r follows ɛ.
  return vowels == 1 && weak;
}

// ʒ, tʃ or dʒ, then əw: "usually" ˈjuʒəwəli.
bool InsertedW(const std::string&, std::u16string_view t) {
  // Plain substring search anywhere in the transcription, with no regard to stress marks.
  return t.find(u"ʒəw") != std::u16string_view::npos ||
         t.find(u"tʃəw") != std::u16string_view::npos ||
         t.find(u"dʒəw") != std::u16string_view::npos;
}

// i before r that ends its syllable ("here" hir), u likewise ("poor" pur).
bool TenseBeforeR(std::u16string_view t, char16_t vowel) {
  // The r must be the last unit or followed by a non-vowel. A stress mark after r counts as a
  // non-vowel, so "hir" and "hirˈ…" match but "hiro" does not.
  for (size_t k = 0; k + 1 < t.size(); ++k) {
    if (t[k] == vowel && t[k + 1] == u'r' &&
        (k + 2 == t.size() || !IsVowelChar(t[k + 2]))) {
      return true;
    }
  }
  return false;
}

// True when the vowel at `k` of `t` is stressed: a stress mark stands
// between it and the vowel before it.
bool IsStressedAt(std::u16string_view t, size_t k) {
  // Walks left from `k`. A mark met first means stressed. Another vowel or ː met first, or the
  // start reached, means unstressed. Example: "ˈkæt" at æ passes k, then meets ˈ, giving true.
  while (k-- > 0) {
    if (IsMark(t[k])) return true;
    if (IsVowelChar(t[k]) || t[k] == u'ː') return false;
  }
  return false;
}

// `t` without the inflection `word` ends in: -es/-ed as ɪz, əz, ɪd, əd, or
// -s/-d as one consonant.
std::u16string_view WithoutInflection(std::string_view word,
                                      std::u16string_view t) {
  // Example: "watches" ˈwɑtʃəz ends in ə plus z, so two units go. A word ending in "es" that fails
  // this falls through to the single-consonant case, since it also ends in "s": "cats" ˈkæts
  // becomes ˈkæt.
  if ((word.ends_with("es") || word.ends_with("ed")) && t.size() > 2 &&
      (t[t.size() - 2] == u'ɪ' || t[t.size() - 2] == u'ə') &&
      (t.back() == u'z' || t.back() == u'd')) {
    return t.substr(0, t.size() - 2);
  }
  if ((word.ends_with("s") || word.ends_with("d")) && t.size() > 1 &&
      std::u16string_view(u"szdt").find(t.back()) !=
          std::u16string_view::npos) {
    return t.substr(0, t.size() - 1);
  }
  return t;
}

// Where the last vowel of `t` is, or npos.
size_t LastVowel(std::u16string_view t) {
  // Scans backwards, so for "ˈsɜːvəs" it finds the ə, not the ɜ.
  for (size_t k = t.size(); k-- > 0;) {
    if (IsVowelChar(t[k])) return k;
  }
  return std::u16string_view::npos;
}

// `word` ends in one of `endings`, perhaps followed by an inflection.
bool EndsInflected(std::string_view word,
                   std::initializer_list<std::string_view> endings) {
  // The word must be at least two letters longer than ending plus tail. So "tic" is no "-ic" word,
  // while "honest" (6 > 3 + 1) ends in "est".
  for (std::string_view ending : endings) {
    for (std::string_view tail : {"", "s", "es", "ed", "d", "'s"}) {
      const std::string full = std::string(ending) + std::string(tail);
      if (word.size() > full.size() + 1 && word.ends_with(full)) return true;
    }
  }
  return false;
}

// Unstressed ə in the last syllable of a weak ending spelled i or e
// ("service" ˈsɜːvəs, "honest", "imagine"), where British dictionaries
// print ɪ. Not a syllabic n after s or z ("cousin"), nor -et, -let after
// an unstressed vowel or a consonant letter ("cabinet", "tablet").
bool BritishSchwaForKit(const std::string& word, std::u16string_view t) {
  // The first list admits the weak spellings. The second then excludes endings whose vowel letters
  // form a digraph.
  if (!EndsInflected(word, {"ic", "ick", "id", "ish", "is", "ise", "ice", "ine",
                            "in", "it", "ist", "et", "est"}) ||
      EndsInflected(word, {"ain", "ein", "oin", "uin", "eit", "ait", "uit",
                           "oit", "eist", "oist"})) {
    return false;  // "certain", "bargain", "conceit", "moist"
  }
  // The inflection is dropped first, so "honests" is judged on its stem. Index 0 is refused
  // because stem[k - 1] is read below.
  const std::u16string_view stem = WithoutInflection(word, t);
  const size_t k = LastVowel(stem);
  // Only an unstressed ə right after a consonant qualifies; a ə after a vowel or after ː is left
  // alone.
  if (k == std::u16string_view::npos || k == 0 || stem[k] != u'ə' ||
      IsStressedAt(stem, k) || IsVowelChar(stem[k - 1]) ||
      stem[k - 1] == u'ː') {
    return false;
  }
  // The coda after the ə must be one or two units: "ˈsɜːvəs" has coda s and passes, while an open
  // final ə does not.
  const std::u16string_view coda = stem.substr(k + 1);
  if (coda.empty() || coda.size() > 2) return false;
  // "cousin" ˈkʌzən has z before ə and coda n, so it is not reported.
  if ((stem[k - 1] == u's' || stem[k - 1] == u'z') && coda == u"n") {
    return false;
  }
  // The -et/-est endings, except those also spelled -ist, -ict or -it, get the stricter test
  // below.
  const bool et = EndsInflected(word, {"et", "est"}) &&
                  !EndsInflected(word, {"ist", "ict", "it"});
  // Any "let" in the spelling, or an unstressed vowel before the ə, excludes the word: "cabinet"
  // ˈkæbənət has unstressed ə before its last ə.
  if (et && (word.find("let") != std::string::npos ||
             !IsStressedAt(stem, LastVowel(stem.substr(0, k))))) {
    return false;
  }
  return true;
}

using Detector = std::function<bool(const std::string&, std::u16string_view)>;

// One detector with its report label (`name`), a readable description of what it matches
// (`pattern`) and the predicate called on word and transcription.
struct Check {
  const char* name;
  const char* pattern;
  Detector detect;
};

using WordMap = std::map<std::string, std::u16string, std::less<>>;

// A word listed twice keeps its last transcription.
WordMap ByWord(std::span<const WordListEntry> entries) {
  WordMap by_word;
  for (const WordListEntry& entry : entries) {
    by_word[entry.word] = entry.transcription;
  }
  return by_word;
}

// The faults of prefixes and suffixes, in both accents.
std::vector<Check> AffixChecks(const WordMap& by_word) {
  // The dis- check captures `by_word` by reference, so the map must outlive the returned checks.
  // Both callers keep it alive through RunChecks.
  return {
      {"-age as ədʒ", "-age, -ages, -aged spelled, ədʒ",
       [](const std::string& word, std::u16string_view t) {
         // Example: "village" ˈvɪlədʒ, or "villages" once the inflection is stripped, is reported.
         return EndsInflected(word, {"age"}) &&
                WithoutInflection(word, t).ends_with(u"ədʒ");
       }},
      {"ə in -ed, -es",
       "-ted, -ded spelled with əd; -es after a sibilant "
       "with əz",
       [](const std::string& word, std::u16string_view t) {
         // A word ending in "ted" or "ded" is judged only on this, never on the -es rule below.
         if (word.ends_with("ted") || word.ends_with("ded")) {
           return t.ends_with(u"təd") || t.ends_with(u"dəd");
         }
         const bool sibilant_es =
             word.ends_with("ses") || word.ends_with("zes") ||
             word.ends_with("shes") || word.ends_with("ches") ||
             word.ends_with("xes") || word.ends_with("ges") ||
             word.ends_with("ces");
         // size > 3 makes t[size - 3] valid, and the unit before əz must be s, z, ʃ or ʒ. tʃ and
         // dʒ end in ʃ and ʒ, so "boxes" ˈbɑksəz and "watches" both count.
         return sibilant_es && t.size() > 3 && t.ends_with(u"əz") &&
                std::u16string_view(u"szʃʒ").find(t[t.size() - 3]) !=
                    std::u16string_view::npos;
       }},
      {"æ in weak ad-, acc-",
       "ad + consonant or acc spelled, æ, one consonant, then ˈ",
       [](const std::string& word, std::u16string_view t) {
         // word[2] must not be a vowel letter, y or h: "admit" qualifies, "adapt" does not.
         const bool ad = word.size() > 3 && word.starts_with("ad") &&
                         std::string_view("aeiouyh").find(word[2]) ==
                             std::string_view::npos;
         // Exactly one unit between æ and ˈ: "ædˈmɪt" gives t[0] = æ and t[2] = ˈ, so it is
         // reported.
         return (ad || word.starts_with("acc")) && t.size() > 3 &&
                t[0] == u'æ' && t[2] == kPrimary;
       }},
      {"dis- seam before a vowel",
       "dis + a headword that begins with a vowel, with the s after the "
       "stress mark",
       [&by_word](const std::string& word, std::u16string_view t) {
         // The rest after "dis" must itself be a headword whose unmarked transcription begins with
         // a vowel. dɪˈs or dɪˌs then shows the s moved into the stressed syllable.
         if (!word.starts_with("dis")) return false;
         const auto rest = by_word.find(word.substr(3));
         if (rest == by_word.end()) return false;
         const std::u16string bare = Unmarked(rest->second);
         return !bare.empty() && IsVowelChar(bare[0]) &&
                (t.find(u"dɪˈs") != std::u16string_view::npos ||
                 t.find(u"dɪˌs") != std::u16string_view::npos);
       }},
      {"-en as ɪn", "-en spelled after a consonant, unstressed ɪn at the end",
       [](const std::string& word, std::u16string_view t) {
         // The unit before ɪn must be a consonant, neither a vowel nor a stress mark, as in
         // sudden; "women" is exempted by name.
         const std::u16string_view stem = WithoutInflection(word, t);
         return EndsInflected(word, {"en"}) && stem.size() > 3 &&
                stem.ends_with(u"ɪn") && !IsVowelChar(stem[stem.size() - 3]) &&
                !IsMark(stem[stem.size() - 3]) && word != "women";
       }},
      {"ə before a vowel after j", "jə, then a vowel",
       [](const std::string&, std::u16string_view t) {
         // Stress marks after ə are skipped, so "jəˈa…" counts. A following ʊ is excluded so the
         // British jəʊ is not reported.
         for (size_t k = 0; k + 2 < t.size(); ++k) {
           size_t next = k + 2;
           while (next < t.size() && IsMark(t[next])) ++next;
           if (t[k] == u'j' && t[k + 1] == u'ə' && next < t.size() &&
               IsVowelChar(t[next]) && t[next] != u'ʊ') {  // not jəʊ
             return true;
           }
         }
         return false;
       }},
  };
}

// Runs every check over every entry, restricted to the words in `only` unless it is empty. It
// returns one FaultCount per check, in check order, including checks that found nothing.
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

// Keeps words that have both an American and a British entry and a frequency, ranked by frequency.
// The British list keeps its last entry per word.
std::vector<SheetRow> MostFrequentWords(std::span<const WordListEntry> american,
                                        std::span<const WordListEntry> british,
                                        const WordFrequencies& frequencies,
                                        size_t count) {
  // Words equal to one of these pieces are left out of the sheet.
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
    // Single-letter words are skipped except "a" and "i".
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
  // stable_sort orders by frequency, highest first; words with equal frequency keep the American
  // list's order.
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const SheetRow& a, const SheetRow& b) { return a.count > b.count; });
  // Only shrinks the list; fewer rows than `count` are returned as they are.
  if (rows.size() > count) rows.resize(count);
  return rows;
}

std::string FormatSheet(std::span<const SheetRow> rows) {
  // A Markdown table whose first column is the 1-based rank.
  std::string text = "| # | Word | American | British |\n|---:|---|---|---|\n";
  for (size_t i = 0; i < rows.size(); ++i) {
    text += "| " + std::to_string(i + 1) + " | " + rows[i].word + " | " +
            ToUtf8(rows[i].american) + " | " + ToUtf8(rows[i].british) + " |\n";
  }
  return text;
}

// Empty lines are skipped. Each word is kept in UTF-8 and its transcription in UTF-16, as LineName
// and LineValue split the line.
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
  // Each lowercase ASCII letter maps to its capital (c - 32) and that entry's transcription
  // without marks. Any other character, or a capital with no entry, gives nullopt.
  const WordMap by_word = ByWord(entries);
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
    // Needs at least two letters. Example: "fbi" with names ɛf, bi, aɪ builds bare "ɛfbiaɪ" with
    // starts 0, 2, 4.
    if (word.size() < 2) return std::nullopt;
    const auto names = letter_names(word);
    if (!names) return std::nullopt;
    std::u16string bare;
    std::vector<size_t> starts;
    for (const std::u16string& name : *names) {
      starts.push_back(bare.size());
      bare += name;
    }
    // The starts are valid only when the whole unmarked transcription equals the concatenated
    // names.
    if (Unmarked(t) != bare) return std::nullopt;
    return starts;
  };
  const auto read_as_letters = [&letter_starts](const std::string& word,
                                                std::u16string_view t) {
    return letter_starts(word, t).has_value();
  };

  // Each detector is stateless except those capturing `by_word` or the letter-name helpers, which
  // read `by_word` too.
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
         // Counts unmarked units before each mark; a mark whose count is not a letter's start lies
         // inside a name. "ˌɛfˌbiˈaɪ" puts its marks at 0, 2 and 4 and passes, while "ɛˈfbi" puts
         // one at 1 and is reported.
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
         // The rest after "un" must be a headword; until, unless and unto are exempt by name.
         return word.starts_with("un") && word != "until" && word != "unless" &&
                word != "unto" && by_word.count(word.substr(2)) != 0 &&
                t.starts_with(u"ən");
       }},
      {"casual: lost y of -ey-",
       "ey + vowel letter spelled, ɪ or i then a stressed vowel",
       [](const std::string& word, std::u16string_view t) {
         // Only the first "ey" of the spelling is examined, and a vowel letter must follow it.
         const size_t ey = word.find("ey");
         if (ey == std::string::npos || ey + 2 >= word.size() ||
             std::string_view("aeiou").find(word[ey + 2]) ==
                 std::string_view::npos) {
           return false;
         }
         // Any ɪ or i directly before a mark and a vowel matches, anywhere in the transcription,
         // not just where ey falls.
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
         // Compares without marks, so a stress mark between n and m does not hide the nm.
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
         // "au" anywhere qualifies. Each "aw" qualifies only at the end or before a letter other
         // than a, e, i, o, u, y, so "awe" does not.
         bool spelled = word.find("au") != std::string::npos;
         for (size_t k = word.find("aw"); k != std::string::npos;
              k = word.find("aw", k + 1)) {
           spelled |= k + 2 == word.size() ||
                      std::string_view("aeiouy").find(word[k + 2]) ==
                          std::string_view::npos;
         }
         // Reported only when ɑ appears and none of ɔ, aʊ or oʊ does anywhere in the
         // transcription.
         return spelled && t.find(u'ɑ') != std::u16string_view::npos &&
                t.find(u'ɔ') == std::u16string_view::npos &&
                t.find(u"aʊ") == std::u16string_view::npos &&
                t.find(u"oʊ") == std::u16string_view::npos;
       }},
  };
  // The accent's own checks come first, then the shared affix checks; the result keeps this order.
  std::vector<Check> all(std::begin(checks), std::end(checks));
  for (Check& check : AffixChecks(by_word)) all.push_back(std::move(check));
  return RunChecks(all, entries, only);
}

std::vector<FaultCount> CountBritishFaults(
    std::span<const WordListEntry> entries, const std::set<std::string>& only) {
  // Each symbol is tested one unit at a time, so tʃ, dʒ and the diphthongs pass through their
  // single letters.
  const std::u16string_view allowed =
      u"iːɑɔuɜɒeæʌʊɪəaɪɔ"
      u"pbtdkɡfvθðszʃʒhmnŋlrjwtʃdʒ\u02C8\u02CC";
  const Check checks[] = {
      {"symbols outside the British notation",
       "any symbol but the vowels iː ɑː ɔː uː ɜː ɒ e æ ʌ ʊ ɪ ə i u, the "
       "diphthongs, the consonants and the stress marks",
       [&](const std::string&, std::u16string_view t) {
         // Every unit must be allowed; ɑ and ɜ must be followed by ː, and ɔ by ː or ɪ. "kɑt" is
         // reported, "kɑːt" is not.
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
         // Marks after r are skipped, so r before ˈ and a vowel is fine, while "kɑːr" or r before
         // a consonant is reported.
         for (size_t k = 0; k < t.size(); ++k) {
           if (t[k] != u'r') continue;
           size_t next = k + 1;
           while (next < t.size() && IsMark(t[next])) ++next;
           if (next == t.size() || !IsVowelChar(t[next])) return true;
         }
         return false;
       }},
      {"ə for ɪ in weak endings (British)",
       "unstressed ə in the last syllable of -ic -id -ish -is(e) -ice -ine "
       "-in -it -ist -et -est (and inflections), not cousin, tablet, cabinet",
       BritishSchwaForKit},
      {"ɑː unstressed",
       "unstressed ɑː before the main stress where no r or l follows its a",
       [](const std::string& word, std::u16string_view t) {
         // Any "ar" or "al" in the spelling skips the word, as does a transcription without a
         // primary mark.
         if (word.find("ar") != std::string::npos ||
             word.find("al") != std::string::npos ||
             t.find(kPrimary) == std::u16string_view::npos) {
           return false;  // a monosyllable is stressed
         }
         // Scans only up to the first primary mark; an ɑ after it is never examined.
         for (size_t k = 0; k + 1 < t.size() && t[k] != kPrimary; ++k) {
           if (t[k] == u'ɑ' && !IsStressedAt(t, k)) return true;
         }
         return false;
       }},
      {"ɑː for a before lk", "alk spelled, ɑːk",
       [](const std::string& word, std::u16string_view t) {
         // Substring tests on both sides, so the "alk" and the ɑːk need not be aligned.
         return word.find("alk") != std::string::npos &&
                t.find(u"ɑːk") != std::u16string_view::npos;
       }},
      {"ær in -arily", "-arily spelled, ær",
       [](const std::string& word, std::u16string_view t) {
         return word.ends_with("arily") &&
                t.find(u"ær") != std::u16string_view::npos;
       }},
      {"secondary stress after the main one", "ˌ after ˈ",
       [](const std::string&, std::u16string_view t) {
         // Searches from the primary on, so any ˌ after the first ˈ is reported.
         const size_t primary = t.find(kPrimary);
         return primary != std::u16string_view::npos &&
                t.find(kSecondary, primary) != std::u16string_view::npos;
       }},
  };
  std::vector<Check> all(std::begin(checks), std::end(checks));
  // Built only for the shared affix checks, and kept alive here until RunChecks returns.
  const WordMap by_word = ByWord(entries);
  for (Check& check : AffixChecks(by_word)) all.push_back(std::move(check));
  return RunChecks(all, entries, only);
}

}  // namespace orvane::cmudict
