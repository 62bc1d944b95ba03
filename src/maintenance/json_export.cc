#include "maintenance/json_export.h"

#include "common/file_io.h"
#include "common/program_state.h"
#include "dictionary/json_writer.h"
#include "maintenance/status_texts.h"

namespace orvane {
namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendString(std::u16string_view text, std::string& out) {
  out.push_back('"');
  for (const char16_t u : text) {
    if (u == u'"' || u == u'\\' || u == u'/') {
      out.push_back('\\');
      out.push_back(static_cast<char>(u));
    } else if (u == 0 || u > 0xFF) {
      const char escape[6] = {'\\',
                              'u',
                              kHex[u >> 12],
                              kHex[(u >> 8) & 15],
                              kHex[(u >> 4) & 15],
                              kHex[u & 15]};
      out.append(escape, 6);
    } else {
      out.push_back(static_cast<char>(u));
    }
  }
  out.push_back('"');
}

void AppendLineBreak(int level, std::string& out) {
  out.append("\r\n");
  out.append(static_cast<size_t>(level), ' ');
}

void AppendReadable(const JsonValue& value, int level, std::string& out) {
  switch (value.kind()) {
    case JsonValue::Kind::kString:
      AppendString(value.string(), out);
      return;
    case JsonValue::Kind::kObject: {
      if (value.object().empty()) {
        out.append("{}");
        return;
      }
      out.push_back('{');
      bool first = true;
      for (const JsonMember& member : value.object()) {
        if (!first) out.push_back(',');
        first = false;
        AppendLineBreak(level + 1, out);
        AppendString(member.name(), out);
        out.append(": ");
        AppendReadable(member.value(), level + 1, out);
      }
      AppendLineBreak(level, out);
      out.push_back('}');
      return;
    }
    case JsonValue::Kind::kArray: {
      const std::vector<JsonValue>& elements = value.array().elements();
      if (elements.empty()) {
        out.append("[]");
        return;
      }
      out.push_back('[');
      AppendLineBreak(level + 1, out);
      bool first = true;
      for (const JsonValue& element : elements) {
        if (!first) out.push_back(',');
        first = false;
        AppendReadable(element, level + 1, out);
      }
      out.push_back(']');
      return;
    }
    default:
      // Numbers, truth values and null read as in the compact text.
      AppendCompactJson(value, out);
  }
}

}  // namespace

std::string ReadableJson(const JsonValue& value) {
  std::string out;
  AppendReadable(value, 0, out);
  return out;
}

void ExportJson(AnnotationView& view, PendingEvents& events) {
  const JsonValue& dictionary = RequireDictionary();
  view.ShowStatus(BusyStatus);
  events.DispatchPending();
  WriteFileAtomically(kJsonExportFileName, ReadableJson(dictionary));
  view.ShowStatus(DoneStatus);
}

}  // namespace orvane
