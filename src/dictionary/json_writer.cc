// SPDX-License-Identifier: GPL-3.0-or-later

#include "dictionary/json_writer.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace orvane {
namespace {

// Lowercase hex digits, indexed by a 4-bit nibble.
constexpr char kHex[] = "0123456789abcdef";

void AppendUnicodeEscape(char16_t unit, std::string& out) {
  const char escape[6] = {'\\',
                          'u',
                          kHex[unit >> 12],
                          kHex[(unit >> 8) & 15],
                          kHex[(unit >> 4) & 15],
                          kHex[unit & 15]};
  out.append(escape, 6);
}

void AppendString(std::u16string_view text, std::string& out) {
  out.push_back('"');
  for (const char16_t u : text) {
    // Printable ASCII is copied as one byte. All other units go to the switch.
    if (u >= 0x20 && u < 0x80) {
      if (u == u'"' || u == u'\\' || u == u'/') out.push_back('\\');
      out.push_back(static_cast<char>(u));
      continue;
    }
    switch (u) {
      case u'\b':
        out.append("\\b");
        break;
      case u'\t':
        out.append("\\t");
        break;
      case u'\n':
        out.append("\\n");
        break;
      case u'\f':
        out.append("\\f");
        break;
      case u'\r':
        out.append("\\r");
        break;
      default:
        AppendUnicodeEscape(u, out);
    }
  }
  out.push_back('"');
}

}  // namespace

void AppendJsonNumber(double number, std::string& out) {
  // Zero goes without its sign: the reader takes "-0" for the whole number
  // 0, so "-0" would come back as "0" and a second save would differ.
  if (number == 0) number = 0;
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15g", number);
  // Rounded to 15 digits, the doubles closest to the largest one round up
  // beyond it (1.79769313486232e+308), which no reader takes back. Those
  // all have the digits 1.79769313486232, so lowering the last digit rounds
  // them toward zero instead.
  double back;
  if (std::from_chars(buffer, buffer + n, back).ec ==
      std::errc::result_out_of_range) {
    char* exponent = std::strchr(buffer, 'e');
    // exponent[-1] is the last digit before the exponent. Example: 1.79769313486232e+308 becomes
    // 1.79769313486231e+308, which reads back as a finite double.
    if (exponent != nullptr && exponent[-1] > '0') --exponent[-1];
  }
  out.append(buffer, static_cast<size_t>(n));
}

void AppendCompactJson(const JsonValue& value, std::string& out) {
  switch (value.kind()) {
    case JsonValue::Kind::kNull:
      out.append("null");
      break;
    case JsonValue::Kind::kFalse:
      out.append("false");
      break;
    case JsonValue::Kind::kTrue:
      out.append("true");
      break;
    case JsonValue::Kind::kInteger: {
      // The longest int64, -9223372036854775808, is 20 characters; with the terminating NUL it
      // fits in 24 bytes.
      char buffer[24];
      const int n =
          std::snprintf(buffer, sizeof buffer, "%" PRId64, value.integer());
      out.append(buffer, static_cast<size_t>(n));
      break;
    }
    case JsonValue::Kind::kDouble:
      AppendJsonNumber(value.number(), out);
      break;
    case JsonValue::Kind::kString:
      AppendString(value.string(), out);
      break;
    case JsonValue::Kind::kArray: {
      out.push_back('[');
      // The `first` flag puts a comma before every element but the first.
      bool first = true;
      for (const JsonValue& element : value.array().elements()) {
        if (!first) out.push_back(',');
        first = false;
        AppendCompactJson(element, out);
      }
      out.push_back(']');
      break;
    }
    case JsonValue::Kind::kObject: {
      out.push_back('{');
      bool first = true;
      // Objects iterate in member order, so equal trees give the same text.
      for (const JsonMember& member : value.object()) {
        if (!first) out.push_back(',');
        first = false;
        AppendString(member.name(), out);
        out.push_back(':');
        AppendCompactJson(member.value(), out);
      }
      out.push_back('}');
      break;
    }
  }
}

// Builds the text into a fresh string through AppendCompactJson.
std::string CompactJson(const JsonValue& value) {
  std::string out;
  AppendCompactJson(value, out);
  return out;
}

}  // namespace orvane
