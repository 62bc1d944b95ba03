// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "annotation/guess_source.h"
#include "guesser/accent.h"
#include "guesser/spelling_to_sound.h"
#include "guesser/word_forms.h"

namespace orvane {

class JsonValue;

// Guesses the pronunciation of words a dictionary lacks, in the notation
// and accent of that dictionary. Strategies, in order:
// 1. parts: a partial form's edges ("-abc"), -'s, hyphenated words
//    (machine-readable), each part resolved on its own;
// 2. numbers as read (2007, 1990s, 22nd, 3.0), from the dictionary's
//    number words;
// 3. letters mixed with digits (X11, UTF8), words in capitals as letter
//    names (GPL ˌdʒiˌpiˈɛl) unless they read as a word (POSIX), words in
//    mixed case by their parts (GitHub);
// 4. forms of known words: -s, -ed, -ing, -er, -est, -ly, -ness, -ful,
//    -less, -ment, -able, the other spelling (-ise/-ize, -our/-or, ...),
//    prefixes (un-, re-, in-, ...), and the base of a known inflected form
//    (hope from hoped), the base's stress kept;
// 5. the spelling read by `spelling` (eSpeak NG), when there is one;
//    without it, closed compounds of two known parts (readline).
// The endings' and prefixes' sounds are taken from the dictionary's own
// entries for common derived words (boxes, wanted, unhappy, ...), so that
// they follow its notation.
//
// The spelling reading judges the forms of step 4: of several, the one it
// agrees with (loosely: LooseSounds) is taken; a form that is often wrong
// (-er, -est, -ly, -ment, -able, prefixes: "number" is not numb + -er) only
// when it agrees; an -ed only when it has as many syllables (wicked is no
// wick + t); the others (-s, -ing, ...) stand against it.
//
// Guesses are kept: asking again for a word costs one hash lookup. The
// guesser reads `dictionary` on every new guess; call Clear() after the
// dictionary changes. Used from one thread.
class Guesser final : public GuessSource {
 public:
  // `dictionary` and `spelling` (may be null: no spelling guesses) must
  // outlive the guesser; neither is owned.
  Guesser(const JsonValue& dictionary, Accent accent,
          SpellingToSound* spelling);

  // The dictionary's transcription of `word` when it has one, or else the
  // guess; empty when there is neither.
  std::u16string Lookup(std::u16string_view word);

  // GuessSource: the guess for `word` (never the dictionary's own entry
  // for `word` itself), or empty; empty for words of more than 64 code
  // units.
  std::u16string Guess(std::u16string_view word) override;

  // Forgets every guess and relearns the endings' sounds: for a changed
  // dictionary.
  void Clear();

  Accent accent() const { return accent_; }

 private:
  struct Affixes {
    std::u16string plural_after_sibilant;  // ɪz
    std::u16string past_after_dental;      // ɪd
    std::u16string ing, er, est, ly, ness, ful, less, ment, able;
    // Each prefix's sound, and whether the dictionary stresses it.
    std::map<std::u16string_view, std::pair<std::u16string, bool>> prefixes;
  };

  std::u16string Known(std::u16string_view word) const;
  std::u16string Resolve(std::u16string_view word, int depth);
  std::u16string GuessUncached(std::u16string_view word, int depth);
  std::u16string FromNumber(std::u16string_view word);
  std::u16string FromLettersAndDigits(std::u16string_view word, int depth);
  std::u16string FromCapitals(std::u16string_view word);
  std::u16string FromParts(std::u16string_view word, int depth);
  // A reading from known words, and how far it is trusted against the
  // reading of the spelling.
  enum class Trust {
    kReliable,       // -s, -ing, a base from its inflected form
    kSameSyllables,  // -ed: wicked is no wick + t
    kNeedsAgreement  // often wrong: numb + -er for "number"
  };
  struct Candidate {
    std::u16string guess;
    Trust trust;
  };
  void AddWordFormCandidates(std::u16string_view word, int depth,
                             std::vector<Candidate>& candidates);
  void AddDerivedWordCandidates(std::u16string_view word,
                                std::vector<Candidate>& candidates);
  std::u16string Choose(std::u16string_view word,
                        const std::vector<Candidate>& candidates);
  // Changes `base` as `form` asks (happy: happi- ə); false when its sound
  // does not allow it.
  static bool ChangeBase(const WordForm& form, std::u16string& base);
  // The sound `affix` adds after `base`; empty for kVariant and kPrefix.
  std::u16string_view Ending(Affix affix, std::u16string_view base) const;
  static Trust TrustOf(Affix affix);
  std::u16string FromCompound(std::u16string_view word, int depth);
  // The base's sound in `sound`, the sound of a word made by `affix`; empty
  // when `sound` does not end as that affix makes words end.
  std::u16string BaseOf(std::u16string_view sound, Affix affix) const;
  // The base's sound in `sound`, the sound of a word that begins with
  // `prefix`; empty when it does not begin with the prefix's sound.
  std::u16string AfterPrefix(std::u16string_view sound,
                             std::u16string_view prefix) const;
  std::u16string Derived(std::u16string_view word, int depth);
  std::u16string LetterNames(std::u16string_view letters) const;
  // `base` (the sound of `base_word`) as it stands before `ending`: in
  // British English with the r its spelling ends in when the ending begins
  // with a vowel (care keə, caring ˈkeərɪŋ).
  std::u16string LinkingR(std::u16string_view base,
                          std::u16string_view base_word,
                          std::u16string_view ending) const;
  // `base` with the -s ending its last sound takes.
  std::u16string PluralOf(std::u16string_view base) const;
  std::u16string Spelled(std::u16string_view word);
  void LearnAffixes();

  const JsonValue& dictionary_;
  Accent accent_;
  SpellingToSound* spelling_;
  Affixes affixes_;
  std::unordered_map<std::u16string, std::u16string> guesses_;
  std::unordered_map<std::u16string, std::u16string> spelled_;
};

}  // namespace orvane
