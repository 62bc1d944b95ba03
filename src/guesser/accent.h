// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace orvane {

class JsonValue;

// The accent, and with it the notation, a dictionary's transcriptions are
// written in: General American (ɑ æ ɛ oʊ ɚ, rhotic, no length marks) or
// British English in the notation of Gimson (ɒ e əʊ ɜː, non-rhotic, with
// length marks).
enum class Accent { kAmerican, kBritish };

// The accent of the transcriptions in `tree`, told from a few common words
// whose transcriptions differ in the two notations ("go" ɡoʊ or ɡəʊ, "car"
// kɑr or kɑː, ...). American when the tree holds none of them.
Accent DetectAccent(const JsonValue& tree);

}  // namespace orvane
