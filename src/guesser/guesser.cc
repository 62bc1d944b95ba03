// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/guesser.h"

#include <algorithm>
#include <array>
#include <vector>

#include "dictionary/dictionary.h"
#include "guesser/letters.h"
#include "guesser/numbers.h"
#include "guesser/transcription_text.h"
#include "guesser/word_forms.h"

namespace orvane {
namespace {

// How many forms deep a base may itself be made from another word
// (redirections: re- + directions, direction + -s).
constexpr int kMaxDerivationDepth = 2;

// Longer words (a pasted checksum, a run of letters) get no guess: no
// strategy reads them sensibly, and splitting them costs time that grows
// with the square of their length.
constexpr size_t kMaxGuessedLength = 64;

// Beyond this many kept guesses the cache starts afresh, so that a long
// session of typing (every unfinished word is guessed too) stays small.
constexpr size_t kMaxKeptGuesses = 200000;

using Pair = std::pair<std::u16string_view, std::u16string_view>;

// Derived words and their bases, whose entries show how the dictionary
// writes an ending or a prefix.
constexpr Pair kSibilantPlurals[] = {
    {u"boxes", u"box"},       {u"buses", u"bus"},    {u"wishes", u"wish"},
    {u"churches", u"church"}, {u"judges", u"judge"}, {u"roses", u"rose"},
    {u"classes", u"class"},   {u"pieces", u"piece"}, {u"places", u"place"},
    {u"changes", u"change"},  {u"faces", u"face"},   {u"sizes", u"size"}};
// Past forms after t or d, where the ending is its own syllable; LearnAffixes subtracts each
// base's sound from the past form's sound to learn that ending.
constexpr Pair kDentalPasts[] = {
    {u"wanted", u"want"},     {u"needed", u"need"},   {u"started", u"start"},
    {u"added", u"add"},       {u"ended", u"end"},     {u"waited", u"wait"},
    {u"decided", u"decide"},  {u"visited", u"visit"}, {u"created", u"create"},
    {u"included", u"include"}};
constexpr Pair kIngs[] = {{u"going", u"go"},     {u"doing", u"do"},
                          {u"seeing", u"see"},   {u"playing", u"play"},
                          {u"reading", u"read"}, {u"working", u"work"},
                          {u"looking", u"look"}, {u"thinking", u"think"}};
// Agent nouns such as teacher are here too because their ending is written the same; all of them
// teach the single sound stored as affixes_.er.
constexpr Pair kComparatives[] = {{u"faster", u"fast"},   {u"older", u"old"},
                                  {u"smaller", u"small"}, {u"higher", u"high"},
                                  {u"teacher", u"teach"}, {u"player", u"play"},
                                  {u"worker", u"work"},   {u"reader", u"read"}};
constexpr Pair kSuperlatives[] = {
    {u"fastest", u"fast"}, {u"oldest", u"old"}, {u"smallest", u"small"},
    {u"highest", u"high"}, {u"newest", u"new"}, {u"greatest", u"great"}};
constexpr Pair kAdverbs[] = {{u"quickly", u"quick"}, {u"slowly", u"slow"},
                             {u"badly", u"bad"},     {u"nearly", u"near"},
                             {u"mostly", u"most"},   {u"recently", u"recent"},
                             {u"softly", u"soft"},   {u"kindly", u"kind"}};
constexpr Pair kNesses[] = {{u"kindness", u"kind"}, {u"darkness", u"dark"},
                            {u"sadness", u"sad"},   {u"weakness", u"weak"},
                            {u"illness", u"ill"},   {u"fitness", u"fit"},
                            {u"goodness", u"good"}};

constexpr Pair kFuls[] = {{u"careful", u"care"}, {u"helpful", u"help"},
                          {u"useful", u"use"},   {u"powerful", u"power"},
                          {u"hopeful", u"hope"}, {u"thankful", u"thank"}};
constexpr Pair kLesses[] = {{u"careless", u"care"}, {u"helpless", u"help"},
                            {u"useless", u"use"},   {u"homeless", u"home"},
                            {u"endless", u"end"},   {u"hopeless", u"hope"}};
constexpr Pair kMents[] = {
    {u"payment", u"pay"},     {u"movement", u"move"},
    {u"agreement", u"agree"}, {u"statement", u"state"},
    {u"treatment", u"treat"}, {u"management", u"manage"}};
constexpr Pair kAbles[] = {
    {u"washable", u"wash"},     {u"breakable", u"break"},
    {u"acceptable", u"accept"}, {u"drinkable", u"drink"},
    {u"enjoyable", u"enjoy"},   {u"understandable", u"understand"}};

// One prefix, six words made with it and the sound to use per accent. The `british` sound is also
// used only when no example pair leaves a remainder.
struct PrefixExamples {
  std::u16string_view prefix;
  std::array<Pair, 6> words;
  std::u16string_view american;  // when the dictionary shows none
  std::u16string_view british;
};

// LearnAffixes turns each entry into affixes_.prefixes[prefix]. Word-form and derived-word
// analyses look prefixes up by this spelling, so a prefix missing here and from KnownPrefixes
// yields no candidate.
constexpr PrefixExamples kPrefixExamples[] = {
    {u"un",
     {{{u"unhappy", u"happy"},
       {u"unable", u"able"},
       {u"unknown", u"known"},
       {u"unusual", u"usual"},
       {u"unclear", u"clear"},
       {u"unfair", u"fair"}}},
     u"ʌn",
     u"ʌn"},
    {u"re",
     {{{u"redo", u"do"},
       {u"rewrite", u"write"},
       {u"rebuild", u"build"},
       {u"reopen", u"open"},
       {u"replay", u"play"},
       {u"reheat", u"heat"}}},
     u"ri",
     u"riː"},
    {u"dis",
     {{{u"dislike", u"like"},
       {u"disagree", u"agree"},
       {u"disappear", u"appear"},
       {u"disorder", u"order"},
       {u"dishonest", u"honest"},
       {u"disconnect", u"connect"}}},
     u"dɪs",
     u"dɪs"},
    {u"mis",
     {{{u"misuse", u"use"},
       {u"mislead", u"lead"},
       {u"misspell", u"spell"},
       {u"misread", u"read"},
       {u"mistrust", u"trust"},
       {u"misplace", u"place"}}},
     u"mɪs",
     u"mɪs"},
    {u"pre",
     {{{u"preheat", u"heat"},
       {u"prepay", u"pay"},
       {u"preview", u"view"},
       {u"prewar", u"war"},
       {u"preset", u"set"},
       {u"pretest", u"test"}}},
     u"pri",
     u"priː"},
    {u"sub",
     {{{u"subway", u"way"},
       {u"subset", u"set"},
       {u"subgroup", u"group"},
       {u"subtotal", u"total"},
       {u"subsection", u"section"},
       {u"subtitle", u"title"}}},
     u"sʌb",
     u"sʌb"},
    {u"non",
     {{{u"nonstop", u"stop"},
       {u"nonsense", u"sense"},
       {u"nonprofit", u"profit"},
       {u"nonfiction", u"fiction"},
       {u"nonverbal", u"verbal"},
       {u"nonviolent", u"violent"}}},
     u"nɑn",
     u"nɒn"},
    {u"de",
     {{{u"defrost", u"frost"},
       {u"decode", u"code"},
       {u"deform", u"form"},
       {u"debug", u"bug"},
       {u"decompose", u"compose"},
       {u"dehydrate", u"hydrate"}}},
     u"di",
     u"diː"},
    {u"co",
     {{{u"coworker", u"worker"},
       {u"coexist", u"exist"},
       {u"copilot", u"pilot"},
       {u"coauthor", u"author"},
       {u"cofounder", u"founder"},
       {u"costar", u"star"}}},
     u"koʊ",
     u"kəʊ"},
    {u"in",
     {{{u"inactive", u"active"},
       {u"incorrect", u"correct"},
       {u"invisible", u"visible"},
       {u"indirect", u"direct"},
       {u"inability", u"ability"},
       {u"insane", u"sane"}}},
     u"ɪn",
     u"ɪn"},
    {u"im",
     {{{u"impossible", u"possible"},
       {u"impatient", u"patient"},
       {u"immature", u"mature"},
       {u"imperfect", u"perfect"},
       {u"impolite", u"polite"},
       {u"immoral", u"moral"}}},
     u"ɪm",
     u"ɪm"},
    {u"il",
     {{{u"illegal", u"legal"},
       {u"illogical", u"logical"},
       {u"illiterate", u"literate"},
       {u"illegible", u"legible"},
       {u"illiberal", u"liberal"},
       {u"illegitimate", u"legitimate"}}},
     u"ɪl",
     u"ɪl"},
    {u"ir",
     {{{u"irregular", u"regular"},
       {u"irrelevant", u"relevant"},
       {u"irresponsible", u"responsible"},
       {u"irrational", u"rational"},
       {u"irreversible", u"reversible"},
       {u"irreplaceable", u"replaceable"}}},
     u"ɪr",
     u"ɪr"},
    {u"inter",
     {{{u"international", u"national"},
       {u"interchange", u"change"},
       {u"internet", u"net"},
       {u"intercity", u"city"},
       {u"interplay", u"play"},
       {u"interstate", u"state"}}},
     u"ɪntɚ",
     u"ɪntə"},
    {u"post",
     {{{u"postwar", u"war"},
       {u"postgraduate", u"graduate"},
       {u"postdate", u"date"},
       {u"postscript", u"script"},
       {u"postseason", u"season"},
       {u"postoperative", u"operative"}}},
     u"poʊst",
     u"pəʊst"},
};

// ASCII-only lowercasing; other UTF-16 code units stay as they are.
std::u16string Lowered(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

// ASCII-only uppercasing, used so that letters are spelled out and looked up in one case.
std::u16string Capitalized(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return upper;
}

// Only ASCII digits count.
bool HasDigit(std::u16string_view word) {
  return std::any_of(word.begin(), word.end(),
                     [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// Only ASCII letters count, so a word made only of other letters goes to the number reading.
bool HasLetter(std::u16string_view word) {
  return std::any_of(word.begin(), word.end(), [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
  });
}

// The parts of a compound or an abbreviation: every part stressed, the
// last one (`last_primary`) or the first one most. British dictionaries
// print no secondary stress after the main one, so in `accent` British the
// parts after a first primary one lose their marks (as the British list
// writes "classroom" ˈklɑːsruːm).
std::u16string JoinStressed(const std::vector<std::u16string>& parts,
                            bool last_primary, Accent accent) {
  // Example with three parts: last_primary false gives primary, secondary, secondary in American
  // and primary, unstressed, unstressed in British; last_primary true gives secondary, secondary,
  // primary in both accents.
  const PartStress later = accent == Accent::kBritish ? PartStress::kUnstressed
                                                      : PartStress::kSecondary;
  std::vector<TranscriptionPart> joined;
  for (size_t i = 0; i < parts.size(); ++i) {
    const bool primary = last_primary ? i + 1 == parts.size() : i == 0;
    joined.push_back({parts[i], primary        ? PartStress::kPrimary
                                : last_primary ? PartStress::kSecondary
                                               : later});
  }
  return JoinParts(joined);
}

// Base stressed, ending unstressed; JoinParts decides how the marks are written.
std::u16string WithEnding(std::u16string_view base,
                          std::u16string_view ending) {
  const TranscriptionPart parts[] = {{base, PartStress::kPrimary},
                                     {ending, PartStress::kUnstressed}};
  return JoinParts(parts);
}

// The first vowel or consonant segment decides; other segments are skipped, and an empty
// transcription counts as not beginning with a vowel.
bool BeginsWithVowel(std::u16string_view transcription) {
  for (const TranscriptionSegment& segment :
       SplitTranscription(transcription)) {
    if (segment.kind == TranscriptionSegment::Kind::kVowel) return true;
    if (segment.kind == TranscriptionSegment::Kind::kConsonant) return false;
  }
  return false;
}

// A spelling that ends in an r that British English writes only before a
// vowel: care, hear, stir, answer, fire, cure.
bool EndsWithSilentR(std::u16string_view word) {
  // Checks only all-lowercase or all-uppercase endings, so "Re" or "rE" do not match.
  return word.ends_with(u"r") || word.ends_with(u"re") ||
         word.ends_with(u"R") || word.ends_with(u"RE");
}

}  // namespace

// Affixes are learned from the dictionary at once, so the endings and prefixes exist before the
// first guess.
Guesser::Guesser(const JsonValue& dictionary, Accent accent,
                 SpellingToSound* spelling)
    : dictionary_(dictionary), accent_(accent), spelling_(spelling) {
  LearnAffixes();
}

// Empties the guess cache and relearns the affixes; the cache of spelling readings is kept.
void Guesser::Clear() {
  guesses_.clear();
  LearnAffixes();
}

// An empty result means the word is not in the dictionary; every method here uses empty as "no
// answer".
std::u16string Guesser::Known(std::u16string_view word) const {
  return FindTranscription(dictionary_, word);
}

std::u16string Guesser::Lookup(std::u16string_view word) {
  std::u16string known = Known(word);
  return known.empty() ? Guess(word) : known;
}

// Empty guesses are cached too, so a word that failed is not analysed again. When the cache is
// full it is emptied completely before the new guess is stored.
std::u16string Guesser::Guess(std::u16string_view word) {
  const std::u16string key(word);
  const auto kept = guesses_.find(key);
  if (kept != guesses_.end()) return kept->second;
  std::u16string guess = GuessUncached(word, 0);
  if (guesses_.size() >= kMaxKeptGuesses) guesses_.clear();
  guesses_.emplace(key, guess);
  return guess;
}

// Inside a derivation (depth > 0) only the dictionary and Derived are tried, without the cache or
// the other strategies; at depth 0 the full cached Guess runs.
std::u16string Guesser::Resolve(std::u16string_view word, int depth) {
  std::u16string known = Known(word);
  if (!known.empty()) return known;
  if (depth > 0) return Derived(word, depth);
  return Guess(word);
}

// Strategies are tried in a fixed order, and the first one that fits the word's shape mostly
// decides: a hyphen, a number, digits, capitals or camel case return that strategy's result even
// when it is empty.
std::u16string Guesser::GuessUncached(std::u16string_view word, int depth) {
  if (word.size() > kMaxGuessedLength) return {};
  // Partial forms of the word list may begin or end with an apostrophe or
  // a hyphen ("-abc"): they sound as the word inside.
  const size_t first = word.find_first_not_of(u"'-");
  // A word made only of apostrophes and hyphens has nothing to read.
  if (first == std::u16string_view::npos) return {};
  const size_t last = word.find_last_not_of(u"'-");
  // Example: "-abc" gives first 1 and last 3, so "abc" is resolved at the same depth.
  if (first != 0 || last + 1 != word.size()) {
    return Resolve(word.substr(first, last + 1 - first), depth);
  }
  // Possessive: the word before "'s" is resolved and given the plural ending, as cat's sounds like
  // cats.
  if (word.size() > 2 && word.ends_with(u"'s")) {
    const std::u16string base = Resolve(word.substr(0, word.size() - 2), depth);
    if (base.empty()) return {};
    return PluralOf(base);
  }
  if (word.find(u'-') != std::u16string_view::npos) {
    return FromParts(word, depth);
  }
  // A word ReadNumber accepts goes to the number reading even when it has letters.
  if (!HasLetter(word) || ReadNumber(word, accent_)) return FromNumber(word);
  if (HasDigit(word)) return FromLettersAndDigits(word, depth);
  if (IsAllCapitals(word)) return FromCapitals(word);
  // Capitals followed by a lowercase s: "URLs" reads "URL" and adds the plural ending.
  if (word.size() > 2 && word.back() == u's' &&
      IsAllCapitals(word.substr(0, word.size() - 1))) {  // URLs
    const std::u16string base = FromCapitals(word.substr(0, word.size() - 1));
    if (base.empty()) return {};
    return PluralOf(base);
  }
  // Each camel-case part is resolved as a whole word; one part without a sound fails the whole
  // word. The first part takes the main stress.
  const std::vector<std::u16string> camel = CamelCaseParts(word);
  if (camel.size() > 1) {
    std::vector<std::u16string> parts;
    for (const std::u16string& part : camel) {
      parts.push_back(Resolve(part, 0));
      if (parts.back().empty()) return {};
    }
    return JoinStressed(parts, /*last_primary=*/false, accent_);
  }
  std::u16string derived = Derived(word, depth);
  if (!derived.empty()) return derived;
  std::u16string spoken = Spelled(word);
  if (!spoken.empty()) return spoken;
  // Without a spelling reading, a short word without a vowel letter (pwd,
  // Bk) is read letter by letter, as it is said.
  constexpr size_t kMaxSpelledOut = 5;
  // Example: "pwd" has 3 letters and none of a, e, i, o, u, y, so it becomes "PWD" and is read as
  // letter names; y counts as a vowel here.
  if (word.size() <= kMaxSpelledOut &&
      Lowered(word).find_first_of(u"aeiouy") == std::u16string::npos) {
    return LetterNames(Capitalized(word));
  }
  return {};
}

// Collects analyses as candidates (forms built on a known base, then bases cut from a known longer
// word) and lets Choose pick one. Past kMaxDerivationDepth nothing more is tried.
std::u16string Guesser::Derived(std::u16string_view word, int depth) {
  if (depth > kMaxDerivationDepth) return {};
  std::vector<Candidate> candidates;
  AddWordFormCandidates(word, depth, candidates);
  AddDerivedWordCandidates(word, candidates);
  std::u16string form = Choose(word, candidates);
  if (!form.empty()) return form;
  // A split into two known parts is a weak analysis: "plastic" is no
  // plas + tic. Where the spelling can be read, that reading is better;
  // it is kept for spelling it cannot read, and for whole words only.
  if (depth > 0 || (spelling_ != nullptr && !Spelled(word).empty())) return {};
  return FromCompound(word, depth);
}

// Splits at each hyphen; empty pieces from doubled hyphens are skipped. Each piece is resolved at
// the caller's depth, and any piece without a sound fails the whole word.
std::u16string Guesser::FromParts(std::u16string_view word, int depth) {
  std::vector<std::u16string> parts;
  size_t start = 0;
  // The loop runs once more when start equals the size so the last piece is read; start then moves
  // past the end and stops it.
  while (start <= word.size()) {
    size_t end = word.find(u'-', start);
    if (end == std::u16string_view::npos) end = word.size();
    if (end > start) {
      parts.push_back(Resolve(word.substr(start, end - start), depth));
      if (parts.back().empty()) return {};
    }
    start = end + 1;
  }
  if (parts.empty()) return {};
  // The last part takes the main stress: "well-known" stresses known.
  return JoinStressed(parts, /*last_primary=*/true, accent_);
}

// Each word of the number reading comes from the dictionary; only the last word may be built from
// last_cardinal when its own entry is missing.
std::u16string Guesser::FromNumber(std::u16string_view word) {
  const std::optional<NumberReading> reading = ReadNumber(word, accent_);
  if (!reading) return {};
  std::u16string spoken;
  for (size_t i = 0; i < reading->words.size(); ++i) {
    std::u16string sound = Known(reading->words[i]);
    const bool last = i + 1 == reading->words.size();
    if (sound.empty() && last && !reading->last_cardinal.empty()) {
      // An ordinal or plural the dictionary lacks ("seventieth"): the
      // cardinal with its ending.
      const std::u16string cardinal = Known(reading->last_cardinal);
      if (cardinal.empty()) return {};
      if (reading->words[i].ends_with(u"th")) {
        // Example: a cardinal whose sound ends in i, as sixty does, takes əθ for sixtieth;
        // otherwise θ is appended directly.
        sound = cardinal + (cardinal.ends_with(u"i") ? u"əθ" : u"θ");
      } else {
        // A last word not ending in "th" takes the plural ending of its cardinal, as in seventies.
        sound = PluralOf(cardinal);
      }
    }
    if (sound.empty()) return {};
    // The number's words are joined by spaces, each keeping its own stress.
    if (!spoken.empty()) spoken += u' ';
    spoken += sound;
  }
  return spoken;
}

// Reads a word that mixes letters and digits one run at a time; any run without a sound fails the
// whole word, and the last run takes the main stress.
std::u16string Guesser::FromLettersAndDigits(std::u16string_view word,
                                             int depth) {
  std::vector<std::u16string> parts;
  for (const std::u16string& run : LetterAndDigitRuns(word)) {
    if (!HasLetter(run)) {
      // Short numbers are read as numbers (X11, win32), longer ones digit
      // by digit (h264).
      std::vector<std::u16string> words;
      // Example: in "win32" the run "32" is read as a cardinal; in "h264" the run "264" becomes
      // one word per digit, and each 0 reads "oh".
      if (run.size() <= 2) {
        words = CardinalWords(run, accent_);
      } else {
        for (const char16_t digit : run) {
          // A single digit's reading is taken as the first word CardinalWords gives.
          const auto one = CardinalWords(std::u16string(1, digit), accent_);
          words.push_back(digit == u'0' ? u"oh" : one.front());
        }
      }
      for (const std::u16string& number_word : words) {
        parts.push_back(Known(number_word));
        if (parts.back().empty()) return {};
      }
      continue;
    }
    // A one-letter run is never looked up, so "h" in h264 is spelled as a letter. An unknown run
    // is spelled out when it has at most 3 letters, is all capitals or does not look
    // pronounceable; otherwise it is resolved as a word.
    std::u16string sound = run.size() >= 2 ? Known(run) : std::u16string();
    if (sound.empty()) {
      const bool spell = run.size() <= 3 || IsAllCapitals(run) ||
                         !LooksPronounceable(Capitalized(run));
      sound = spell ? LetterNames(Capitalized(run)) : Resolve(run, depth);
    }
    if (sound.empty()) return {};
    parts.push_back(std::move(sound));
  }
  if (parts.empty()) return {};
  return JoinStressed(parts, /*last_primary=*/true, accent_);
}

// A pronounceable run of capitals is read by the spelling reader in lowercase; without a reading,
// or when it is not pronounceable, each letter is named.
std::u16string Guesser::FromCapitals(std::u16string_view word) {
  if (LooksPronounceable(word)) {
    std::u16string spoken = Spelled(Lowered(word));
    if (!spoken.empty()) return spoken;
  }
  return LetterNames(word);
}

// Apostrophes are skipped; each letter must have its own dictionary entry or the whole reading
// fails. The last letter takes the main stress, as in "PWD".
std::u16string Guesser::LetterNames(std::u16string_view letters) const {
  std::vector<std::u16string> names;
  for (const char16_t letter : letters) {
    if (letter == u'\'') continue;
    names.push_back(Known(std::u16string(1, letter)));
    if (names.back().empty()) return {};
  }
  if (names.empty()) return {};
  return JoinStressed(names, /*last_primary=*/true, accent_);
}

// For each way FindWordForms splits the word, the base's sound comes from the dictionary or, one
// level deeper, from Derived. ChangeBase may adjust or reject it. A variant keeps the base's
// sound; a prefix form puts the learned prefix before the base; a suffix form adds the learned
// ending after any linking r. Each candidate carries the trust of its affix.
void Guesser::AddWordFormCandidates(std::u16string_view word, int depth,
                                    std::vector<Candidate>& candidates) {
  for (const WordForm& form : FindWordForms(word)) {
    std::u16string base = Known(form.base);
    if (base.empty() && depth < kMaxDerivationDepth) {
      base = Derived(form.base, depth + 1);
    }
    if (base.empty() || !ChangeBase(form, base)) continue;
    std::u16string guess;
    if (form.affix == Affix::kVariant) {
      guess = std::move(base);
    } else if (form.affix == Affix::kPrefix) {
      // A prefix with no learned sound gives no candidate.
      const auto prefix = affixes_.prefixes.find(form.prefix);
      if (prefix == affixes_.prefixes.end()) continue;
      const TranscriptionPart parts[] = {
          {prefix->second.first, prefix->second.second
                                     ? PartStress::kSecondary
                                     : PartStress::kUnstressed},
          {base, PartStress::kPrimary}};
      guess = JoinParts(parts);
    } else {
      // LinkingR takes the ending so it can add British r only before an ending that begins with a
      // vowel.
      guess = WithEnding(LinkingR(base, form.base, Ending(form.affix, base)),
                         Ending(form.affix, base));
    }
    candidates.push_back({std::move(guess), TrustOf(form.affix)});
  }
}

// Adjusts the base's sound in place for a spelling change between base and form; false rejects
// this analysis because the base's sound does not fit the change.
bool Guesser::ChangeBase(const WordForm& form, std::u16string& base) {
  // The ə of a syllabic -le goes before an ending that begins with a
  // vowel: handle ˈhændəl, handling ˈhændlɪŋ.
  const bool vowel_ending =
      form.affix == Affix::kIng || form.affix == Affix::kComparative ||
      form.affix == Affix::kSuperlative || form.affix == Affix::kAble;
  if (vowel_ending && form.base.ends_with(u"le") && base.ends_with(u"əl")) {
    // Removes the ə and keeps the l: ˈhændəl becomes ˈhændl before ɪŋ.
    base.erase(base.size() - 2, 1);
  }
  switch (form.base_change) {
    case WordForm::BaseChange::kNone:
      return true;
    case WordForm::BaseChange::kFinalYWeakens:
      // The base's final i or ɪ becomes ə; a base ending in any other sound rejects the analysis.
      if (!base.ends_with(u"i") && !base.ends_with(u"ɪ")) return false;
      base.back() = u'ə';
      return true;
    case WordForm::BaseChange::kFinalLeDrops:
      // The base's əl is removed, or a final l when no ə is written; a base with neither is
      // rejected.
      if (base.ends_with(u"əl")) {
        base.resize(base.size() - 2);
      } else if (base.ends_with(u"l")) {
        base.pop_back();
      } else {
        return false;
      }
      return true;
  }
  return false;
}

// Plural and past endings depend on the base's last sound and the learned syllabic form; the other
// endings are the learned sounds. Variants and prefixes have no ending and get an empty one.
std::u16string_view Guesser::Ending(Affix affix,
                                    std::u16string_view base) const {
  switch (affix) {
    case Affix::kPlural:
      return PluralEnding(base, affixes_.plural_after_sibilant);
    case Affix::kPast:
      return PastEnding(base, affixes_.past_after_dental);
    case Affix::kIng:
      return affixes_.ing;
    case Affix::kComparative:
      return affixes_.er;
    case Affix::kSuperlative:
      return affixes_.est;
    case Affix::kAdverb:
      return affixes_.ly;
    case Affix::kNess:
      return affixes_.ness;
    case Affix::kFul:
      return affixes_.ful;
    case Affix::kLess:
      return affixes_.less;
    case Affix::kMent:
      return affixes_.ment;
    case Affix::kAble:
      return affixes_.able;
    case Affix::kVariant:
    case Affix::kPrefix:
      break;
  }
  return {};
}

// Choose uses this: kReliable may stand against the spelling reading, kSameSyllables only when its
// vowel count matches the reading, and every other affix only when its sound agrees with the
// reading.
Guesser::Trust Guesser::TrustOf(Affix affix) {
  switch (affix) {
    case Affix::kPlural:
    case Affix::kIng:
    case Affix::kNess:
    case Affix::kFul:
    case Affix::kLess:
    case Affix::kVariant:
      return Trust::kReliable;
    case Affix::kPast:
      return Trust::kSameSyllables;
    default:
      return Trust::kNeedsAgreement;
  }
}

// The reverse analysis: FindDerivedWords names longer known words built on this word, and the
// word's sound is taken as the known word's sound with its prefix or ending removed.
void Guesser::AddDerivedWordCandidates(std::u16string_view word,
                                       std::vector<Candidate>& candidates) {
  for (const DerivedWord& derived : FindDerivedWords(word)) {
    const std::u16string sound = Known(derived.word);
    if (sound.empty()) continue;
    std::u16string base = derived.affix == Affix::kPrefix
                              ? AfterPrefix(sound, derived.prefix)
                              : BaseOf(sound, derived.affix);
    if (base.empty()) continue;
    // The y of "happy" is i; "happily" reduces it.
    if (derived.affix == Affix::kAdverb && word.ends_with(u"y") &&
        (base.ends_with(u"ə") || base.ends_with(u"ɪ"))) {
      // Example: cutting ly from happily leaves a final ə or ɪ, which becomes i again for happy.
      base.back() = u'i';
    }
    // A base of one vowel loses its stress marks, since a single syllable needs none.
    if (CountVowels(base) < 2) base = WithoutStressMarks(base);
    // A base stripped of its ending is as sure as a form with that ending;
    // an -ed ending stripped off leaves no doubt about syllables.
    const Trust trust = TrustOf(derived.affix);
    candidates.push_back({std::move(base), trust == Trust::kSameSyllables
                                               ? Trust::kReliable
                                               : trust});
  }
}

// Without a spelling reading, the first candidate that needs no agreement wins, or else the first
// one. With a reading, the first candidate whose loose sounds match it wins, then the first
// trusted one that passes its rule; otherwise nothing. Word-form candidates come first, so they
// win ties.
std::u16string Guesser::Choose(std::u16string_view word,
                               const std::vector<Candidate>& candidates) {
  if (candidates.empty()) return {};
  const std::u16string spoken = Spelled(word);
  if (spoken.empty()) {
    const auto reliable = std::find_if(
        candidates.begin(), candidates.end(),
        [](const Candidate& c) { return c.trust != Trust::kNeedsAgreement; });
    return reliable != candidates.end() ? reliable->guess
                                        : candidates.front().guess;
  }
  // The spelling reading picks among the readings from known words
  // (changing: change, not chang); a trusted form may differ from it, but
  // an -ed not in its number of syllables (wicked is no wick + t).
  const std::u16string loose = LooseSounds(spoken);
  for (const Candidate& candidate : candidates) {
    if (LooseSounds(candidate.guess) == loose) return candidate.guess;
  }
  // Example: the spelling reading of "wicked" has two vowels, while wick + t has one, so that
  // past-tense candidate is refused.
  const size_t syllables = CountVowels(spoken);
  for (const Candidate& candidate : candidates) {
    if (candidate.trust == Trust::kReliable ||
        (candidate.trust == Trust::kSameSyllables &&
         CountVowels(candidate.guess) == syllables)) {
      return candidate.guess;
    }
  }
  return {};
}

// Walks the known word's sound while skipping stress marks, and requires every other code unit to
// match the learned prefix without its marks. Nothing is returned when the prefix does not match,
// when nothing follows it, or when what follows has no vowel.
std::u16string Guesser::AfterPrefix(std::u16string_view sound,
                                    std::u16string_view prefix) const {
  const auto learned = affixes_.prefixes.find(prefix);
  if (learned == affixes_.prefixes.end()) return {};
  const std::u16string plain_prefix = WithoutStressMarks(learned->second.first);
  // The prefix's sound, with any stress mark before or inside it, must be
  // the whole beginning: "unknown" ənˈnoʊn gives noʊn.
  size_t pos = 0;
  size_t matched = 0;
  while (pos < sound.size() && matched < plain_prefix.size()) {
    if (sound[pos] == kPrimaryStress || sound[pos] == kSecondaryStress) {
      ++pos;
      continue;
    }
    if (sound[pos] != plain_prefix[matched]) return {};
    ++pos;
    ++matched;
  }
  if (matched < plain_prefix.size() || pos == sound.size()) return {};
  std::u16string base(sound.substr(pos));
  // A mark that stood before the base's syllable stays with it.
  if (pos > 0 && (sound[pos - 1] == kPrimaryStress ||
                  sound[pos - 1] == kSecondaryStress)) {
    base.insert(base.begin(), sound[pos - 1]);
  }
  if (CountVowels(base) == 0) return {};
  return base;
}

// Tries the possible endings in order and returns the first cut that leaves a base with a vowel.
// kSyllabic is a marker no real ending equals, so comparing PluralEnding or PastEnding with it
// shows whether the base takes the syllabic ending.
std::u16string Guesser::BaseOf(std::u16string_view sound, Affix affix) const {
  // The dictionary may write the vowel of -es and -ed as ɪ or ə in
  // different entries; either is the ending after a sibilant or t, d.
  constexpr std::u16string_view kSyllabic = u"\x01";
  std::vector<std::u16string_view> endings;
  if (affix == Affix::kPlural) {
    endings = {affixes_.plural_after_sibilant, u"ɪz", u"əz", u"s", u"z"};
  } else if (affix == Affix::kPast) {
    endings = {affixes_.past_after_dental, u"ɪd", u"əd", u"t", u"d"};
  } else {
    endings = {Ending(affix, {})};
  }
  for (const std::u16string_view ending : endings) {
    if (ending.empty() || !sound.ends_with(ending)) continue;
    std::u16string base(sound.substr(0, sound.size() - ending.size()));
    // Stress marks left at the end of the cut base belong to nothing and are dropped.
    while (!base.empty() &&
           (base.back() == kPrimaryStress || base.back() == kSecondaryStress)) {
      base.pop_back();
    }
    if (CountVowels(base) == 0) continue;
    // British English writes a base's final r only before the ending's
    // vowel: hearing ˈhɪərɪŋ, hear hɪə.
    if (accent_ == Accent::kBritish && base.ends_with(u'r') &&
        BeginsWithVowel(ending) &&
        BeginsWithVowel(
            LastSound(std::u16string_view(base).substr(0, base.size() - 1)))) {
      // Example: ˈhɪərɪŋ minus ɪŋ leaves ˈhɪər; the sound before r is a vowel, so the r goes and
      // hear becomes ˈhɪə.
      base.pop_back();
    }
    // The ending must be the one the base takes: "news" is new + z, but
    // "buses" is no busi + z.
    if (affix == Affix::kPlural || affix == Affix::kPast) {
      const std::u16string_view expected = affix == Affix::kPlural
                                               ? PluralEnding(base, kSyllabic)
                                               : PastEnding(base, kSyllabic);
      // A syllabic ending is two code units with one vowel, such as ɪz or əd; when the base calls
      // for one, any such ending is accepted.
      const bool syllabic = ending.size() == 2 && CountVowels(ending) == 1;
      if (expected == kSyllabic ? !syllabic : expected != ending) continue;
    }
    return base;
  }
  return {};
}

// Only a word with no capital after its first letter is split. The splits are tried in
// CompoundSplits' order: the first part must be in the dictionary, the second in it or derived one
// level deeper, and the first working split wins with the first part stressed most.
std::u16string Guesser::FromCompound(std::u16string_view word, int depth) {
  // Closed compounds are written in small letters, or capitalised.
  if (std::any_of(word.begin() + 1, word.end(),
                  [](char16_t c) { return c >= u'A' && c <= u'Z'; })) {
    return {};
  }
  for (const auto& [first, second] : CompoundSplits(word)) {
    const std::u16string a = Known(first);
    if (a.empty()) continue;
    std::u16string b = Known(second);
    if (b.empty() && depth < kMaxDerivationDepth) {
      b = Derived(second, depth + 1);
    }
    if (b.empty()) continue;
    return JoinStressed({a, b}, /*last_primary=*/false, accent_);
  }
  return {};
}

std::u16string Guesser::LinkingR(std::u16string_view base,
                                 std::u16string_view base_word,
                                 std::u16string_view ending) const {
  std::u16string linked(base);
  // Example in British: care is kɛə; before ɪŋ, which begins with a vowel, after the vowel ə it
  // becomes kɛər, so caring reads kɛərɪŋ.
  if (accent_ == Accent::kBritish && EndsWithSilentR(base_word) &&
      BeginsWithVowel(ending) && BeginsWithVowel(LastSound(base))) {
    linked += u'r';
  }
  return linked;
}

// Uses the ending that the base's last sound calls for, with the learned syllabic form after a
// sibilant.
std::u16string Guesser::PluralOf(std::u16string_view base) const {
  return WithEnding(base, PluralEnding(base, affixes_.plural_after_sibilant));
}

// Without a reader nothing is cached. Each reading is cached, an empty one too, and the cache is
// emptied completely once it reaches kMaxKeptGuesses.
std::u16string Guesser::Spelled(std::u16string_view word) {
  if (spelling_ == nullptr) return {};
  const std::u16string key(word);
  const auto kept = spelled_.find(key);
  if (kept != spelled_.end()) return kept->second;
  std::u16string spoken = spelling_->Transcribe(word);
  if (spelled_.size() >= kMaxKeptGuesses) spelled_.clear();
  spelled_.emplace(key, spoken);
  return spoken;
}

// Measures every ending and prefix on the dictionary's own entries for the example words, so
// guesses write affixes the way the dictionary does; the fallbacks are used only when no pair can
// be measured.
void Guesser::LearnAffixes() {
  const bool british = accent_ == Accent::kBritish;
  // The most common remainder of the derived words' sounds after (or, for
  // prefixes, before) their bases' sounds, stress marks aside; for a
  // prefix also whether most of its words stress it.
  struct Learned {
    std::u16string sound;
    bool stressed = false;
  };
  auto learn = [&](std::span<const Pair> pairs, std::u16string_view fallback,
                   bool prefix) {
    std::map<std::u16string, int> counts;
    int stressed = 0;
    for (const auto& [derived_word, base_word] : pairs) {
      const std::u16string marked = Known(derived_word);
      const std::u16string derived = WithoutStressMarks(marked);
      const std::u16string base = WithoutStressMarks(Known(base_word));
      // Skips pairs with a word missing from the dictionary, or whose derived sound is no longer
      // than its base's.
      if (derived.empty() || base.empty() || derived.size() <= base.size()) {
        continue;
      }
      const size_t rest = derived.size() - base.size();
      // A prefix counts only when the derived sound ends with the base's sound, and it counts as
      // stressed when the derived word's entry begins with a stress mark. An ending counts only
      // when the derived sound starts with the base's sound.
      if (prefix && derived.ends_with(base)) {
        ++counts[derived.substr(0, rest)];
        if (HasStressMark(marked.substr(0, 1))) ++stressed;
      } else if (!prefix && derived.starts_with(base)) {
        ++counts[derived.substr(base.size())];
      }
    }
    Learned learned{std::u16string(fallback), false};
    int best_count = 0;
    // Only a strictly higher count replaces the best, and the map runs in key order, so of two
    // tied remainders the one first in key order wins.
    for (const auto& [remainder, count] : counts) {
      if (count > best_count) {
        learned.sound = remainder;
        best_count = count;
      }
    }
    int total = 0;
    for (const auto& entry : counts) total += entry.second;
    // Stressed means more than half of the counted pairs: 4 of 6 gives 8 > 6, 3 of 6 gives 6 > 6
    // and fails. Endings never count stress, so they are never stressed.
    learned.stressed = 2 * stressed > total;
    // A stressed prefix of several syllables carries its mark on its
    // first (inter- ˌɪntɚ), which JoinParts keeps.
    if (learned.stressed && CountVowels(learned.sound) > 1 &&
        !HasStressMark(learned.sound)) {
      // Example: a stressed ɪntɚ has two vowels and no mark, so it becomes ˈɪntɚ.
      learned.sound.insert(learned.sound.begin(), kPrimaryStress);
    }
    return learned;
  };
  affixes_.plural_after_sibilant = learn(kSibilantPlurals, u"ɪz", false).sound;
  affixes_.past_after_dental = learn(kDentalPasts, u"ɪd", false).sound;
  affixes_.ing = learn(kIngs, u"ɪŋ", false).sound;
  affixes_.er = learn(kComparatives, british ? u"ə" : u"ɚ", false).sound;
  affixes_.est = learn(kSuperlatives, u"ɪst", false).sound;
  affixes_.ly = learn(kAdverbs, u"li", false).sound;
  affixes_.ness = learn(kNesses, u"nəs", false).sound;
  affixes_.ful = learn(kFuls, u"fəl", false).sound;
  affixes_.less = learn(kLesses, u"ləs", false).sound;
  affixes_.ment = learn(kMents, u"mənt", false).sound;
  affixes_.able = learn(kAbles, u"əbəl", false).sound;
  affixes_.prefixes.clear();
  for (const PrefixExamples& examples : kPrefixExamples) {
    const Learned learned = learn(
        examples.words, british ? examples.british : examples.american, true);
    // Stores each prefix's sound and whether it is stressed; AddWordFormCandidates uses the second
    // to give it secondary stress.
    affixes_.prefixes[examples.prefix] = {learned.sound, learned.stressed};
  }
  // Prefixes that are words of their own (over, super) sound as those
  // words, with a stress of their own.
  for (const std::u16string_view prefix : KnownPrefixes()) {
    if (affixes_.prefixes.contains(prefix)) continue;
    std::u16string sound = Known(prefix);
    if (!sound.empty()) affixes_.prefixes[prefix] = {std::move(sound), true};
  }
}

}  // namespace orvane
