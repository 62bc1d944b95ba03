// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/memo_lines.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

#include "window/qt_text.h"

namespace orvane {
namespace {

// The editor lays out only the paragraphs it paints after a resize; the
// displayed lines of every other paragraph are made here on demand.
QTextLayout* LaidOut(const QPlainTextEdit* editor, const QTextBlock& block) {
  auto* layout = qobject_cast<QPlainTextDocumentLayout*>(
      editor->document()->documentLayout());
  if (layout != nullptr) layout->ensureBlockLayout(block);
  return block.layout();
}

int LinesOf(const QPlainTextEdit* editor, const QTextBlock& block) {
  return std::max(1, LaidOut(editor, block)->lineCount());
}

// The text of displayed line `line` of `block`, capped at kMaxLineText.
std::u16string TextOfLine(const QPlainTextEdit* editor, const QTextBlock& block,
                          int line) {
  QTextLayout* layout = LaidOut(editor, block);
  const QString text = block.text();
  if (layout->lineCount() == 0) return ToU16(text.left(kMaxLineText));
  const QTextLine text_line = layout->lineAt(line);
  const int length = std::min(text_line.textLength(), kMaxLineText);
  return ToU16(text.mid(text_line.textStart(), length));
}

// The paragraph and its displayed line that hold `line` of the editor, or
// an invalid block when there is no such line.
struct LineRef {
  QTextBlock block;
  int line_in_block = 0;
};

LineRef FindLine(const QPlainTextEdit* editor, int line) {
  if (line < 0) return {};
  for (QTextBlock block = editor->document()->firstBlock(); block.isValid();
       block = block.next()) {
    const int lines = LinesOf(editor, block);
    if (line < lines) return {block, line};
    line -= lines;
  }
  return {};
}

// The editor's line that holds document position `position`, and the
// document position where that line starts.
struct LineAt {
  int line = 0;
  int start = 0;
};

LineAt FindLineAt(const QPlainTextEdit* editor, int position) {
  const QTextBlock target = editor->document()->findBlock(position);
  LineAt result;
  for (QTextBlock block = editor->document()->firstBlock();
       block.isValid() && block != target; block = block.next()) {
    result.line += LinesOf(editor, block);
  }
  result.start = target.position();
  QTextLayout* layout = LaidOut(editor, target);
  if (layout->lineCount() > 0) {
    const QTextLine text_line =
        layout->lineForTextPosition(position - target.position());
    if (text_line.isValid()) {
      result.line += text_line.lineNumber();
      result.start += text_line.textStart();
    }
  }
  return result;
}

// A document position in the CR LF text: every paragraph break before it
// counts twice.
long long CrLfPosition(const QPlainTextEdit* editor, int position) {
  return position + editor->document()->findBlock(position).blockNumber();
}

}  // namespace

CaretPosition MemoLines::Caret() const {
  const QTextCursor cursor = editor_->textCursor();
  const int end = cursor.selectionEnd();
  const LineAt end_line = FindLineAt(editor_, end);
  const LineAt caret_line = FindLineAt(editor_, cursor.position());
  return {end_line.line,
          static_cast<int>(CrLfPosition(editor_, end) -
                           CrLfPosition(editor_, caret_line.start))};
}

std::u16string MemoLines::LineText(int index) const {
  const LineRef ref = FindLine(editor_, index);
  if (!ref.block.isValid()) return {};
  return TextOfLine(editor_, ref.block, ref.line_in_block);
}

int MemoLines::LineCount() const {
  int count = 0;
  for (QTextBlock block = editor_->document()->firstBlock(); block.isValid();
       block = block.next()) {
    count += LinesOf(editor_, block);
  }
  // The line after a final break (or of an empty editor) is not counted.
  if (editor_->document()->lastBlock().length() <= 1) --count;
  return count;
}

std::u16string MemoLines::SelectedText() const {
  QString text = editor_->textCursor().selectedText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return ToU16(text);
}

std::u16string MemoLines::Text() const {
  QString text = editor_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  return ToU16(text);
}

void MemoLines::SetText(std::u16string_view text) const {
  QString plain = ToQString(text);
  plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  plain.replace(u'\r', u'\n');
  editor_->setPlainText(plain);
}

int MemoLines::DocumentPosition(long long position) const {
  long long start = 0;  // where the current paragraph starts, CR LF counted
  QTextBlock block = editor_->document()->firstBlock();
  for (; block.isValid(); block = block.next()) {
    const int length = block.length() - 1;
    if (position <= start + length) {
      return block.position() +
             static_cast<int>(std::max(0LL, position - start));
    }
    if (position < start + length + 2 && block.next().isValid()) {
      return block.position() + length;
    }
    start += length + 2;
  }
  return editor_->document()->characterCount() - 1;
}

long long MemoLines::SpanOfFirstLines(int count) const {
  long long span = 0;
  for (QTextBlock block = editor_->document()->firstBlock();
       block.isValid() && count > 0; block = block.next()) {
    const int lines = LinesOf(editor_, block);
    for (int line = 0; line < lines && count > 0; ++line, --count) {
      span +=
          static_cast<long long>(TextOfLine(editor_, block, line).size()) + 2;
    }
  }
  return span;
}

}  // namespace orvane
