// SPDX-License-Identifier: GPL-3.0-or-later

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

// What ParseJsonWithin made of a text.
struct JsonParseResult {
  std::optional<JsonValue> value;  // nothing as for ParseJson, or ...
  bool over_budget = false;        // ... because the tree grew too large
};

// Parses as ParseJson, but gives up as soon as the tree would take more than
// `max_tree_bytes` of memory while it is read; over_budget tells that case.
// The count covers the tree's blocks with the allocator's overhead, and an
// open array or object at three times its elements, for the room a growing
// block needs; so it stays above what the tree really takes.
JsonParseResult ParseJsonWithin(std::string_view text, size_t max_tree_bytes);

}  // namespace orvane
