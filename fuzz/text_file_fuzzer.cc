// SPDX-License-Identifier: GPL-3.0-or-later

// Bytes of a text file ("Dict.txt", "Add.txt", "Err.txt", "Tmp.txt") in any
// encoding, decoded as LoadTextLines and LoadEditorText decode them: in the
// UTF-8 code page of the C locale and in two others, a single-byte one and a
// multi-byte one. The lines and the editor's text must describe the same
// text, and what SaveTextLines and SaveEditorText write from them must read
// back the same. A text reported complete must give back the file's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "fuzz_check.h"

namespace orvane {
namespace {

using fuzz::Check;

bool IsBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The text as a UTF-8 code page writes and reads it: a lone surrogate, which
// UTF-8 cannot carry, comes back as "?".
std::u16string AsUtf8Carries(std::u16string_view text) {
  std::u16string out(text);
  for (size_t i = 0; i < out.size(); ++i) {
    if (IsHighSurrogate(out[i]) && i + 1 < out.size() &&
        IsLowSurrogate(out[i + 1])) {
      ++i;
    } else if (IsHighSurrogate(out[i]) || IsLowSurrogate(out[i])) {
      out[i] = u'?';
    }
  }
  return out;
}

// A text that decoding reports complete holds everything the file does: in
// the encodings that can carry any text, writing it back as it was read
// gives the same bytes. One that is not complete says why.
void CheckWhatDecodingLost(std::string_view bytes,
                           const TextFileContent& content,
                           const CodePage& code_page) {
  Check(content.Complete() == IncompleteReason(content, code_page).empty(),
        "an incomplete text says why");
  if (!content.Complete()) return;
  std::string again;
  switch (content.encoding) {
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be: {
      const bool big_endian = content.encoding == TextEncoding::kUtf16Be;
      again = (big_endian ? "\xFE\xFF" : "\xFF\xFE") +
              EncodeUtf16(content.text, big_endian);
      break;
    }
    case TextEncoding::kUtf8:
      again = "\xEF\xBB\xBF" + EncodeUtf8(content.text);
      break;
    case TextEncoding::kCodePage:
      if (!code_page.is_utf8()) return;
      again = EncodeUtf8(content.text);
      break;
  }
  Check(again == bytes, "a complete text gives back the file's bytes");
}

void CheckLinesAndEditorText(const TextFileContent& content) {
  const std::u16string& text = content.text;
  Check(text.find(u'\0') == std::u16string::npos, "a NUL ends the text");
  if (content.invalid_utf8) {
    Check(text.empty(),
          "bytes after the UTF-8 mark that are not UTF-8 read "
          "as an empty text");
  }

  const std::vector<std::u16string> lines = SplitLines(text);
  std::u16string joined;
  for (const std::u16string& line : lines) {
    Check(line.find_first_of(u"\r\n") == std::u16string::npos,
          "no line holds a line break");
    joined += line;
    joined += u"\r\n";
  }
  const std::u16string editor_text = NormalizeLineBreaks(text);
  Check(NormalizeLineBreaks(editor_text) == editor_text,
        "normalised text has only CR LF breaks");
  // The lines are the editor's text cut at its breaks; a last line without a
  // break is still a line.
  if (!text.empty() && !IsBreak(text.back())) joined.resize(joined.size() - 2);
  Check(joined == editor_text, "lines and editor text hold the same text");
  Check(!lines.empty() || text.empty(), "only an empty text has no lines");

  // What the program writes in a UTF-8 locale reads back the same. A text
  // that begins with U+FEFF is left out: written as UTF-8 it begins with the
  // byte-order mark, which reading takes as the mark.
  if (!text.empty() && text.front() == 0xFEFF) return;
  static const CodePage utf8("UTF-8");
  const TextFileContent lines_again =
      DecodeTextFile(EncodeTextLines(lines, utf8), utf8);
  std::vector<std::u16string> expected_lines;
  for (const std::u16string& line : lines) {
    expected_lines.push_back(AsUtf8Carries(line));
  }
  Check(SplitLines(lines_again.text) == expected_lines,
        "saved lines load again unchanged");
  const TextFileContent editor_again =
      DecodeTextFile(utf8.Encode(editor_text), utf8);
  Check(NormalizeLineBreaks(editor_again.text) == AsUtf8Carries(editor_text),
        "saved editor text loads again unchanged");
}

}  // namespace
}  // namespace orvane

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using orvane::CodePage;
  static const CodePage* const code_pages[] = {
      &CodePage::System(), new CodePage("CP1252"), new CodePage("GBK")};
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const CodePage* code_page : code_pages) {
    const orvane::TextFileContent content =
        orvane::DecodeTextFile(bytes, *code_page);
    orvane::CheckWhatDecodingLost(bytes, content, *code_page);
    orvane::CheckLinesAndEditorText(content);
  }
  return 0;
}
