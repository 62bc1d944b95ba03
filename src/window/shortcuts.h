// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QWidget;

namespace orvane {

// The commands of the window's shortcuts: the three maintenance commands,
// reached by shortcut only, and the learner's commands, which the view's
// context menu offers too.
enum class Command {
  kNone,
  kCreateData,
  kAppData,
  kToJson,
  kSpeak,      // speak the editor's selection, or else the caret's line
  kPrint,      // print the whole annotated text
  kSavePdf,    // save the whole annotated text as a PDF
  kZoomIn,     // view and editor larger
  kZoomOut,    // view and editor smaller
  kZoomReset,  // view and editor at their designed size
};

// The command whose shortcut `key` with `modifiers` is.
//
// Maintenance: Ctrl+Shift+Alt with F12 (CreateData), the main keyboard's =
// key (AppData; Qt reports it as Key_Equal, or as Key_Plus while Shift is
// held) or J (ToJson). All three modifiers are required; a key of the
// keypad is never one of these.
//
// Learning, with exactly the modifiers named (Alt never held, so none
// reaches into the maintenance shortcuts): F8 (Speak), Ctrl+P (Print),
// Ctrl+Shift+P (SavePdf), Ctrl with = or + (ZoomIn; + is Shift+= on many
// layouts, so Ctrl+Shift with + too), Ctrl with - (ZoomOut) and Ctrl with 0
// (ZoomReset); the zoom keys of the keypad count as well.
Command CommandForKey(int key, Qt::KeyboardModifiers modifiers);

// An application-wide event filter that runs the commands: a key press
// matching a shortcut, aimed at `window` or any of its controls, runs
// `run(command)` and is consumed, so the focused control never sees it.
// The shortcut-override query for such a key is answered as well, so no
// other shortcut of a control can take the key first.
class ShortcutFilter final : public QObject {
 public:
  ShortcutFilter(QWidget* window, std::function<void(Command)> run,
                 QObject* parent = nullptr);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool IsInWindow(QObject* watched) const;

  QWidget* window_;
  std::function<void(Command)> run_;
};

}  // namespace orvane
