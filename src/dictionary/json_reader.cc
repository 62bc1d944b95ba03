#include "dictionary/json_reader.h"

#include <charconv>
#include <cstring>
#include <string>

namespace orvane {
namespace {

class Parser final {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<JsonValue> ParseDocument() {
    JsonValue value;
    if (!ParseValue(value, 1)) return std::nullopt;
    return value;
  }

 private:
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
      case '"': {
        if (!ParseString(scratch_)) return false;
        out = JsonValue::String(scratch_);
        return true;
      }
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
    out = JsonValue::Object();
    JsonObject& object = out.object();
    if (Consume('}')) return true;
    std::u16string name;
    do {
      SkipWhitespace();
      if (Peek() != '"' || !ParseString(name) || !Consume(':')) return false;
      JsonValue value;
      if (!ParseValue(value, depth + 1)) return false;
      object.Append(name, std::move(value));
    } while (Consume(','));
    if (!Consume('}')) return false;
    object.RestoreOrder();
    return true;
  }

  bool ParseArray(JsonValue& out, int depth) {
    ++pos_;  // '['
    out = JsonValue::Array();
    std::vector<JsonValue>& elements = out.array().elements();
    if (Consume(']')) return true;
    do {
      JsonValue value;
      if (!ParseValue(value, depth + 1)) return false;
      elements.push_back(std::move(value));
    } while (Consume(','));
    return Consume(']');
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Parses a string at the opening quote into `out`.
  bool ParseString(std::u16string& out) {
    out.clear();
    ++pos_;  // '"'
    while (true) {
      // Copy the plain run up to the next quote, backslash or control byte.
      const size_t start = pos_;
      while (!AtEnd()) {
        const auto c = static_cast<uint8_t>(text_[pos_]);
        if (c == '"' || c == '\\' || c < 0x20) break;
        ++pos_;
      }
      for (size_t i = start; i < pos_; ++i) {
        out.push_back(static_cast<uint8_t>(text_[i]));
      }
      if (AtEnd()) return false;
      const char c = text_[pos_++];
      if (c == '"') return true;
      if (c != '\\' || AtEnd()) return false;  // a raw control character
      switch (text_[pos_++]) {
        case '"':
          out.push_back(u'"');
          break;
        case '\\':
          out.push_back(u'\\');
          break;
        case '/':
          out.push_back(u'/');
          break;
        case 'b':
          out.push_back(u'\b');
          break;
        case 'f':
          out.push_back(u'\f');
          break;
        case 'n':
          out.push_back(u'\n');
          break;
        case 'r':
          out.push_back(u'\r');
          break;
        case 't':
          out.push_back(u'\t');
          break;
        case 'u': {
          if (text_.size() - pos_ < 4) return false;
          unsigned unit = 0;
          for (int k = 0; k < 4; ++k) {
            const int digit = HexDigit(text_[pos_++]);
            if (digit < 0) return false;
            unit = unit << 4 | static_cast<unsigned>(digit);
          }
          out.push_back(static_cast<char16_t>(unit));
          break;
        }
        default:
          return false;
      }
    }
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
  std::u16string scratch_;
};

}  // namespace

std::optional<JsonValue> ParseJson(std::string_view text) {
  return Parser(text).ParseDocument();
}

}  // namespace orvane
