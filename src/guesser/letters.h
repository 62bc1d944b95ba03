// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane {

// Words written in capitals, and words of letters and digits mixed.

// True when `word` has two or more letters, all of them capitals (digits,
// apostrophes and hyphens aside).
bool IsAllCapitals(std::u16string_view word);

// True when a word in capitals is likely said as a word rather than letter
// by letter: four letters or more, a vowel letter, no run of three
// consonant letters or of three vowel letters, and its first and last
// consonant runs ones that begin or end English words (POSIX, NASA, YAML;
// not HTML, UEFI, JPEG).
bool LooksPronounceable(std::u16string_view capitals);

// The runs of letters and of digits in a word ("X11": X 11, "mp3": mp 3,
// "UTF8": UTF 8). Apostrophes and hyphens end a run and are dropped.
std::vector<std::u16string> LetterAndDigitRuns(std::u16string_view word);

}  // namespace orvane
