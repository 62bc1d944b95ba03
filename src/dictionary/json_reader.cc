// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>

namespace orvane {
namespace {

// What one block of the heap costs beyond the bytes asked for: the
// allocator's header and its rounding, about two words.
constexpr size_t kBlockOverhead = 2 * sizeof(size_t);

// The memory a tree takes while it is read, as the parser counts it against
// its budget. An open array or object grows by doubling, so its elements
// are counted three times (the old and the new block while it grows, and
// the order RestoreOrder sorts); once it is closed its blocks have their
// exact sizes and count once.
constexpr size_t kClosedElement = sizeof(JsonValue);
constexpr size_t kOpenElement = 3 * kClosedElement;
constexpr size_t kClosedMember = sizeof(JsonMember) + sizeof(uint32_t);
constexpr size_t kOpenMember = 3 * kClosedMember + sizeof(uint32_t);
// An object: itself and, when it has members, its two arrays.
constexpr size_t kObject = sizeof(JsonObject) + 3 * kBlockOverhead;
constexpr size_t kArray = sizeof(JsonArray) + 2 * kBlockOverhead;

// The heap bytes of a text of `units` code units held by a value (inline up
// to `inline_units`).
size_t TextBytes(size_t units, size_t inline_units) {
  return units <= inline_units ? 0 : 2 * units + kBlockOverhead;
}

class Parser final {
 public:
  Parser(std::string_view text, size_t max_tree_bytes)
      : text_(text), budget_(max_tree_bytes) {}

  JsonParseResult ParseDocument() {
    JsonParseResult result;
    JsonValue value;
    if (ParseValue(value, 1)) {
      result.value = std::move(value);
    } else {
      result.over_budget = used_ > budget_;
    }
    return result;
  }

 private:
  // Counts `bytes` more of the tree; false once the budget is exceeded.
  bool Use(size_t bytes) {
    used_ += bytes;
    return used_ <= budget_;
  }
  void Release(size_t bytes) { used_ -= bytes; }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipWhitespace() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  bool Consume(char c) {
    SkipWhitespace();
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }

  bool ConsumeWord(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  bool ParseValue(JsonValue& out, int depth) {
    if (depth > kMaxTreeDepth) return false;
    SkipWhitespace();
    switch (Peek()) {
      case '{':
        return ParseObject(out, depth);
      case '[':
        return ParseArray(out, depth);
      case '"':
        return ParseStringValue(out);
      case 't':
        out = JsonValue::Boolean(true);
        return ConsumeWord("true");
      case 'f':
        out = JsonValue::Boolean(false);
        return ConsumeWord("false");
      case 'n':
        out = JsonValue();
        return ConsumeWord("null");
      default:
        return ParseNumber(out);
    }
  }

  bool ParseObject(JsonValue& out, int depth) {
    ++pos_;  // '{'
    if (!Use(kObject)) return false;
    out = JsonValue::Object();
    JsonObject& object = out.object();
    if (Consume('}')) return true;
    std::u16string name;
    size_t name_bytes = 0;  // counted for `name`, released with it
    size_t appended = 0;
    do {
      SkipWhitespace();
      if (Peek() != '"' || !ParseName(name, name_bytes) || !Consume(':')) {
        return false;
      }
      if (!Use(kOpenMember +
               TextBytes(name.size(), JsonMember::kInlineUnits))) {
        return false;
      }
      JsonValue value;
      if (!ParseValue(value, depth + 1)) return false;
      object.Append(name, std::move(value));
      ++appended;
    } while (Consume(','));
    if (!Consume('}')) return false;
    object.RestoreOrder();
    Release((kOpenMember - kClosedMember) * appended +
            kClosedMember * (appended - object.size()) + name_bytes);
    return true;
  }

  bool ParseArray(JsonValue& out, int depth) {
    ++pos_;  // '['
    if (!Use(kArray)) return false;
    out = JsonValue::Array();
    std::vector<JsonValue>& elements = out.array().elements();
    if (Consume(']')) return true;
    do {
      if (!Use(kOpenElement)) return false;
      JsonValue value;
      if (!ParseValue(value, depth + 1)) return false;
      elements.push_back(std::move(value));
    } while (Consume(','));
    if (!Consume(']')) return false;
    elements.shrink_to_fit();
    Release((kOpenElement - kClosedElement) * elements.size());
    return true;
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Measures the string whose opening quote is at pos_: the code units it
  // decodes to. False when it is malformed or has no closing quote.
  bool MeasureString(size_t& units) const {
    units = 0;
    size_t pos = pos_ + 1;
    while (true) {
      const size_t start = pos;
      while (pos < text_.size()) {
        const auto c = static_cast<uint8_t>(text_[pos]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++pos;
      }
      units += pos - start;
      if (pos >= text_.size()) return false;
      const char c = text_[pos++];
      if (c == '"') return true;
      if (c != '\\' || pos >= text_.size()) return false;  // a raw control
      switch (text_[pos++]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
          break;
        case 'u':
          if (text_.size() - pos < 4) return false;
          for (int k = 0; k < 4; ++k) {
            if (HexDigit(text_[pos++]) < 0) return false;
          }
          break;
        default:
          return false;
      }
      ++units;
    }
  }

  // Decodes the string at pos_, which MeasureString has accepted, into
  // `out` (room for all its code units) and moves past its closing quote.
  void DecodeString(char16_t* out) {
    ++pos_;  // '"'
    while (true) {
      // Copy the plain run up to the next quote or backslash.
      while (true) {
        const char c = text_[pos_];
        if (c == '"' || c == '\\') break;
        *out++ = static_cast<uint8_t>(c);
        ++pos_;
      }
      if (text_[pos_++] == '"') return;
      const char escape = text_[pos_++];
      switch (escape) {
        case 'b':
          *out++ = u'\b';
          break;
        case 'f':
          *out++ = u'\f';
          break;
        case 'n':
          *out++ = u'\n';
          break;
        case 'r':
          *out++ = u'\r';
          break;
        case 't':
          *out++ = u'\t';
          break;
        case 'u': {
          unsigned unit = 0;
          for (int k = 0; k < 4; ++k) {
            unit = unit << 4 | static_cast<unsigned>(HexDigit(text_[pos_++]));
          }
          *out++ = static_cast<char16_t>(unit);
          break;
        }
        default:  // '"', '\\' and '/' stand for themselves
          *out++ = static_cast<uint8_t>(escape);
          break;
      }
    }
  }

  // Parses the string at the opening quote into `out`, a name that the
  // object reuses; what `out` grows by is counted and added to `counted`.
  bool ParseName(std::u16string& out, size_t& counted) {
    size_t units;
    if (!MeasureString(units)) return false;
    if (units > out.capacity()) {
      const size_t growth = 2 * std::max(units, 2 * out.capacity());
      counted += growth;
      if (!Use(growth)) return false;
    }
    out.resize(units);
    DecodeString(out.data());
    return true;
  }

  // Parses a string at the opening quote into `out`, decoded straight into
  // the value's own storage.
  bool ParseStringValue(JsonValue& out) {
    size_t units;
    if (!MeasureString(units) ||
        !Use(TextBytes(units, JsonValue::kInlineUnits))) {
      return false;
    }
    out = JsonValue::StringOfSize(
        units, [this](char16_t* units) { DecodeString(units); });
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Numbers follow the JSON grammar. Whole numbers that fit 64 bits stay
  // whole; all others become doubles.
  bool ParseNumber(JsonValue& out) {
    const size_t start = pos_;
    bool whole = true;
    if (Peek() == '-') ++pos_;
    if (Peek() == '0') {
      ++pos_;
    } else if (IsDigit(Peek())) {
      while (IsDigit(Peek())) ++pos_;
    } else {
      return false;
    }
    if (Peek() == '.') {
      whole = false;
      ++pos_;
      if (!IsDigit(Peek())) return false;
      while (IsDigit(Peek())) ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      whole = false;
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!IsDigit(Peek())) return false;
      while (IsDigit(Peek())) ++pos_;
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (whole) {
      int64_t value;
      const auto [end, error] = std::from_chars(first, last, value);
      if (error == std::errc() && end == last) {
        out = JsonValue::Integer(value);
        return true;
      }
    }
    double value;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return false;
    out = JsonValue::Double(value);
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  const size_t budget_;
  size_t used_ = 0;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text) {
  return ParseJsonWithin(text, std::numeric_limits<size_t>::max()).value;
}

JsonParseResult ParseJsonWithin(std::string_view text, size_t max_tree_bytes) {
  return Parser(text, max_tree_bytes).ParseDocument();
}

}  // namespace orvane
