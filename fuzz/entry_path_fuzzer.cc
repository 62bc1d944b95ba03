// SPDX-License-Identifier: GPL-3.0-or-later

// Keys and texts into PathPut and PathGet, on a tree that also holds members
// that are not objects (as a "Dict.dat" written elsewhere can). The input is
// a list of operations separated by the byte FF (the first 16 count); each
// is a key, the byte FE and a text, both UTF-8 (a bad byte reads as U+FFFD).
//
// After every PathPut: no member outside the key's path has changed, every
// object keeps its members unique and in member order, and when the walk
// could reach the final name the text is stored there. The key's path is
// worked out here independently of the code under test.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf.h"
#include "dictionary/entry_key.h"
#include "dictionary/json_reader.h"
#include "dictionary/json_writer.h"
#include "fuzz_check.h"

namespace orvane {
namespace {

using fuzz::Check;
using Path = std::vector<std::u16string>;

// Every leaf of a tree: the names leading to it and its compact JSON text.
// An empty object is a leaf too, so that created objects show.
using Leaves = std::map<Path, std::string>;

bool IsReserved(char16_t u) {
  return std::u16string_view(u"\0\b\t\n\f\r \"(),.:[]{}", 17).find(u) !=
         std::u16string_view::npos;
}

struct KeyWalk {
  Path names;                  // the names leading inward, then the final name
  bool array_or_call = false;  // the final name is followed by "[" or "("
};

KeyWalk WalkOf(std::u16string_view key) {
  KeyWalk walk;
  size_t pos = 0;
  while (true) {
    size_t end = pos;
    while (end < key.size() && !IsReserved(key[end])) ++end;
    walk.names.emplace_back(key.substr(pos, end - pos));
    if (end == key.size() || key[end] != u'.') {
      walk.array_or_call =
          end < key.size() && (key[end] == u'[' || key[end] == u'(');
      return walk;
    }
    pos = end + 1;
  }
}

void CollectLeaves(const JsonValue& value, Path& path, Leaves& leaves) {
  if (!value.is_object() || value.object().empty()) {
    leaves[path] = CompactJson(value);
    return;
  }
  for (const JsonMember& member : value.object()) {
    path.emplace_back(member.name());
    CollectLeaves(member.value(), path, leaves);
    path.pop_back();
  }
}

Leaves LeavesOf(const JsonValue& tree) {
  Leaves leaves;
  Path path;
  CollectLeaves(tree, path, leaves);
  return leaves;
}

void CheckMemberOrder(const JsonValue& value) {
  if (value.is_array()) {
    for (const JsonValue& element : value.array().elements()) {
      CheckMemberOrder(element);
    }
  }
  if (!value.is_object()) return;
  const JsonMember* previous = nullptr;
  for (const JsonMember& member : value.object()) {
    if (previous != nullptr) {
      Check(MemberBefore(MemberHash(previous->name()), previous->name(),
                         MemberHash(member.name()), member.name()),
            "members unique and in member order");
    }
    previous = &member;
    CheckMemberOrder(member.value());
  }
}

// True when the walk meets only objects or missing members before the final
// name, so that PathPut has to store the text.
bool WalkReachesFinalName(const JsonValue& tree, const KeyWalk& walk) {
  if (walk.array_or_call || !tree.is_object()) return false;
  if (walk.names.size() + 1 > static_cast<size_t>(kMaxTreeDepth)) return false;
  const JsonValue* at = &tree;
  for (size_t i = 0; i + 1 < walk.names.size(); ++i) {
    const JsonValue* member = at->object().Find(walk.names[i]);
    if (member == nullptr) return true;  // the rest is created
    if (!member->is_object()) return false;
    at = member;
  }
  return true;
}

// The leaves after storing `text` at the walk's names: whatever stood under
// the final name is gone, the objects on the way are no longer empty.
Leaves LeavesAfterStore(Leaves leaves, const KeyWalk& walk,
                        std::u16string_view text) {
  const Path& target = walk.names;
  for (auto it = leaves.begin(); it != leaves.end();) {
    const Path& path = it->first;
    const bool under_target =
        path.size() >= target.size() &&
        std::equal(target.begin(), target.end(), path.begin());
    const bool on_the_way =
        path.size() < target.size() &&
        std::equal(path.begin(), path.end(), target.begin());
    it = under_target || on_the_way ? leaves.erase(it) : std::next(it);
  }
  leaves[target] = CompactJson(JsonValue::String(text));
  return leaves;
}

JsonValue StartTree() {
  std::optional<JsonValue> tree = ParseJson(
      R"({"_05":{"h":{"hello":"h\u0259\u02c8l\u0259\u028a","help":"help"}},)"
      R"("_01":{"a":"ei","I":"ai","":{"":"x"}},"_03":{"c":"not an object",)"
      R"("d":[1,{"x":"y"}],"n":null,"t":true,"z":12},)"
      R"("_04":{"e":{"e":{"g":{"":"eg"}}}},"_02":5,"":{}})");
  Check(tree.has_value(), "the start tree parses");
  return std::move(*tree);
}

void PutAndCheck(JsonValue& tree, std::u16string_view key,
                 std::u16string_view text) {
  const KeyWalk walk = WalkOf(key);
  const Leaves before = LeavesOf(tree);
  const bool must_store = WalkReachesFinalName(tree, walk);
  const PutOutcome outcome = PathPut(tree, key, text);
  Check((outcome == PutOutcome::kStored) == must_store,
        "PathPut says whether it stored");
  CheckMemberOrder(tree);
  const Leaves after = LeavesOf(tree);
  if (must_store) {
    Check(PathGet(tree, key) == text, "PathGet gives what PathPut stored");
    Check(after == LeavesAfterStore(before, walk, text),
          "nothing changed outside the key's path");
  } else {
    Check(after == before, "a key that cannot be walked changes nothing");
  }
  // Any text is a key PathGet can be asked for.
  PathGet(tree, text);
}

}  // namespace
}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  orvane::JsonValue tree = orvane::StartTree();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // Every operation compares the whole tree before and after; a few per
  // input keep the runs fast.
  constexpr int kMaxOperations = 16;
  size_t start = 0;
  for (int op_count = 0; op_count < kMaxOperations && start <= input.size();
       ++op_count) {
    size_t end = input.find('\xFF', start);
    if (end == std::string_view::npos) end = input.size();
    const std::string_view op = input.substr(start, end - start);
    const size_t split = op.find('\xFE');
    const std::u16string key = orvane::DecodeUtf8Lenient(op.substr(0, split));
    const std::u16string text =
        split == std::string_view::npos
            ? std::u16string(u"t")
            : orvane::DecodeUtf8Lenient(op.substr(split + 1));
    orvane::PutAndCheck(tree, key, text);
    start = end + 1;
  }
  return 0;
}
