// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/ipa_notation.h"

#include <string_view>

#include "dictionary/dictionary.h"

namespace orvane {
namespace {

// Common words whose vowels tell the two notations apart.
constexpr std::u16string_view kProbeWords[] = {
    u"water", u"go",   u"bird",  u"hot",  u"car",  u"thought", u"boat",
    u"her",   u"more", u"nurse", u"over", u"know", u"see",     u"father",
    u"lot",   u"home", u"first", u"word", u"here", u"hair",    u"sure"};

// Evidence for each notation, one point per occurrence.
constexpr std::u16string_view kBritishSigns[] = {u"ː", u"əʊ", u"ɒ", u"ɜ"};
constexpr std::u16string_view kAmericanSigns[] = {u"ɚ", u"ɝ", u"oʊ"};

// Counts non-overlapping occurrences of every sign, each search resuming just past the last match;
// a British "ɜː" thus scores two points, one for ɜ and one for ː.
template <size_t N>
int CountSigns(std::u16string_view text,
               const std::u16string_view (&signs)[N]) {
  int count = 0;
  for (const std::u16string_view sign : signs) {
    for (size_t at = text.find(sign); at != std::u16string_view::npos;
         at = text.find(sign, at + sign.size())) {
      ++count;
    }
  }
  return count;
}

}  // namespace

// Both lists are function-local statics, built on the first call and kept for the rest of the run,
// so the returned reference stays valid.
const std::vector<std::u16string>& NotationSymbols(IpaNotation notation) {
  static const std::vector<std::u16string> kAmerican = {
      u"ɪ", u"ɛ",  u"æ",  u"ɑ",  u"ɔ",  u"ʊ",  u"ʌ", u"ə", u"ɚ",
      u"ɝ", u"eɪ", u"aɪ", u"ɔɪ", u"aʊ", u"oʊ", u"θ", u"ð", u"ʃ",
      u"ʒ", u"tʃ", u"dʒ", u"ŋ",  u"ɡ",  u"ˈ",  u"ˌ"};
  static const std::vector<std::u16string> kBritish = {
      u"iː", u"ɪ",  u"e",  u"æ",  u"ɑː", u"ɒ",  u"ɔː", u"ʊ",
      u"uː", u"ʌ",  u"ɜː", u"ə",  u"eɪ", u"aɪ", u"ɔɪ", u"əʊ",
      u"aʊ", u"ɪə", u"eə", u"ʊə", u"θ",  u"ð",  u"ʃ",  u"ʒ",
      u"tʃ", u"dʒ", u"ŋ",  u"ɡ",  u"ˈ",  u"ˌ",  u"ː"};
  // Any notation other than kBritish gets the American list.
  return notation == IpaNotation::kBritish ? kBritish : kAmerican;
}

IpaNotation DetectNotation(const JsonValue* tree) {
  if (tree == nullptr) return IpaNotation::kAmerican;
  int british = 0;
  int american = 0;
  // Points are summed over all probe words: for example a transcription "bɜːd" adds 2 to british,
  // and "bɝd" adds 1 to american.
  for (const std::u16string_view word : kProbeWords) {
    const std::u16string transcription = FindTranscription(*tree, word);
    british += CountSigns(transcription, kBritishSigns);
    american += CountSigns(transcription, kAmericanSigns);
  }
  // Strict comparison: a tie gives American, including zero against zero when no probe word's
  // transcription holds any sign.
  return british > american ? IpaNotation::kBritish : IpaNotation::kAmerican;
}

}  // namespace orvane
