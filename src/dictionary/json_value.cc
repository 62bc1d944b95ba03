// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/json_value.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace orvane {
namespace {

// Every size is kept in a 32-bit field (a value's heap size, a member's name size), so larger
// sizes throw std::length_error. Callers check before they allocate, so a rejected text leaves
// nothing allocated.
uint32_t CheckedSize(size_t size) {
  if (size > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("JSON text too long");
  }
  return static_cast<uint32_t>(size);
}

}  // namespace

// Example: the name "a" (0x61) hashes to 0 * 129 + 0x61 + 0x9E370001 = 0x9E370062. The empty name
// hashes to 0.
uint32_t MemberHash(std::u16string_view name) {
  uint32_t h = 0;
  for (const char16_t u : name) h = h * 129u + u + 0x9E370001u;
  return h;
}

JsonValue::JsonValue(JsonValue&& other) noexcept { TakeFrom(other); }

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this != &other) {
    Reset();
    TakeFrom(other);
  }
  return *this;
}

// inline_size is read through heap_ because both layouts share their first two fields. Whichever
// layout is active is copied bit for bit, so a heap pointer changes owner. Resetting `other` to
// the null Heap layout keeps its destructor from freeing that pointer.
void JsonValue::TakeFrom(JsonValue& other) noexcept {
  if (other.heap_.inline_size != kNotInline) {
    inline_ = other.inline_;
  } else {
    heap_ = other.heap_;
  }
  other.heap_ = {Kind::kNull, kNotInline, 0, {}};
}

// Only the Heap layout can own memory; an inline string has inline_size at most 7 and frees
// nothing. Deleting an object or array destroys its whole subtree recursively.
void JsonValue::Reset() {
  if (heap_.inline_size == kNotInline) {
    switch (heap_.kind) {
      case Kind::kString:
        delete[] heap_.payload.text;
        break;
      case Kind::kObject:
        delete heap_.payload.object;
        break;
      case Kind::kArray:
        delete heap_.payload.array;
        break;
      default:
        break;
    }
  }
  heap_ = {Kind::kNull, kNotInline, 0, {}};
}

JsonValue JsonValue::Boolean(bool value) {
  JsonValue v;
  v.heap_.kind = value ? Kind::kTrue : Kind::kFalse;
  return v;
}

// Integer and Double set only kind and payload. inline_size keeps kNotInline from the default, so
// Reset frees nothing for them.
JsonValue JsonValue::Integer(int64_t value) {
  JsonValue v;
  v.heap_.kind = Kind::kInteger;
  v.heap_.payload.integer = value;
  return v;
}

JsonValue JsonValue::Double(double value) {
  JsonValue v;
  v.heap_.kind = Kind::kDouble;
  v.heap_.payload.number = value;
  return v;
}

JsonValue JsonValue::String(std::u16string_view text) {
  return StringOfSize(text.size(), [text](char16_t* units) {
    std::copy(text.begin(), text.end(), units);
  });
}

// Requires a null value. Example: size 7 switches the union to Inline with inline_size 7, and size
// 0 allocates nothing. Size 8 allocates an exact array of 8 units. kind is written last, after the
// allocation has succeeded.
char16_t* JsonValue::MakeString(size_t size) {
  if (size <= kInlineUnits) {
    inline_ = {Kind::kString, static_cast<uint8_t>(size), {}};
    return inline_.text;
  }
  const uint32_t checked = CheckedSize(size);
  heap_.payload.text = new char16_t[size];
  heap_.size = checked;
  heap_.kind = Kind::kString;
  return heap_.payload.text;
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.heap_.payload.object = new JsonObject;
  v.heap_.kind = Kind::kObject;
  return v;
}

JsonValue JsonValue::Array() {
  JsonValue v;
  v.heap_.payload.array = new JsonArray;
  v.heap_.kind = Kind::kArray;
  return v;
}

// name_{} zeroes the union. The storage is chosen by the same size test that name() uses: 12 units
// stay inline, 13 get an array.
JsonMember::JsonMember(std::u16string_view name, JsonValue value)
    : value_(std::move(value)), name_size_(CheckedSize(name.size())), name_{} {
  if (name.size() > kInlineUnits) name_.heap = new char16_t[name.size()];
  std::copy(name.begin(), name.end(),
            name.size() > kInlineUnits ? name_.heap : name_.text);
}

JsonMember::~JsonMember() { ReleaseName(); }

JsonMember::JsonMember(JsonMember&& other) noexcept
    : value_(std::move(other.value_)) {
  TakeNameFrom(other);
}

// The value is moved first; the old name is released only just before it is replaced, which keeps
// the precondition of TakeNameFrom.
JsonMember& JsonMember::operator=(JsonMember&& other) noexcept {
  if (this != &other) {
    value_ = std::move(other.value_);
    ReleaseName();
    TakeNameFrom(other);
  }
  return *this;
}

// Copying the union moves either the inline units or the pointer. A size of 0 makes `other` skip
// the delete in ReleaseName and read as the empty name.
void JsonMember::TakeNameFrom(JsonMember& other) noexcept {
  name_size_ = other.name_size_;
  name_ = other.name_;
  // The array, if any, now belongs to this member.
  other.name_size_ = 0;
}

void JsonMember::ReleaseName() noexcept {
  if (name_size_ > kInlineUnits) delete[] name_.heap;
  name_size_ = 0;
}

// Hashes descend, so a larger middle hash means that member comes first and the search moves
// right. Example: for hashes [9, 7, 7, 3] and a search for 7 with the smallest name, it returns 1.
size_t JsonObject::LowerBound(uint32_t hash, std::u16string_view name) const {
  size_t low = 0;
  size_t high = members_.size();
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    // The member's name is read only where the hashes are equal: the
    // hashes lie close together, the members do not.
    const uint32_t middle_hash = hashes_[middle];
    if (middle_hash != hash ? middle_hash > hash
                            : members_[middle].name() < name) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

bool JsonObject::IsAt(size_t index, uint32_t hash,
                      std::u16string_view name) const {
  return index < members_.size() && hashes_[index] == hash &&
         members_[index].name() == name;
}

const JsonValue* JsonObject::Find(std::u16string_view name) const {
  const uint32_t hash = MemberHash(name);
  const size_t index = LowerBound(hash, name);
  return IsAt(index, hash, name) ? &members_[index].value() : nullptr;
}

JsonValue* JsonObject::Find(std::u16string_view name) {
  return const_cast<JsonValue*>(std::as_const(*this).Find(name));
}

// Inserting at the LowerBound index keeps member order, and the new member ends up at `index`. The
// hash room is reserved before the member is inserted, so a throw cannot leave the two arrays with
// different lengths.
JsonValue& JsonObject::Slot(std::u16string_view name) {
  const uint32_t hash = MemberHash(name);
  const size_t index = LowerBound(hash, name);
  if (!IsAt(index, hash, name)) {
    const auto offset = static_cast<ptrdiff_t>(index);
    ReserveHash();
    members_.emplace(members_.begin() + offset, name, JsonValue());
    hashes_.insert(hashes_.begin() + offset, hash);  // cannot throw now
  }
  return members_[index].value();
}

// Append keeps no order. Find and Slot search in member order, so they need RestoreOrder first.
void JsonObject::Append(std::u16string_view name, JsonValue value) {
  ReserveHash();
  members_.emplace_back(name, std::move(value));
  hashes_.push_back(MemberHash(name));  // cannot throw now
}

void JsonObject::ReserveHash() {
  // Growing by doubling here keeps the two arrays in step even when adding
  // the member fails: the room for its hash is made before.
  if (hashes_.size() == hashes_.capacity()) {
    hashes_.reserve(std::max<size_t>(4, 2 * hashes_.capacity()));
  }
}

// Indices are sorted instead of members, so each member moves only once. Example: appending "x"=1,
// "y", then "x"=2 puts indices 0 and 2 next to each other after the sort. Index 0 equals its
// successor and is skipped, so "x"=2 stays. The first pass counts the kept members, so both new
// arrays get exact sizes. The moved-from old members are destroyed with the swapped-out vectors.
void JsonObject::RestoreOrder() {
  // A stable sort keeps members of one name in the order they were
  // appended; of each such run the last one is kept.
  std::vector<uint32_t> order(members_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<uint32_t>(i);
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
    return MemberBefore(hashes_[a], members_[a].name(), hashes_[b],
                        members_[b].name());
  });
  const auto same = [this](uint32_t a, uint32_t b) {
    return hashes_[a] == hashes_[b] && members_[a].name() == members_[b].name();
  };
  size_t kept = 0;
  for (size_t k = 0; k < order.size(); ++k) {
    if (k + 1 == order.size() || !same(order[k], order[k + 1])) ++kept;
  }
  std::vector<JsonMember> members;
  std::vector<uint32_t> hashes;
  members.reserve(kept);
  hashes.reserve(kept);
  for (size_t k = 0; k < order.size(); ++k) {
    if (k + 1 < order.size() && same(order[k], order[k + 1])) continue;
    members.push_back(std::move(members_[order[k]]));
    hashes.push_back(hashes_[order[k]]);
  }
  members_.swap(members);
  hashes_.swap(hashes);
}

}  // namespace orvane
