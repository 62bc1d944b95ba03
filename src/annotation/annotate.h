// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include "annotation/annotation_view.h"
#include "annotation/guess_source.h"

namespace orvane {

// Annotates `text` and shows it: extracts its words, looks them up, fills
// the edit fields when exactly one word was found (empties them otherwise),
// builds the markup and hands it to view.ShowStatus. Shows the busy cursor
// while a text of more than 100 words is worked on. Errors of the view
// propagate; the default cursor is set back in any case.
//
// With `guesses`, words the dictionary lacks are annotated with its guesses
// (marked as such, CollectTranscriptions), and the edit fields are filled
// when the fragment annotates exactly one word, known or guessed, however
// many partial forms it has. Null `guesses` (the default) annotates with
// the dictionary alone.
void AnnotateAndShow(std::u16string_view text, AnnotationView& view,
                     GuessSource* guesses = nullptr);

}  // namespace orvane
