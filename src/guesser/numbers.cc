// SPDX-License-Identifier: GPL-3.0-or-later

#include "guesser/numbers.h"

#include <algorithm>
#include <cstdint>

namespace orvane {
namespace {

// kOnes serves both the numbers below twenty and single digits; kTens leaves its first two entries
// empty because AddBelowHundred reaches it only for 20 and above.
constexpr std::u16string_view kOnes[] = {
    u"zero",    u"one",     u"two",       u"three",    u"four",
    u"five",    u"six",     u"seven",     u"eight",    u"nine",
    u"ten",     u"eleven",  u"twelve",    u"thirteen", u"fourteen",
    u"fifteen", u"sixteen", u"seventeen", u"eighteen", u"nineteen"};
constexpr std::u16string_view kTens[] = {
    u"",      u"",      u"twenty",  u"thirty", u"forty",
    u"fifty", u"sixty", u"seventy", u"eighty", u"ninety"};
// Indexed by the position of a three-digit group, and the units group takes no word; twelve digits
// fill exactly four groups, matching kMaxCardinalDigits.
constexpr std::u16string_view kScales[] = {u"", u"thousand", u"million",
                                           u"billion"};
constexpr size_t kMaxCardinalDigits = 12;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool AllDigits(std::u16string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// Every caller first limits `digits` to twelve characters, or four for a year, so the value stays
// below 10^12 and cannot overflow.
uint64_t Value(std::u16string_view digits) {
  uint64_t value = 0;
  for (const char16_t c : digits) value = value * 10 + (c - u'0');
  return value;
}

using Words = std::vector<std::u16string>;

void AddBelowHundred(unsigned n, Words& words) {
  if (n < 20) {
    words.emplace_back(kOnes[n]);
    return;
  }
  words.emplace_back(kTens[n / 10]);
  if (n % 10 != 0) words.emplace_back(kOnes[n % 10]);
}

// A group of three digits (1 to 999). `and_before_rest` puts "and" before
// the tens and units when they follow something (British).
void AddGroup(unsigned n, bool and_before_rest, Words& words) {
  if (n >= 100) {
    words.emplace_back(kOnes[n / 100]);
    words.emplace_back(u"hundred");
  }
  if (n % 100 == 0) return;
  // "and" needs words before it: in British English 105 alone gives "one hundred and five", but 5
  // alone gives just "five".
  if (and_before_rest && !words.empty()) words.emplace_back(u"and");
  AddBelowHundred(n % 100, words);
}

void AddDigits(std::u16string_view digits, Words& words) {
  for (const char16_t c : digits) {
    words.emplace_back(c == u'0' ? u"oh" : kOnes[c - u'0']);
  }
}

// 2000 to 2009 read as cardinals: 2007 gives two thousand seven. Other years split into halves:
// 1900 nineteen hundred, 1905 nineteen oh five, 2010 twenty ten.
Words YearWords(unsigned year) {
  Words words;
  if (year >= 2000 && year < 2010) {  // two thousand seven
    AddGroup(2, false, words);
    words.emplace_back(u"thousand");
    if (year % 10 != 0) words.emplace_back(kOnes[year % 10]);
    return words;
  }
  AddBelowHundred(year / 100, words);  // nineteen ...
  const unsigned rest = year % 100;
  if (rest == 0) {
    words.emplace_back(u"hundred");
  } else if (rest < 10) {
    words.emplace_back(u"oh");
    words.emplace_back(kOnes[rest]);
  } else {
    AddBelowHundred(rest, words);
  }
  return words;
}

bool IsYear(std::u16string_view digits) {
  if (digits.size() != 4 || digits[0] == u'0') return false;
  const uint64_t value = Value(digits);
  // Four-digit numbers outside this range read as cardinals: 1066 is one thousand sixty six in
  // American English.
  return value >= 1100 && value <= 2099;
}

// The word a number's plural is spelled with: "ninety" nineties, "six"
// sixes, "hundred" hundreds.
std::u16string PluralSpelling(std::u16string_view word) {
  std::u16string plural(word);
  if (plural.ends_with(u"y")) {
    plural.back() = u'i';
    plural += u"es";
  } else if (plural.ends_with(u"x")) {
    plural += u"es";
  } else {
    plural += u's';
  }
  return plural;
}

std::u16string_view OrdinalEnding(uint64_t value) {
  // 11, 12 and 13 take th whatever their last digit: 112th, not 112nd.
  if (value % 100 >= 11 && value % 100 <= 13) return u"th";
  switch (value % 10) {
    case 1:
      return u"st";
    case 2:
      return u"nd";
    case 3:
      return u"rd";
    default:
      return u"th";
  }
}

std::u16string Lowered(std::u16string_view text) {
  std::u16string lower(text);
  for (char16_t& c : lower) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return lower;
}

}  // namespace

std::vector<std::u16string> CardinalWords(std::u16string_view digits,
                                          Accent accent) {
  Words words;
  // Digit by digit: "007" gives oh oh seven.
  if ((digits.size() > 1 && digits[0] == u'0') ||
      digits.size() > kMaxCardinalDigits) {
    AddDigits(digits, words);
    return words;
  }
  uint64_t value = Value(digits);
  if (value == 0) return {std::u16string(kOnes[0])};
  const bool british = accent == Accent::kBritish;
  unsigned groups[4] = {};
  for (unsigned& group : groups) {
    group = static_cast<unsigned>(value % 1000);
    value /= 1000;
  }
  // Counts down from 3 to 0. A zero group adds nothing, so 1000005 has no "thousand".
  for (size_t scale = 4; scale-- > 0;) {
    const unsigned group = groups[scale];
    if (group == 0) continue;
    // British English says "and" before the tens and units of each group,
    // and before a last group below a hundred: one thousand and five.
    const bool and_before_group =
        british && scale == 0 && group < 100 && !words.empty();
    if (and_before_group) words.emplace_back(u"and");
    AddGroup(group, british && !and_before_group, words);
    if (scale > 0) words.emplace_back(kScales[scale]);
  }
  return words;
}

std::u16string OrdinalSpelling(std::u16string_view cardinal) {
  struct Irregular {
    std::u16string_view cardinal;
    std::u16string_view ordinal;
  };
  constexpr Irregular kIrregular[] = {
      {u"one", u"first"},      {u"two", u"second"},   {u"three", u"third"},
      {u"five", u"fifth"},     {u"eight", u"eighth"}, {u"nine", u"ninth"},
      {u"twelve", u"twelfth"}, {u"oh", u"zeroth"},    {u"zero", u"zeroth"}};
  for (const Irregular& irregular : kIrregular) {
    if (irregular.cardinal == cardinal)
      return std::u16string(irregular.ordinal);
  }
  std::u16string ordinal(cardinal);
  // twenty gives twentieth and ninety gives ninetieth; other words just add th, as in sixth and
  // hundredth.
  if (ordinal.ends_with(u"y")) {
    ordinal.back() = u'i';
    ordinal += u"eth";
  } else {
    ordinal += u"th";
  }
  return ordinal;
}

std::optional<NumberReading> ReadNumber(std::u16string_view token,
                                        Accent accent) {
  size_t digits_end = 0;
  while (digits_end < token.size() && IsDigit(token[digits_end])) ++digits_end;
  // The token must begin with a digit, so "v2" reads as nothing.
  if (digits_end == 0) return std::nullopt;
  const std::u16string_view digits = token.substr(0, digits_end);
  const std::u16string rest = Lowered(token.substr(digits_end));

  NumberReading reading;
  if (rest.empty()) {
    reading.words = IsYear(digits)
                        ? YearWords(static_cast<unsigned>(Value(digits)))
                        : CardinalWords(digits, accent);
    return reading;
  }
  // The ending must be the one the value asks for, so "1th" and "11st" read as nothing. Leading
  // zeros are excluded because CardinalWords would read them digit by digit.
  if (digits.size() <= kMaxCardinalDigits &&
      (digits.size() == 1 || digits[0] != u'0') &&
      rest == OrdinalEnding(Value(digits))) {
    reading.words = CardinalWords(digits, accent);
    reading.last_cardinal = reading.words.back();
    reading.words.back() = OrdinalSpelling(reading.last_cardinal);
    return reading;
  }
  // Only numbers ending in 0 take a plural: "1990s" gives nineteen nineties and "80s" gives
  // eighties, while "5s" reads as nothing.
  if (rest == u"s" && digits.size() >= 2 && digits.back() == u'0') {
    reading.words = IsYear(digits)
                        ? YearWords(static_cast<unsigned>(Value(digits)))
                        : CardinalWords(digits, accent);
    reading.last_cardinal = reading.words.back();
    reading.words.back() = PluralSpelling(reading.last_cardinal);
    return reading;
  }
  // The text after the first dot is split at each further dot. An empty part fails AllDigits, so
  // "1..2" and "3.x" read as nothing.
  if (rest.size() >= 2 && rest[0] == u'.') {
    // A decimal reads its fraction digit by digit; a version (two points or
    // more) reads each part as a number.
    std::vector<std::u16string_view> parts;
    std::u16string_view tail = token.substr(digits_end + 1);
    while (true) {
      const size_t dot = tail.find(u'.');
      parts.push_back(tail.substr(0, dot));
      if (dot == std::u16string_view::npos) break;
      tail = tail.substr(dot + 1);
    }
    if (!std::all_of(parts.begin(), parts.end(), AllDigits)) {
      return std::nullopt;
    }
    reading.words = CardinalWords(digits, accent);
    for (const std::u16string_view part : parts) {
      reading.words.emplace_back(u"point");
      // One part is a decimal fraction: "3.14" gives three point one four. Several parts form a
      // version: "1.2.10" gives one point two point ten.
      if (parts.size() == 1) {
        AddDigits(part, reading.words);
      } else {
        const Words words = CardinalWords(part, accent);
        reading.words.insert(reading.words.end(), words.begin(), words.end());
      }
    }
    return reading;
  }
  return std::nullopt;
}

}  // namespace orvane
