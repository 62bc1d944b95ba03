// SPDX-License-Identifier: GPL-3.0-or-later

#include "maintenance/json_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/file_io.h"
#include "dictionary/json_writer.h"
#include "maintenance/status_texts.h"
#include "state/program_state.h"

namespace orvane {
namespace {

constexpr char kHex[] = "0123456789abcdef";

// The bytes one code unit of a name or a string becomes: the quote, the
// backslash and the slash get a backslash, NUL and every code unit above
// U+00FF become \uxxxx, every other code unit is its own byte.
struct Escape {
  char bytes[7];
  uint8_t size;
};
static_assert(sizeof(Escape) == 8);

constexpr Escape MakeEscape(char16_t u) {
  if (u == u'"' || u == u'\\' || u == u'/') {
    return {{'\\', static_cast<char>(u)}, 2};
  }
  if (u == 0 || u > 0xFF) {
    return {{'\\', 'u', kHex[u >> 12], kHex[(u >> 8) & 15], kHex[(u >> 4) & 15],
             kHex[u & 15]},
            6};
  }
  return {{static_cast<char>(u)}, 1};
}

// The escapes of the code units below U+0300, which hold Latin-1 and the
// IPA letters and marks that transcriptions are written in.
constexpr std::array<Escape, 0x300> MakeEscapeTable() {
  std::array<Escape, 0x300> table{};
  for (size_t u = 0; u < table.size(); ++u) {
    table[u] = MakeEscape(static_cast<char16_t>(u));
  }
  return table;
}
constexpr std::array<Escape, 0x300> kEscapes = MakeEscapeTable();

// Writes the readable text into a buffer that it grows by doubling and
// fills through a pointer: the text of the whole dictionary is made of some
// hundred thousand short pieces, and appending each to a string one
// character at a time cost more than writing the file.
class ReadableWriter final {
 public:
  void Value(const JsonValue& value, int level) {
    switch (value.kind()) {
      case JsonValue::Kind::kString:
        String(value.string());
        return;
      case JsonValue::Kind::kObject:
        Object(value.object(), level);
        return;
      case JsonValue::Kind::kArray:
        Array(value.array().elements(), level);
        return;
      default:
        // Numbers, truth values and null read as in the compact text.
        scratch_.clear();
        AppendCompactJson(value, scratch_);
        Raw(scratch_);
    }
  }

  std::string Finish() {
    buffer_.resize(used_);
    return std::move(buffer_);
  }

 private:
  void Object(const JsonObject& object, int level) {
    if (object.empty()) {
      Raw("{}");
      return;
    }
    Raw("{");
    bool first = true;
    for (const JsonMember& member : object) {
      if (!first) Raw(",");
      first = false;
      LineBreak(level + 1);
      String(member.name());
      Raw(": ");
      Value(member.value(), level + 1);
    }
    LineBreak(level);
    Raw("}");
  }

  void Array(const std::vector<JsonValue>& elements, int level) {
    if (elements.empty()) {
      Raw("[]");
      return;
    }
    Raw("[");
    LineBreak(level + 1);
    bool first = true;
    for (const JsonValue& element : elements) {
      if (!first) Raw(",");
      first = false;
      Value(element, level + 1);
    }
    Raw("]");
  }

  // Room for `bytes` more bytes at the end of the text.
  char* Room(size_t bytes) {
    if (buffer_.size() - used_ < bytes) {
      buffer_.resize(std::max(2 * buffer_.size(), used_ + bytes));
    }
    return buffer_.data() + used_;
  }

  void Raw(std::string_view text) {
    std::copy(text.begin(), text.end(), Room(text.size()));
    used_ += text.size();
  }

  void LineBreak(int level) {
    const size_t spaces = static_cast<size_t>(level);
    char* p = Room(2 + spaces);
    p[0] = '\r';
    p[1] = '\n';
    std::fill_n(p + 2, spaces, ' ');
    used_ += 2 + spaces;
  }

  void String(std::u16string_view text) {
    // Every code unit takes at most six bytes, and each is written as eight
    // (the rest is overwritten by the next), so that the loop has no branch
    // on the kind of character for the code units the table covers.
    char* const begin = Room(4 + 6 * text.size());
    char* p = begin;
    *p++ = '"';
    for (const char16_t u : text) {
      if (u < kEscapes.size()) {
        std::memcpy(p, &kEscapes[u], sizeof(Escape));
        p += kEscapes[u].size;
      } else {
        const Escape escape = MakeEscape(u);
        std::memcpy(p, &escape, sizeof(Escape));
        p += escape.size;
      }
    }
    *p++ = '"';
    used_ += static_cast<size_t>(p - begin);
  }

  std::string buffer_;
  size_t used_ = 0;
  std::string scratch_;
};

}  // namespace

std::string ReadableJson(const JsonValue& value) {
  ReadableWriter writer;
  writer.Value(value, 0);
  return writer.Finish();
}

void ExportJson(AnnotationView& view, PendingEvents& events) {
  const JsonValue& dictionary = RequireDictionary();
  view.ShowStatus(BusyStatus);
  events.DispatchPending();
  // "Json.txt" is a readable copy that nothing reads back and the export
  // can make again at any time, so the window does not wait for the disk:
  // that wait took longer than making the text and writing it together.
  WriteFileAtomically(kJsonExportFileName, ReadableJson(dictionary),
                      FileDurability::kCached);
  view.ShowStatus(DoneStatus);
}

}  // namespace orvane
