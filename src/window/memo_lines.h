// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

class QPlainTextEdit;

namespace orvane {

// The longest line text the editor hands out; longer lines are cut.
inline constexpr int kMaxLineText = 4096;

// Where the caret stands, in the editor's displayed lines (both from 0).
struct CaretPosition {
  int line = 0;
  int column = 0;
};

// The editor's text as lines of its display: a paragraph that wraps at the
// editor's right edge is several lines, a soft wrap adds no character, and
// every hard break is CR LF. Positions in this text count a break as two
// characters; the editor's own document counts it as one, and
// DocumentPosition converts. Reads the editor afresh on every call; does not
// own the editor, which must outlive it.
class MemoLines {
 public:
  explicit MemoLines(QPlainTextEdit* editor) : editor_(editor) {}

  // Line: the line holding the end of the selection (the caret when nothing
  // is selected). Column: the distance from the start of the caret's line to
  // the end of the selection.
  CaretPosition Caret() const;

  // The text of line `index` without its break, at most kMaxLineText
  // characters; empty for an index outside the lines.
  std::u16string LineText(int index) const;

  // The number of lines; a last line that is empty is not counted, so an
  // empty editor has none.
  int LineCount() const;

  // The selected text with CR LF between its paragraphs; empty when nothing
  // is selected.
  std::u16string SelectedText() const;

  // The whole text, paragraphs separated by CR LF.
  std::u16string Text() const;

  // Replaces the whole text; CR LF, lone CR and lone LF all end a paragraph.
  void SetText(std::u16string_view text) const;

  // The editor's document position of `position` in the CR LF text; a
  // position inside a break maps to the end of the paragraph before it, one
  // past the end to the end of the text.
  int DocumentPosition(long long position) const;

  // The end of the first `count` lines in the CR LF text, counting every
  // line's length as LineText gives it plus 2 for a break, whether the line
  // ends in a break or only wraps.
  long long SpanOfFirstLines(int count) const;

 private:
  QPlainTextEdit* editor_;
};

}  // namespace orvane
