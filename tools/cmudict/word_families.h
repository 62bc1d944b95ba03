// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <set>
#include <string>

#include "cmudict/pronunciation_rules.h"
#include "cmudict/sources.h"

namespace orvane::cmudict {

// Makes a stem and its regular inflections (-s, -es, -ed, -d, -ing, -'s,
// with a dropped e, a doubled consonant or y → i) agree: where they differ
// only in stress, in ɑ against ɔ, or in a full against a weak unstressed
// vowel within the stem, every member takes the stem's vowels and stresses
// from the member most frequent in `frequencies` (the stem on a tie):
// "wanted" ˈwɑntɪd as "want", "unite" juˈnaɪt as "united", "admitting"
// ədˈmɪtɪŋ as "admit". A learner who sees a vowel or the stress change
// within a family reads a change the language does not make.
//
// `words` maps each headword to its American pronunciation after the
// common rules; it is changed in place. Families whose stem is in `fixed`
// (homographs, reviewed readings, function words: "live" and "lives" differ
// on purpose) are left alone, and so is any member that differs from its
// stem in another way ("does" is no inflection of "doe").
void MakeFamiliesAgree(
    std::map<std::string, WordPronunciation, std::less<>>& words,
    const WordFrequencies& frequencies,
    const std::set<std::string, std::less<>>& fixed);

}  // namespace orvane::cmudict
