// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/t_memo.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextCursor>
#include <memory>

namespace orvane {

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setTabChangesFocus(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(event->key());
  const QTextCursor before = textCursor();
  PassKeyToEditor(event);
  const QTextCursor after = textCursor();
  if (after.hasSelection() && (after.anchor() != before.anchor() ||
                               after.position() != before.position())) {
    emit KeySelect();
  }
}

void TMemo::PassKeyToEditor(QKeyEvent* event) {
  const bool is_enter =
      event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (is_enter && (event->modifiers() & Qt::ShiftModifier)) {
    // Shift+Enter would insert a line separator inside the paragraph, a
    // break that the editor's text could not carry as CR LF.
    QKeyEvent plain(event->type(), event->key(),
                    event->modifiers() & ~Qt::ShiftModifier, event->text(),
                    event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&plain);
    event->setAccepted(plain.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMemo::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit MouseUp();
  if (event->button() == Qt::RightButton) {
    // The menu follows the release, as the annotation of a right-click
    // comes first.
    std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
    menu->exec(event->globalPosition().toPoint());
  }
}

void TMemo::mouseDoubleClickEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit DblClick();
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
  // A right press asks for the menu; it opens on the release instead.
  if (event->reason() == QContextMenuEvent::Mouse) return;
  QPlainTextEdit::contextMenuEvent(event);
}

}  // namespace orvane
