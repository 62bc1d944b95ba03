// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPlainTextEdit>

namespace orvane {

// The editor Memo1: a word-wrapping plain-text editor that reports the
// events the window annotates on. Enter always starts a new paragraph (also
// with Shift held), and Tab moves the focus instead of being inserted.
class TMemo final : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

 signals:
  // A key is pressed, before the editor acts on it.
  void KeyDown(int key);
  // A key press has changed the selection, after the editor acted on it,
  // and text is selected (Shift with an arrow, Ctrl+A, ...).
  void KeySelect();
  // A mouse button is released, after the editor has moved the caret and
  // the selection. A right-button release then opens the context menu.
  void MouseUp();
  // A left double-click, after the editor has selected the word under it.
  void DblClick();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The editor's own handling of a key press.
  void PassKeyToEditor(QKeyEvent* event);
};

}  // namespace orvane
