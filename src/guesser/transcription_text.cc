// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/transcription_text.h"

#include <algorithm>

namespace orvane {
namespace {

using Kind = TranscriptionSegment::Kind;

// Every character here starts a vowel segment; any other non-ASCII character that is not a stress
// mark is a consonant.
constexpr std::u16string_view kVowels = u"iyɨʉɯuɪʏʊeøɘɵɤoəɛœɜɞʌɔæɐaɶɑɒɚɝᵻ";
constexpr std::u16string_view kDiphthongs[] = {
    u"eɪ", u"aɪ", u"ɔɪ", u"oʊ", u"aʊ", u"əʊ", u"ɪə", u"eə", u"ʊə"};
constexpr char16_t kLengthMark = u'\u02D0';  // ː

bool IsVowelChar(char16_t c) {
  return kVowels.find(c) != std::u16string_view::npos;
}

// Marks that belong to the sound before them: the length marks and the
// combining diacritics (the syllabic stroke of n̩).
bool IsAttached(char16_t c) {
  // U+02D0 and U+02D1 are the length and half-length marks; U+0300 to U+036F is the
  // combining-diacritics block.
  return c == kLengthMark || c == u'\u02D1' || (c >= 0x0300 && c <= 0x036F);
}

// ASCII characters other than letters (spaces, hyphens, digits, punctuation) are kOther. ASCII
// letters fall through to the vowel and consonant tests.
bool IsOther(char16_t c) {
  return c < 0x80 && !((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'));
}

bool IsDiphthong(char16_t first, char16_t second) {
  return std::any_of(
      std::begin(kDiphthongs), std::end(kDiphthongs),
      [&](std::u16string_view d) { return d[0] == first && d[1] == second; });
}

}  // namespace

std::vector<TranscriptionSegment> SplitTranscription(
    std::u16string_view transcription) {
  std::vector<TranscriptionSegment> segments;
  const std::u16string_view t = transcription;
  size_t pos = 0;
  while (pos < t.size()) {
    const char16_t c = t[pos];
    size_t end = pos + 1;
    Kind kind;
    if (c == kPrimaryStress) {
      kind = Kind::kPrimary;
    } else if (c == kSecondaryStress) {
      kind = Kind::kSecondary;
    } else if (IsOther(c)) {
      kind = Kind::kOther;
    } else if (IsVowelChar(c)) {
      kind = Kind::kVowel;
      // A diphthong's second part follows the first directly (eɪ), or after
      // the first's length mark, which British "ɪə" never has.
      if (end < t.size() && IsDiphthong(c, t[end])) ++end;
      while (end < t.size() && IsAttached(t[end])) ++end;
    } else {
      kind = Kind::kConsonant;
      // Only t+ʃ and d+ʒ join as affricates; "ts" stays two consonant segments.
      if ((c == u't' || c == u'd') && end < t.size() &&
          t[end] == (c == u't' ? u'ʃ' : u'ʒ')) {
        ++end;
      }
      while (end < t.size() && IsAttached(t[end])) ++end;
    }
    // The segment's text points into the caller's string, which must outlive the result.
    segments.push_back({kind, t.substr(pos, end - pos)});
    pos = end;
  }
  return segments;
}

size_t CountVowels(std::u16string_view transcription) {
  const auto segments = SplitTranscription(transcription);
  return static_cast<size_t>(
      std::count_if(segments.begin(), segments.end(),
                    [](const auto& s) { return s.kind == Kind::kVowel; }));
}

bool HasStressMark(std::u16string_view transcription) {
  return transcription.find_first_of(u"\u02C8\u02CC") !=
         std::u16string_view::npos;
}

std::u16string WithoutStressMarks(std::u16string_view transcription) {
  std::u16string plain;
  for (const char16_t c : transcription) {
    if (c != kPrimaryStress && c != kSecondaryStress) plain += c;
  }
  return plain;
}

std::u16string_view LastSound(std::u16string_view transcription) {
  const auto segments = SplitTranscription(transcription);
  for (auto it = segments.rbegin(); it != segments.rend(); ++it) {
    // Stress marks and kOther characters are passed over, so a trailing hyphen or space does not
    // hide the last sound.
    if (it->kind == Kind::kVowel || it->kind == Kind::kConsonant) {
      return it->text;
    }
  }
  return {};
}

bool IsReducedVowel(std::u16string_view vowel) {
  return vowel == u"ə" || vowel == u"ɚ" || vowel == u"ɐ" || vowel == u"ᵻ";
}

std::u16string JoinParts(std::span<const TranscriptionPart> parts) {
  std::u16string joined;
  for (const TranscriptionPart& part : parts) {
    const auto segments = SplitTranscription(part.transcription);
    const auto vowels =
        std::count_if(segments.begin(), segments.end(),
                      [](const auto& s) { return s.kind == Kind::kVowel; });
    const bool marked = HasStressMark(part.transcription);
    if (part.stress == PartStress::kUnstressed) {
      joined += WithoutStressMarks(part.transcription);
      continue;
    }
    const char16_t mark =
        part.stress == PartStress::kPrimary ? kPrimaryStress : kSecondaryStress;
    // Example: a primary "kɑt" becomes "ˈkɑt", but a secondary "tə" stays unmarked, since ə is
    // reduced. The find_if below cannot fail because vowels is 1.
    if (!marked && vowels == 1) {
      const auto vowel =
          std::find_if(segments.begin(), segments.end(),
                       [](const auto& s) { return s.kind == Kind::kVowel; });
      if (!IsReducedVowel(vowel->text)) joined += mark;
      joined += part.transcription;
      continue;
    }
    // Parts already marked or of several syllables are copied as they are, except that a secondary
    // part demotes each of its ˈ to ˌ.
    for (const char16_t c : part.transcription) {
      joined += (c == kPrimaryStress && part.stress == PartStress::kSecondary)
                    ? kSecondaryStress
                    : c;
    }
  }
  // Whole words of fewer than two syllables lose every mark: a single primary part "ˈkɑt" comes
  // out as "kɑt".
  if (CountVowels(joined) < 2) return WithoutStressMarks(joined);
  // Example: secondary parts "riː" and "kɔl" join as "ˌriːˌkɔl", then the last mark is promoted,
  // giving "ˌriːˈkɔl".
  if (joined.find(kPrimaryStress) == std::u16string::npos) {
    const size_t last = joined.rfind(kSecondaryStress);
    if (last != std::u16string::npos) joined[last] = kPrimaryStress;
  }
  return joined;
}

std::u16string_view PluralEnding(std::u16string_view base,
                                 std::u16string_view sibilant_ending) {
  const std::u16string_view last = LastSound(base);
  // Sibilant bases take the caller's ending, voiceless ones "s" ("kæt" gives "s"), and all others,
  // vowels included, "z" ("dɔɡ" gives "z").
  if (last == u"s" || last == u"z" || last == u"ʃ" || last == u"ʒ" ||
      last == u"tʃ" || last == u"dʒ") {
    return sibilant_ending;
  }
  if (last == u"p" || last == u"t" || last == u"k" || last == u"f" ||
      last == u"θ") {
    return u"s";
  }
  return u"z";
}

std::u16string_view PastEnding(std::u16string_view base,
                               std::u16string_view dental_ending) {
  const std::u16string_view last = LastSound(base);
  // Example: "wɑnt" takes the dental ending, "wɔk" takes "t", and "pleɪ" takes "d"; z, ʒ and dʒ
  // fall to "d".
  if (last == u"t" || last == u"d") return dental_ending;
  if (last == u"p" || last == u"k" || last == u"f" || last == u"θ" ||
      last == u"s" || last == u"ʃ" || last == u"tʃ") {
    return u"t";
  }
  return u"d";
}

}  // namespace orvane

namespace orvane {

std::u16string LooseSounds(std::u16string_view transcription) {
  std::u16string loose;
  for (const char16_t c : transcription) {
    switch (c) {
      case kPrimaryStress:
      case kSecondaryStress:
      case u'\u02D0':  // ː
      case u' ':
        break;
      case u'ɪ':
      case u'ʌ':
      case u'ɐ':
      case u'ᵻ':
        loose += u'ə';
        break;
      case u'ɔ':
      case u'ɒ':
        loose += u'ɑ';
        break;
      case u'ɝ':
      case u'ɜ':
        loose += u'ɚ';
        break;
      case u'k':
      case u'ɡ':
        // n before k and ɡ is ŋ in fluent speech (incredible).
        if (!loose.empty() && loose.back() == u'ŋ') loose.back() = u'n';
        loose += c;
        break;
      case u'r':
        // An r after ə merges into ɚ, and an r after ɚ is dropped. So "ər" and "ɜːr" both come out
        // as "ɚ", and a vowel written ɪ before r also ends as ɚ.
        if (!loose.empty() && loose.back() == u'ə') {
          loose.back() = u'ɚ';
        } else if (loose.empty() || loose.back() != u'ɚ') {
          loose += c;
        }
        break;
      default:
        loose += c;
    }
  }
  return loose;
}

}  // namespace orvane
