// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// The ways a word may be made from other words, read from its spelling
// alone. Which of them hold is for the dictionary to tell (the guesser
// looks the bases up); this file only lists the candidates, the likelier
// first.

// What an ending or a beginning adds to the sound of its base.
enum class Affix {
  kPlural,       // -s, -es, -'s: s, z or ɪz after the base's last sound
  kPast,         // -ed: t, d or ɪd
  kIng,          // -ing
  kComparative,  // -er
  kSuperlative,  // -est
  kAdverb,       // -ly
  kNess,         // -ness
  kFul,          // -ful
  kLess,         // -less
  kMent,         // -ment
  kAble,         // -able
  kVariant,      // another spelling of the same word (-ise/-ize, -our/-or)
  kPrefix,       // a prefix before the base (un-, re-, ...)
};

// One candidate: `base` made into the word by `affix`. `prefix` names the
// prefix for kPrefix. `base_change` tells how the base's sound changes
// before the ending.
struct WordForm {
  enum class BaseChange {
    kNone,
    kFinalYWeakens,  // happy -> happily, beauty -> beautiful: the base's
                     // final i becomes ə
    kFinalLeDrops,   // gentle -> gently: the base's final əl (or l) goes
  };
  Affix affix;
  std::u16string base;
  std::u16string_view prefix = {};
  BaseChange base_change = BaseChange::kNone;

  bool operator==(const WordForm&) const = default;
};

// The candidate bases of `word` (ASCII letters and apostrophes, any case;
// the bases keep the word's case) for each ending and prefix this file
// knows, the likelier reading of each ending first. Bases of fewer than
// three letters, or without a vowel letter, are not offered for the
// endings that would too often misread short words ("his", "bed", "bring").
std::vector<WordForm> FindWordForms(std::u16string_view word);

// A word made from another by an ending: "hoped" from "hope".
struct DerivedWord {
  Affix affix;  // any but kVariant
  std::u16string word;
  std::u16string_view prefix = {};  // for kPrefix

  bool operator==(const DerivedWord&) const = default;
};

// The words `word` is the base of by the endings and prefixes
// FindWordForms knows, as English spells them (hope: hopes, hoped, hoping,
// hopeful, unhope...; stop: stopped; copy: copies, copied), the plural and
// past forms first, the prefixed words last. Nothing for words of fewer
// than three letters.
std::vector<DerivedWord> FindDerivedWords(std::u16string_view word);

// The prefixes FindWordForms knows, longest first.
const std::vector<std::u16string_view>& KnownPrefixes();

// The splits of a closed compound into two parts of at least three letters
// each, the longer second part first ("namespace": name + space before
// names + pace).
std::vector<std::pair<std::u16string, std::u16string>> CompoundSplits(
    std::u16string_view word);

// The parts of a word written in mixed case: "GitHub" Git Hub, "OpenSSL"
// Open SSL, "iPhone" i Phone, "SSLContext" SSL Context. A word with no
// change of case inside (all lower, all capitals, capitalised) gives itself.
std::vector<std::u16string> CamelCaseParts(std::u16string_view word);

}  // namespace orvane
