#pragma once

#include <string_view>

#include "annotation/annotation_view.h"

namespace orvane {

// Annotates `text` and shows it: extracts its words, looks them up, fills
// the edit fields when exactly one word was found (empties them otherwise),
// builds the markup and hands it to view.ShowStatus. Shows the busy cursor
// while a text of more than 100 words is worked on. Errors of the view
// propagate; the default cursor is set back in any case.
void AnnotateAndShow(std::u16string_view text, AnnotationView& view);

}  // namespace orvane
