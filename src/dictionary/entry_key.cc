// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/entry_key.h"

#include <vector>

#include "dictionary/json_writer.h"

namespace orvane {
namespace {

// These code units end a name in a key. Only "." continues the path, "[" and "(" mark unsupported
// forms, and the others end the key.
bool IsReserved(char16_t u) {
  switch (u) {
    case 0x0000:
    case 0x0008:
    case 0x0009:
    case 0x000A:
    case 0x000C:
    case 0x000D:
    case u' ':
    case u'"':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u':':
    case u'[':
    case u']':
    case u'{':
    case u'}':
      return true;
    default:
      return false;
  }
}

// The walk of a key: the names that lead inward, then the final name.
struct KeyPath {
  // The names to walk into, in order from the root.
  std::vector<std::u16string_view> inner;
  std::u16string_view final_name;
  bool supported = true;  // false when the key takes the "[" or "(" forms
};

// "_03.c.cat" gives the inner names "_03" and "c" and the final name "cat". "a.b[0]" gives the
// inner name "a", the final name "b" and supported false. "a b" gives the final name "a" and
// ignores the rest. An empty key gives an empty final name.
KeyPath SplitKey(std::u16string_view key) {
  KeyPath path;
  size_t pos = 0;
  while (true) {
    size_t end = pos;
    while (end < key.size() && !IsReserved(key[end])) ++end;
    const std::u16string_view name = key.substr(pos, end - pos);
    if (end < key.size() && key[end] == u'.') {
      path.inner.push_back(name);
      pos = end + 1;
      continue;
    }
    if (end < key.size() && (key[end] == u'[' || key[end] == u'(')) {
      path.supported = false;
    }
    path.final_name = name;
    return path;
  }
}

}  // namespace

// 7 gives "_07" and 12 gives "_12"; the zero is added only for lengths of one digit.
std::u16string LengthGroupName(size_t length) {
  const std::string digits = std::to_string(length);
  std::u16string name = length < 10 ? u"_0" : u"_";
  name.append(digits.begin(), digits.end());
  return name;
}

std::u16string BuildEntryKey(std::u16string_view word) {
  // Needs a non-empty word, as front() is read below for every length other than one.
  std::u16string key = LengthGroupName(word.size());
  key.push_back(u'.');
  // Words of one unit skip the level of the initial: "x" gives "_01.x", while "cat" gives
  // "_03.c.cat".
  if (word.size() == 1) {
    key += word;
    return key;
  }
  key.push_back(word.front());
  key.push_back(u'.');
  key += word;
  return key;
}

std::u16string_view TrimControl(std::u16string_view text) {
  // Drops every code unit up to U+0020 from both ends, so "\t hi\n" gives "hi". Text made only of
  // such units gives an empty view into the caller's text.
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && text[begin] <= u' ') ++begin;
  while (end > begin && text[end - 1] <= u' ') --end;
  return text.substr(begin, end - begin);
}

std::u16string PrepareEntryWord(std::u16string_view word) {
  std::u16string prepared(word);
  // Only A to Z are lowered, so "Cat" becomes "cat" but the one-unit word "A" stays "A".
  if (prepared.size() > 1) {
    for (char16_t& u : prepared) {
      if (u >= u'A' && u <= u'Z') u = static_cast<char16_t>(u + (u'a' - u'A'));
    }
  }
  return prepared;
}

std::u16string PathGet(const JsonValue& tree, std::u16string_view key) {
  const KeyPath path = SplitKey(key);
  // An array or call form, or a root that is not an object, reads as nothing stored.
  if (!path.supported || !tree.is_object()) return {};
  const JsonObject* object = &tree.object();
  for (const std::u16string_view name : path.inner) {
    const JsonValue* member = object->Find(name);
    // A missing member, or one on the way that is not an object, ends the lookup with the empty
    // text.
    if (member == nullptr || !member->is_object()) return {};
    object = &member->object();
  }
  return StoredText(object->Find(path.final_name));
}

std::u16string StoredText(const JsonValue* value) {
  if (value == nullptr) return {};
  if (value->is_string()) return std::u16string(value->string());
  // Numbers, objects and the like come back as their compact JSON text, each byte becoming one
  // code unit.
  const std::string json = CompactJson(*value);
  return std::u16string(json.begin(), json.end());
}

PutOutcome PathPut(JsonValue& tree, std::u16string_view key,
                   std::u16string_view text) {
  const KeyPath path = SplitKey(key);
  if (!path.supported) return PutOutcome::kArrayOrCallForm;
  if (!tree.is_object()) return PutOutcome::kNotAnObject;
  // The levels counted are the root, each inner object and the final string, so "_03.c.cat" needs
  // 4. The check runs before the walk creates anything, so a refused key changes nothing.
  if (path.inner.size() + 2 > static_cast<size_t>(kMaxTreeDepth)) {
    return PutOutcome::kTooDeep;
  }
  JsonObject* object = &tree.object();
  for (const std::u16string_view name : path.inner) {
    JsonValue* member = object->Find(name);
    if (member == nullptr) {
      // A missing name gets a new empty object, and the later names of the path are made inside
      // it.
      member = &object->Slot(name);
      *member = JsonValue::Object();
    } else if (!member->is_object()) {
      // Objects made on the way are empty, so the walk can only meet this
      // before it made any: the tree is as it was.
      return PutOutcome::kNotAnObject;
    }
    object = &member->object();
  }
  // Whatever was under the final name, an object or not, is replaced by the string.
  object->Slot(path.final_name) = JsonValue::String(text);
  return PutOutcome::kStored;
}

}  // namespace orvane
