// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/pronunciation_rules.h"

#include <algorithm>
#include <array>
#include <optional>

#include "cmudict/affix_rules.h"
#include "cmudict/spelling.h"

namespace orvane::cmudict {
namespace {

bool IsVowel(std::span<const Phone> phones, size_t i) {
  return i < phones.size() && phones[i].is_vowel();
}

// True when a seam lies in (from, to]: between two phones of a word.
// The same phones but for the quality and stress of their vowels.
bool SameConsonants(std::span<const Phone> a, std::span<const Phone> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const Phone& x, const Phone& y) {
                      return x.is_vowel() ? y.is_vowel() : x.symbol == y.symbol;
                    });
}

bool SeamBetween(const std::vector<size_t>& seams, size_t from, size_t to) {
  return std::any_of(seams.begin(), seams.end(),
                     [&](size_t s) { return s > from && s <= to; });
}

const Pronunciations* Lookup(const RuleContext& context,
                             std::string_view word) {
  return context.lookup ? context.lookup(word) : nullptr;
}

// How well `reading` matches `target` (a Festival reading, 1 on every
// stressed vowel): vowel by vowel, the same vowel and the same stressed or
// not, minus the difference in the number of vowels; then phone by phone,
// which tells "use" juz from jus.
int MatchScore(std::span<const Phone> reading, std::span<const Phone> target) {
  std::vector<const Phone*> a;
  std::vector<const Phone*> b;
  for (const Phone& p : reading) {
    if (p.is_vowel()) a.push_back(&p);
  }
  for (const Phone& p : target) {
    if (p.is_vowel()) b.push_back(&p);
  }
  int score = -3 * static_cast<int>(a.size() > b.size() ? a.size() - b.size()
                                                        : b.size() - a.size());
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i]->symbol == b[i]->symbol) score += 2;
    if ((a[i]->stress > 0) == (b[i]->stress > 0)) score += 2;
  }
  for (size_t i = 0; i < std::min(reading.size(), target.size()); ++i) {
    if (reading[i].symbol == target[i].symbol) score += 1;
  }
  return score;
}

// The Festival reading of the most frequent part of speech of `word`, or
// null when the word is no homograph there or the counts do not decide.
const TaggedReading* MostFrequentReading(const RuleContext& context,
                                         std::string_view word) {
  if (context.homographs == nullptr) return nullptr;
  const auto it = context.homographs->find(word);
  if (it == context.homographs->end()) return nullptr;
  const TaggedReading* best = nullptr;
  bool tie = false;
  for (const TaggedReading& reading : it->second) {
    if (best == nullptr || reading.count > best->count) {
      best = &reading;
      tie = false;
    } else if (reading.count == best->count) {
      tie = true;
    }
  }
  return best == nullptr || tie || best->count <= 0 ? nullptr : best;
}

// Homographs: the index of the reading of the most frequent part of
// speech; kNoPhone when that does not decide.
size_t HomographReading(std::string_view word, const Pronunciations& readings,
                        const RuleContext& context) {
  if (readings.size() < 2) return kNoPhone;
  if (const TaggedReading* best = MostFrequentReading(context, word)) {
    return BestMatchingReading(readings, best->phones);
  }
  return kNoPhone;
}

// `careful` is `casual` with a t where `casual` has the d of a flap, and
// the spelling writes t: "thirty" ˈθɝti, not ˈθɝdi.
bool IsUnflapped(std::string_view word, std::span<const Phone> careful,
                 std::span<const Phone> casual) {
  size_t at = kNoPhone;
  for (size_t i = 0; i < careful.size(); ++i) {
    if (careful[i].symbol == casual[i].symbol &&
        careful[i].stress == casual[i].stress) {
      continue;
    }
    if (at != kNoPhone || careful[i].symbol != "T" || casual[i].symbol != "D") {
      return false;
    }
    at = i;
  }
  if (at == kNoPhone) return false;
  const std::optional<Spelling> spelling = AlignSpelling(word, careful);
  return spelling && spelling->Letters(at).find('t') != std::string_view::npos;
}

// `careful` is `casual` with one n, d or t more that the spelling writes
// and a careful speaker says: "government" ˈɡʌvɚnmənt, "grandchildren",
// "departmental". Not the t that English leaves silent between s or f and
// n, l or m ("often" ˈɔfən, "chestnut", "castle"), nor the other
// consonants the dictionary adds in its alternates: the h of "wh" (hw is
// regional), the yod of "new" (British), the l of "calm", the g of
// "hanging".
bool IsCarefulForm(std::string_view word, std::span<const Phone> careful,
                   std::span<const Phone> casual) {
  if (careful.size() == casual.size())
    return IsUnflapped(word, careful, casual);
  if (careful.size() != casual.size() + 1) return false;
  for (size_t i = 0; i < careful.size(); ++i) {
    const std::string_view s = careful[i].symbol;
    if ((s != "N" && s != "D" && s != "T") ||
        !SameSounds(careful.first(i), casual.first(i)) ||
        !SameSounds(careful.subspan(i + 1), casual.subspan(i))) {
      continue;
    }
    const std::optional<Spelling> spelling = AlignSpelling(word, careful);
    if (!spelling) return false;
    const std::string_view letters = spelling->Letters(i);
    const char letter = static_cast<char>(s[0] - 'A' + 'a');
    if (letters.find(letter) == std::string_view::npos) return false;
    if (s == "T") {
      const std::string_view before = spelling->Before(i);
      const std::string_view after = spelling->After(i);
      const bool after_s_or_f = before.ends_with("s") || before.ends_with("f");
      const bool before_n_l_m =
          after.starts_with("en") || after.starts_with("le") ||
          after.starts_with("n") || after.starts_with("m");
      if (after_s_or_f && before_n_l_m) return false;
    }
    return true;
  }
  return false;
}

// `syncopated` is `full` with one ER0 spelled "er" before an unstressed i
// replaced by R: "every" EH1 V R IY0 against EH1 V ER0 IY0 (not "diary").
bool IsSyncopatedEry(std::string_view word, std::span<const Phone> syncopated,
                     std::span<const Phone> full) {
  if (syncopated.size() != full.size()) return false;
  const std::optional<Spelling> spelling = AlignSpelling(word, full);
  for (size_t i = 0; i + 1 < full.size(); ++i) {
    if (full[i].symbol == "ER" && full[i].stress == 0 && spelling &&
        spelling->Letters(i) == "er" && full[i + 1].symbol == "IY" &&
        full[i + 1].stress == 0 && syncopated[i].symbol == "R" &&
        SameSounds(full.first(i), syncopated.first(i)) &&
        SameSounds(full.subspan(i + 1), syncopated.subspan(i + 1))) {
      return true;
    }
  }
  return false;
}

// The last vowel is a secondary ɛ or æ in `a` and an unstressed ə or ɪ in
// `b`, which is otherwise `a` up to the quality of unstressed vowels.
bool ReducesFinalSecondary(std::span<const Phone> a, std::span<const Phone> b) {
  if (a.size() != b.size() || !SameSymbols(a, b)) {
    // The reduced vowel may change its quality (EH2 -> AH0, AH0 -> IH0).
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].is_vowel() != b[i].is_vowel()) return false;
      if (!a[i].is_vowel() && a[i].symbol != b[i].symbol) return false;
      if (a[i].is_vowel() && a[i].stress == 1 &&
          (b[i].stress != 1 || a[i].symbol != b[i].symbol)) {
        return false;
      }
    }
  }
  const size_t last = VowelBefore(a, a.size());
  const size_t main = MainStress(a);
  return last != kNoPhone && main != kNoPhone && last > main &&
         a[last].stress == 2 &&
         (a[last].symbol == "EH" || a[last].symbol == "AE") &&
         b[last].stress == 0 &&
         (b[last].symbol == "AH" || b[last].symbol == "IH") &&
         MainStress(b) == main;
}

}  // namespace

// An inflected form reads as its stem: of the readings of "yours", the one
// that begins with the chosen reading of "your" (jɔrz, not jʊrz), of
// "records" the one of "record" as ChooseReading picks it, of "tears" the
// one of the listed "tear"; kNoPhone when no stem or no reading fits.
size_t InflectedReading(std::string_view word, const Pronunciations& readings,
                        const RuleContext& context) {
  if (readings.size() < 2) return kNoPhone;
  for (std::string_view suffix :
       {"s", "es", "ed", "d", "ing", "'s", "ly", "er", "ers"}) {
    if (!word.ends_with(suffix) || word.size() < suffix.size() + 2) continue;
    const std::string_view stem = word.substr(0, word.size() - suffix.size());
    const Pronunciations* stem_readings = Lookup(context, stem);
    if (stem_readings == nullptr) continue;
    const auto listed = context.overrides == nullptr
                            ? decltype(context.overrides->end())()
                            : context.overrides->find(stem);
    const std::vector<Phone>& chosen =
        context.overrides != nullptr && listed != context.overrides->end()
            ? listed->second.phones
            : (*stem_readings)[ChooseReading(stem, *stem_readings, context)];
    for (size_t i = 0; i < readings.size(); ++i) {
      if (readings[i].size() > chosen.size() &&
          readings[i].size() <= chosen.size() + 2 &&
          SameSounds(std::span(readings[i]).first(chosen.size()), chosen)) {
        return i;
      }
    }
  }
  return kNoPhone;
}

size_t BestMatchingReading(const Pronunciations& readings,
                           std::span<const Phone> target) {
  size_t best = 0;
  int best_score = MatchScore(readings[0], target);
  for (size_t i = 1; i < readings.size(); ++i) {
    const int score = MatchScore(readings[i], target);
    if (score > best_score) {
      best = i;
      best_score = score;
    }
  }
  return best;
}

void WordPronunciation::Insert(size_t at, Phone phone) {
  phones.insert(phones.begin() + static_cast<std::ptrdiff_t>(at), phone);
  for (size_t& seam : seams) {
    if (seam >= at && seam != 0) ++seam;
  }
}

void WordPronunciation::Erase(size_t at) {
  phones.erase(phones.begin() + static_cast<std::ptrdiff_t>(at));
  for (size_t& seam : seams) {
    if (seam > at) --seam;
  }
}

size_t ChooseReading(std::string_view word, const Pronunciations& readings,
                     const RuleContext& context) {
  const size_t homograph = HomographReading(word, readings, context);
  if (homograph != kNoPhone) return homograph;
  const size_t inflected = InflectedReading(word, readings, context);
  if (inflected != kNoPhone) return inflected;

  const std::vector<Phone>& first = readings.front();
  for (size_t i = 1; i < readings.size(); ++i) {
    if (IsCarefulForm(word, readings[i], first) ||
        IsSyncopatedEry(word, readings[i], first) ||
        ReducesFinalSecondary(first, readings[i])) {
      return i;
    }
  }
  // A compound whose first reading lets its first part lose its stress.
  if (FindCompoundBoundaries(word, first, context.lookup).empty()) {
    for (size_t i = 1; i < readings.size(); ++i) {
      if (SameSymbols(readings[i], first) &&
          !FindCompoundBoundaries(word, readings[i], context.lookup).empty()) {
        return i;
      }
    }
  }
  return 0;
}

// The negative prefix un- is ʌn with a secondary stress in learner's
// dictionaries ("unknown" ˌʌnˈnoʊn, "unhappy" ˌʌnˈhæpi); the dictionary
// often gives the weak ən. So is the prefix up-, a word of its own
// ("upstairs" ˌʌpˈstɛrz, "upset" ˌʌpˈsɛt). It applies where the rest of the
// word is a headword whose reading follows the prefix: not to "until",
// "unless", "unto" or "upon", where un- and up- are no prefixes.
void ApplyUnPrefix(WordPronunciation& w, const RuleContext& context) {
  const std::string_view word = w.word;
  if (!(word.starts_with("un") || word.starts_with("up")) || word == "until" ||
      word == "unless" || word == "unto" || word == "upon" ||
      w.phones.size() < 4) {
    return;
  }
  const std::string_view consonant = word[1] == 'n' ? "N" : "P";
  if (w.phones[0].symbol != "AH" || w.phones[0].stress != 0 ||
      w.phones[1].symbol != consonant) {
    return;
  }
  // The rest of the word is a headword read the same, up to the quality of
  // its vowels ("unbox": "box" bɑks or bɔks). For "unnecessary" the n is
  // written twice, so the rest may also begin with un-'s n (and for
  // "uppermost" up-'s p).
  for (const size_t from : {size_t{2}, size_t{1}}) {
    const std::span<const Phone> rest = std::span(w.phones).subspan(from);
    const Pronunciations* readings = Lookup(context, word.substr(from));
    if (readings == nullptr || MainStress(rest) == kNoPhone) continue;
    for (const std::vector<Phone>& reading : *readings) {
      if (SameConsonants(reading, rest)) {
        w.phones[0].stress = 2;
        // A seam after the prefix keeps its consonant ("unusual"
        // ˌʌnˈjuʒuəl, not ˌʌˈnjuʒuəl where nj begins a syllable).
        const size_t seam = from;
        if (std::find(w.seams.begin(), w.seams.end(), seam) == w.seams.end()) {
          w.seams.insert(std::lower_bound(w.seams.begin(), w.seams.end(), seam),
                         seam);
        }
        return;
      }
    }
  }
}

// The dictionary writes a w between ʊ-like ə and a vowel after ʒ, tʃ, dʒ
// and j ("usually" ˈjuʒəwəli, "individual", "casual", "genuine"), a casual
// glide that learner's dictionaries write as u: ˈjuʒuəli, ˌɪndɪˈvɪdʒuəl,
// ˈdʒɛnjuən.
void DropInsertedW(WordPronunciation& w) {
  for (size_t i = 0; i + 3 < w.phones.size(); ++i) {
    const std::string_view s = w.phones[i].symbol;
    if ((s == "ZH" || s == "CH" || s == "JH" || s == "Y") &&
        w.phones[i + 1].symbol == "AH" && w.phones[i + 1].stress == 0 &&
        w.phones[i + 2].symbol == "W" && IsVowel(w.phones, i + 3)) {
      w.phones[i + 1] = Phone{"UW", 0};
      w.Erase(i + 2);
    }
  }
}

// The y of "beyond" is a consonant between two vowels, which the dictionary
// drops (bɪˈɑnd): a vowel spelled "ey" right before another vowel gets its
// j back, bɪˈjɑnd.
void AddGlideOfEy(WordPronunciation& w) {
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (size_t i = 0; i + 1 < w.phones.size(); ++i) {
    const std::string_view s = w.phones[i].symbol;
    if ((s == "IH" || s == "IY") && w.phones[i].stress == 0 &&
        spelling->Letters(i) == "ey" && IsVowel(w.phones, i + 1)) {
      w.Insert(i + 1, Phone{"Y", kConsonant});
      return;
    }
  }
}

// An unstressed ER right before a stressed vowel is ə + r, and the r begins
// the next syllable, where the stress mark comes before it: "around"
// əˈraʊnd, "correct" kəˈrɛkt, "generation" ˌdʒɛnəˈreɪʃən, not ɚˈaʊnd. At
// a compound's seam the r stays in the first part, as learner's
// dictionaries write it: "overeat" ˌoʊvərˈit, "firearm" ˈfaɪərˌɑrm.
void SplitRBeforeStressedVowel(WordPronunciation& w) {
  for (size_t i = 0; i + 1 < w.phones.size(); ++i) {
    if (w.phones[i].symbol != "ER" || w.phones[i].stress != 0 ||
        !IsVowel(w.phones, i + 1) || w.phones[i + 1].stress == 0) {
      continue;
    }
    w.phones[i] = Phone{"AH", 0};
    // Inserted before the vowel, the r moves a seam there behind it.
    w.Insert(i + 1, Phone{"R", kConsonant});
  }
}

// Secondary stresses a learner's dictionary does not print:
// - on the final -y, -ies, -ied after the main stress ("probably"
//   ˈprɑbəbli, "company", "reality" riˈæləti), and on a final open
//   syllable with oʊ, u or ʌ ("tomorrow" təˈmɑroʊ, "boroughs", "papa"),
//   unless a compound's second part begins there ("rainbow" ˈreɪnˌboʊ);
// - on ɪ right after the main stress when another syllable follows
//   ("hospital" ˈhɑspɪtəl), and on a vowel after the main stress right
//   before another vowel ("actually" ˈæktʃuəli), unless a compound's part
//   begins there;
// - on a short vowel (ɪ ɛ ʌ ə ʊ) right before the main stress, with no
//   vowel between, which is a weak syllable ("important" ɪmˈpɔrtənt,
//   "instead", "enjoy" ɪnˈdʒɔɪ), unless a compound's seam lies between them
//   ("upstairs" ˌʌpˈstɛrz) or it is the prefix un-, up- or non-;
// - on a vowel right before the main stress with no consonant between
//   ("reality" riˈæləti, "create");
// - on a function word as the first part of a compound ("itself" ɪtˈsɛlf,
//   "however" haʊˈɛvɚ, "whatever").
// A word-initial ɛ that loses its stress this way before the main stress is
// ɪ, as learner's dictionaries print en-, em-, ex-: "enjoy" ɪnˈdʒɔɪ.
void DropWeakSecondaryStress(WordPronunciation& w, const RuleContext& context) {
  std::vector<Phone>& p = w.phones;
  const size_t main = MainStress(p);
  if (main == kNoPhone || p[main].stress != 1) return;

  // Final -y and final open oʊ, u.
  const size_t last = VowelBefore(p, p.size());
  if (last != kNoPhone && last > main && p[last].stress == 2) {
    bool inflection_only = true;
    for (size_t i = last + 1; i < p.size(); ++i) {
      const std::string_view s = p[i].symbol;
      if (s != "Z" && s != "S" && s != "D" && s != "T") inflection_only = false;
    }
    const std::string_view s = p[last].symbol;
    const bool open = last + 1 == p.size() || inflection_only;
    const size_t before = VowelBefore(p, last);
    if (open && (s == "IY" || s == "OW" || s == "UW" || s == "AH") &&
        !SeamBetween(w.seams, before, last)) {
      p[last].stress = 0;
    }
  }

  // A vowel after the main stress right before another vowel: "actually"
  // ˈæktʃuəli.
  for (size_t i = main + 1; i + 1 < p.size(); ++i) {
    if (p[i].stress == 2 && p[i + 1].is_vowel() &&
        !SeamBetween(w.seams, main, i)) {
      p[i].stress = 0;
    }
  }

  // ɪ right after the main stress, before another syllable: "hospital"
  // ˈhɑspɪtəl. A compound's part keeps its stress ("outfitter").
  const size_t after = VowelAfter(p, main);
  if (after != kNoPhone && p[after].stress == 2 && p[after].symbol == "IH" &&
      VowelAfter(p, after) != kNoPhone && !SeamBetween(w.seams, main, after)) {
    p[after].stress = 0;
  }

  // The first part of a compound that is a function word.
  if (!w.seams.empty() && context.function_words != nullptr) {
    const std::span<const Phone> head = std::span(p).first(w.seams.front());
    for (size_t cut = 2; cut < w.word.size(); ++cut) {
      const std::string_view part = std::string_view(w.word).substr(0, cut);
      const Pronunciations* readings = Lookup(context, part);
      if (context.function_words->count(part) == 0 || readings == nullptr ||
          std::none_of(readings->begin(), readings->end(),
                       [&](const auto& r) { return SameSymbols(r, head); })) {
        continue;
      }
      for (size_t i = 0; i < head.size(); ++i) {
        if (p[i].stress == 2) p[i].stress = 0;
      }
      break;
    }
  }

  // Right before the main stress.
  const size_t before = VowelBefore(p, main);
  if (before == kNoPhone || p[before].stress != 2) return;
  const std::string_view s = p[before].symbol;
  const bool hiatus = before + 1 == main;
  // ɛr and the like are full vowels; an r that begins the next syllable
  // ("irrevocable" ɪˈrɛvəkəbəl) is not part of the vowel.
  const bool r_coda = p[before + 1].symbol == "R" && !IsVowel(p, before + 2);
  const bool weak =
      (s == "IH" || s == "EH" || s == "AH" || s == "UH") && !r_coda;
  const bool prefix = VowelBefore(p, before) == kNoPhone &&
                      (w.word.starts_with("un") || w.word.starts_with("up") ||
                       w.word.starts_with("non"));
  if ((hiatus || weak) && !prefix && !SeamBetween(w.seams, before, main)) {
    p[before].stress = 0;
    if (s == "EH" && VowelBefore(p, before) == kNoPhone &&
        w.word.starts_with("e")) {
      p[before].symbol = "IH";
    }
  }
}

// Before r a learner's dictionary writes ɪ and ʊ, not i and u: "here" hɪr as
// "near" nɪr, "poor" pʊr as "tour" tʊr. The dictionary mixes IY/IH and
// UW/UH there. An r that begins a stressed syllable ("reread" riˈrid) is no
// part of the vowel before it.
void MergeVowelsBeforeR(WordPronunciation& w) {
  std::vector<Phone>& p = w.phones;
  for (size_t i = 0; i + 1 < p.size(); ++i) {
    if (p[i + 1].symbol != "R") continue;
    if (IsVowel(p, i + 2) && p[i + 2].stress > 0) continue;
    if (p[i].symbol == "IY") p[i].symbol = "IH";
    if (p[i].symbol == "UW") p[i].symbol = "UH";
  }
}

// The vowel spelled au, aw, augh, ough before t, or a before ll, lt, ld,
// ls or lk is ɔ in the American notation, which keeps ɑ and ɔ apart: "cause"
// kɔz as "because" bɪˈkɔz, "taught", "bought", "falling" as "fall", "chalk" as
// "talk". The dictionary has ɑ for some of them.
void ChooseThoughtBySpelling(WordPronunciation& w) {
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (size_t i = 0; i < w.phones.size(); ++i) {
    if (w.phones[i].symbol != "AA") continue;
    if (i + 1 < w.phones.size() && w.phones[i + 1].symbol == "R") continue;
    const std::string_view letters = spelling->Letters(i);
    const std::string_view after = spelling->After(i);
    const bool ough_t = letters == "ough" && after.starts_with("t");
    const bool all =
        letters == "a" && (after.starts_with("ll") || after.starts_with("lt") ||
                           after.starts_with("ld") || after.starts_with("ls") ||
                           after.starts_with("lk"));
    if (letters == "au" || letters == "aw" || letters == "augh" || ough_t ||
        all) {
      w.phones[i].symbol = "AO";
    }
  }
}

// The n of "govern-" before m, which the dictionary drops in some words
// ("governmental" ˈɡʌvɚmɛntəl): ER then M with a silent n between them in
// the spelling gets its n, ˌɡʌvɚnˈmɛntəl.
void RestoreNBeforeM(WordPronunciation& w) {
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (!spelling) return;
  for (size_t i = 0; i + 1 < w.phones.size(); ++i) {
    if (w.phones[i].symbol == "ER" && w.phones[i + 1].symbol == "M" &&
        spelling->span(i + 1).begin == spelling->span(i).end + 1 &&
        spelling->word()[spelling->span(i).end] == 'n') {
      w.Insert(i + 1, Phone{"N", kConsonant});
      return;
    }
  }
}

// The unstressed e of the prefixes re-, de-, pre-, be- and e- before a
// consonant and the main stress is ɪ, as learner's dictionaries print it and
// as the dictionary has it in most such words ("remember" rɪˈmɛmbɚ):
// "report" rɪˈpɔrt, not riˈpɔrt; "reduce" rɪˈdus, not rəˈdus; a
// word-initial ɛ so ("employee" ɪmˈplɔɪi, "engaged"). Before a vowel it
// stays i ("react" riˈækt, "create").
void WeakenPrefixE(WordPronunciation& w) {
  const std::string_view word = w.word;
  if (!(word.starts_with("re") || word.starts_with("de") ||
        word.starts_with("pre") || word.starts_with("be") ||
        word.starts_with("e"))) {
    return;
  }
  const auto vowel = std::find_if(w.phones.begin(), w.phones.end(),
                                  [](const Phone& p) { return p.is_vowel(); });
  const size_t first = static_cast<size_t>(vowel - w.phones.begin());
  if (vowel == w.phones.end() ||
      (w.phones[first].symbol != "IY" && w.phones[first].symbol != "EH" &&
       w.phones[first].symbol != "AH") ||
      w.phones[first].stress != 0 || first + 1 >= w.phones.size() ||
      w.phones[first + 1].is_vowel()) {
    return;
  }
  if (w.phones[first].symbol == "EH" && first != 0) return;  // "employee"
  const size_t next = VowelAfter(w.phones, first);
  if (next == kNoPhone || w.phones[next].stress == 0) return;
  const std::optional<Spelling> spelling = AlignSpelling(w.word, w.phones);
  if (spelling && spelling->Letters(first) == "e") {
    w.phones[first].symbol = "IH";
  }
}

// A final unstressed a is ə: "Africa" ˈæfrɪkə, not ˈæfrəkɑ, as "America".
// The dictionary has ɑ or æ there in some words.
void ReduceFinalA(WordPronunciation& w) {
  if (w.phones.empty() || !w.word.ends_with("a")) return;
  Phone& last = w.phones.back();
  if ((last.symbol == "AA" || last.symbol == "AE") && last.stress == 0 &&
      w.phones.size() > 1) {
    last = Phone{"AH", 0};
  }
}

// General American drops the yod after t, d, n, s, z, l and θ before a
// stressed u ("tune" tun, "new" nu); the dictionary keeps it in a few words
// ("endure" ɛndˈjʊr). It goes there too: ɪnˈdʊr. An unstressed u keeps it,
// as the consonant ends the syllable before ("menu" ˈmɛnju, "value",
// "continue"). The British rules put it back where British English says it.
void DropAlveolarYod(WordPronunciation& w) {
  for (size_t i = 1; i + 1 < w.phones.size(); ++i) {
    const std::string_view c = w.phones[i - 1].symbol;
    const Phone& vowel = w.phones[i + 1];
    if (w.phones[i].symbol == "Y" && vowel.stress > 0 &&
        (vowel.symbol == "UW" || vowel.symbol == "UH") &&
        (c == "T" || c == "D" || c == "N" || c == "S" || c == "Z" || c == "L" ||
         c == "TH") &&
        !SeamBetween(w.seams, i - 1, i)) {  // "unusual" ˌʌnˈjuʒuəl
      w.Erase(i);
    }
  }
}

void ApplyCommonRules(WordPronunciation& w, const RuleContext& context) {
  NormalizeStress(w.phones);
  ReduceFinalA(w);
  WeakenPrefixE(w);
  ApplyUnPrefix(w, context);
  ApplyDisPrefix(w, context);
  StressParticleVerb(w, context);
  WeakenAdPrefix(w);
  DropAlveolarYod(w);
  RestoreNBeforeM(w);
  DropInsertedW(w);
  FullUBeforeVowel(w);
  AddGlideOfEy(w);
  SettleSuffixVowels(w, context);
  DropWeakSecondaryStress(w, context);
  SplitRBeforeStressedVowel(w);
  MergeVowelsBeforeR(w);
  ChooseThoughtBySpelling(w);
  ReduceUnstressedPalm(w);
}

bool ReadAsLetterNames(WordPronunciation& w,
                       const PronunciationLookup& lookup) {
  const std::string_view word = w.word;
  if (word.size() < 2 || !lookup) return false;
  std::vector<size_t> starts;
  size_t pos = 0;
  for (char c : word) {
    if (c < 'a' || c > 'z') return false;
    const Pronunciations* names = lookup(std::string_view(&c, 1));
    if (names == nullptr) return false;
    bool matched = false;
    for (const std::vector<Phone>& name : *names) {
      if (MainStress(name) == kNoPhone || pos + name.size() > w.phones.size()) {
        continue;
      }
      if (SameSymbols(name, std::span(w.phones).subspan(pos, name.size()))) {
        starts.push_back(pos);
        pos += name.size();
        matched = true;
        break;
      }
    }
    if (!matched) return false;
  }
  if (pos != w.phones.size()) return false;
  w.seams.assign(starts.begin() + 1, starts.end());
  // Each name keeps its stress, the last one the main stress: ˌɛksˌɛmˈɛl.
  starts.push_back(w.phones.size());
  for (size_t k = 0; k + 1 < starts.size(); ++k) {
    const bool last = k + 2 == starts.size();
    bool stressed = false;
    for (size_t i = starts[k]; i < starts[k + 1]; ++i) {
      if (w.phones[i].stress <= 0) continue;  // unstressed, or a consonant
      w.phones[i].stress = stressed ? 0 : last ? 1 : 2;
      stressed = true;
    }
  }
  return true;
}

}  // namespace orvane::cmudict
