#pragma once

#include <QObject>
#include <Qt>
#include <functional>

class QWidget;

namespace orvane {

// The three maintenance commands of the window, reached by shortcut only.
enum class Command { kNone, kCreateData, kAppData, kToJson };

// The command whose shortcut `key` with `modifiers` is: Ctrl+Shift+Alt with
// F12 (CreateData), the main keyboard's = key (AppData; Qt reports it as
// Key_Equal, or as Key_Plus while Shift is held) or J (ToJson). All three
// modifiers are required; a key of the keypad is never a shortcut.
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
