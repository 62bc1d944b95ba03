// SPDX-License-Identifier: GPL-3.0-or-later

// The window's start-up and its close with a save, each next to its floor
// measured in the same run: a bare QWebEngineView's start-up to its first
// shown content, and zlib's level-9 compression of the dictionary's text.
// Besides, what the learner waits for: a click on a word of the view until
// its first sound is handed to the audio output, and the PDF of the 200-line
// article.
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
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "annotation/annotate.h"
#include "annotation/fragment_view.h"
#include "annotation/page.h"
#include "article.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "common/utf.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/unit2.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/entry_editing.h"
#include "ratio_table.h"
#include "state/program_state.h"
#include "window/dialogs.h"
#include "window/editor_text_saving.h"
#include "window/fonts.h"
#include "window/learner_tools.h"
#include "window/page_view.h"
#include "window/print_export.h"
#include "window/speech_player.h"
#include "window/translations.h"
#include "window/unit1.h"

namespace orvane::bench {
namespace {

constexpr char kReady[] = "ready";
constexpr char kChildOption[] = "--child";
constexpr int kChildTimeoutMs = 60000;

// Answers every question with Yes, a file dialog with `save_file_name`,
// and shows nothing.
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
  QString AskSaveFileName(const QString&) override { return save_file_name; }
  int AskChoice(const QString&, const QStringList&,
                int default_choice) override {
    return default_choice;
  }

  QString save_file_name;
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

// Stands in for the sound device: notes when the first buffer of sound is
// handed over, as a device takes it at the start.
class TimingPort final : public AudioPort {
 public:
  explicit TimingPort(std::function<void()> first_buffer)
      : first_buffer_(std::move(first_buffer)) {}
  bool Start(QIODevice* source, int) override {
    playing_ = !source->read(4096).isEmpty();
    if (playing_) first_buffer_();
    return playing_;
  }
  void Stop() override { playing_ = false; }
  bool IsPlaying() const override { return playing_; }

 private:
  std::function<void()> first_buffer_;
  bool playing_ = false;
};

// Calls `done` with the page's point (in the view's pixels) of the middle of
// the base word of the `index`th ruby.
void WhenRubyFound(PageView* view, int index,
                   std::function<void(QPoint)> done) {
  view->page()->runJavaScript(
      QStringLiteral("(function(){var r=document.querySelectorAll("
                     "'#return rb')[%1].getBoundingClientRect();"
                     "return [r.left+r.width/2, r.top+r.height/2];})()")
          .arg(index),
      QWebEngineScript::ApplicationWorld, [done](const QVariant& point) {
        const QVariantList xy = point.toList();
        done(QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
      });
}

// Child: the real window; clicks words of the view one after another (the
// first click of the process, then more, each on another word) and prints
// the seconds from each click to the first sound buffer, one line.
int RunClicks() {
  constexpr int kClicks = 6;
  TForm1 form(std::make_unique<YesDialogs>());
  if (!form.FormCreate()) return 1;
  auto* view = form.findChild<PageView*>(QStringLiteral("WebBrowser1"));
  QElapsedTimer timer;
  std::vector<double> seconds;
  auto click = std::make_shared<std::function<void()>>();
  form.findChild<LearnerTools*>()->player()->SetPort(
      std::make_unique<TimingPort>([&timer, &seconds, click] {
        seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        QTimer::singleShot(100, *click);
      }));
  *click = [&] {
    if (seconds.size() == kClicks) {
      for (const double value : seconds) std::printf("%.6f ", value);
      std::printf("\n");
      std::fflush(stdout);
      QCoreApplication::exit(0);
      return;
    }
    WhenRubyFound(view, static_cast<int>(seconds.size()), [&](QPoint point) {
      QWidget* input = view->focusProxy() ? view->focusProxy() : view;
      QTest::mouseMove(input, point);
      timer.start();
      QTest::mouseClick(input, Qt::LeftButton, {}, point);
    });
  };
  QObject::connect(view, &PageView::Ready, [view, click] {
    WhenContentShows(
        view, QStringLiteral("document.getElementById(\"return\").innerHTML"),
        [click] { QTimer::singleShot(200, *click); });
  });
  form.show();
  return QApplication::exec();
}

// Child: the real window on the 200-line article saves it as a PDF twice;
// prints the seconds from the command to the written file of each.
int RunPdf() {
  auto dialogs = std::make_unique<YesDialogs>();
  dialogs->save_file_name = QDir::current().filePath(QStringLiteral("a.pdf"));
  TForm1 form(std::move(dialogs));
  if (!form.FormCreate()) return 1;
  auto* view = form.findChild<PageView*>(QStringLiteral("WebBrowser1"));
  auto* tools = form.findChild<LearnerTools*>();
  QElapsedTimer timer;
  std::vector<double> seconds;
  QObject::connect(
      form.findChild<PrintExport*>(), &PrintExport::PdfSaved,
      [&](const QString&, bool ok) {
        if (!ok) QCoreApplication::exit(1);
        seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        if (seconds.size() < 2) {
          timer.start();
          tools->RunCommand(Command::kSavePdf);
          return;
        }
        std::printf("%.6f %.6f\n", seconds[0], seconds[1]);
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
  QObject::connect(view, &PageView::Ready, [&] {
    WhenContentShows(
        view, QStringLiteral("document.getElementById(\"return\").innerHTML"),
        [&] {
          timer.start();
          tools->RunCommand(Command::kSavePdf);
        });
  });
  form.show();
  return QApplication::exec();
}

// Child: the floor of the PDF: the same annotated article, made beforehand
// as a whole page, loaded into a bare page of the engine and printed to a
// PDF; prints the seconds from the load to the written file (the engine's
// own parsing, layout and printing of the same document).
int RunBarePdf() {
  Dictionary = LoadStartupDictionary();
  FragmentView annotated;
  AnnotateAndShow(LoadEditorText("Tmp.txt"), annotated, ProgramGuesser());
  const std::string html =
      PageWithFragment(annotated.fragment(), PageStyle::kReadable);
  QWebEnginePage page;
  QElapsedTimer timer;
  QObject::connect(&page, &QWebEnginePage::loadFinished, [&](bool) {
    page.printToPdf(QDir::current().filePath(QStringLiteral("bare.pdf")),
                    PrintLayout());
  });
  QObject::connect(
      &page, &QWebEnginePage::pdfPrintingFinished,
      [&](const QString&, bool ok) {
        std::printf("%.6f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
        std::fflush(stdout);
        QCoreApplication::exit(ok ? 0 : 1);
      });
  timer.start();
  page.setContent(QByteArray::fromStdString(html),
                  QStringLiteral("text/html;charset=utf-8"));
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
  if (mode == "clicks") return RunClicks();
  if (mode == "pdf") return RunPdf();
  if (mode == "barepdf") return RunBarePdf();
  return mode == "window" ? RunWindow() : RunCloseWithSave();
}

// A working directory with the bundled dictionary and a text: a short line,
// or the 200-line article.
class WindowDirectory final {
 public:
  explicit WindowDirectory(bool article = false) {
    std::filesystem::copy_file(ORVANE_BUNDLED_DICTIONARY, ToPath("Dict.dat"));
    std::string text = "The quick brown fox jumps over the lazy dog.\r\n";
    if (article) {
      text = ToUtf8(GenerateArticle(
          200, RareWordsOf(LoadTextLines(ORVANE_BUNDLED_WORD_LIST))));
    }
    WriteFileAtomically(ToPath("Tmp.txt"), text, FileDurability::kCached);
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

// The numbers a child printed on its line; empty when it failed.
std::vector<double> ChildFigures(const QString& mode, bool article) {
  WindowDirectory directory(article);
  double unused = 0;
  std::vector<double> figures;
  for (const QString& item :
       RunChildProcess(mode, directory.path(), &unused).split(' ')) {
    bool ok = false;
    const double value = item.toDouble(&ok);
    if (!ok) return {};
    figures.push_back(value);
  }
  return figures;
}

// From a click on a word of the view to its first sound buffer: the first
// click of the process (eSpeak NG's voice loaded by the guesses of the view,
// not yet for speech), and later clicks (the best of five).
void ClickToFirstSound(benchmark::State& state, bool first) {
  for (auto _ : state) {
    const std::vector<double> figures =
        ChildFigures(QStringLiteral("clicks"), false);
    if (figures.size() < 2) {
      state.SkipWithError("the child did not hear its clicks");
      break;
    }
    state.SetIterationTime(
        first ? figures[0]
              : *std::min_element(figures.begin() + 1, figures.end()));
  }
}
void FirstClickToFirstSound(benchmark::State& state) {
  ClickToFirstSound(state, true);
}
void LaterClickToFirstSound(benchmark::State& state) {
  ClickToFirstSound(state, false);
}

// The PDF of the 200-line article, from the command to the written file:
// the first of the process (which loads the page it prints from) and the
// second.
void ArticlePdf(benchmark::State& state, bool first) {
  for (auto _ : state) {
    const std::vector<double> figures =
        ChildFigures(QStringLiteral("pdf"), true);
    if (figures.size() != 2) {
      state.SkipWithError("the child wrote no PDF");
      break;
    }
    state.SetIterationTime(figures[first ? 0 : 1]);
  }
}
void FirstArticlePdf(benchmark::State& state) { ArticlePdf(state, true); }
void SecondArticlePdf(benchmark::State& state) { ArticlePdf(state, false); }

void BarePageArticlePdf(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> figures =
        ChildFigures(QStringLiteral("barepdf"), true);
    if (figures.size() != 1) {
      state.SkipWithError("the child wrote no PDF");
      break;
    }
    state.SetIterationTime(figures[0]);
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
BENCHMARK(FirstClickToFirstSound)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(LaterClickToFirstSound)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(FirstArticlePdf)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(SecondArticlePdf)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BarePageArticlePdf)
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
      {"PDF of the 200-line article, from the command",
       "the engine loading the same annotated page and printing it",
       {"FirstArticlePdf", ""},
       {"BarePageArticlePdf", ""},
       1.25,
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
