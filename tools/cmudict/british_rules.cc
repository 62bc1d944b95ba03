// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/british_rules.h"

#include <algorithm>
#include <optional>

#include "cmudict/spelling.h"

namespace orvane::cmudict {
namespace {

// The regular endings a listed word carries over to. "-ies" and "-ied" are
// "-y" + "-es" and "-ed"; "-ing" and "-ed" may follow a dropped "e".
constexpr std::string_view kInflections[] = {"s",   "es", "ed",  "d",
                                             "ing", "er", "ers", "'s"};

// The endings that keep a BATH stem's vowel: its inflections and the
// derivatives of plain meaning ("dancer", "lastly", "fasten", "crafty").
constexpr std::string_view kBathEndings[] = {
    "s",   "es",  "ed",   "d",     "ing",  "ings",  "er",  "ers",
    "est", "ful", "less", "ly",    "y",    "ies",   "ier", "iest",
    "en",  "ens", "ened", "ening", "ment", "ments", "'s"};

bool IsVowel(std::span<const Phone> phones, size_t i) {
  return i < phones.size() && phones[i].is_vowel();
}

// The stems `word` may have been made from by dropping one of `endings`:
// "dancing" gives "danc" and "dance", "furry" "furr" and "fur".
std::vector<std::string> Stems(std::string_view word,
                               std::span<const std::string_view> endings) {
  std::vector<std::string> stems;
  for (std::string_view ending : endings) {
    if (!word.ends_with(ending) || word.size() < ending.size() + 2) continue;
    std::string stem(word.substr(0, word.size() - ending.size()));
    stems.push_back(stem);
    stems.push_back(stem + "e");
    if (ending.starts_with("i")) stems.push_back(stem + "y");
    if (stem.size() > 2 && stem.back() == stem[stem.size() - 2]) {
      stems.push_back(stem.substr(0, stem.size() - 1));
    }
  }
  return stems;
}

// The phones an inflection adds after a stem, by its spelling, longest
// first.
std::vector<std::vector<Phone>> InflectionPhones(std::string_view ending) {
  std::vector<const char*> texts;
  if (ending == "s" || ending == "es" || ending == "'s") {
    texts = {"IH0 Z", "AH0 Z", "Z", "S"};
  } else if (ending == "ed" || ending == "d") {
    texts = {"IH0 D", "AH0 D", "D", "T"};
  } else if (ending == "ing") {
    texts = {"IH0 NG"};
  } else if (ending == "er") {
    texts = {"ER0"};
  } else if (ending == "ers") {
    texts = {"ER0 Z"};
  }
  std::vector<std::vector<Phone>> phones;
  for (const char* text : texts) phones.push_back(ParsePhones(text));
  return phones;
}

// 1. A listed form, or a regular inflection of one: the listed stem's
// phones and the inflection's ("garages" ˈɡærɑːʒɪz from "garage").
bool UseListedForm(WordPronunciation& w, const BritishLists& lists) {
  if (const auto it = lists.forms.find(w.word); it != lists.forms.end()) {
    w.phones = it->second.phones;
    w.seams = it->second.seams;
    return true;
  }
  for (std::string_view ending : kInflections) {
    if (!w.word.ends_with(ending)) continue;
    const std::string_view stem =
        std::string_view(w.word).substr(0, w.word.size() - ending.size());
    std::vector<std::string> stems = {std::string(stem),
                                      std::string(stem) + "e"};
    if (stem.ends_with("i")) {
      stems.push_back(std::string(stem.substr(0, stem.size() - 1)) + "y");
    }
    for (const std::string& candidate : stems) {
      const auto it = lists.forms.find(candidate);
      if (it == lists.forms.end()) continue;
      for (const std::vector<Phone>& suffix : InflectionPhones(ending)) {
        if (w.phones.size() <= suffix.size() ||
            !SameSounds(std::span(w.phones).last(suffix.size()), suffix)) {
          continue;
        }
        std::vector<Phone> phones = it->second.phones;
        phones.insert(phones.end(), suffix.begin(), suffix.end());
        w.phones = std::move(phones);
        w.seams = it->second.seams;
        return true;
      }
    }
  }
  return false;
}

// True when `word` is made from a word whose reading ends in a stressed
// `symbol` + R (or in ER for `symbol` "ER"): "boring" from "bore", "furry"
// from "fur".
bool MadeFromREnding(std::string_view word, std::string_view symbol,
                     const RuleContext& context) {
  static constexpr std::string_view kEndings[] = {
      "ing", "ed", "er", "ers", "able", "age", "y", "ies", "ied"};
  if (!context.lookup) return false;
  for (const std::string& stem : Stems(word, kEndings)) {
    const Pronunciations* readings = context.lookup(stem);
    if (readings == nullptr) continue;
    // A rare headword is a name more often than a stem ("hur" of "hurry").
    if (context.frequencies != nullptr) {
      const auto it = context.frequencies->find(stem);
      if (it == context.frequencies->end() || it->second < kMinPartFrequency) {
        continue;
      }
    }
    for (const std::vector<Phone>& r : *readings) {
      const size_t n = r.size();
      if (symbol == "ER" && n >= 1 && r[n - 1].symbol == "ER" &&
          r[n - 1].stress > 0) {
        return true;
      }
      if (n >= 2 && r[n - 1].symbol == "R" && r[n - 2].symbol == symbol &&
          r[n - 2].stress > 0) {
        return true;
      }
    }
  }
  return false;
}

// 2. "hurry" ˈhʌri, "squirrel" ˈskwɪrəl.
void NurseBeforeVowel(WordPronunciation& w, const RuleContext& context) {
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (size_t i = w.phones.size(); i-- > 0;) {
    if (w.phones[i].symbol != "ER" || w.phones[i].stress == 0 ||
        !IsVowel(w.phones, i + 1)) {
      continue;
    }
    const std::string_view letters = spelling->Letters(i);
    const bool strut = letters == "urr" || letters == "orr" || letters == "our";
    if ((!strut && letters != "irr") ||
        MadeFromREnding(w.word, "ER", context)) {
      continue;
    }
    w.phones[i].symbol = strut ? "AH" : "IH";
    w.Insert(i + 1, Phone{"R", kConsonant});
  }
}

// 3. The yod of "tune", "new", "student", "assume".
void KeepYod(WordPronunciation& w) {
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (size_t i = w.phones.size(); i-- > 1;) {
    const Phone& vowel = w.phones[i];
    if (vowel.symbol != "UW" && vowel.symbol != "UH") continue;
    const std::string_view letters = spelling->Letters(i);
    if (!(letters.starts_with("u") || letters == "ew" || letters == "eu")) {
      continue;
    }
    const std::string_view c = w.phones[i - 1].symbol;
    const bool alveolar = c == "T" || c == "D" || c == "N" || c == "TH";
    const bool sibilant = (c == "S" || c == "Z") && i >= 2 && vowel.stress > 0;
    if (alveolar || sibilant) w.Insert(i, Phone{"Y", kConsonant});
  }
}

// 4. The reductions of -ary, -mony, -ative, -ization, -ile.
void Reduce(WordPronunciation& w) {
  std::vector<Phone>& p = w.phones;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, p);
  if (!spelling) return;
  const size_t main = MainStress(p);
  if (main == kNoPhone) return;
  size_t end = p.size();
  if (end > 0 && (p[end - 1].symbol == "Z")) --end;  // plural -ies
  const size_t last = VowelBefore(p, end);

  // -ary, -ery, -ory: EH2/AO2 R IY0 after the main stress.
  if (last != kNoPhone && last == end - 1 && p[last].symbol == "IY" &&
      last >= 2 && p[last - 1].symbol == "R") {
    const size_t v = last - 2;
    const std::string_view letters = spelling->Letters(v);
    if (p[v].is_vowel() && p[v].symbol != "AH" && p[v].symbol != "ER" &&
        v > main && (letters == "a" || letters == "e" || letters == "o")) {
      p[v] = Phone{"AH", 0};
      // Elided after t, n, d that follow an unstressed vowel: ˈsekrətri.
      const size_t before = VowelBefore(p, v);
      const std::string_view c = v >= 1 ? p[v - 1].symbol : "";
      if ((c == "T" || c == "N" || c == "D") && before != kNoPhone &&
          before + 2 == v && p[before].stress == 0) {
        w.Erase(v);
      }
      return;
    }
  }
  // -mony: OW2 N IY0.
  if (last != kNoPhone && last >= 2 && p[last].symbol == "IY" &&
      p[last - 1].symbol == "N" && p[last - 2].symbol == "OW" &&
      p[last - 2].stress == 2 && last - 2 > main &&
      w.word.find("mony") != std::string::npos) {
    p[last - 2] = Phone{"AH", 0};
    return;
  }
  for (size_t i = main + 1; i < p.size(); ++i) {
    // -ative: EY2 T IH0 V.
    if (p[i].symbol == "EY" && p[i].stress == 2 && i + 3 < p.size() + 1 &&
        i + 2 < p.size() && p[i + 1].symbol == "T" && p[i + 2].symbol == "IH" &&
        i + 3 < p.size() && p[i + 3].symbol == "V" &&
        spelling->Letters(i) == "a") {
      p[i] = Phone{"AH", 0};
    }
  }
  for (size_t i = 0; i + 3 < p.size(); ++i) {
    // -ization: the unstressed i before Z EY1 SH.
    if ((p[i].symbol == "AH" || p[i].symbol == "IH") && p[i].stress == 0 &&
        spelling->Letters(i) == "i" && (p[i + 1].symbol == "Z") &&
        p[i + 2].symbol == "EY" && p[i + 3].symbol == "SH") {
      p[i] = Phone{"AY", 0};
    }
  }
  // -ile: an unstressed final AH0 L or IH0 L spelled "ile".
  const std::string_view word = w.word;
  if ((word.ends_with("ile") || word.ends_with("iles")) && last != kNoPhone &&
      last > main && p[last].stress == 0 &&
      (p[last].symbol == "AH" || p[last].symbol == "IH") &&
      last + 1 < p.size() && p[last + 1].symbol == "L") {
    p[last] = Phone{"AY", 0};
  }
}

// True when `after` begins with ll and a vowel letter: the a of "wallet"
// and "swallow" is ɒ, that of "wall" and "walrus" ɔː.
bool IsLlVowel(std::string_view after) {
  return after.size() >= 3 && after.starts_with("ll") &&
         std::string_view("aeiouy").find(after[2]) != std::string_view::npos;
}

// True when the letters before `i` end with w or qu: "want", "quality".
bool AfterW(const Spelling& spelling, size_t i) {
  const std::string_view before = spelling.Before(i);
  return before.ends_with("w") || before.ends_with("wh") ||
         before.ends_with("qu");
}

bool IsVowelLetter(char c) {
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// The SQUARE vowel of an a before r and a vowel: "Mary", "area", "various",
// "caring", "parent"; not "marry", "character", "charity", "apparent".
bool IsSquareA(const Spelling& spelling, size_t i, const RuleContext& context) {
  const std::string_view after = spelling.After(i);  // "ry", "rea", "rity"
  if (!after.starts_with("r") || after.starts_with("rr")) return false;
  const std::string_view rest = after.substr(1);
  if (rest.starts_with("y")) return true;
  if (rest.size() >= 2 && (rest[0] == 'i' || rest[0] == 'e') &&
      IsVowelLetter(rest[1])) {
    return true;
  }
  const std::string_view word = spelling.word();
  if (word.find("parent") != std::string_view::npos &&
      word.find("apparent") == std::string_view::npos &&
      word.find("transparent") == std::string_view::npos) {
    return true;
  }
  return MadeFromREnding(word, "EH", context);
}

// True when `word` is an adverb in -arily ("necessarily", "primarily",
// "warily"), whose -ar- British dictionaries print as ˈer, or eə where the
// adjective has it: never the short æ of "marry".
bool IsAdverbInArily(std::string_view word) { return word.ends_with("arily"); }

// True when the adjective of an adverb in -arily has the SQUARE vowel: its
// main stress is on the a of its final -ary ("wary" → "warily" ˈweərəli;
// not "necessary" → "necessarily" ˌnesəˈserəli).
bool IsSquareArily(std::string_view word, const RuleContext& context) {
  if (!context.lookup) return false;
  const std::string adjective =
      std::string(word.substr(0, word.size() - 3)) + "y";
  const Pronunciations* readings = context.lookup(adjective);
  if (readings == nullptr) return false;
  const std::vector<Phone>& r = readings->front();
  const size_t main = MainStress(r);
  return main != kNoPhone && main + 3 == r.size() && r[main].symbol == "EH" &&
         r[main + 1].symbol == "R";
}

// 5. The vowels the spelling tells.
void VowelsBySpelling(WordPronunciation& w, const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, p);
  if (!spelling) return;
  const std::string_view word = w.word;
  for (size_t i = 0; i < p.size(); ++i) {
    const std::string_view s = p[i].symbol;
    const std::string_view letters = spelling->Letters(i);
    const bool before_r = i + 1 < p.size() && p[i + 1].symbol == "R";
    const bool before_r_vowel = before_r && IsVowel(p, i + 2);
    if (s == "AA") {
      if ((letters.starts_with("a") || letters == "e" || letters == "ea") &&
          !AfterW(*spelling, i)) {
        p[i].symbol = "PALM";
      }
    } else if (s == "AO" && !before_r) {
      if (letters == "o" ||
          (letters == "ou" && i + 1 < p.size() && p[i + 1].symbol == "F") ||
          (letters == "a" && AfterW(*spelling, i) &&
           (!spelling->After(i).starts_with("l") ||
            IsLlVowel(spelling->After(i))))) {
        p[i].symbol = "AA";
      }
    } else if (s == "AO" && before_r_vowel && p[i].stress > 0) {
      const bool o = letters == "o";
      const bool wa = letters == "a" && AfterW(*spelling, i);
      const bool long_ending = word.ends_with("ory") ||
                               word.ends_with("ories") ||
                               word.find("orial") != std::string_view::npos ||
                               word.find("orian") != std::string_view::npos ||
                               word.find("orium") != std::string_view::npos ||
                               word.find("orious") != std::string_view::npos ||
                               word.find("oria") != std::string_view::npos;
      if ((o || wa) && !long_ending && !MadeFromREnding(word, "AO", context)) {
        p[i].symbol = "AA";
      }
    } else if (s == "AH" && p[i].stress > 0 && letters == "a" &&
               AfterW(*spelling, i)) {
      p[i].symbol = "AA";
    } else if (s == "IH" && before_r_vowel &&
               (letters == "e" || letters == "ea" || letters == "ee" ||
                letters == "ei" || letters == "ie" || letters == "eo")) {
      p[i].symbol = "IY";
    } else if (s == "EH" && before_r_vowel && p[i].stress > 0) {
      if (letters == "a" && IsAdverbInArily(word)) {
        p[i].symbol = IsSquareArily(word, context) ? "EY" : "EH";
      } else if (letters == "a") {
        p[i].symbol = IsSquareA(*spelling, i, context) ? "EY" : "AE";
      } else if (letters == "ai" || letters == "ay" || letters == "ea" ||
                 letters == "ei" || letters == "ae") {
        p[i].symbol = "EY";
      }
    }
  }
}

// True when `word` is a BATH word by the list: listed itself, made from a
// listed word by one of kBathEndings, or ending in a listed "-ending".
bool IsBathWord(std::string_view word, const BritishLists& lists) {
  if (lists.bath.count(word) != 0) return true;
  for (const std::string& stem : Stems(word, kBathEndings)) {
    if (lists.bath.count(stem) != 0) return true;
  }
  for (const std::string& entry : lists.bath) {
    if (!entry.starts_with("-")) continue;
    const std::string_view ending = std::string_view(entry).substr(1);
    if (word.ends_with(ending)) return true;
    for (const std::string& stem : Stems(word, kBathEndings)) {
      if (std::string_view(stem).ends_with(ending)) return true;
    }
  }
  return false;
}

// 6. The BATH vowel, in the word or in a part of a compound.
// A part of a compound: its phones [from, to) and its letters.
struct Part {
  size_t from;
  size_t to;
  std::string letters;
};

// The parts of `w` between its seams, with their letters (no hyphens).
std::vector<Part> PartsOf(const WordPronunciation& w,
                          const Spelling& spelling) {
  const size_t n = w.phones.size();
  std::vector<size_t> cuts{0};
  for (size_t seam : w.seams) {
    if (seam > 0 && seam < n) cuts.push_back(seam);
  }
  cuts.push_back(n);
  std::vector<Part> parts;
  for (size_t k = 0; k + 1 < cuts.size(); ++k) {
    const size_t from = cuts[k];
    const size_t to = cuts[k + 1];
    const size_t letter_from = k == 0 ? 0 : spelling.span(from).begin;
    const size_t letter_to = to == n ? w.word.size() : spelling.span(to).begin;
    std::string letters = w.word.substr(letter_from, letter_to - letter_from);
    std::erase(letters, '-');
    parts.push_back({from, to, std::move(letters)});
  }
  return parts;
}

void BathVowel(WordPronunciation& w, const BritishLists& lists) {
  std::vector<Phone>& p = w.phones;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, p);
  if (!spelling) return;
  for (const auto& [from, to, part] : PartsOf(w, *spelling)) {
    if (!IsBathWord(part, lists) && !IsBathWord(w.word, lists)) continue;
    for (size_t i = from; i < to; ++i) {
      const std::string_view letters = spelling->Letters(i);
      if (p[i].symbol == "AE" && p[i].stress > 0 &&
          (letters == "a" || letters == "au")) {
        p[i].symbol = "PALM";
      }
    }
  }
}

// True when `word` ends in -ing, -ed, -er or -y after "ire", "yre" or
// "ier" ("firing", "tired", "wiry"): the aɪə of its stem stays.
bool IsMadeFromFire(std::string_view word) {
  for (std::string_view stem_end : {"ir", "yr"}) {
    for (std::string_view ending : {"ing", "ed", "er", "ers", "y", "ies"}) {
      const std::string tail = std::string(stem_end) + std::string(ending);
      if (word.ends_with(tail)) return true;
    }
  }
  return false;
}

// True when the letters of `word` from `at` on are `ending` and then
// nothing or an inflection: "-ice" in "service", "services", "servicing".
bool IsEndingAt(std::string_view word, size_t at, std::string_view ending) {
  const std::string_view rest = word.substr(at);
  if (!rest.starts_with(ending)) return false;
  const std::string_view tail = rest.substr(ending.size());
  for (std::string_view inflection :
       {"", "s", "es", "ed", "d", "'s", "ing", "ings"}) {
    if (tail == inflection) return true;
  }
  return false;
}

// True when the vowel `i` of `p` is that of an inflection that ends the
// word: -es, -ed, -ing ("services", "limited", "promising").
bool IsInflectionVowel(std::span<const Phone> p, size_t i,
                       std::string_view word) {
  if (i == kNoPhone || p[i].stress != 0) return false;
  const std::string_view tail = p[i + 1 < p.size() ? i + 1 : i].symbol;
  if (i + 2 == p.size()) {
    return ((word.ends_with("es") || word.ends_with("'s")) && tail == "Z") ||
           (word.ends_with("ed") && tail == "D") ||
           (word.ends_with("ing") && tail == "NG");
  }
  return i + 3 == p.size() && word.ends_with("ings") && tail == "NG";
}

// The endings whose unstressed vowel British dictionaries print as ɪ where
// the dictionary has ə, spelled i or e.
constexpr std::string_view kKitEndings[] = {"ic",  "ick", "id",  "ish", "is",
                                            "ise", "ice", "ine", "in",  "it",
                                            "ist", "et",  "est"};

// 7b. The KIT vowel of weak endings: an unstressed ə of the last syllable
// (before an inflection) in one of kKitEndings is ɪ, as OALD, LDOCE and
// Cambridge print it: "service" ˈsɜːvɪs, "services", "promise", "imagine",
// "muffin", "honest", "velvet", "feminine", "biggest". Not after s or z
// before n, a syllabic n ("cousin" ˈkʌzən, "basin"), nor after a vowel
// ("quiet"); the e of -et only right after a stressed syllable and not in
// -let but -llet ("cabinet" ˈkæbənət, "tablet" ˈtæblət, "omelet"
// ˈɒmlət, but "bullet" ˈbʊlɪt). Inside a word, ə spelled i before a k
// sound and a vowel is ɪ ("america" əˈmerɪkə, "medical"), as is that of a
// headword in -it before a suffix ("visitor", "limited").
void KitVowelOfEndings(WordPronunciation& w, const Spelling& spelling,
                       const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  const std::string_view word = w.word;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    // After a vowel it stays ("quiet"), but not after the r of ER
    // ("avarice" ˈævərɪs).
    if (p[i].symbol != "AH" || p[i].stress != 0 ||
        (p[i - 1].is_vowel() && p[i - 1].symbol != "ER")) {
      continue;
    }
    const std::string_view letters = spelling.Letters(i);
    if (letters != "i" && letters != "e") continue;
    const size_t at = spelling.span(i).begin;
    const size_t next = VowelAfter(p, i);
    bool kit = false;
    if (next == kNoPhone || IsInflectionVowel(p, next, word)) {
      kit = std::any_of(std::begin(kKitEndings), std::end(kKitEndings),
                        [&](std::string_view ending) {
                          return IsEndingAt(word, at, ending);
                        });
      if ((p[i - 1].symbol == "S" || p[i - 1].symbol == "Z") &&
          p[i + 1].symbol == "N") {
        kit = false;  // "cousin"
      }
      if (letters == "e") {
        const size_t previous = VowelBefore(p, i);
        const bool let = at >= 2 && word[at - 1] == 'l' &&
                         word[at - 2] != 'l' && IsEndingAt(word, at, "et");
        kit = kit && previous != kNoPhone && p[previous].stress > 0 && !let;
      }
    } else if (letters == "i" && p[i + 1].symbol == "K") {
      kit = IsVowel(p, i + 2);  // "america", "medical"
    } else if (letters == "i" && p[i + 1].symbol == "T" &&
               at + 2 < word.size() && word[at + 1] == 't' && context.lookup) {
      kit = context.lookup(word.substr(0, at + 2)) != nullptr;  // "visitor"
    }
    if (kit) p[i].symbol = "IH";
  }
}

// 7. The weak vowels British dictionaries write otherwise: final stressed
// iː + ə spelled "ea" is the diphthong ɪə ("idea" aɪˈdɪə, "Korea"), ə
// spelled i before a final d, t or k sound is ɪ ("stupid" ˈstjuːpɪd,
// "limit", "rabbit"), and so is the ə of -age ("village" ˈvɪlɪdʒ,
// "message", "passage") and of the endings -es and -ed ("houses"
// ˈhaʊzɪz, "needed" ˈniːdɪd); and aɪ before r and a vowel is aɪə where
// the spelling or the stem has it ("diary" ˈdaɪəri, "firing").
void WeakVowels(WordPronunciation& w, const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, p);
  if (!spelling) return;
  size_t end = p.size();
  if (end > 0 && (p[end - 1].symbol == "Z" || p[end - 1].symbol == "S")) --end;
  if (end >= 2 && p[end - 2].symbol == "IY" && p[end - 2].stress > 0 &&
      p[end - 1].symbol == "AH" && p[end - 1].stress == 0 &&
      spelling->Letters(end - 2) == "e" && spelling->Letters(end - 1) == "a") {
    p[end - 2].symbol = "IH";
    p[end - 1] = Phone{"R", kConsonant};  // IH + R is written ɪə
    return;
  }
  const size_t last = VowelBefore(p, p.size());
  if (last != kNoPhone && p[last].symbol == "AH" && p[last].stress == 0 &&
      last + 1 < p.size()) {
    const std::string_view c = p[last + 1].symbol;
    const std::string_view letters = spelling->Letters(last);
    const bool final_consonant =
        last + 2 == p.size() ||
        (last + 3 == p.size() &&
         (p[last + 2].symbol == "S" || p[last + 2].symbol == "Z" ||
          p[last + 2].symbol == "D"));
    // The e of the endings -es and -ed; not "hundred", "kindred".
    const bool ending_e = letters == "e" && last + 2 == p.size() &&
                          (c == "Z" || (c == "D" && !w.word.ends_with("dred")));
    if ((final_consonant && letters == "a" && c == "JH") || ending_e) {
      p[last].symbol = "IH";
    }
  }
  KitVowelOfEndings(w, *spelling, context);
  // aɪ before r and a vowel, spelled "ia", "ie", "ye", or in a word made
  // from one that ends in aɪə: "diary" ˈdaɪəri, "firing" ˈfaɪərɪŋ.
  for (size_t i = 0; i + 2 < p.size(); ++i) {
    if (p[i].symbol != "AY" || p[i].stress == 0 || p[i + 1].symbol != "R" ||
        !p[i + 2].is_vowel()) {
      continue;
    }
    const std::string_view letters = spelling->Letters(i);
    if (letters == "ia" || letters == "ie" || letters == "ye" ||
        IsMadeFromFire(w.word)) {
      p[i + 1] = Phone{"ER", 0};
    }
  }
}

// 1b. A part of a compound that is a listed word takes the listed form's
// vowels, where it has the same consonants and stressed vowels:
// "sweetwater" ˈswiːtwɔːtə and
// "underwater" as "water" ˈwɔːtə, not the ɒ of the rule for a after w.
// The compound keeps its own stresses.
void ListedParts(WordPronunciation& w, const BritishLists& lists) {
  if (w.seams.empty()) return;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (const auto& [from, to, letters] : PartsOf(w, *spelling)) {
    const auto listed = lists.forms.find(letters);
    if (listed == lists.forms.end()) continue;
    const std::vector<Phone>& form = listed->second.phones;
    const std::span<Phone> part = std::span(w.phones).subspan(from, to - from);
    if (form.size() != part.size() ||
        !std::equal(form.begin(), form.end(), part.begin(),
                    [](const Phone& a, const Phone& b) {
                      return a.is_vowel() ? b.is_vowel() &&
                                                (a.stress > 0) == (b.stress > 0)
                                          : a.symbol == b.symbol;
                    })) {
      continue;  // other sounds, or stressed elsewhere ("adulthood")
    }
    for (size_t i = 0; i < form.size(); ++i) part[i].symbol = form[i].symbol;
  }
}

}  // namespace

void ApplyBritishRules(WordPronunciation& w, const RuleContext& context,
                       const BritishLists& lists) {
  if (UseListedForm(w, lists)) return;
  NurseBeforeVowel(w, context);
  KeepYod(w);
  Reduce(w);
  VowelsBySpelling(w, context);
  BathVowel(w, lists);
  WeakVowels(w, context);
  ListedParts(w, lists);
}

}  // namespace orvane::cmudict
