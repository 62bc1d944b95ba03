// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/letters.h"

#include <algorithm>
#include <span>

namespace orvane {
namespace {

// Only ASCII letters and digits count, so an apostrophe, a hyphen or an accented letter is
// neither: IsAllCapitals skips it and LetterAndDigitRuns drops it.
bool IsUpper(char16_t c) { return c >= u'A' && c <= u'Z'; }
bool IsLower(char16_t c) { return c >= u'a' && c <= u'z'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(char16_t c) { return IsUpper(c) || IsLower(c); }

bool IsVowelLetter(char16_t c) {
  return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// Consonant runs that begin English words, and those that end them.
constexpr std::u16string_view kOnsets[] = {
    u"BL", u"BR", u"CH", u"CL", u"CR", u"DR", u"FL", u"FR", u"GL",
    u"GR", u"PH", u"PL", u"PR", u"SC", u"SH", u"SK", u"SL", u"SM",
    u"SN", u"SP", u"ST", u"SW", u"TH", u"TR", u"TW", u"WH", u"WR"};
constexpr std::u16string_view kCodas[] = {
    u"CH", u"CK", u"CT", u"FT", u"LD", u"LF", u"LK", u"LL", u"LM", u"LP",
    u"LT", u"ML", u"MP", u"ND", u"NG", u"NK", u"NT", u"PT", u"RB", u"RC",
    u"RD", u"RF", u"RG", u"RK", u"RL", u"RM", u"RN", u"RP", u"RS", u"RT",
    u"SH", u"SK", u"SP", u"SS", u"ST", u"TH", u"TS", u"XT"};

bool InList(std::u16string_view run,
            std::span<const std::u16string_view> list) {
  return std::find(list.begin(), list.end(), run) != list.end();
}

}  // namespace

bool IsAllCapitals(std::u16string_view word) {
  size_t letters = 0;
  for (const char16_t c : word) {
    if (IsLower(c)) return false;
    if (IsUpper(c)) ++letters;
  }
  // One capital is not enough: "A" and "X11" (one letter) give false, while "TCP/IP" gives true.
  return letters >= 2;
}

bool LooksPronounceable(std::u16string_view capitals) {
  // Unlike IsAllCapitals, any digit, apostrophe or hyphen rejects the word, and four letters or
  // more keep capitals[1] in range for the check of the first two letters below.
  if (capitals.size() < 4 ||
      !std::all_of(capitals.begin(), capitals.end(), IsUpper)) {
    return false;
  }
  // Y counts as a vowel inside a word (SYNC) but not at its start (YAML).
  auto is_vowel = [&](size_t i) {
    return IsVowelLetter(capitals[i]) || (capitals[i] == u'Y' && i > 0);
  };
  std::vector<std::pair<size_t, size_t>> consonant_runs;  // start, length
  size_t vowels = 0;
  size_t vowel_run = 0;
  for (size_t i = 0; i < capitals.size(); ++i) {
    if (is_vowel(i)) {
      ++vowels;
      // A third vowel in a row rejects the word: "AEIO" fails at I.
      if (++vowel_run >= 3) return false;
      continue;
    }
    vowel_run = 0;
    if (!consonant_runs.empty() &&
        consonant_runs.back().first + consonant_runs.back().second == i) {
      // A third consonant in a row rejects it: "HTML" fails at M.
      if (++consonant_runs.back().second >= 3) return false;
    } else {
      consonant_runs.emplace_back(i, 1);
    }
  }
  if (vowels == 0) return false;
  if (is_vowel(0) && is_vowel(1)) return false;  // UEFI, IEEE
  // Single consonants pass and runs of three were already rejected, so only runs of two are
  // checked: at the start against kOnsets, at the end against kCodas. "JPEG" fails on JP, while
  // "YAML" passes because its Y is a consonant at the start and ML is a coda.
  for (const auto& [start, length] : consonant_runs) {
    if (length < 2) continue;
    const std::u16string_view run = capitals.substr(start, length);
    if (start == 0 && !InList(run, kOnsets)) return false;
    if (start + length == capitals.size() && !InList(run, kCodas)) {
      return false;
    }
  }
  return true;
}

std::vector<std::u16string> LetterAndDigitRuns(std::u16string_view word) {
  std::vector<std::u16string> runs;
  std::u16string run;
  for (const char16_t c : word) {
    // A character joins the run only when it is of the same kind as the run's last one: in "mp3"
    // the 3 follows p, so "mp" is pushed and a new run starts.
    const bool joins = !run.empty() && ((IsDigit(c) && IsDigit(run.back())) ||
                                        (IsLetter(c) && IsLetter(run.back())));
    if (!joins && !run.empty()) {
      runs.push_back(std::move(run));
      run.clear();
    }
    // Anything else ends the run above and is not kept: "don't" gives "don" and "t".
    if (IsDigit(c) || IsLetter(c)) run += c;
  }
  if (!run.empty()) runs.push_back(std::move(run));
  return runs;
}

}  // namespace orvane
