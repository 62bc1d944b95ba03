// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/accent_switch.h"

#include <cerrno>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/entry_key.h"

namespace orvane {
namespace {

using Path = std::vector<std::u16string_view>;

// Calls `each` with the path and value of every entry under `node`: every
// value that is not an object.
void ForEachEntry(
    const JsonValue& node, Path& path,
    const std::function<void(const Path&, const JsonValue&)>& each) {
  if (!node.is_object()) {
    if (!path.empty()) each(path, node);
    return;
  }
  for (const JsonMember& member : node.object()) {
    path.push_back(member.name());
    ForEachEntry(member.value(), path, each);
    path.pop_back();
  }
}

// The value at `path` in `tree`, or null.
const JsonValue* Find(const JsonValue& tree, const Path& path) {
  const JsonValue* node = &tree;
  for (std::u16string_view name : path) {
    if (!node->is_object()) return nullptr;
    node = node->object().Find(name);
    if (node == nullptr) return nullptr;
  }
  return node;
}

// A copy of `value`, which values cannot make of themselves.
JsonValue Copy(const JsonValue& value) {
  switch (value.kind()) {
    case JsonValue::Kind::kNull:
      return JsonValue();
    case JsonValue::Kind::kFalse:
      return JsonValue::Boolean(false);
    case JsonValue::Kind::kTrue:
      return JsonValue::Boolean(true);
    case JsonValue::Kind::kInteger:
      return JsonValue::Integer(value.integer());
    case JsonValue::Kind::kDouble:
      return JsonValue::Double(value.number());
    case JsonValue::Kind::kString:
      return JsonValue::String(value.string());
    case JsonValue::Kind::kArray: {
      JsonValue array = JsonValue::Array();
      for (const JsonValue& element : value.array().elements()) {
        array.array().elements().push_back(Copy(element));
      }
      return array;
    }
    case JsonValue::Kind::kObject: {
      JsonValue object = JsonValue::Object();
      for (const JsonMember& member : value.object()) {
        object.object().Append(member.name(), Copy(member.value()));
      }
      object.object().RestoreOrder();
      return object;
    }
  }
  return JsonValue();
}

// Stores a copy of `value` at `path` in `tree`, making the objects on the
// way (a value in the way is replaced by an object).
void Put(JsonValue& tree, const Path& path, const JsonValue& value) {
  JsonValue* node = &tree;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    JsonValue& slot = node->object().Slot(path[i]);
    if (!slot.is_object()) slot = JsonValue::Object();
    node = &slot;
  }
  node->object().Slot(path.back()) = Copy(value);
}

// Whether `tree` holds an entry at `path` with the text of the entry
// `value`.
bool HoldsSameEntry(const JsonValue& tree, const Path& path,
                    const JsonValue& value) {
  const JsonValue* other = Find(tree, path);
  return other != nullptr && !other->is_object() &&
         StoredText(other) == StoredText(&value);
}

// The number of entries of `user` with the same text in `bundled`.
size_t Agreement(const JsonValue& user, const JsonValue& bundled) {
  size_t same = 0;
  Path path;
  ForEachEntry(user, path, [&](const Path& at, const JsonValue& value) {
    if (HoldsSameEntry(bundled, at, value)) ++same;
  });
  return same;
}

// Loads a dictionary file that must exist.
std::unique_ptr<JsonValue> LoadExisting(const std::filesystem::path& path) {
  if (!FileExists(path)) ThrowCannotOpen(path, ENOENT);
  return LoadStartupDictionary(path);
}

}  // namespace

std::filesystem::path BundledDictionaryPath(
    const std::filesystem::path& share_dir, DictionaryAccent accent) {
  return share_dir / (accent == DictionaryAccent::kBritish
                          ? kBritishBundledFileName
                          : kAmericanBundledFileName);
}

DictionaryAccent InferAccent(const JsonValue& user, const JsonValue& american,
                             const JsonValue& british) {
  return Agreement(user, british) > Agreement(user, american)
             ? DictionaryAccent::kBritish
             : DictionaryAccent::kAmerican;
}

size_t CarryUserEntries(const JsonValue& user, const JsonValue& bundled,
                        JsonValue& target) {
  if (!target.is_object()) return 0;
  size_t carried = 0;
  Path path;
  ForEachEntry(user, path, [&](const Path& at, const JsonValue& value) {
    if (HoldsSameEntry(bundled, at, value)) return;
    Put(target, at, value);
    ++carried;
  });
  return carried;
}

AccentSwitchOutcome SwitchAccent(DictionaryAccent to,
                                 const std::filesystem::path& share_dir,
                                 const LocalClock& clock,
                                 const std::filesystem::path& path) {
  AccentSwitchOutcome outcome;
  std::unique_ptr<JsonValue> target =
      LoadExisting(BundledDictionaryPath(share_dir, to));
  if (FileExists(path)) {
    const std::unique_ptr<JsonValue> user = LoadStartupDictionary(path);
    const DictionaryAccent other = to == DictionaryAccent::kBritish
                                       ? DictionaryAccent::kAmerican
                                       : DictionaryAccent::kBritish;
    const std::unique_ptr<JsonValue> other_tree =
        LoadExisting(BundledDictionaryPath(share_dir, other));
    const JsonValue& american =
        to == DictionaryAccent::kAmerican ? *target : *other_tree;
    const JsonValue& british =
        to == DictionaryAccent::kBritish ? *target : *other_tree;
    outcome.from = InferAccent(*user, american, british);
    // The entries are compared with a fresh copy of the bundled dictionary
    // they were made from, since `target` takes the user's entries.
    const std::unique_ptr<JsonValue> from_tree =
        outcome.from == to ? LoadExisting(BundledDictionaryPath(share_dir, to))
                           : nullptr;
    outcome.kept_entries = CarryUserEntries(
        *user, from_tree != nullptr ? *from_tree : *other_tree, *target);
  } else {
    outcome.from = to;
  }
  outcome.backup = ReplaceDictionaryFile(*target, clock, path);
  return outcome;
}

std::filesystem::path ImportBundledDictionary(
    DictionaryAccent accent, const std::filesystem::path& share_dir,
    const LocalClock& clock, const std::filesystem::path& path) {
  const std::unique_ptr<JsonValue> tree =
      LoadExisting(BundledDictionaryPath(share_dir, accent));
  return ReplaceDictionaryFile(*tree, clock, path);
}

}  // namespace orvane
