// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/accent.h"

#include <string>
#include <string_view>

#include "dictionary/dictionary.h"

namespace orvane {
namespace {

// Common words and a sign of each notation in their transcriptions.
struct Probe {
  std::u16string_view word;
  std::u16string_view american;
  std::u16string_view british;
};

constexpr Probe kProbes[] = {
    {u"go", u"oʊ", u"əʊ"}, {u"no", u"oʊ", u"əʊ"},  {u"home", u"oʊ", u"əʊ"},
    {u"car", u"r", u"ː"},  {u"more", u"r", u"ː"},  {u"first", u"ɝ", u"ɜː"},
    {u"hot", u"ɑ", u"ɒ"},  {u"not", u"ɑ", u"ɒ"},   {u"water", u"ɚ", u"ə"},
    {u"bed", u"ɛ", u"e"},  {u"never", u"ɛ", u"e"}, {u"see", u"i", u"iː"},
};

}  // namespace

Accent DetectAccent(const JsonValue& tree) {
  int british = 0;
  for (const Probe& probe : kProbes) {
    const std::u16string transcription = FindTranscription(tree, probe.word);
    const bool has_american =
        transcription.find(probe.american) != std::u16string::npos;
    const bool has_british =
        transcription.find(probe.british) != std::u16string::npos;
    // A transcription can hold both signs ("iː" holds "i"); only one that
    // holds one sign alone, or the British one where both are, decides.
    if (has_british) {
      ++british;
    } else if (has_american) {
      --british;
    }
  }
  return british > 0 ? Accent::kBritish : Accent::kAmerican;
}

}  // namespace orvane
