// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/affix_rules.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cmudict/spelling.h"

namespace orvane::cmudict {
namespace {

// The ARPAbet sibilants, after which a plural or third-person -es takes its own vowel.
bool IsSibilant(std::string_view s) {
  return s == "S" || s == "Z" || s == "SH" || s == "ZH" || s == "CH" ||
         s == "JH";
}

bool IsHeadword(const RuleContext& context, std::string_view word) {
  // An empty word and a context without a lookup both count as no headword.
  return !word.empty() && context.lookup && context.lookup(word) != nullptr;
}

// True when `word` is a headword followed by `suffix` ("ed", "es"), the
// stem perhaps with its final e dropped ("decided") or its last consonant
// doubled ("admitted").
bool IsStemAndSuffix(std::string_view word, std::string_view suffix,
                     const RuleContext& context) {
  // The stem must keep at least two letters: "bed" has only one before "ed" and is rejected.
  if (!word.ends_with(suffix) || word.size() < suffix.size() + 2) return false;
  const std::string stem(word.substr(0, word.size() - suffix.size()));
  // Either the stem itself ("needed" gives "need") or the stem with a dropped e restored
  // ("decided" gives "decide").
  if (IsHeadword(context, stem) || IsHeadword(context, stem + "e")) return true;
  // A doubled last letter is tried with one copy removed: "admitt" becomes "admit"; stems of two
  // letters are not tried.
  return stem.size() > 2 && stem.back() == stem[stem.size() - 2] &&
         IsHeadword(context, std::string_view(stem).substr(0, stem.size() - 1));
}

}  // namespace

void WeakenAdPrefix(WordPronunciation& w) {
  const std::string_view word = w.word;
  // A third letter that is a vowel, y or h excludes the word, so "adapt" and "adhere" are left
  // alone.
  const bool ad =
      word.size() > 3 && word.starts_with("ad") &&
      std::string_view("aeiouyh").find(word[2]) == std::string_view::npos;
  const bool acc = word.starts_with("acc");
  std::vector<Phone>& p = w.phones;
  // Only a first phone of unstressed or secondary AE qualifies; a primary-stressed æ stays full.
  if ((!ad && !acc) || p.size() < 3 || p[0].symbol != "AE" ||
      p[0].stress == 1) {
    return;
  }
  const size_t main = MainStress(p);
  // The æ must stand right before the main stress: its next vowel has to be the main-stressed one.
  if (main == kNoPhone || VowelAfter(p, 0) != main) return;
  p[0] = Phone{"AH", 0};
}

void ApplyDisPrefix(WordPronunciation& w, const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  // The phones must begin D IH S and a vowel, matching the spelling's "dis" before a vowel.
  if (!w.word.starts_with("dis") || p.size() < 5 || p[0].symbol != "D" ||
      p[1].symbol != "IH" || p[2].symbol != "S" || !p[3].is_vowel()) {
    return;
  }
  const size_t main = MainStress(p);
  // The main stress must fall on the rest, at or after that vowel.
  if (main == kNoPhone || main < 3 || !context.lookup) return;
  const Pronunciations* readings = context.lookup(w.word.substr(3));
  const std::span<const Phone> rest = std::span(p).subspan(3);
  if (readings == nullptr ||
      std::none_of(readings->begin(), readings->end(),
                   [&](const std::vector<Phone>& reading) {
                     // Readings match the rest phone for phone: consonants by symbol, vowels only
                     // as vowels of any symbol and stress.
                     return reading.size() == rest.size() &&
                            std::equal(
                                reading.begin(), reading.end(), rest.begin(),
                                [](const Phone& a, const Phone& b) {
                                  return a.is_vowel() ? b.is_vowel()
                                                      : a.symbol == b.symbol;
                                });
                   })) {
    return;
  }
  // Right before the main stress ("dishonest") the prefix vowel is unstressed; with a weak vowel
  // between ("disagree") it takes secondary stress.
  p[1].stress = VowelAfter(p, 1) == main ? 0 : 2;
  // Seam 3 marks where the rest begins; it is added once only, at its sorted place, so the seams
  // stay ascending.
  if (std::find(w.seams.begin(), w.seams.end(), size_t{3}) == w.seams.end()) {
    w.seams.insert(std::lower_bound(w.seams.begin(), w.seams.end(), size_t{3}),
                   size_t{3});
  }
}

void SettleSuffixVowels(WordPronunciation& w, const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  const std::string_view word = w.word;
  if (p.size() < 3) return;
  const std::optional<Spelling> spelling = AlignSpelling(word, p);
  // Without a spelling aligned to the phones, none of the letter tests below can be made.
  if (!spelling) return;
  const size_t last = VowelBefore(p, p.size());
  // Only an unstressed last vowel that is neither the first phone nor the last qualifies.
  if (last == kNoPhone || last == 0 || p[last].stress != 0 ||
      last + 1 >= p.size()) {
    return;
  }
  const std::string_view letters = spelling->Letters(last);
  const std::string_view after = p[last + 1].symbol;
  const std::string_view before = p[last - 1].symbol;
  // For "needed" N IY1 D AH0 D, last is 3 and tail is 1.
  const size_t tail = p.size() - last - 1;  // consonants after the vowel

  // -age, -ages, -aged, -aging: the ə before dʒ in the last syllable or
  // the one before an inflection.
  if (word.ends_with("age") || word.ends_with("ages") ||
      word.ends_with("aged") || word.ends_with("aging")) {
    // Every AH0 spelled a before JH is changed whose next vowel is the last vowel or none:
    // "messages" M EH1 S AH0 JH AH0 Z has i 3 and next vowel 5, equal to last; this block does not
    // return, so the rules below still run.
    for (size_t i = 1; i + 1 < p.size(); ++i) {
      if (p[i].symbol == "AH" && p[i].stress == 0 && p[i + 1].symbol == "JH" &&
          spelling->Letters(i) == "a" && VowelAfter(p, i + 1) >= last) {
        p[i].symbol = "IH";
      }
    }
  }
  // -ed after t or d, -es after a sibilant.
  if (p[last].symbol == "AH" && letters == "e" && tail == 1 &&
      ((after == "D" && (before == "T" || before == "D") &&
        IsStemAndSuffix(word, "ed", context)) ||
       (after == "Z" && IsSibilant(before) &&
        (IsStemAndSuffix(word, "es", context) ||
         IsStemAndSuffix(word, "s", context))))) {
    // The -en rule below cannot apply once this one has.
    p[last].symbol = "IH";
    return;
  }
  // -en after a consonant: ə as in "seven".
  if (p[last].symbol == "IH" && letters == "e" && after == "N" &&
      !p[last - 1].is_vowel() &&
      (tail == 1 || (tail == 2 && p.back().symbol == "Z")) &&
      (word.ends_with("en") || word.ends_with("ens") ||
       word.ends_with("en's"))) {
    p[last].symbol = "AH";
  }
}

void FullUBeforeVowel(WordPronunciation& w) {
  std::vector<Phone>& p = w.phones;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    // Only unstressed AH between Y and a vowel changes, keeping its stress 0: Y AH0 EY1 becomes Y
    // UW0 EY1.
    if (p[i - 1].symbol == "Y" && p[i].symbol == "AH" && p[i].stress == 0 &&
        p[i + 1].is_vowel()) {
      p[i].symbol = "UW";
    }
  }
}

void ReduceUnstressedPalm(WordPronunciation& w) {
  std::vector<Phone>& p = w.phones;
  const size_t main = MainStress(p);
  if (main == kNoPhone) return;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, p);
  if (!spelling) return;
  for (size_t i = 0; i < p.size(); ++i) {
    // AA before R is skipped, as are stressed AA and AA spelled other than a.
    if (p[i].symbol != "AA" || p[i].stress != 0 ||
        spelling->Letters(i) != "a" ||
        (i + 1 < p.size() && p[i + 1].symbol == "R")) {
      continue;
    }
    // With the main stress at phone 3, an AA0 at phone 1 becomes AE0 and one at phone 5 becomes
    // AH0.
    p[i].symbol = i < main ? "AE" : "AH";
  }
}

void StressParticleVerb(WordPronunciation& w, const RuleContext& context) {
  // Each particle's spelling with the phones it has at the start of a word.
  static constexpr std::pair<std::string_view, std::string_view> kParticles[] =
      {{"over", "OW1 V ER0"}, {"under", "AH1 N D ER0"}, {"out", "AW1 T"}};
  // Without the verb list, the word in it, and a lookup, nothing is changed.
  if (context.verbs == nullptr || !context.verbs->contains(w.word) ||
      !context.lookup) {
    return;
  }
  std::vector<Phone>& p = w.phones;
  for (const auto& [spelled, sounds] : kParticles) {
    const std::vector<Phone> particle = ParsePhones(sounds);
    // The spelling must start with the particle, the word must have more phones than it, and its
    // first phones must match the particle's symbols, ignoring stress.
    if (!w.word.starts_with(spelled) || p.size() <= particle.size() ||
        !std::equal(particle.begin(), particle.end(), p.begin(),
                    [](const Phone& a, const Phone& b) {
                      return a.symbol == b.symbol;
                    })) {
      continue;
    }
    // The rest of the spelling is looked up: "overcome" gives "come".
    const Pronunciations* verb =
        context.lookup(std::string_view(w.word).substr(spelled.size()));
    const std::span<Phone> rest = std::span(p).subspan(particle.size());
    // A particle that matched ends the search even when the rest is no headword; no later particle
    // is tried.
    if (verb == nullptr) return;
    for (const std::vector<Phone>& reading : *verb) {
      // Only a stressed reading whose symbols equal the rest's may lend its stresses.
      if (MainStress(reading) == kNoPhone || !SameSymbols(reading, rest)) {
        continue;
      }
      // The particle's first vowel is its stressed one; the verb keeps
      // its own stresses.
      for (size_t i = 0; i < particle.size(); ++i) {
        // Each particle begins with its vowel, so that vowel becomes secondary and any later vowel
        // of the particle unstressed.
        if (p[i].is_vowel()) p[i].stress = i == 0 ? 2 : 0;
      }
      // Only stresses change, the symbols being equal: OW1 V ER0 K AH2 M would become OW2 V ER0 K
      // AH1 M if the verb's reading were K AH1 M.
      std::copy(reading.begin(), reading.end(), rest.begin());
      return;
    }
    // No reading of the verb fits: the word keeps its phones.
    return;
  }
}

}  // namespace orvane::cmudict
