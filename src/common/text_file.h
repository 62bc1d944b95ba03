// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/code_page.h"

namespace orvane {

// Reading and writing of the program's text files ("Dict.txt", "Add.txt",
// "Err.txt" as lists of lines; "Tmp.txt" as the editor's whole text). Every
// call reads or writes a whole file.

enum class TextEncoding { kCodePage, kUtf16Le, kUtf16Be, kUtf8 };

// The decoded text of a file, and what decoding lost.
struct TextFileContent {
  std::u16string text;  // without the byte-order mark, cut at the first NUL
  TextEncoding encoding = TextEncoding::kCodePage;
  // The file begins with the UTF-8 byte-order mark but the rest is not valid
  // UTF-8. The text is then empty.
  bool invalid_utf8 = false;
  // A NUL ended the text before the end of the file.
  bool cut_at_nul = false;
  // Bytes without a mark that the code page cannot decode, each now U+FFFD.
  size_t undecodable_bytes = 0;
  // UTF-16 with an odd last byte, which was ignored.
  bool odd_last_byte = false;

  // True when the text holds everything the file does, so that writing it
  // back loses nothing but what the encoding it is written in cannot carry.
  bool Complete() const {
    return !invalid_utf8 && !cut_at_nul && undecodable_bytes == 0 &&
           !odd_last_byte;
  }
};

// Why `content` is not complete, as a clause for the user ("it holds a NUL
// character, ..."); several reasons are joined with "; ". Empty when it is
// complete.
std::string IncompleteReason(const TextFileContent& content,
                             const CodePage& code_page = CodePage::System());

// Decodes the bytes of a text file. A byte-order mark chooses the encoding
// (FF FE UTF-16LE, FE FF UTF-16BE, EF BB BF UTF-8, tested in this order);
// without one the bytes are in `code_page`. UTF-8 is decoded strictly; in
// UTF-16 an odd last byte is ignored. A NUL character ends the text.
TextFileContent DecodeTextFile(std::string_view bytes,
                               const CodePage& code_page = CodePage::System());

// Reads and decodes a whole file. Throws Error "Cannot open file ..." when it
// cannot be opened or read.
TextFileContent ReadTextFile(const std::filesystem::path& path);

// Cuts text into lines at CR LF, lone LF and lone CR (LF CR is two breaks).
// A break after the last line adds no empty line; empty text has no lines.
std::vector<std::u16string> SplitLines(std::u16string_view text);

// The lines of a text file, exactly as they stand. Throws as ReadTextFile.
std::vector<std::u16string> LoadTextLines(const std::filesystem::path& path);

// The bytes SaveTextLines writes: every line followed by CR LF, in
// `code_page`, without a byte-order mark.
std::string EncodeTextLines(const std::vector<std::u16string>& lines,
                            const CodePage& code_page = CodePage::System());

// Before a text file is written over: when `path` holds a file whose text
// is not complete (TextFileContent::Complete), keeps its bytes, unchanged,
// under the first free name beside it made from its own ("Err.txt" gives
// "Err-original.txt", then "Err-original-2.txt", ...), never replacing
// anything, and returns the message that tells the user so:
//   File "<full name>" could not be read without loss: <reason>. It is kept
//   unchanged as "<full name of the copy>".
// Returns an empty text when there is nothing to keep: no file, a complete
// one, or one whose bytes a copy of that series holds already. Throws Error
// "Cannot open file ..." when the file cannot be read, and "Cannot create
// file ..." naming the copy when it cannot be written; `path` is untouched
// either way.
std::string KeepIncompleteTextFile(const std::filesystem::path& path);

// Writes the lines to `path`, replacing the file, and first keeps a file
// there whose text was not complete (KeepIncompleteTextFile, whose message
// it returns). Throws Error "Cannot create file ..." on failure, leaving a
// previous file untouched, and the errors of KeepIncompleteTextFile.
std::string SaveTextLines(const std::filesystem::path& path,
                          const std::vector<std::u16string>& lines);

// Turns every lone CR and every lone LF into CR LF (LF CR gives two breaks).
std::u16string NormalizeLineBreaks(std::u16string_view text);

// The editor's text as "Tmp.txt" holds it: decoded as a text file, with its
// line breaks normalised to CR LF. Throws as ReadTextFile.
std::u16string LoadEditorText(const std::filesystem::path& path);

// Writes the editor's text (lines separated by CR LF) as it stands, in the
// system's code page without a byte-order mark, keeping an incomplete file
// first as SaveTextLines does. Returns and throws as SaveTextLines.
std::string SaveEditorText(const std::filesystem::path& path,
                           std::u16string_view text);

}  // namespace orvane
