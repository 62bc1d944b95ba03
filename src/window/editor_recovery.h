// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class QPlainTextEdit;
class QTimer;

namespace orvane {

// The copy of the editor's text that survives a crash, beside "Tmp.txt".
inline constexpr char kRecoveryFileName[] = "Tmp.recovery.txt";

// Keeps a copy of the editor's text on disk while the user works, so that a
// crash, a kill or a power cut loses at most the last few seconds of typing.
// After a change the text is written once the editor has been quiet for
// kQuietMilliseconds, and at the latest kLatestMilliseconds after the first
// change not yet written, however fast the user types. Each write replaces
// the file atomically (SaveEditorText), so the file always holds one whole
// text. A write that fails is tried again at the next change; it shows no
// box (the editor's text is still saved at close).
class EditorRecovery final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kQuietMilliseconds = 2000;
  static constexpr int kLatestMilliseconds = 4000;

  // Watches `editor` from now on; `text` gives the text to keep (as
  // "Tmp.txt" would hold it). The file is `path`.
  EditorRecovery(QPlainTextEdit* editor, std::function<std::u16string()> text,
                 std::filesystem::path path = kRecoveryFileName,
                 QObject* parent = nullptr);

  // Writes the text now when a change waits. Never throws.
  void Flush();

  // The text is saved for good (a clean close): removes the file, and no
  // change is written from now on.
  void Discard();

 private:
  void Changed();

  std::function<std::u16string()> text_;
  std::filesystem::path path_;
  QTimer* quiet_;
  QTimer* latest_;
  bool pending_ = false;
  bool discarded_ = false;
};

// The text a crashed run left in the recovery file `path` when it differs
// from `current` (the text "Tmp.txt" gave the editor). A recovery file that
// holds the same text is removed, and nothing is returned. Throws the errors
// of LoadEditorText for a file that cannot be read.
std::optional<std::u16string> TextToRecover(
    const std::u16string& current,
    const std::filesystem::path& path = kRecoveryFileName);

// Removes the recovery file `path`, if any. Never throws.
void RemoveRecoveryFile(const std::filesystem::path& path = kRecoveryFileName);

}  // namespace orvane
