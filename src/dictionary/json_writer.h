// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "dictionary/json_value.h"

namespace orvane {

// Appends the compact JSON text of `value` to `out`: no white space outside
// strings, members in member order, and one ASCII byte per character, since
// every code unit outside U+0020..U+007F is escaped (\b \t \n \f \r, \u00xx
// for other control characters and for U+0080..U+00FF, \uxxxx above, in
// lowercase hex; the quote, the backslash and the slash get a backslash).
// Whole numbers are written in decimal, other numbers with up to 15
// significant digits.
void AppendCompactJson(const JsonValue& value, std::string& out);

// The compact JSON text of `value`.
std::string CompactJson(const JsonValue& value);

// Appends `number` with up to 15 significant digits, as JSON allows it.
void AppendJsonNumber(double number, std::string& out);

}  // namespace orvane
