// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace orvane::cmudict {

// The Carnegie Mellon Pronouncing Dictionary as the npm package
// "cmu-pronouncing-dictionary" (version 3.0.0) ships it: an ES module
// "index.js" that reads
//
//   export const dictionary = {
//     "a": "AH0",
//     "a(2)": "EY1",
//     "aalborg": "AO1 L B AO0 R G # place, danish",
//     ...
//   }
//
// with one ARPAbet pronunciation per key and the alternates of a word under
// "word(2)", "word(3)" and so on.

// Every headword that a lookup can form (IsLookupWord), with its
// pronunciations in the package's order: the plain key first, then the
// alternates by their number. Comments ("# ...") and the spaces around a
// pronunciation are cut off.
using CmuDictionary = std::map<std::string, std::vector<std::string>>;

// Parses the text of the package's "index.js". Throws Error when it does not
// hold "export const dictionary = " followed by a JSON object whose values
// are all strings. Keys that are not lookup words, and their alternates, are
// left out.
CmuDictionary ParseCmuPackage(std::string_view index_js);

// True when `word` is a non-empty run of ASCII letters, digits, apostrophes
// and hyphens, the only characters the annotator's words are made of.
bool IsLookupWord(std::string_view word);

}  // namespace orvane::cmudict
