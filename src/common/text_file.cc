// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/text_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "common/error.h"
#include "common/file_io.h"
#include "common/utf.h"

namespace orvane {
namespace {

// When bytes are shorter than the prefix, substr clips them, so the comparison is simply unequal.
bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// Cuts `text` at its first NUL; returns whether there was one.
bool CutAtNul(std::u16string& text) {
  const size_t nul = text.find(u'\0');
  if (nul == std::u16string::npos) return false;
  text.resize(nul);
  return true;
}

// The name of the n-th copy of `path`: its stem, "-original", "-n" from the
// second on, and its extension.
std::filesystem::path CopyName(const std::filesystem::path& path, int n) {
  // For "dir/words.txt", n = 1 gives "dir/words-original.txt" and n = 2 gives
  // "dir/words-original-2.txt"; with several dots only the last extension follows the suffix.
  std::string name = path.stem().string();
  name += "-original";
  if (n >= 2) {
    name += '-';
    name += std::to_string(n);
  }
  name += path.extension().string();
  return path.parent_path() / name;
}

// Writes `bytes` to the first free copy name of `path`, unless a copy of
// that series holds them already. Returns the copy and whether it was made
// now.
std::pair<std::filesystem::path, bool> KeepCopy(
    const std::filesystem::path& path, std::string_view bytes) {
  // Tries n = 1, 2, … in order; each existing entry is either the matching copy or skipped, so the
  // loop ends only at a free name, a match or a throw.
  for (int n = 1;; ++n) {
    const std::filesystem::path copy = CopyName(path, n);
    std::error_code error;
    const std::filesystem::file_type type =
        std::filesystem::symlink_status(copy, error).type();
    // A type of none means the status could not be found out at all, unlike not_found, so the name
    // can neither be used nor skipped.
    if (type == std::filesystem::file_type::none) {
      ThrowCannotCreate(copy, error);
    }
    if (type != std::filesystem::file_type::not_found) {
      // Equal bytes mean this content is kept already, so no second copy is made and the caller
      // gives no new notice.
      if (FileExists(copy) && ReadFileBytes(copy) == bytes) {
        return {copy, false};
      }
      continue;
    }
    StagedFile staged(copy, bytes);
    const std::error_code failure = staged.CommitNoReplace();
    if (!failure) return {copy, true};
    // Another program took the name meanwhile: try the next one.
    if (failure != std::errc::file_exists) ThrowCannotCreate(copy, failure);
  }
}

// Replaces `path` by `bytes` as WriteFileAtomically does, keeping an
// incomplete file there first. The new content is staged before, so a
// failure to stage it leaves no copy behind.
std::string ReplaceTextFile(const std::filesystem::path& path,
                            std::string_view bytes) {
  // KeepIncompleteTextFile must run before Commit, because it reads the old bytes at path, which
  // Commit then replaces.
  StagedFile staged(path, bytes);
  std::string notice = KeepIncompleteTextFile(path);
  staged.Commit();
  return notice;
}

}  // namespace

TextFileContent DecodeTextFile(std::string_view bytes,
                               const CodePage& code_page) {
  TextFileContent content;
  // The byte-order marks are checked in this order; bytes without any of them are decoded in the
  // given code page, so UTF-16 text lacking its mark is read as code-page text.
  const bool utf16le = StartsWith(bytes, "\xFF\xFE");
  if (utf16le || StartsWith(bytes, "\xFE\xFF")) {
    content.encoding =
        utf16le ? TextEncoding::kUtf16Le : TextEncoding::kUtf16Be;
    content.text = DecodeUtf16(bytes.substr(2), /*big_endian=*/!utf16le);
    // The mark takes two bytes, so the parity of the whole size is the parity of the payload: 7
    // bytes leave 5 after the mark, one byte beyond whole code units.
    content.odd_last_byte = bytes.size() % 2 != 0;
  } else if (StartsWith(bytes, "\xEF\xBB\xBF")) {
    content.encoding = TextEncoding::kUtf8;
    std::optional<std::u16string> text = DecodeUtf8Strict(bytes.substr(3));
    if (text) {
      content.text = std::move(*text);
    } else {
      // The text stays empty here, so nothing of the file is taken when any of its sequences is
      // invalid.
      content.invalid_utf8 = true;
    }
  } else {
    content.encoding = TextEncoding::kCodePage;
    content.text = code_page.Decode(bytes, &content.undecodable_bytes);
  }
  // This runs after decoding, for every encoding, so a NUL from any of them ends the text.
  content.cut_at_nul = CutAtNul(content.text);
  return content;
}

std::string IncompleteReason(const TextFileContent& content,
                             const CodePage& code_page) {
  std::string reason;
  // Clauses are joined with "; "; an empty result means no flag was set.
  auto add = [&reason](const std::string& clause) {
    if (!reason.empty()) reason += "; ";
    reason += clause;
  };
  if (content.invalid_utf8) {
    add("it begins with the UTF-8 byte-order mark but is not valid UTF-8");
  }
  if (content.undecodable_bytes == 1) {
    add("1 of its bytes is not valid in the character set " +
        code_page.charset());
  } else if (content.undecodable_bytes > 1) {
    add(std::to_string(content.undecodable_bytes) +
        " of its bytes are not valid in the character set " +
        code_page.charset());
  }
  if (content.odd_last_byte) add("it is UTF-16 with an odd last byte");
  if (content.cut_at_nul) add("it holds a NUL character, where its text ends");
  return reason;
}

TextFileContent ReadTextFile(const std::filesystem::path& path) {
  return DecodeTextFile(ReadFileBytes(path));
}

// CR, LF and CRLF each end a line, and the breaks are dropped: a, CRLF, LF, b gives "a", "", "b".
// A break at the very end adds no empty line, and empty text gives no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    // A CR directly followed by LF counts as one break, so CRLF text gains no empty lines.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // A last line without a break still counts.
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::vector<std::u16string> LoadTextLines(const std::filesystem::path& path) {
  return SplitLines(ReadTextFile(path).text);
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines,
                            const CodePage& code_page) {
  std::u16string text;
  // Every line ends with CRLF, the last one too, so SplitLines gives back the same lines; an empty
  // vector encodes to empty text.
  for (const std::u16string& line : lines) {
    text += line;
    text += u"\r\n";
  }
  return code_page.Encode(text);
}

std::string KeepIncompleteTextFile(const std::filesystem::path& path) {
  if (!FileExists(path)) return {};
  const std::string bytes = ReadFileBytes(path);
  const TextFileContent content = DecodeTextFile(bytes);
  if (content.Complete()) return {};
  // made is false when an identical copy exists already; then the same content gets no second
  // notice.
  const auto [copy, made] = KeepCopy(path, bytes);
  if (!made) return {};
  return "File \"" + FullFileName(path) +
         "\" could not be read without loss: " + IncompleteReason(content) +
         ". It is kept unchanged as \"" + FullFileName(copy) + "\".";
}

std::string SaveTextLines(const std::filesystem::path& path,
                          const std::vector<std::u16string>& lines) {
  return ReplaceTextFile(path, EncodeTextLines(lines));
}

std::u16string NormalizeLineBreaks(std::u16string_view text) {
  std::u16string out;
  // One sixteenth of extra room for lone CR or LF characters, which each grow to two.
  out.reserve(text.size() + text.size() / 16);
  // Text a, CR, b, LF becomes a, CRLF, b, CRLF; an existing CRLF is copied once, not doubled.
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

std::string SaveEditorText(const std::filesystem::path& path,
                           std::u16string_view text) {
  // Encodes in the system code page, whatever encoding the file was read in; any notice comes from
  // ReplaceTextFile.
  return ReplaceTextFile(path, CodePage::System().Encode(text));
}

}  // namespace orvane
