// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/editor_recovery.h"

#include <QPlainTextEdit>
#include <QTimer>
#include <system_error>
#include <utility>

#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"

namespace orvane {

// The editor is only connected, never stored: each textChanged reaches Changed, and both
// single-shot timers, which are children of this object and go with it, end in Flush, whichever
// fires first.
EditorRecovery::EditorRecovery(QPlainTextEdit* editor,
                               std::function<std::u16string()> text,
                               std::filesystem::path path, QObject* parent)
    : QObject(parent),
      text_(std::move(text)),
      path_(std::move(path)),
      quiet_(new QTimer(this)),
      latest_(new QTimer(this)) {
  quiet_->setSingleShot(true);
  quiet_->setInterval(kQuietMilliseconds);
  latest_->setSingleShot(true);
  latest_->setInterval(kLatestMilliseconds);
  connect(quiet_, &QTimer::timeout, this, &EditorRecovery::Flush);
  connect(latest_, &QTimer::timeout, this, &EditorRecovery::Flush);
  connect(editor, &QPlainTextEdit::textChanged, this, &EditorRecovery::Changed);
}

void EditorRecovery::Changed() {
  if (discarded_) return;
  pending_ = true;
  // Each change pushes the quiet deadline back, but latest_ is started only when it is idle, so
  // with changes every 500 ms the text is still written 4000 ms after the first unwritten one.
  quiet_->start();  // restarts with every change
  if (!latest_->isActive()) latest_->start();
}

void EditorRecovery::Flush() {
  // Both timers are stopped first, so a flush from either timer or from an outside call cancels
  // the other, and the next change opens a fresh window.
  quiet_->stop();
  latest_->stop();
  if (!pending_ || discarded_) return;
  try {
    SaveEditorText(path_, text_());
    // Cleared only after a write that did not throw; on failure pending_ stays set, so a later
    // Flush still writes.
    pending_ = false;
  } catch (const Error&) {
    // A full disk or a read-only folder: the next change tries again, and
    // the close still saves "Tmp.txt" (and reports its own failure).
  }
}

void EditorRecovery::Discard() {
  discarded_ = true;
  quiet_->stop();
  latest_->stop();
  RemoveRecoveryFile(path_);
}

std::optional<std::u16string> TextToRecover(const std::u16string& current,
                                            const std::filesystem::path& path) {
  if (!FileExists(path)) return std::nullopt;
  std::u16string recovered = LoadEditorText(path);
  // A copy identical to the text already loaded adds nothing, so it is removed here rather than
  // offered.
  if (recovered == current) {
    RemoveRecoveryFile(path);
    return std::nullopt;
  }
  return recovered;
}

void RemoveRecoveryFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports failure instead of throwing, and the error is ignored, which
  // keeps this function from ever throwing.
  std::filesystem::remove(path, error);
}

}  // namespace orvane
