// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/program_guesses.h"

#include <memory>

#include "dictionary/json_value.h"
#include "guesser/guesser.h"
#include "state/program_state.h"

namespace orvane {
namespace {

struct ProgramGuesses {
  std::unique_ptr<Guesser> guesser;
  const JsonValue* dictionary = nullptr;  // the tree the guesser reads
};

ProgramGuesses& Kept() {
  static ProgramGuesses kept;
  return kept;
}

}  // namespace

Guesser* ProgramGuesser() {
  ProgramGuesses& kept = Kept();
  // With no dictionary loaded, any kept guesser is dropped too, so it does not go on reading a
  // tree that is gone.
  if (!Dictionary) {
    ForgetGuesses();
    return nullptr;
  }
  // The kept address is the only sign that Dictionary was replaced. The accent is detected anew on
  // each rebuild, so a new dictionary in the other accent gets a guesser and eSpeak spelling to
  // match.
  if (kept.guesser == nullptr || kept.dictionary != Dictionary.get()) {
    const Accent accent = DetectAccent(*Dictionary);
    kept.guesser =
        std::make_unique<Guesser>(*Dictionary, accent, EspeakSpelling(accent));
    kept.dictionary = Dictionary.get();
  }
  return kept.guesser.get();
}

void ForgetGuesses() {
  Kept().guesser.reset();
  Kept().dictionary = nullptr;
}

}  // namespace orvane
