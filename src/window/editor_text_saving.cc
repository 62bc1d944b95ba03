// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/editor_text_saving.h"

#include "common/error.h"
#include "common/text_file.h"
#include "window/qt_text.h"

namespace orvane {

bool SaveEditorTextAtClose(std::u16string_view text, Dialogs& dialogs,
                           const std::filesystem::path& path) {
  // target starts as `path` and changes only to a name the user picked, so a retry writes again to
  // the last chosen file.
  std::filesystem::path target = path;
  for (;;) {
    QString failure;
    try {
      const std::string kept = SaveEditorText(target, text);
      if (!kept.empty()) dialogs.ShowMessage(QString::fromUtf8(kept));
      return true;
    } catch (const Error& error) {
      failure = QString::fromUtf8(error.what());
    }
    // The question repeats until a choice leaves it: kSaveElsewhere with an empty name (a
    // cancelled file dialog) breaks out of the switch without setting chosen, so the user is asked
    // again.
    for (bool chosen = false; !chosen;) {
      switch (dialogs.AskAfterFailedSave(failure)) {
        case FailedSaveChoice::kRetry:
          chosen = true;
          break;
        case FailedSaveChoice::kSaveElsewhere: {
          const QString file = dialogs.AskSaveFileName(
              FromPath(std::filesystem::absolute(target)));
          if (!file.isEmpty()) {
            target = ToPath(file);
            chosen = true;
          }
          break;
        }
        case FailedSaveChoice::kQuitWithoutSaving:
          // The window may close though nothing was written; the text is given up.
          return true;
        case FailedSaveChoice::kCancel:
          return false;
      }
    }
  }
}

}  // namespace orvane
