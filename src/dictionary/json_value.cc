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

JsonValue::JsonValue(JsonValue&& other) noexcept
    : kind_(other.kind_), size_(other.size_), payload_(other.payload_) {
  other.kind_ = Kind::kNull;
  other.size_ = 0;
}

JsonValue& JsonValue::operator=(JsonValue&& other) noexcept {
  if (this != &other) {
    Reset();
    kind_ = other.kind_;
    size_ = other.size_;
    payload_ = other.payload_;
    other.kind_ = Kind::kNull;
    other.size_ = 0;
  }
  return *this;
}

void JsonValue::Reset() {
  switch (kind_) {
    case Kind::kString:
      delete[] payload_.text;
      break;
    case Kind::kObject:
      delete payload_.object;
      break;
    case Kind::kArray:
      delete payload_.array;
      break;
    default:
      break;
  }
  kind_ = Kind::kNull;
  size_ = 0;
  payload_ = {};
}

JsonValue JsonValue::Boolean(bool value) {
  JsonValue v;
  v.kind_ = value ? Kind::kTrue : Kind::kFalse;
  return v;
}

JsonValue JsonValue::Integer(int64_t value) {
  JsonValue v;
  v.kind_ = Kind::kInteger;
  v.payload_.integer = value;
  return v;
}

JsonValue JsonValue::Double(double value) {
  JsonValue v;
  v.kind_ = Kind::kDouble;
  v.payload_.number = value;
  return v;
}

JsonValue JsonValue::String(std::u16string_view text) {
  JsonValue v;
  v.size_ = CheckedSize(text.size());
  v.payload_.text = new char16_t[text.size()];
  std::copy(text.begin(), text.end(), v.payload_.text);
  v.kind_ = Kind::kString;
  return v;
}

JsonValue JsonValue::Object() {
  JsonValue v;
  v.payload_.object = new JsonObject;
  v.kind_ = Kind::kObject;
  return v;
}

JsonValue JsonValue::Array() {
  JsonValue v;
  v.payload_.array = new JsonArray;
  v.kind_ = Kind::kArray;
  return v;
}

JsonMember::JsonMember(std::u16string_view name, uint32_t hash,
                       JsonValue value)
    : name_(new char16_t[name.size()]),
      name_size_(CheckedSize(name.size())),
      hash_(hash),
      value_(std::move(value)) {
  std::copy(name.begin(), name.end(), name_.get());
}

std::vector<JsonMember>::iterator JsonObject::LowerBound(
    uint32_t hash, std::u16string_view name) {
  return std::lower_bound(members_.begin(), members_.end(), hash,
                          [name](const JsonMember& member, uint32_t h) {
                            return MemberBefore(member.hash(), member.name(),
                                                h, name);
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
