// SPDX-License-Identifier: GPL-3.0-or-later

#include "guess_check/held_out.h"

#include <algorithm>

#include "guesser/transcription_text.h"

namespace orvane::guess_check {

std::u16string ComparableForm(std::u16string_view transcription) {
  using Kind = TranscriptionSegment::Kind;
  const auto segments = SplitTranscription(transcription);
  // The vowels are counted first so that a word with one vowel counts as stressed without a mark:
  // "bit" bɪt keeps ɪ instead of becoming bət.
  const size_t vowels = static_cast<size_t>(
      std::count_if(segments.begin(), segments.end(),
                    [](const auto& s) { return s.kind == Kind::kVowel; }));
  std::u16string form;
  bool marked = false;  // a stress mark since the last vowel
  for (const auto& segment : segments) {
    switch (segment.kind) {
      case Kind::kPrimary:
      case Kind::kSecondary:
        // The flag marks only the next vowel, so a mark standing before the syllable's consonants
        // still reaches its vowel.
        marked = true;
        break;
      case Kind::kOther:
        break;
      case Kind::kConsonant:
        // ər: the r after a schwa is part of ɚ.
        if (segment.text == u"r" && !form.empty() && form.back() == u'ə') {
          // Replacing the schwa rather than appending makes ər and ɚ equal: ˈbɛtər becomes bɛtɚ.
          form.back() = u'ɚ';
        } else {
          form += segment.text;
        }
        break;
      case Kind::kVowel: {
        const bool stressed = marked || vowels == 1;
        // Clearing the flag here keeps one mark from stressing later vowels.
        marked = false;
        std::u16string_view vowel = segment.text;
        if (vowel == u"ɝ") vowel = u"ɚ";
        if (!stressed && (vowel == u"ɪ" || vowel == u"ʌ")) vowel = u"ə";
        if (!stressed && vowel == u"ɔ") vowel = u"ɑ";
        form += vowel;
        break;
      }
    }
  }
  return form;
}

}  // namespace orvane::guess_check
