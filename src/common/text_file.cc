#include "common/text_file.h"

#include "common/file_io.h"
#include "common/utf.h"

namespace orvane {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

void CutAtNul(std::u16string& text) {
  const size_t nul = text.find(u'\0');
  if (nul != std::u16string::npos) text.resize(nul);
}

}  // namespace

TextFileContent DecodeTextFile(std::string_view bytes,
                               const CodePage& code_page) {
  TextFileContent content;
  if (StartsWith(bytes, "\xFF\xFE")) {
    content.encoding = TextEncoding::kUtf16Le;
    content.text = DecodeUtf16(bytes.substr(2), /*big_endian=*/false);
  } else if (StartsWith(bytes, "\xFE\xFF")) {
    content.encoding = TextEncoding::kUtf16Be;
    content.text = DecodeUtf16(bytes.substr(2), /*big_endian=*/true);
  } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    content.encoding = TextEncoding::kUtf8;
    std::optional<std::u16string> text = DecodeUtf8Strict(bytes.substr(3));
    if (text) {
      content.text = std::move(*text);
    } else {
      content.invalid_utf8 = true;
    }
  } else {
    content.encoding = TextEncoding::kCodePage;
    content.text = code_page.Decode(bytes);
  }
  CutAtNul(content.text);
  return content;
}

TextFileContent ReadTextFile(const std::filesystem::path& path) {
  return DecodeTextFile(ReadFileBytes(path));
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::u16string> LoadTextLines(const std::filesystem::path& path) {
  return SplitLines(ReadTextFile(path).text);
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines,
                            const CodePage& code_page) {
  std::u16string text;
  for (const std::u16string& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return code_page.Encode(text);
}

void SaveTextLines(const std::filesystem::path& path,
                   const std::vector<std::u16string>& lines) {
  WriteFileAtomically(path, EncodeTextLines(lines));
}

std::u16string NormalizeLineBreaks(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 16);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      out += u"\r\n";
      ++i;
    } else if (c == u'\r' || c == u'\n') {
      out += u"\r\n";
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::u16string LoadEditorText(const std::filesystem::path& path) {
  return NormalizeLineBreaks(ReadTextFile(path).text);
}

void SaveEditorText(const std::filesystem::path& path,
                    std::u16string_view text) {
  WriteFileAtomically(path, CodePage::System().Encode(text));
}

std::u16string_view LineName(std::u16string_view line) {
  const size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos) return {};
  return line.substr(0, eq);
}

std::u16string_view LineValue(std::u16string_view line) {
  const size_t eq = line.find(u'=');
  if (eq == std::u16string_view::npos || eq == 0) return {};
  return line.substr(eq + 1);
}

}  // namespace orvane
