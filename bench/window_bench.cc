// The window's start-up and its close with a save, each next to its floor
// measured in the same run: a bare QWebEngineView's start-up to its first
// shown content, and zlib's level-9 compression of the dictionary's text.
//
// Start-up is a process's whole life up to the first annotated view, so
// every sample is a fresh process: this program starts itself in a child
// mode (the bare view, or the real window on the bundled dictionary with a
// "Tmp.txt"), which prints "ready" once its view shows content. The close
// is timed inside a child that has started the real window and stored one
// entry, from the close request to the window's end.

#include <benchmark/benchmark.h>
#include <unistd.h>
#include <zlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "common/file_io.h"
#include "dictionary/unit2.h"
#include "maintenance/entry_editing.h"
#include "ratio_table.h"
#include "window/dialogs.h"
#include "window/fonts.h"
#include "window/page_view.h"
#include "window/translations.h"
#include "window/unit1.h"

namespace orvane::bench {
namespace {

constexpr char kReady[] = "ready";
constexpr char kChildOption[] = "--child";
constexpr int kChildTimeoutMs = 60000;

// Answers every question with Yes and shows nothing.
class YesDialogs final : public Dialogs {
 public:
  void ShowError(const QString& message) override {
    std::cerr << message.toStdString() << "\n";
  }
  void ShowMessage(const QString&) override {}
  bool AskYesNo(const QString&) override { return true; }
  FailedSaveChoice AskAfterFailedSave(const QString&) override {
    return FailedSaveChoice::kQuitWithoutSaving;
  }
  QString AskSaveFileName(const QString&) override { return {}; }
};

// Calls `done` once the page of `view` answers a script with text in its
// element "return" (or, for the bare view, in its body).
void WhenContentShows(QWebEngineView* view, const QString& script,
                      std::function<void()> done) {
  view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                              [view, script, done](const QVariant& text) {
                                if (!text.toString().isEmpty()) {
                                  done();
                                  return;
                                }
                                QTimer::singleShot(
                                    1, view, [view, script, done] {
                                      WhenContentShows(view, script, done);
                                    });
                              });
}

void PrintReady() {
  std::printf("%s\n", kReady);
  std::fflush(stdout);
}

// Child: a bare view that shows a line of text.
int RunBareView() {
  QWebEngineView view;
  view.resize(686, 219);
  QObject::connect(&view, &QWebEngineView::loadFinished, [&view](bool) {
    WhenContentShows(&view, QStringLiteral("document.body.innerText"), [] {
      PrintReady();
      QCoreApplication::exit(0);
    });
  });
  view.setContent("<html><body>the quick brown fox</body></html>",
                  "text/html;charset=utf-8");
  view.show();
  return QApplication::exec();
}

// Child: the real window, started as main() starts it, in the working
// directory (which holds Dict.dat and Tmp.txt).
int RunWindow() {
  TForm1 form(std::make_unique<YesDialogs>());
  if (!form.FormCreate()) return 1;
  auto* view = form.findChild<PageView*>(QStringLiteral("WebBrowser1"));
  QObject::connect(view, &PageView::Ready, [view] {
    WhenContentShows(
        view, QStringLiteral("document.getElementById(\"return\").innerHTML"),
        [] {
          PrintReady();
          QCoreApplication::exit(0);
        });
  });
  form.show();
  return QApplication::exec();
}

// Child: the real window with one stored entry; prints the seconds its
// close took.
int RunCloseWithSave() {
  auto form = std::make_unique<TForm1>(std::make_unique<YesDialogs>());
  if (!form->FormCreate()) return 1;
  auto* view = form->findChild<PageView*>(QStringLiteral("WebBrowser1"));
  QObject::connect(view, &PageView::Ready, [&form] {
    QTimer::singleShot(200, [&form] {
      AddOrModifyEntry(u"zyzzyva", u"ˈzɪzɪvə");
      QElapsedTimer timer;
      timer.start();
      form->close();
      std::printf("%.6f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
      std::fflush(stdout);
      QCoreApplication::exit(0);
    });
  });
  form->show();
  return QApplication::exec();
}

int RunChild(const std::string& mode, int argc, char** argv) {
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QStandardPaths::setTestModeEnabled(true);
  QApplication::setApplicationName(QStringLiteral("OrvaneBench"));
  if (mode == "bare") return RunBareView();
  InstallQtTranslations(app);
  InstallFontSubstitutes();
  return mode == "window" ? RunWindow() : RunCloseWithSave();
}

// A working directory with the bundled dictionary and a short text.
class WindowDirectory final {
 public:
  WindowDirectory() {
    std::filesystem::copy_file(ORVANE_BUNDLED_DICTIONARY, ToPath("Dict.dat"));
    WriteFileAtomically(ToPath("Tmp.txt"),
                        "The quick brown fox jumps over the lazy dog.\r\n",
                        FileDurability::kCached);
  }
  QString path() const { return directory_.path(); }

 private:
  std::filesystem::path ToPath(const char* name) const {
    return std::filesystem::path(directory_.path().toStdString()) / name;
  }
  QTemporaryDir directory_;
};

// Runs this program in child `mode` and returns its first line of output;
// `seconds` gets the time from the start to that line.
QString RunChildProcess(const QString& mode, const QString& directory,
                        double* seconds) {
  QProcess child;
  child.setWorkingDirectory(directory);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  const auto start = std::chrono::steady_clock::now();
  child.start(QCoreApplication::applicationFilePath(),
              {QString::fromLatin1(kChildOption), mode});
  QString line;
  while (line.isEmpty() && child.waitForReadyRead(kChildTimeoutMs)) {
    if (child.canReadLine())
      line = QString::fromUtf8(child.readLine()).trimmed();
  }
  *seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  child.waitForFinished(kChildTimeoutMs);
  return line;
}

void StartUp(benchmark::State& state, const char* mode) {
  WindowDirectory directory;
  for (auto _ : state) {
    double seconds = 0;
    if (RunChildProcess(QString::fromLatin1(mode), directory.path(),
                        &seconds) != QString::fromLatin1(kReady)) {
      state.SkipWithError("the child did not get ready");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

void BareViewStartUp(benchmark::State& state) { StartUp(state, "bare"); }
void WindowStartUp(benchmark::State& state) { StartUp(state, "window"); }

void CloseWithSave(benchmark::State& state) {
  for (auto _ : state) {
    WindowDirectory directory;
    double unused = 0;
    bool ok = false;
    const double seconds =
        RunChildProcess(QStringLiteral("close"), directory.path(), &unused)
            .toDouble(&ok);
    if (!ok) {
      state.SkipWithError("the child did not close");
      break;
    }
    state.SetIterationTime(seconds);
  }
}

// zlib's level-9 compression of the text the bundled Dict.dat holds.
void Compress2Level9(benchmark::State& state) {
  std::string text = ReadFileBytes(ORVANE_BUNDLED_DICTIONARY);
  UnpackStream(text);
  for (auto _ : state) {
    std::string packed(compressBound(text.size()), '\0');
    uLongf packed_size = packed.size();
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size,
              reinterpret_cast<const Bytef*>(text.data()), text.size(), 9);
    benchmark::DoNotOptimize(packed.data());
  }
}

double Minimum(const std::vector<double>& values) {
  return *std::min_element(values.begin(), values.end());
}

BENCHMARK(BareViewStartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(WindowStartUp)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(CloseWithSave)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(Compress2Level9)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);

}  // namespace

const std::vector<RatioSpec>& Ratios() {
  static const std::vector<RatioSpec> ratios = {
      {"Start-up to the first annotated view",
       "a bare QWebEngineView's start-up to its first content",
       {"WindowStartUp", ""},
       {"BareViewStartUp", ""},
       1.15,
       false},
      {"Closing the window with a save",
       "compress2 level 9 of the dictionary's text",
       {"CloseWithSave", ""},
       {"Compress2Level9", ""},
       0.5,
       false},
  };
  return ratios;
}

}  // namespace orvane::bench

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == orvane::bench::kChildOption) {
    return orvane::bench::RunChild(argv[2], argc, argv);
  }
  QCoreApplication app(argc, argv);
  return orvane::bench::RunBenchmarksWithRatios(argc, argv);
}
