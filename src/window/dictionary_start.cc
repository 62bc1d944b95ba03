// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/dictionary_start.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <future>
#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/dictionary_backup.h"
#include "maintenance/dictionary_recovery.h"
#include "state/program_state.h"
#include "window/qt_text.h"

namespace orvane {
namespace {

QString Quoted(const std::filesystem::path& path) {
  return u'"' + FromPath(std::filesystem::absolute(path)) + u'"';
}

// Offers the bundled dictionary of `accent` in place of the file that failed
// with `reason`. True when Dictionary is loaded from it.
bool OfferBundledDictionary(const QString& reason, DictionarySession& session,
                            Dialogs& dialogs, DictionaryAccent accent) {
  const QString damaged = QString::fromUtf8("词典文件 %1 无法使用: %2")
                              .arg(Quoted(kDictionaryFileName), reason);
  std::filesystem::path bundled =
      BundledDictionaryPath(BundledShareFolder(), accent);
  // An installation without the British list still has the American one.
  if (!FileExists(bundled)) {
    bundled = BundledDictionaryPath(BundledShareFolder(),
                                    DictionaryAccent::kAmerican);
  }
  if (!FileExists(bundled)) {
    dialogs.ShowError(damaged + QString::fromUtf8("\n\n找不到程序自带的词典 ") +
                      Quoted(bundled) +
                      QString::fromUtf8(", 程序将退出; 该文件保持原样"));
    return false;
  }
  if (!dialogs.AskYesNo(damaged +
                        QString::fromUtf8("\n\n是否改用程序自带的词典开始? "
                                          "原文件将以备份名保留在同一文件夹中, "
                                          "不会被删除。"))) {
    return false;
  }
  try {
    std::filesystem::path backup;
    {
      const FileUpdateLock lock(kDictionaryFileName);
      backup = StartWithBundledDictionary(bundled);
    }
    session.Load();
    dialogs.ShowMessage(
        QString::fromUtf8("已改用程序自带的词典。原文件已保存为 %1。")
            .arg(Quoted(backup)));
    return true;
  } catch (const Error& error) {
    dialogs.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
}

// session.Load on a worker thread, while this thread keeps dispatching
// events: the web engine's start-up runs on them, so the page and the
// dictionary load side by side. The window is not shown yet, so no input
// arrives and nothing else touches the session; the load's error is thrown
// here.
void LoadWhileEventsRun(DictionarySession& session) {
  std::future<void> loaded =
      std::async(std::launch::async, [&session] { session.Load(); });
  while (loaded.wait_for(std::chrono::milliseconds(1)) !=
         std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  loaded.get();
}

}  // namespace

std::filesystem::path BundledShareFolder() {
  return BundledDictionaryPath(ToPath(QCoreApplication::applicationDirPath()))
      .parent_path();
}

bool LoadDictionaryAtStart(DictionarySession& session, Dialogs& dialogs,
                           DictionaryAccent accent) {
  if (!FileExists(kDictionaryFileName)) {
    dialogs.ShowMessage(QString::fromUtf8(MissingDictionaryMessage()));
    return false;
  }
  try {
    LoadWhileEventsRun(session);
    return true;
  } catch (const Error& error) {
    Dictionary.reset();
    return OfferBundledDictionary(QString::fromUtf8(error.what()), session,
                                  dialogs, accent);
  }
}

}  // namespace orvane
