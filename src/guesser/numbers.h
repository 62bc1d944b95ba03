// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "guesser/accent.h"

namespace orvane {

// How a number written in digits is read, as the English words to look up.
struct NumberReading {
  // The words in order, each spelled as a dictionary entry ("nineteen",
  // "ninety"). The last one is already an ordinal ("second") or a plural
  // ("nineties") when the token asks for it.
  std::vector<std::u16string> words;
  // For an ordinal or a plural, the cardinal the last word is made from
  // ("two" for "second"), for a dictionary that lacks the last word;
  // empty otherwise.
  std::u16string last_cardinal;
};

// The reading of `token` when it is a number: digits ("2007" two thousand
// seven, "1990" nineteen ninety as a year, "007" oh oh seven digit by
// digit), an ordinal with its proper ending ("1st", "22nd", "13th"; "1th"
// is none), a plural of decades or centuries ("1990s", "80s"), a decimal
// ("3.14" three point one four) or a version ("1.2.3" one point two point
// three). British readings put "and" after "hundred" ("one hundred and
// five"). Nothing for any other token.
std::optional<NumberReading> ReadNumber(std::u16string_view token,
                                        Accent accent);

// The words of the cardinal `digits` (one or more ASCII digits), digit by
// digit ("oh" for 0) when it has leading zeros or more than twelve digits.
std::vector<std::u16string> CardinalWords(std::u16string_view digits,
                                          Accent accent);

// The ordinal of a cardinal number word: "one" first, "twelve" twelfth,
// "twenty" twentieth, "hundred" hundredth.
std::u16string OrdinalSpelling(std::u16string_view cardinal);

}  // namespace orvane
