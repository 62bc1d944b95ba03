#include "dictionary/json_value.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace orvane {
namespace {

uint32_t CheckedSize(size_t size) {
  if (size > std::numeric_limits<uint32_t>::max()) {
    throw std::length_error("JSON text too long");
  }
  return static_cast<uint32_t>(size);
}

}  // namespace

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

void JsonValue::TakeFrom(JsonValue& other) noexcept {
  if (other.heap_.inline_size != kNotInline) {
    inline_ = other.inline_;
  } else {
    heap_ = other.heap_;
  }
  other.heap_ = {Kind::kNull, kNotInline, 0, {}};
}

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
  JsonValue v;
  if (text.size() <= kInlineUnits) {
    v.inline_ = {Kind::kString, static_cast<uint8_t>(text.size()), {}};
    std::copy(text.begin(), text.end(), v.inline_.text);
    return v;
  }
  const uint32_t size = CheckedSize(text.size());
  v.heap_.payload.text = new char16_t[text.size()];
  std::copy(text.begin(), text.end(), v.heap_.payload.text);
  v.heap_.size = size;
  v.heap_.kind = Kind::kString;
  return v;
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

JsonMember::JsonMember(std::u16string_view name, uint32_t hash, JsonValue value)
    : value_(std::move(value)),
      hash_(hash),
      name_size_(CheckedSize(name.size())),
      name_{} {
  if (name.size() > kInlineUnits) name_.heap = new char16_t[name.size()];
  std::copy(name.begin(), name.end(),
            name.size() > kInlineUnits ? name_.heap : name_.text);
}

JsonMember::~JsonMember() { ReleaseName(); }

JsonMember::JsonMember(JsonMember&& other) noexcept
    : value_(std::move(other.value_)), hash_(other.hash_) {
  TakeNameFrom(other);
}

JsonMember& JsonMember::operator=(JsonMember&& other) noexcept {
  if (this != &other) {
    value_ = std::move(other.value_);
    hash_ = other.hash_;
    ReleaseName();
    TakeNameFrom(other);
  }
  return *this;
}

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

std::vector<JsonMember>::iterator JsonObject::LowerBound(
    uint32_t hash, std::u16string_view name) {
  return std::lower_bound(members_.begin(), members_.end(), hash,
                          [name](const JsonMember& member, uint32_t h) {
                            return MemberBefore(member.hash(), member.name(), h,
                                                name);
                          });
}

const JsonValue* JsonObject::Find(std::u16string_view name) const {
  return const_cast<JsonObject*>(this)->Find(name);
}

JsonValue* JsonObject::Find(std::u16string_view name) {
  const uint32_t hash = MemberHash(name);
  const auto it = LowerBound(hash, name);
  if (it == members_.end() || it->hash() != hash || it->name() != name) {
    return nullptr;
  }
  return &it->value();
}

JsonValue& JsonObject::Slot(std::u16string_view name) {
  const uint32_t hash = MemberHash(name);
  auto it = LowerBound(hash, name);
  if (it == members_.end() || it->hash() != hash || it->name() != name) {
    it = members_.emplace(it, name, hash, JsonValue());
  }
  return it->value();
}

void JsonObject::Append(std::u16string_view name, JsonValue value) {
  members_.emplace_back(name, MemberHash(name), std::move(value));
}

void JsonObject::RestoreOrder() {
  // A stable sort keeps members of one name in the order they were
  // appended; of each such run the last one is kept.
  std::stable_sort(members_.begin(), members_.end(),
                   [](const JsonMember& a, const JsonMember& b) {
                     return MemberBefore(a.hash(), a.name(), b.hash(),
                                         b.name());
                   });
  const auto same = [](const JsonMember& a, const JsonMember& b) {
    return a.hash() == b.hash() && a.name() == b.name();
  };
  size_t kept = 0;
  for (size_t i = 0; i < members_.size(); ++i) {
    if (i + 1 < members_.size() && same(members_[i], members_[i + 1])) {
      continue;
    }
    if (kept != i) members_[kept] = std::move(members_[i]);
    ++kept;
  }
  members_.erase(members_.begin() + static_cast<ptrdiff_t>(kept),
                 members_.end());
  members_.shrink_to_fit();
}

}  // namespace orvane
