// SPDX-License-Identifier: GPL-3.0-or-later

#include "cmudict/cmu_package.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "common/error.h"
#include "dictionary/json_reader.h"

namespace orvane::cmudict {
namespace {

constexpr std::string_view kExport = "export const dictionary = ";

// The bytes of text that ParseJson decoded one byte per code unit. Code units
// beyond a byte (from \u escapes) become "?", which no word or phone holds.
std::string Bytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  for (char16_t unit : text) {
    bytes += unit <= 0xFF ? static_cast<char>(unit) : '?';
  }
  return bytes;
}

// A key split into its word and its number: "word(3)" gives word and 3, a
// plain key 0.
std::pair<std::string_view, int> SplitAlternate(std::string_view key) {
  const size_t open = key.rfind('(');
  if (open == std::string_view::npos || key.back() != ')' ||
      open + 2 >= key.size() || key.size() - open > 6) {
    return {key, 0};
  }
  int number = 0;
  for (char c : key.substr(open + 1, key.size() - open - 2)) {
    if (c < '0' || c > '9') return {key, 0};
    number = number * 10 + (c - '0');
  }
  return {key.substr(0, open), number};
}

// The pronunciation without its comment and the spaces around it.
std::string_view StripComment(std::string_view value) {
  value = value.substr(0, value.find('#'));
  const size_t first = value.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = value.find_last_not_of(' ');
  return value.substr(first, last - first + 1);
}

[[noreturn]] void ThrowNotThePackage(const std::string& why) {
  throw Error("Not the index.js of cmu-pronouncing-dictionary: " + why);
}

}  // namespace

bool IsLookupWord(std::string_view word) {
  if (word.empty()) return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '\'' || c == '-';
  });
}

CmuDictionary ParseCmuPackage(std::string_view index_js) {
  const size_t start = index_js.find(kExport);
  if (start == std::string_view::npos) {
    ThrowNotThePackage("no \"" + std::string(kExport) + "\"");
  }
  const std::optional<JsonValue> tree =
      ParseJson(index_js.substr(start + kExport.size()));
  if (!tree || !tree->is_object()) {
    ThrowNotThePackage("the dictionary is not a JSON object");
  }

  // Word -> (number, pronunciation) of each of its keys.
  std::map<std::string, std::vector<std::pair<int, std::string>>> variants;
  for (const JsonMember& member : tree->object()) {
    const std::string key = Bytes(member.name());
    if (!member.value().is_string()) {
      ThrowNotThePackage("the value of \"" + key + "\" is not a string");
    }
    const auto [word, number] = SplitAlternate(key);
    if (!IsLookupWord(word)) continue;
    variants[std::string(word)].emplace_back(
        number, std::string(StripComment(Bytes(member.value().string()))));
  }

  CmuDictionary dictionary;
  for (auto& [word, list] : variants) {
    std::stable_sort(
        list.begin(), list.end(),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string>& pronunciations = dictionary[word];
    for (auto& [number, pronunciation] : list) {
      pronunciations.push_back(std::move(pronunciation));
    }
  }
  return dictionary;
}

}  // namespace orvane::cmudict
