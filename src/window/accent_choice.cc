// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/accent_choice.h"

#include <QStringList>
#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "dictionary/dictionary_file.h"
#include "guesser/accent.h"
#include "guesser/program_guesses.h"
#include "state/program_state.h"
#include "window/busy_cursor.h"
#include "window/dictionary_start.h"
#include "window/qt_text.h"
#include "window/window_settings.h"

namespace orvane {

DictionaryAccent LoadedAccent() {
  // With nothing loaded, DetectAccent is never called; any answer from it other than British
  // counts as American.
  if (!Dictionary) return DictionaryAccent::kAmerican;
  return DetectAccent(*Dictionary) == Accent::kBritish
             ? DictionaryAccent::kBritish
             : DictionaryAccent::kAmerican;
}

QString AccentName(DictionaryAccent accent) {
  return QString::fromUtf8(accent == DictionaryAccent::kBritish ? "英式音标"
                                                                : "美式音标");
}

bool SwitchDictionaryAccent(DictionaryAccent to, DictionarySession& session,
                            Dialogs& dialogs) {
  // On No, the function returns before anything is saved, locked or written.
  if (!dialogs.AskYesNo(
          QString::fromUtf8("是否将词典切换为%1? 当前的 \"%2\" 将以备份名保留, "
                            "您自己添加或修改的词条会保留下来 (尚未保存的词条"
                            "会先保存)。")
              .arg(AccentName(to), QString::fromUtf8(kDictionaryFileName)))) {
    return false;
  }
  AccentSwitchOutcome outcome;
  {
    // The busy cursor covers the save, the switch and the reload, and is restored before the
    // report box opens; its destructor also restores it when one of these steps throws.
    const BusyCursor busy;
    // The save comes first so that the unsaved entries are in "Dict.dat" when SwitchAccent carries
    // the user's entries over; the flag is cleared because the whole dictionary is then on disk.
    if (DictionaryModified) {
      session.Save();
      DictionaryModified = false;
    }
    {
      // The file's lock is held only while SwitchAccent runs and is released before session.Load
      // reads the new file.
      const FileUpdateLock lock(kDictionaryFileName);
      outcome = SwitchAccent(to, BundledShareFolder());
    }
    // The reload and ForgetGuesses follow the switch, so no guess made from the old dictionary is
    // used again.
    session.Load();
    ForgetGuesses();
    RememberAccent(to);
  }
  QString report =
      QString::fromUtf8("词典已切换为%1, 保留了您自己的 %2 个词条。")
          .arg(AccentName(to))
          .arg(outcome.kept_entries);
  // An empty backup path means there was no previous file, so the sentence about where it was kept
  // is left out.
  if (!outcome.backup.empty()) {
    report += QString::fromUtf8("原词典已保存为 \"%1\"。")
                  .arg(FromPath(std::filesystem::absolute(outcome.backup)));
  }
  dialogs.ShowMessage(report);
  return true;
}

void ChooseFirstAccent(DictionarySession& session, Dialogs& dialogs) {
  const DictionaryAccent loaded = LoadedAccent();
  const QStringList choices = {AccentName(DictionaryAccent::kAmerican),
                               AccentName(DictionaryAccent::kBritish)};
  // The default index is 1 when the loaded dictionary is British and 0 otherwise, matching the
  // order of `choices`.
  const int chosen = dialogs.AskChoice(
      QString::fromUtf8("欢迎使用! 请选择音标的口音 (以后可在\"设置\"中切换):"),
      choices, loaded == DictionaryAccent::kBritish ? 1 : 0);
  const DictionaryAccent accent =
      chosen == 1 ? DictionaryAccent::kBritish : DictionaryAccent::kAmerican;
  // When the user keeps the loaded accent, no file is read or written, but the accent is still
  // remembered below.
  if (accent != loaded) {
    const BusyCursor busy;
    // The bundled file is read before the lock is taken, so a failed read throws with "Dict.dat"
    // untouched.
    const std::string bytes =
        ReadFileBytes(BundledDictionaryPath(BundledShareFolder(), accent));
    {
      const FileUpdateLock lock(kDictionaryFileName);
      WriteFileAtomically(kDictionaryFileName, bytes);
    }
    session.Load();
    ForgetGuesses();
  }
  RememberAccent(accent);
}

}  // namespace orvane
