// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/word_forms.h"

#include <algorithm>

namespace orvane {
namespace {

using BaseChange = WordForm::BaseChange;

char16_t Lower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }

bool IsVowelLetter(char16_t c) {
  c = Lower(c);
  return c == u'a' || c == u'e' || c == u'i' || c == u'o' || c == u'u' ||
         c == u'y';
}

bool IsConsonantLetter(char16_t c) {
  return (IsLower(c) || IsUpper(c)) && !IsVowelLetter(c);
}

bool EndsWith(std::u16string_view word, std::u16string_view ending) {
  if (word.size() < ending.size()) return false;
  for (size_t i = 0; i < ending.size(); ++i) {
    if (Lower(word[word.size() - ending.size() + i]) != ending[i]) {
      return false;
    }
  }
  return true;
}

bool StartsWith(std::u16string_view word, std::u16string_view start) {
  if (word.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i) {
    if (Lower(word[i]) != start[i]) return false;
  }
  return true;
}

// `stem` followed by `ending` (lower-case letters), in capitals when the
// stem ends in one, so that "HAPPILY" gives "HAPPY".
std::u16string WithEnding(std::u16string_view stem,
                          std::u16string_view ending) {
  std::u16string word(stem);
  const bool upper = !stem.empty() && IsUpper(stem.back());
  for (const char16_t c : ending) {
    word += upper && IsLower(c) ? static_cast<char16_t>(c - u'a' + u'A') : c;
  }
  return word;
}

// A base long enough, and with a vowel letter, to be trusted as one.
bool IsLikelyBase(std::u16string_view base, size_t min_letters = 3) {
  return base.size() >= min_letters &&
         std::any_of(base.begin(), base.end(), IsVowelLetter);
}

// Whether a stem before -ed, -ing, -er or -est may have lost a final e.
enum class E { kFirst, kSecond, kNever };

E TakesE(std::u16string_view stem) {
  const size_t n = stem.size();
  const char16_t last = Lower(stem[n - 1]);
  const char16_t before = n >= 2 ? Lower(stem[n - 2]) : u'\0';
  if (last == u'v' || last == u'u' || (last == u'c' && before != u'i') ||
      ((last == u's' || last == u'z') && before != last)) {
    return E::kFirst;
  }
  if (last == u'g' &&
      (before == u'n' || before == u'r' || before == u'd' || before == u'l')) {
    return before == u'n' ? E::kSecond : E::kFirst;
  }
  // Nouns in -th have verbs in -the (bath, bathe; breath, breathe).
  if (last == u'h' && before == u't') return E::kSecond;
  const bool single_vowel_before = n >= 2 && IsVowelLetter(before) &&
                                   before != u'y' &&
                                   (n < 3 || !IsVowelLetter(stem[n - 3]));
  if (IsConsonantLetter(last) && last != u'w' && last != u'x' && last != u'y' &&
      single_vowel_before) {
    return E::kFirst;
  }
  return E::kNever;
}

class FormList {
 public:
  explicit FormList(std::vector<WordForm>& forms) : forms_(forms) {}

  void Add(Affix affix, std::u16string base, size_t min_letters = 3,
           BaseChange change = BaseChange::kNone) {
    if (IsLikelyBase(base, min_letters)) AddAny(affix, std::move(base), change);
  }

  void AddAny(Affix affix, std::u16string_view base,
              BaseChange change = BaseChange::kNone) {
    WordForm form{affix, std::u16string(base), {}, change};
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) {
      forms_.push_back(std::move(form));
    }
  }

  // The bases of an ending that may drop a final e (hoped: hope), double a
  // final consonant (stopped: stop) or turn a final y into i (copied:
  // copy). The e comes first where English spelling drops one (a single
  // vowel and consonant, hop-; a final v, c, s, z or u, leav-, danc-,
  // caus-, argu-), after the stem itself where both are words ending in ng
  // or th (singing, changing; bathing, breathing), and not at all after
  // other clusters (wanting, passing).
  void AddStemBases(Affix affix, std::u16string_view stem,
                    size_t min_letters = 3) {
    if (stem.empty()) return;
    const char16_t last = Lower(stem.back());
    const std::u16string with_e = WithEnding(stem, u"e");
    switch (TakesE(stem)) {
      case E::kFirst:
        Add(affix, with_e, min_letters);
        Add(affix, std::u16string(stem), min_letters);
        break;
      case E::kSecond:
        Add(affix, std::u16string(stem), min_letters);
        Add(affix, with_e, min_letters);
        break;
      case E::kNever:
        Add(affix, std::u16string(stem), min_letters);
        break;
    }
    if (stem.size() >= 2 && IsConsonantLetter(last) &&
        last == Lower(stem[stem.size() - 2])) {
      Add(affix, std::u16string(stem.substr(0, stem.size() - 1)), min_letters);
    }
    if (last == u'i') {
      Add(affix, WithEnding(stem.substr(0, stem.size() - 1), u"y"),
          min_letters);
    }
  }

 private:
  std::vector<WordForm>& forms_;
};

void AddPluralForms(std::u16string_view word, FormList& list) {
  if (EndsWith(word, u"'s")) {  // any word takes a possessive: GPL's
    if (word.size() > 2)
      list.AddAny(Affix::kPlural, word.substr(0, word.size() - 2));
    return;
  }
  if (!EndsWith(word, u"s") || EndsWith(word, u"ss") || EndsWith(word, u"us") ||
      EndsWith(word, u"is")) {
    return;
  }
  const std::u16string_view stem = word.substr(0, word.size() - 1);
  list.Add(Affix::kPlural, std::u16string(stem));
  if (EndsWith(word, u"es")) {
    const std::u16string_view es_stem = word.substr(0, word.size() - 2);
    if (EndsWith(es_stem, u"s") || EndsWith(es_stem, u"x") ||
        EndsWith(es_stem, u"z") || EndsWith(es_stem, u"ch") ||
        EndsWith(es_stem, u"sh") || EndsWith(es_stem, u"o")) {
      list.Add(Affix::kPlural, std::u16string(es_stem), 2);
    }
    if (EndsWith(es_stem, u"zz")) {
      list.Add(Affix::kPlural,
               std::u16string(es_stem.substr(0, es_stem.size() - 1)));
    }
  }
  if (EndsWith(word, u"ies")) {
    list.Add(Affix::kPlural, WithEnding(word.substr(0, word.size() - 3), u"y"));
  }
}

void AddEndingForms(std::u16string_view word, FormList& list) {
  const size_t n = word.size();
  if (n >= 5 && EndsWith(word, u"ed")) {
    list.AddStemBases(Affix::kPast, word.substr(0, n - 2));
  }
  if (n >= 5 && EndsWith(word, u"ing")) {
    const std::u16string_view stem = word.substr(0, n - 3);
    list.AddStemBases(Affix::kIng, stem, 2);
    if (EndsWith(stem, u"y")) {  // dying: die
      list.Add(Affix::kIng, WithEnding(stem.substr(0, stem.size() - 1), u"ie"),
               3);
    }
  }
  if (n >= 5 && EndsWith(word, u"er")) {
    list.AddStemBases(Affix::kComparative, word.substr(0, n - 2));
  }
  if (n >= 6 && EndsWith(word, u"est")) {
    list.AddStemBases(Affix::kSuperlative, word.substr(0, n - 3));
  }
  if (n >= 5 && EndsWith(word, u"ly")) {
    const std::u16string_view stem = word.substr(0, n - 2);
    if (EndsWith(word, u"ily")) {
      list.Add(Affix::kAdverb, WithEnding(word.substr(0, n - 3), u"y"), 3,
               BaseChange::kFinalYWeakens);
    }
    if (IsConsonantLetter(stem.back())) {
      list.Add(Affix::kAdverb, WithEnding(stem, u"le"), 3,
               BaseChange::kFinalLeDrops);
    }
    list.Add(Affix::kAdverb, std::u16string(stem));
    if (EndsWith(word, u"ically")) {
      list.Add(Affix::kAdverb, std::u16string(word.substr(0, n - 4)));
    }
  }
  // -ful and -less keep the base as it is but for a y (beautiful); -ment
  // keeps it whole (agreement); -able drops an e (usable).
  const struct {
    Affix affix;
    std::u16string_view ending;
  } kWordEndings[] = {{Affix::kFul, u"ful"}, {Affix::kLess, u"less"}};
  for (const auto& e : kWordEndings) {
    if (n < e.ending.size() + 3 || !EndsWith(word, e.ending)) continue;
    const std::u16string_view stem = word.substr(0, n - e.ending.size());
    if (EndsWith(stem, u"i")) {
      list.Add(e.affix, WithEnding(stem.substr(0, stem.size() - 1), u"y"), 3,
               e.affix == Affix::kFul ? BaseChange::kFinalYWeakens
                                      : BaseChange::kNone);
    }
    list.Add(e.affix, std::u16string(stem));
  }
  if (n >= 7 && EndsWith(word, u"ment")) {
    list.Add(Affix::kMent, std::u16string(word.substr(0, n - 4)));
  }
  if (n >= 7 && EndsWith(word, u"able")) {
    list.AddStemBases(Affix::kAble, word.substr(0, n - 4));
  }
  if (n >= 6 && EndsWith(word, u"ness")) {
    const std::u16string_view stem = word.substr(0, n - 4);
    list.Add(Affix::kNess, std::u16string(stem));
    if (EndsWith(stem, u"i")) {
      list.Add(Affix::kNess, WithEnding(stem.substr(0, stem.size() - 1), u"y"));
    }
  }
}

// Adds `word` with its last `from` replaced by `to`, where that `from`
// ends at most `tail` letters before the end and has at least `min_before`
// letters before it.
void AddReplaced(std::u16string_view word, std::u16string_view from,
                 std::u16string_view to, size_t tail, size_t min_before,
                 FormList& list) {
  if (word.size() < from.size()) return;
  for (size_t pos = word.size() - from.size() + 1; pos-- > min_before;) {
    if (pos + from.size() + tail < word.size()) return;
    if (!StartsWith(word.substr(pos), from)) continue;
    std::u16string variant = WithEnding(word.substr(0, pos), to);
    variant += word.substr(pos + from.size());
    // travelled gives traveled; traveled gives travelled, not travellled.
    if (variant.find(u"lll") == std::u16string::npos) {
      list.Add(Affix::kVariant, std::move(variant));
    }
    return;
  }
}

// British and American spellings of one word: -ise/-ize, -yse/-yze,
// -our/-or, -re/-er, -ogue/-og, -ence/-ense, -mme/-m, and -ll-/-l- before
// an ending. Each is tried both ways; only a spelling the dictionary holds
// is ever used.
void AddVariantForms(std::u16string_view word, FormList& list) {
  struct Swap {
    std::u16string_view a;
    std::u16string_view b;
    size_t tail;        // letters the swapped part may stand before the end
    size_t min_before;  // letters that must come before it
  };
  constexpr Swap kSwaps[] = {
      {u"is", u"iz", 6, 2},     {u"ys", u"yz", 5, 2},
      {u"our", u"or", 4, 2},    {u"tre", u"ter", 1, 2},
      {u"bre", u"ber", 1, 2},   {u"ogue", u"og", 1, 3},
      {u"ence", u"ense", 1, 2}, {u"mme", u"m", 1, 4},
      {u"lled", u"led", 0, 2},  {u"lling", u"ling", 0, 2},
      {u"ller", u"ler", 1, 2}};
  for (const Swap& swap : kSwaps) {
    AddReplaced(word, swap.a, swap.b, swap.tail, swap.min_before, list);
    AddReplaced(word, swap.b, swap.a, swap.tail, swap.min_before, list);
  }
}

}  // namespace

const std::vector<std::u16string_view>& KnownPrefixes() {
  static const std::vector<std::u16string_view> kPrefixes = [] {
    std::vector<std::u16string_view> prefixes = {
        u"counter", u"inter", u"multi", u"hyper", u"micro", u"super", u"under",
        u"over",    u"anti",  u"auto",  u"semi",  u"post",  u"sub",   u"non",
        u"pre",     u"mis",   u"dis",   u"un",    u"re",    u"de",    u"co"};
    std::stable_sort(prefixes.begin(), prefixes.end(),
                     [](auto a, auto b) { return a.size() > b.size(); });
    return prefixes;
  }();
  return kPrefixes;
}

std::vector<WordForm> FindWordForms(std::u16string_view word) {
  std::vector<WordForm> forms;
  FormList list(forms);
  AddPluralForms(word, list);
  AddEndingForms(word, list);
  AddVariantForms(word, list);
  for (const std::u16string_view prefix : KnownPrefixes()) {
    if (!StartsWith(word, prefix)) continue;
    const std::u16string_view base = word.substr(prefix.size());
    if (!IsLikelyBase(base)) continue;
    WordForm form{Affix::kPrefix, std::u16string(base), prefix};
    if (std::find(forms.begin(), forms.end(), form) == forms.end()) {
      forms.push_back(std::move(form));
    }
  }
  return forms;
}

std::vector<DerivedWord> FindDerivedWords(std::u16string_view word) {
  std::vector<DerivedWord> words;
  const size_t n = word.size();
  if (n < 3 || !IsLikelyBase(word)) return words;
  const char16_t last = Lower(word.back());
  auto add = [&](Affix affix, std::u16string derived) {
    DerivedWord entry{affix, std::move(derived)};
    if (std::find(words.begin(), words.end(), entry) == words.end()) {
      words.push_back(std::move(entry));
    }
  };
  const bool sibilant = EndsWith(word, u"s") || EndsWith(word, u"x") ||
                        EndsWith(word, u"z") || EndsWith(word, u"ch") ||
                        EndsWith(word, u"sh");
  const bool consonant_y = last == u'y' && !IsVowelLetter(word[n - 2]);
  const std::u16string_view stem_y = word.substr(0, n - 1);  // cop(y)
  // Plural and third person.
  if (consonant_y) {
    add(Affix::kPlural, WithEnding(stem_y, u"ies"));
  } else {
    add(Affix::kPlural, WithEnding(word, sibilant ? u"es" : u"s"));
  }
  add(Affix::kPlural, WithEnding(word, u"'s"));
  // The endings that begin with a vowel: a final e goes, a final y after a
  // consonant becomes i (except before -ing), a final consonant after a
  // single vowel may double.
  const bool final_e = last == u'e';
  const std::u16string_view stem = final_e ? word.substr(0, n - 1) : word;
  const bool may_double =
      IsConsonantLetter(last) && last != u'w' && last != u'x' && last != u'y' &&
      n >= 3 && IsVowelLetter(word[n - 2]) && !IsVowelLetter(word[n - 3]);
  const struct {
    Affix affix;
    std::u16string_view ending;
  } kEndings[] = {{Affix::kPast, u"ed"},
                  {Affix::kIng, u"ing"},
                  {Affix::kComparative, u"er"},
                  {Affix::kSuperlative, u"est"}};
  for (const auto& e : kEndings) {
    if (consonant_y && e.affix != Affix::kIng) {
      std::u16string ending(1, u'i');
      ending += e.ending;
      add(e.affix, WithEnding(stem_y, ending));
      continue;
    }
    add(e.affix, WithEnding(stem, e.ending));
    if (may_double) {
      std::u16string ending(1, last);
      ending += e.ending;
      add(e.affix, WithEnding(word, ending));
    }
  }
  add(Affix::kAdverb,
      consonant_y ? WithEnding(stem_y, u"ily") : WithEnding(word, u"ly"));
  // Endings that begin with a consonant keep the word whole, but for the
  // y after a consonant (happiness).
  const struct {
    Affix affix;
    std::u16string_view ending;
  } kWordEndings[] = {{Affix::kNess, u"ness"},
                      {Affix::kFul, u"ful"},
                      {Affix::kLess, u"less"},
                      {Affix::kMent, u"ment"}};
  for (const auto& e : kWordEndings) {
    std::u16string ending(consonant_y ? u"i" : u"");
    ending += e.ending;
    add(e.affix, WithEnding(consonant_y ? stem_y : word, ending));
  }
  for (const std::u16string_view prefix : KnownPrefixes()) {
    DerivedWord entry{Affix::kPrefix, std::u16string(prefix), prefix};
    entry.word += word;
    words.push_back(std::move(entry));
  }
  return words;
}

std::vector<std::pair<std::u16string, std::u16string>> CompoundSplits(
    std::u16string_view word) {
  std::vector<std::pair<std::u16string, std::u16string>> splits;
  constexpr size_t kMinPart = 3;
  if (word.size() < 2 * kMinPart) return splits;
  for (size_t first = kMinPart; first + kMinPart <= word.size(); ++first) {
    const std::u16string_view a = word.substr(0, first);
    const std::u16string_view b = word.substr(first);
    if (!IsLikelyBase(a) || !IsLikelyBase(b)) continue;
    splits.emplace_back(a, b);
  }
  return splits;  // the first part grows, so the second shrinks
}

std::vector<std::u16string> CamelCaseParts(std::u16string_view word) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  for (size_t i = 1; i < word.size(); ++i) {
    const bool lower_to_upper = IsLower(word[i - 1]) && IsUpper(word[i]);
    // The last capital of a run of capitals begins the next part when a
    // small letter follows it: SSL|Context, C|Make.
    const bool caps_to_word = IsUpper(word[i - 1]) && IsUpper(word[i]) &&
                              i + 1 < word.size() && IsLower(word[i + 1]);
    if (lower_to_upper || caps_to_word) {
      parts.emplace_back(word.substr(start, i - start));
      start = i;
    }
  }
  parts.emplace_back(word.substr(start));
  return parts;
}

}  // namespace orvane
