// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/speech.h"

#include "common/utf.h"
#include "guesser/espeak_engine.h"

namespace orvane {
namespace {

// Counts the no-break space U+00A0 and the ideographic space U+3000 as spaces as well.
bool IsSpace(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' ||
         c == u'\u00a0' || c == u'\u3000';
}

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool IsSentenceEnd(char16_t c) { return c == u'.' || c == u'!' || c == u'?'; }

std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Adds `piece`, trimmed, cut at spaces into parts of at most `max_length`.
void AddPiece(std::u16string_view piece, size_t max_length,
              std::vector<std::u16string>& pieces) {
  piece = Trimmed(piece);
  while (piece.size() > max_length) {
    // find_last_of searches positions up to and including max_length. Example: max 10, "aaaa
    // bbbbbb cc" (14) cuts at 4, giving "aaaa" and then "bbbbbb cc", which fits.
    size_t cut = piece.find_last_of(u' ', max_length);
    // Without a usable space the cut is hard at max_length; a cut at 0 would emit an empty piece
    // and leave `piece` unchanged.
    if (cut == std::u16string_view::npos || cut == 0) cut = max_length;
    pieces.emplace_back(Trimmed(piece.substr(0, cut)));
    piece = Trimmed(piece.substr(cut));
  }
  if (!piece.empty()) pieces.emplace_back(piece);
}

}  // namespace

bool CanSpeak() { return EspeakEngine::Get() != nullptr; }

SpeechSamples Synthesize(std::u16string_view text, Accent accent) {
  SpeechSamples speech;
  EspeakEngine* engine = EspeakEngine::Get();
  text = Trimmed(text);
  // Returns an empty buffer with sample rate 0 when there is no engine or nothing is left after
  // trimming.
  if (engine == nullptr || text.empty()) return speech;
  const bool spoken = engine->Synthesize(
      ToUtf8(text), accent, [&speech](std::span<const int16_t> samples) {
        speech.samples.insert(speech.samples.end(), samples.begin(),
                              samples.end());
      });
  // A failed run discards any samples it already delivered, and a silent one keeps the rate at 0,
  // so a nonempty buffer always comes with its rate.
  if (spoken && !speech.samples.empty()) {
    speech.sample_rate = engine->sample_rate();
  } else {
    speech.samples.clear();
  }
  return speech;
}

std::vector<std::u16string> SpeechPieces(std::u16string_view text,
                                         size_t max_length) {
  std::vector<std::u16string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A period counts only before a space, so "3.14" and "e.g.x" stay whole; a final period needs
    // no split, since the remainder is added after the loop.
    const bool sentence_end =
        IsSentenceEnd(text[i]) && i + 1 < text.size() && IsSpace(text[i + 1]);
    if (!IsLineBreak(text[i]) && !sentence_end) continue;
    // The piece includes the break character: a line break is trimmed off, while end punctuation
    // stays for the speaker's intonation.
    AddPiece(text.substr(start, i + 1 - start), max_length, pieces);
    start = i + 1;
  }
  AddPiece(text.substr(start), max_length, pieces);
  return pieces;
}

}  // namespace orvane
