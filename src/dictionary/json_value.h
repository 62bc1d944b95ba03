#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace orvane {

// The dictionary tree: JSON values whose objects keep their members in the
// member order (descending MemberHash, then names in code-unit order).
//
// Values are compact (16 bytes) because the dictionary holds over a hundred
// thousand of them: strings are exact-size UTF-16 arrays, objects and arrays
// live behind a pointer. Values can be moved but not copied.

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
  static JsonValue Object();
  static JsonValue Array();

  Kind kind() const { return kind_; }
  bool is_string() const { return kind_ == Kind::kString; }
  bool is_object() const { return kind_ == Kind::kObject; }
  bool is_array() const { return kind_ == Kind::kArray; }

  // Accessors; each requires the matching kind.
  std::u16string_view string() const { return {payload_.text, size_}; }
  int64_t integer() const { return payload_.integer; }
  double number() const { return payload_.number; }
  JsonObject& object() { return *payload_.object; }
  const JsonObject& object() const { return *payload_.object; }
  JsonArray& array() { return *payload_.array; }
  const JsonArray& array() const { return *payload_.array; }

 private:
  void Reset();

  Kind kind_ = Kind::kNull;
  uint32_t size_ = 0;  // code units of a string
  union Payload {
    int64_t integer;
    double number;
    char16_t* text;
    JsonObject* object;
    JsonArray* array;
  };
  Payload payload_{};
};

// One member of an object: a name and its value.
class JsonMember final {
 public:
  JsonMember(std::u16string_view name, uint32_t hash, JsonValue value);

  std::u16string_view name() const { return {name_.get(), name_size_}; }
  uint32_t hash() const { return hash_; }
  JsonValue& value() { return value_; }
  const JsonValue& value() const { return value_; }

 private:
  std::unique_ptr<char16_t[]> name_;
  uint32_t name_size_;
  uint32_t hash_;
  JsonValue value_;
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
  // The first member that does not come before (hash, name).
  std::vector<JsonMember>::iterator LowerBound(uint32_t hash,
                                               std::u16string_view name);

  std::vector<JsonMember> members_;
};

class JsonArray final {
 public:
  std::vector<JsonValue>& elements() { return elements_; }
  const std::vector<JsonValue>& elements() const { return elements_; }

 private:
  std::vector<JsonValue> elements_;
};

}  // namespace orvane
