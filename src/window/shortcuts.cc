// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/shortcuts.h"

#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace orvane {

namespace {

// This is reached only when Ctrl, Shift and Alt are not all held. The keypad flag is stripped
// before comparing, so `held` must match exactly: any Alt, or an extra modifier, gives kNone.
Command LearningCommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
  const bool ctrl = held == Qt::ControlModifier;
  const bool ctrl_shift = held == (Qt::ControlModifier | Qt::ShiftModifier);
  switch (key) {
    case Qt::Key_F8:
      return held == Qt::NoModifier ? Command::kSpeak : Command::kNone;
    case Qt::Key_P:
      if (keypad) return Command::kNone;
      return ctrl         ? Command::kPrint
             : ctrl_shift ? Command::kSavePdf
                          : Command::kNone;
    case Qt::Key_Equal:
      return ctrl ? Command::kZoomIn : Command::kNone;
    // Ctrl alone matches the keypad + or a layout's own + key. Ctrl+Shift matches the main
    // keyboard's Shift+=, which Qt reports as Key_Plus. For example, Ctrl+Shift+= yields kZoomIn,
    // while Ctrl+Shift with the keypad + yields nothing.
    case Qt::Key_Plus:
      return ctrl || (ctrl_shift && !keypad) ? Command::kZoomIn
                                             : Command::kNone;
    case Qt::Key_Minus:
      return ctrl ? Command::kZoomOut : Command::kNone;
    case Qt::Key_0:
      return ctrl ? Command::kZoomReset : Command::kNone;
    default:
      return Command::kNone;
  }
}

}  // namespace

Command CommandForKey(int key, Qt::KeyboardModifiers modifiers) {
  constexpr Qt::KeyboardModifiers kRequired =
      Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
  // The mask test lets further modifiers, such as Meta, ride along with the three required ones.
  if ((modifiers & kRequired) != kRequired) {
    return LearningCommandForKey(key, modifiers);
  }
  if (modifiers & Qt::KeypadModifier) return Command::kNone;
  switch (key) {
    case Qt::Key_F12:
      return Command::kCreateData;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
      return Command::kAppData;
    case Qt::Key_J:
      return Command::kToJson;
    default:
      return Command::kNone;
  }
}

ShortcutFilter::ShortcutFilter(QWidget* window,
                               std::function<void(Command)> run,
                               QObject* parent)
    : QObject(parent), window_(window), run_(std::move(run)) {}

// A widget counts when its top-level window is `window_`. A QWindow counts only when it is
// `window_`'s native handle. Dialogs and other windows fail both tests, so their keys pass through
// untouched.
bool ShortcutFilter::IsInWindow(QObject* watched) const {
  if (auto* widget = qobject_cast<QWidget*>(watched)) {
    return widget->window() == window_;
  }
  if (auto* window = qobject_cast<QWindow*>(watched)) {
    return window == window_->windowHandle();
  }
  return false;
}

bool ShortcutFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress &&
      event->type() != QEvent::ShortcutOverride) {
    return false;
  }
  auto* key_event = static_cast<QKeyEvent*>(event);
  const Command command =
      CommandForKey(key_event->key(), key_event->modifiers());
  // A key with no command, or one aimed outside the window, returns false, so Qt delivers it as
  // usual.
  if (command == Command::kNone || !IsInWindow(watched)) return false;
  // Accepting the override tells Qt the key is wanted as a plain key press. A QShortcut bound to
  // the same key then does not fire.
  if (event->type() == QEvent::ShortcutOverride) {
    // Claimed as an ordinary key press, which arrives here next.
    event->accept();
    return true;
  }
  // The same key press passes this filter once for the window and once for
  // the focused control; consuming it at the first sight runs the command
  // exactly once.
  run_(command);
  return true;
}

}  // namespace orvane
