// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orvane {

// The dictionary tree: JSON values whose objects keep their members in the
// member order (descending MemberHash, then names in code-unit order).
//
// The dictionary holds over a hundred thousand entries, so values and
// members are compact: a value takes 16 bytes and keeps a string of up to
// seven code units inside itself; a member takes 48 bytes and keeps a name of
// up to twelve code units inside itself. Longer texts are exact-size UTF-16
// arrays, objects and arrays live behind a pointer. Without the inline texts
// the loaded tree would take about two and a half times the size of its JSON
// text, most of it in the allocator's minimum block size and per-block
// header. Values and members can be moved but not copied; a move leaves a
// value null.

// The hash that orders the members of every object: h = h * 129 + u +
// 0x9E370001 (mod 2^32) for each UTF-16 code unit u of the name, from h = 0.
uint32_t MemberHash(std::u16string_view name);

// True when a member named `a` (hash `hash_a`) comes before one named `b`.
inline bool MemberBefore(uint32_t hash_a, std::u16string_view a,
                         uint32_t hash_b, std::u16string_view b) {
  if (hash_a != hash_b) return hash_a > hash_b;
  return a < b;
}

// Trees nest at most this deep (the root is depth 1). The reader rejects
// deeper text and PathPut stores nothing deeper, so that the recursive
// writers and destructors stay within the stack.
inline constexpr int kMaxTreeDepth = 512;

class JsonObject;
class JsonArray;

class JsonValue final {
 public:
  enum class Kind : uint8_t {
    kNull,
    kFalse,
    kTrue,
    kInteger,
    kDouble,
    kString,
    kArray,
    kObject
  };

  // Strings of up to this many code units live inside the value.
  static constexpr size_t kInlineUnits = 7;

  JsonValue() = default;  // null
  ~JsonValue() { Reset(); }
  JsonValue(JsonValue&& other) noexcept;
  JsonValue& operator=(JsonValue&& other) noexcept;
  JsonValue(const JsonValue&) = delete;
  JsonValue& operator=(const JsonValue&) = delete;

  static JsonValue Boolean(bool value);
  static JsonValue Integer(int64_t value);
  static JsonValue Double(double value);
  // Throws std::length_error for a text of 2^32 code units or more.
  static JsonValue String(std::u16string_view text);
  // A string of `size` code units that `fill(char16_t* units)` writes, all of
  // them, into the value's own storage: a reader decodes a long text there
  // without holding a second copy. Throws as String.
  template <typename Fill>
  static JsonValue StringOfSize(size_t size, Fill fill) {
    JsonValue v;
    fill(v.MakeString(size));
    return v;
  }
  static JsonValue Object();
  static JsonValue Array();

  Kind kind() const { return heap_.kind; }
  bool is_string() const { return kind() == Kind::kString; }
  bool is_object() const { return kind() == Kind::kObject; }
  bool is_array() const { return kind() == Kind::kArray; }

  // Accessors; each requires the matching kind.
  std::u16string_view string() const {
    if (heap_.inline_size != kNotInline) {
      return {inline_.text, inline_.inline_size};
    }
    return {heap_.payload.text, heap_.size};
  }
  int64_t integer() const { return heap_.payload.integer; }
  double number() const { return heap_.payload.number; }
  JsonObject& object() { return *heap_.payload.object; }
  const JsonObject& object() const { return *heap_.payload.object; }
  JsonArray& array() { return *heap_.payload.array; }
  const JsonArray& array() const { return *heap_.payload.array; }

 private:
  static constexpr uint8_t kNotInline = 0xFF;

  union Payload {
    int64_t integer;
    double number;
    char16_t* text;
    JsonObject* object;
    JsonArray* array;
  };
  // The two layouts share their first two fields, which may be read through
  // either. A string of up to kInlineUnits code units is held by Inline;
  // every other value by Heap, with inline_size kNotInline.
  struct Heap {
    Kind kind;
    uint8_t inline_size;
    uint32_t size;  // code units of a string
    Payload payload;
  };
  struct Inline {
    Kind kind;
    uint8_t inline_size;
    char16_t text[kInlineUnits];
  };

  // Makes this null value a string of `size` code units, not yet written,
  // and returns where they go.
  char16_t* MakeString(size_t size);
  // Takes over the content of `other`, which becomes null. Requires this
  // value to hold nothing that needs releasing.
  void TakeFrom(JsonValue& other) noexcept;
  void Reset();

  union {
    Heap heap_ = {Kind::kNull, kNotInline, 0, {}};
    Inline inline_;
  };
};

// One member of an object: a name and its value.
class JsonMember final {
 public:
  // Names of up to this many code units live inside the member.
  static constexpr size_t kInlineUnits = 12;

  JsonMember(std::u16string_view name, JsonValue value);
  ~JsonMember();
  JsonMember(JsonMember&& other) noexcept;
  JsonMember& operator=(JsonMember&& other) noexcept;
  JsonMember(const JsonMember&) = delete;
  JsonMember& operator=(const JsonMember&) = delete;

  std::u16string_view name() const {
    return {name_size_ <= kInlineUnits ? name_.text : name_.heap, name_size_};
  }
  JsonValue& value() { return value_; }
  const JsonValue& value() const { return value_; }

 private:
  // The name's code units: inside the member up to kInlineUnits, else an
  // array of its own.
  union Name {
    char16_t* heap;
    char16_t text[kInlineUnits];
  };

  // Takes over the name of `other`, which keeps none. Requires this member
  // to hold no array of its own.
  void TakeNameFrom(JsonMember& other) noexcept;
  void ReleaseName() noexcept;

  JsonValue value_;
  uint32_t name_size_;
  Name name_;
};

class JsonObject final {
 public:
  using const_iterator = std::vector<JsonMember>::const_iterator;

  size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  // Members in member order.
  const_iterator begin() const { return members_.begin(); }
  const_iterator end() const { return members_.end(); }

  // The value of the member named `name`, or null when there is none.
  const JsonValue* Find(std::u16string_view name) const;
  JsonValue* Find(std::u16string_view name);

  // The value of the member named `name`; a missing member is created, as
  // null, at the place its name gives.
  JsonValue& Slot(std::u16string_view name);

  // Builds an object from members in any order, as a reader meets them:
  // Append them, then call RestoreOrder once. Of members with the same name
  // the one appended last stays.
  void Append(std::u16string_view name, JsonValue value);
  void RestoreOrder();

 private:
  // The index of the first member that does not come before (hash, name).
  size_t LowerBound(uint32_t hash, std::u16string_view name) const;
  // Whether the member at `index` is the one named `name` (hash `hash`).
  bool IsAt(size_t index, uint32_t hash, std::u16string_view name) const;
  // Makes room for one more hash, so that adding it cannot fail.
  void ReserveHash();

  std::vector<JsonMember> members_;
  // The MemberHash of every member's name, in the same order: searched on
  // its own, it keeps a lookup's probes within a few cache lines.
  std::vector<uint32_t> hashes_;
};

class JsonArray final {
 public:
  std::vector<JsonValue>& elements() { return elements_; }
  const std::vector<JsonValue>& elements() const { return elements_; }

 private:
  std::vector<JsonValue> elements_;
};

}  // namespace orvane
