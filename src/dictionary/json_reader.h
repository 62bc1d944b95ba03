#pragma once

#include <optional>
#include <string_view>

#include "dictionary/json_value.h"

namespace orvane {

// Parses the first complete JSON value of `text` and ignores whatever follows
// it. Every byte stands for the code unit of the same value (ISO 8859-1);
// \uXXXX escapes are decoded with either case of hex digits. The grammar is
// standard JSON: names must be quoted, no comments, no trailing commas, no
// raw control characters in strings. Of members with the same name in one
// object the later one stays, and every object takes the member order.
//
// Returns nothing when `text` does not begin with a complete value, when the
// value nests deeper than kMaxTreeDepth, or when a number lies outside the
// range of a double.
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace orvane
