#include "window/dictionary_start.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <future>
#include <string>

#include "common/error.h"
#include "common/file_io.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/dictionary_recovery.h"
#include "state/program_state.h"
#include "window/qt_text.h"

namespace orvane {
namespace {

QString Quoted(const std::filesystem::path& path) {
  return u'"' + FromPath(std::filesystem::absolute(path)) + u'"';
}

// Offers the bundled dictionary in place of the file that failed with
// `reason`. True when Dictionary is loaded from it.
bool OfferBundledDictionary(const QString& reason, Dialogs& dialogs) {
  const QString damaged = QString::fromUtf8("词典文件 %1 无法使用: %2")
                              .arg(Quoted(kDictionaryFileName), reason);
  const std::filesystem::path bundled =
      BundledDictionaryPath(ToPath(QCoreApplication::applicationDirPath()));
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
    const std::filesystem::path backup = StartWithBundledDictionary(bundled);
    Dictionary = LoadStartupDictionary();
    dialogs.ShowMessage(
        QString::fromUtf8("已改用程序自带的词典。原文件已保存为 %1。")
            .arg(Quoted(backup)));
    return true;
  } catch (const Error& error) {
    dialogs.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
}

// LoadStartupDictionary on a worker thread, while this thread keeps
// dispatching events: the web engine's start-up runs on them, so the page
// and the dictionary load side by side. The window is not shown yet, so no
// input arrives; the load's error is thrown here.
std::unique_ptr<JsonValue> LoadWhileEventsRun() {
  std::future<std::unique_ptr<JsonValue>> loaded =
      std::async(std::launch::async, [] { return LoadStartupDictionary(); });
  while (loaded.wait_for(std::chrono::milliseconds(1)) !=
         std::future_status::ready) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  return loaded.get();
}

}  // namespace

bool LoadDictionaryAtStart(Dialogs& dialogs) {
  if (!FileExists(kDictionaryFileName)) {
    dialogs.ShowMessage(QString::fromUtf8(kMissingDictionaryMessage));
    return false;
  }
  try {
    Dictionary = LoadWhileEventsRun();
    return true;
  } catch (const Error& error) {
    Dictionary.reset();
    return OfferBundledDictionary(QString::fromUtf8(error.what()), dialogs);
  }
}

}  // namespace orvane
