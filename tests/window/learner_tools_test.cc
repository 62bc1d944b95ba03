// SPDX-License-Identifier: GPL-3.0-or-later

// What a learner does with an annotated text next, in the real window under
// a virtual display: hearing a clicked word or the editor's line (through a
// stand-in for the sound device), seeing a word's other readings, guesses
// that fill the entry fields, printing and saving as PDF, and zooming.
#include "window/learner_tools.h"

#include <QAction>
#include <QAudioDevice>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QMenu>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "annotation/transcription_lookup.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "guesser/speech.h"
#include "state/program_state.h"
#include "window/print_export.h"
#include "window/speech_player.h"
#include "window/unit1.h"
#include "window/view_zoom.h"
#include "window_test_support.h"

namespace orvane::testing {
namespace {

// WriteDictionaryFile writes these lines in init before every test. "zebra", "cats", "and", "a"
// and "two" are left out on purpose, so the tests can show words that have no transcription and
// words that get guesses.
const std::vector<std::u16string> kDictionary = {
    u"the=ðə",  u"cat=kæt", u"sat=sæt",       u"on=ɑn",
    u"mat=mæt", u"dog=dɔɡ", u"record=ˈrɛkɚd",
};

// The bundled readings beside the bundled dictionary: "record" has two.
constexpr char kReadingsFile[] =
    "# readings for the tests\n"
    "record\tˈrɛkɚd\tnoun\n"
    "record\trɪˈkɔrd\tverb\n";

// The sound device's stand-in: keeps what it was given to play. It plays
// until it is stopped.
class RecordingPort final : public AudioPort {
 public:
  // Every call is counted, refused ones too. A refused start keeps the earlier source.
  bool Start(QIODevice* source, int sample_rate) override {
    ++starts;
    if (refuse) return false;
    this->source = source;
    this->sample_rate = sample_rate;
    return true;
  }
  // IsPlaying reads the source, so stopping clears it.
  void Stop() override { source = nullptr; }
  bool IsPlaying() const override { return source != nullptr; }

  // Everything the source gives, read as the device reads it.
  QByteArray ReadAll() {
    QByteArray bytes;
    // The empty-chunk check ends the loop when a source is not at its end but gives nothing.
    while (source != nullptr && !source->atEnd()) {
      const QByteArray chunk = source->read(4096);
      if (chunk.isEmpty()) break;
      bytes += chunk;
    }
    return bytes;
  }

  // These fields are public so that a test can make the port refuse, or read what it was given.
  bool refuse = false;
  int starts = 0;
  QIODevice* source = nullptr;
  int sample_rate = 0;
};

// Checks that `bytes` sound like `text` spoken piece by piece: as long as
// eSpeak NG's own synthesis of the pieces, within the few percent its
// timing varies from one run to the next (a sentence lost or spoken twice
// is far off), and loud.
void CheckSpoken(const QByteArray& bytes, std::u16string_view text) {
  // The expected length is the sum over SpeechPieces, each piece made with the American voice, as
  // the player splits the text.
  size_t expected = 0;
  for (const std::u16string& piece : SpeechPieces(text)) {
    expected += Synthesize(piece, Accent::kAmerican).samples.size();
  }
  QVERIFY(expected > 0);
  // Each sample is two bytes, 16-bit. For 10000 expected samples, only 9501 to 10499 pass.
  const size_t samples = static_cast<size_t>(bytes.size()) / 2;
  QVERIFY2(samples > expected * 0.95 && samples < expected * 1.05,
           qPrintable(
               QString("%1 samples, %2 expected").arg(samples).arg(expected)));
  int peak = 0;
  for (size_t i = 0; i < samples; ++i) {
    int16_t sample = 0;
    // memcpy reads each sample without assuming the byte array is aligned for int16_t.
    std::memcpy(&sample, bytes.constData() + 2 * i, 2);
    peak = std::max(peak, std::abs(int{sample}));
  }
  // 4000 out of a full scale of 32767 rules out silence or near-silence.
  QVERIFY(peak > 4000);
}

// The output of a poppler tool run on `arguments`; empty when it failed.
QByteArray RunPoppler(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  // On a timeout or a non-zero exit the output is thrown away. A tool that succeeds but prints
  // nothing also gives empty.
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput();
}

// The share of pixels of the PDF's first page that are not white.
double InkOnFirstPage(const QString& pdf) {
  // The PNG is written into the test's working directory as "page.png". -singlefile leaves the
  // page number out of the file name, and 40 dpi keeps the image small.
  const QString prefix = QDir::current().filePath("page");
  RunPoppler("pdftoppm", {"-r", "40", "-f", "1", "-l", "1", "-singlefile",
                          "-png", pdf, prefix});
  const QImage page(prefix + ".png");
  // If the tool failed there is no image, and the page counts as having no ink.
  if (page.isNull()) return 0;
  qsizetype ink = 0;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      // Any pixel with a gray level below 200 counts as ink, so light antialiasing at the edges of
      // glyphs does not count.
      if (qGray(page.pixel(x, y)) < 200) ++ink;
    }
  }
  // The tests ask for more than 0.002 of the pixels, that is 0.2 percent.
  return static_cast<double>(ink) / (page.width() * page.height());
}

class LearnerToolsTest : public QObject {
  Q_OBJECT

 private:
  // The working directory made by FreshProgramState. The files every test writes live there.
  std::unique_ptr<ScopedWorkingDirectory> directory_;
  std::unique_ptr<TForm1> form_;
  // These two point at objects owned by form_ and the player, so they are only usable between
  // StartForm and the end of the form. Each StartForm sets them again.
  RecordingDialogs* dialogs_ = nullptr;
  RecordingPort* port_ = nullptr;

  // The window's parts are found by their object names.
  PageView* View() { return form_->findChild<PageView*>("WebBrowser1"); }
  TMemo* Memo() { return form_->findChild<TMemo*>("Memo1"); }
  LearnerTools* Tools() { return form_->findChild<LearnerTools*>(); }
  QString Field(const char* name) {
    return form_->findChild<QLineEdit*>(name)->text();
  }
  QString Notice() { return form_->findChild<QLabel*>("Confirmation")->text(); }

  // Starts the window on the test dictionary with `text` in the editor and
  // its first line shown, playing through a RecordingPort.
  void StartForm(const char* text) {
    // The editor's file is written before the form is made.
    WriteBytes("Tmp.txt", text);
    // The raw pointer is taken before ownership moves into the form.
    auto dialogs = std::make_unique<RecordingDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    QVERIFY(form_->FormCreate());
    auto port = std::make_unique<RecordingPort>();
    port_ = port.get();
    // The recording port is set before the window shows, so no sound goes to a real device.
    Tools()->player()->SetPort(std::move(port));
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // Loading the page can take a while under a virtual display, so this waits up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    QVERIFY(ShownHtml(View()) != "<timeout>");
  }

  // Ends the window as the program ends, for a next StartForm.
  void CloseForm() {
    // The form is destroyed first, then the guesses are forgotten.
    form_.reset();
    ForgetGuesses();
  }

  void SelectInEditor(int start, int end) {
    QTextCursor cursor = Memo()->textCursor();
    // The first setPosition moves the anchor too. Equal start and end leave only a caret.
    // Positions count the editor's text, where CRLF became LF: in "the cat\nsat on the mat", 4 to
    // 12 covers "cat\nsat ".
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    Memo()->setTextCursor(cursor);
    Memo()->setFocus();
  }

  // Where the view shows the first `word` of its text (not of a
  // transcription), in the coordinates of the widget that takes the mouse.
  QPoint PointOfWord(const QString& word) {
    // The script walks the text under the element "return" and skips text inside rt elements,
    // which hold the transcriptions. It returns the centre of the first match in page pixels.
    const QString json =
        RunScript(View(), QStringLiteral(R"((function(){
      var walker = document.createTreeWalker(document.getElementById('return'),
                                             NodeFilter.SHOW_TEXT);
      for (var node = walker.nextNode(); node; node = walker.nextNode()) {
        if (node.parentElement.closest('rt')) continue;
        var at = node.data.indexOf(%1);
        if (at < 0) continue;
        var range = document.createRange();
        range.setStart(node, at);
        range.setEnd(node, at + %1.length);
        var r = range.getBoundingClientRect();
        return JSON.stringify([r.left + r.width / 2, r.top + r.height / 2]);
      }
      return '[]';
    })())")
                              .arg(JsStringLiteral(word.toStdU16String())));
    const QJsonArray point = QJsonDocument::fromJson(json.toUtf8()).array();
    // The word was not found in the page.
    if (point.size() != 2) return {-1, -1};
    // Page pixels times the zoom factor give widget pixels: at zoom 1.25 a point at 100 becomes
    // 125.
    const double zoom = View()->zoomFactor();
    return QPoint(qRound(point[0].toDouble() * zoom),
                  qRound(point[1].toDouble() * zoom));
  }

  QWidget* ViewInput() {
    // When the view has a focus proxy, that widget gets the mouse events, so they are sent there.
    return View()->focusProxy() ? View()->focusProxy() : View();
  }

  void ClickWord(const QString& word) {
    const QPoint point = PointOfWord(word);
    QVERIFY2(point.x() >= 0, qPrintable(word));
    // The pointer is moved first, so the click comes where the page has already seen the pointer.
    QTest::mouseMove(ViewInput(), point);
    QTest::mouseClick(ViewInput(), Qt::LeftButton, {}, point);
  }

  // The text of the readings popup while it shows, else empty.
  QString Popup() {
    // The popup is an element the tools add to the page; hidden and missing both give empty.
    return RunScript(
        View(), QStringLiteral("(function(){var p=document.getElementById("
                               "'orvane-readings');return p&&p.style.display"
                               "!=='none'?p.textContent:'';})()"));
  }

  // Saves the PDF through the shortcut, answering the file dialog with
  // `path`, and waits for the end of the job.
  void SavePdfTo(const QString& path) {
    // Answers go to the next file dialog in order; an empty path answers as a cancel.
    dialogs_->file_names.push_back(path);
    QTest::keyClick(Memo(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
  }

  static void SkipWithoutSpeech() {
    if (!CanSpeak()) QSKIP("built without eSpeak NG");
  }
  static void SkipWithoutPoppler() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdftoppm").isEmpty()) {
      QSKIP("poppler-utils is not installed");
    }
  }

 private slots:
  void init() {
    // Each test starts from fresh program state, with the readings file and the dictionary in
    // place before StartForm.
    directory_ = FreshProgramState();
    std::filesystem::create_directory("share");
    WriteBytes("share/Readings.txt", kReadingsFile);
    WriteDictionaryFile(kDictionary);
  }
  void cleanup() {
    // The form is destroyed before the directory it runs in; DictionaryModified is global, so it
    // is cleared for the next test.
    form_.reset();
    directory_.reset();
    DictionaryModified = false;
  }

  void ClickedWordIsSpoken_data() {
    QTest::addColumn<bool>("guesses");
    QTest::addColumn<QString>("word");
    QTest::newRow("a word with its transcription") << true << "record";
    // "zebra" is not in kDictionary, and with guesses off it is shown bare.
    QTest::newRow("a word shown without one") << false << "zebra";
  }
  void ClickedWordIsSpoken() {
    QFETCH(bool, guesses);
    QFETCH(QString, word);
    SkipWithoutSpeech();
    StartForm("a record of the zebra\r\n");
    Tools()->SetGuessesShown(guesses);

    ClickWord(word);

    // The click is handled later, through the page, so this waits for the start.
    QTRY_COMPARE(port_->starts, 1);
    QCOMPARE(Tools()->player()->playing_text(), word.toStdU16String());
    // Sound goes to the device at 22050 samples a second.
    QCOMPARE(port_->sample_rate, 22050);
    CheckSpoken(port_->ReadAll(), word.toStdU16String());
  }

  void ClickWhilePlayingStopsOrReplaces() {
    SkipWithoutSpeech();
    StartForm("the cat sat on the mat\r\n");
    ClickWord("cat");
    QTRY_VERIFY(port_->IsPlaying());

    // The same word again stops it; once more plays it again.
    ClickWord("cat");
    QTRY_VERIFY(!port_->IsPlaying());
    QCOMPARE(port_->starts, 1);
    ClickWord("cat");
    QTRY_COMPARE(port_->starts, 2);

    // Another word takes its place.
    ClickWord("mat");
    QTRY_COMPARE(port_->starts, 3);
    QVERIFY(port_->IsPlaying());
    QCOMPARE(Tools()->player()->playing_text(), u"mat");
    CheckSpoken(port_->ReadAll(), u"mat");
  }

  void SpeakKeySpeaksSelectionOrLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("the caret's line") << "the cat\r\nsat on the mat\r\n"
                                      << 12 << 12 << "sat on the mat";
    // The spoken text keeps CRLF where the editor holds LF, as the selection "cat\nsat " comes out
    // as "cat\r\nsat ".
    QTest::newRow("the selection") << "the cat\r\nsat on the mat\r\n"
                                   << 4 << 12 << "cat\r\nsat ";
    // Each sentence is a piece of its own; the device gets them all, in
    // order.
    QTest::newRow("sentences of a long line")
        << "The cat sat. The dog ran! Where is the mat?" << 0 << 0
        << "The cat sat. The dog ran! Where is the mat?";
  }
  void SpeakKeySpeaksSelectionOrLine() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, spoken);
    SkipWithoutSpeech();
    StartForm(text.toUtf8().constData());
    SelectInEditor(start, end);

    // F8 starts playing before keyClick returns, so the count is read without waiting.
    QTest::keyClick(Memo(), Qt::Key_F8);

    QCOMPARE(port_->starts, 1);
    QCOMPARE(Tools()->player()->playing_text(), spoken.toStdU16String());
    CheckSpoken(port_->ReadAll(), spoken.toStdU16String());
    // Speaking leaves the editor's text alone; the file's CRLF shows as LF there.
    QCOMPARE(Memo()->toPlainText(), QString(text).replace("\r\n", "\n"));
  }

  void WithoutSoundDeviceTheStatusAreaSaysSoOnce_data() {
    QTest::addColumn<bool>("real_device");
    QTest::newRow("a device that refuses") << false;
    QTest::newRow("this machine's default output") << true;
  }
  void WithoutSoundDeviceTheStatusAreaSaysSoOnce() {
    QFETCH(bool, real_device);
    SkipWithoutSpeech();
    // A real default output cannot be checked for a missing device, so that row runs only on
    // machines without sound.
    if (real_device && !QMediaDevices::defaultAudioOutput().isNull()) {
      QSKIP("this machine has a sound device");
    }
    StartForm("the cat\r\n");
    if (real_device) {
      // The real device port replaces the recording one for this row.
      Tools()->player()->SetPort(std::make_unique<DeviceAudioPort>());
    } else {
      port_->refuse = true;
    }

    QTest::keyClick(Memo(), Qt::Key_F8);
    // The first failure shows the notice, plays nothing and keeps nothing playing.
    QCOMPARE(Notice(), QString::fromUtf8(kNoAudioDeviceNotice));
    QVERIFY(!Tools()->player()->IsPlaying());
    // The notice is cleared so that a second notice would show; the click and F8 that follow must
    // not bring it back.
    form_->findChild<QLabel*>("Confirmation")->clear();
    ClickWord("cat");
    QTest::keyClick(Memo(), Qt::Key_F8);
    // There is nothing to wait on, so a short fixed wait gives a late notice a chance to appear.
    QTest::qWait(200);
    QCOMPARE(Notice(), QString());
    QVERIFY(dialogs_->boxes.empty());
  }

  void PrintLayoutFollowsTheLocale_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("paper");
    // Letter for the United States, A4 for the others here; all portrait with 15 mm margins.
    QTest::newRow("United States") << "en_US" << int(QPageSize::Letter);
    QTest::newRow("Britain") << "en_GB" << int(QPageSize::A4);
    QTest::newRow("China") << "zh_CN" << int(QPageSize::A4);
    QTest::newRow("Germany") << "de_DE" << int(QPageSize::A4);
  }
  void PrintLayoutFollowsTheLocale() {
    QFETCH(QString, locale);
    QFETCH(int, paper);
    const QPageLayout layout = PrintLayout(QLocale(locale));
    QCOMPARE(int(layout.pageSize().id()), paper);
    QCOMPARE(layout.orientation(), QPageLayout::Portrait);
    QCOMPARE(layout.margins(QPageLayout::Millimeter),
             QMarginsF(15, 15, 15, 15));
  }

  void PdfHoldsTheWholeAnnotatedText() {
    SkipWithoutPoppler();
    // A blank line and a second paragraph check that the whole text reaches the PDF, not just the
    // first lines.
    StartForm("the cat sat\r\non the mat\r\n\r\nthe dog\r\n");
    const QString shown = ShownHtml(View());
    const QString pdf = QDir::current().filePath("out.pdf");

    SavePdfTo(pdf);

    // The job finishes on its own time; its end shows as the notice naming the file.
    QTRY_VERIFY_WITH_TIMEOUT(Notice().contains(pdf), 30000);
    // The one box is the file dialog; its suggested name ends in "Orvane.pdf".
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QVERIFY(dialogs_->boxes[0].text.endsWith("Orvane.pdf"));
    // "-" makes pdftotext print to standard output.
    const QString text = QString::fromUtf8(RunPoppler("pdftotext", {pdf, "-"}));
    for (const char* transcription : {"kæt", "mæt", "dɔɡ"}) {
      QVERIFY2(text.contains(QString::fromUtf8(transcription)),
               qPrintable(text));
    }
    QVERIFY(text.contains("the dog"));
    QVERIFY(InkOnFirstPage(pdf) > 0.002);
    // The view still shows what it showed.
    QCOMPARE(ShownHtml(View()), shown);
  }

  void PdfCancelledOrNotWritten_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("error");
    QTest::newRow("file dialog cancelled") << ""
                                           << "";
    QTest::newRow("folder missing")
        << "missing/out.pdf" << QString::fromUtf8("无法写入 PDF 文件 \"%1\"");
  }
  void PdfCancelledOrNotWritten() {
    QFETCH(QString, path);
    QFETCH(QString, error);
    StartForm("the cat\r\n");
    const QString full = path.isEmpty() ? path : QDir::current().filePath(path);

    SavePdfTo(full);

    if (error.isEmpty()) {
      QTest::qWait(500);
      QCOMPARE(dialogs_->boxes.size(), size_t{1});
    } else {
      // When the folder is missing, the file dialog is followed by an error box naming the path
      // with the platform's separators.
      QTRY_COMPARE_WITH_TIMEOUT(dialogs_->boxes.size(), size_t{2}, 30000);
      QCOMPARE(dialogs_->boxes[1].kind, ShownBox::kError);
      QCOMPARE(dialogs_->boxes[1].text,
               error.arg(QDir::toNativeSeparators(full)));
    }
    QVERIFY(!QFileInfo::exists(full) || full.isEmpty());
    QCOMPARE(Notice(), QString());
  }

  void PrintPrintsTheWholeText_data() {
    QTest::addColumn<bool>("accepted");
    QTest::newRow("printer chosen") << true;
    QTest::newRow("print dialog cancelled") << false;
  }
  void PrintPrintsTheWholeText() {
    QFETCH(bool, accepted);
    SkipWithoutPoppler();
    StartForm("the cat sat\r\non the mat\r\n");
    const QString pdf = QDir::current().filePath("printed.pdf");
    int asked = 0;
    // This stands in for the print dialog. Printing goes to a PDF so that poppler can read it. A
    // printer offered on the wrong paper makes the answer "no", which would fail the accepted row.
    Tools()->SetPrinterQuestion([&](QPrinter& printer) {
      ++asked;
      // The dialog offers the locale's paper.
      if (printer.pageLayout().pageSize().id() !=
          PrintLayout().pageSize().id()) {
        return false;
      }
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return accepted;
    });

    QTest::keyClick(Memo(), Qt::Key_P, Qt::ControlModifier);

    // The question is asked before the key press returns.
    QCOMPARE(asked, 1);
    if (!accepted) {
      QTest::qWait(500);
      QVERIFY(!QFileInfo::exists(pdf));
      QCOMPARE(Notice(), QString());
      return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(Notice(), QString::fromUtf8(kPrintedNotice),
                              30000);
    QVERIFY(InkOnFirstPage(pdf) > 0.002);
    QVERIFY(dialogs_->boxes.empty());
  }

  // The view's context menu offers the commands with their shortcuts, and
  // runs them.
  void ContextMenuOffersTheCommands() {
    StartForm("the cat\r\n");
    QStringList entries;
    QAction* save_pdf = nullptr;
    // The menu comes when the engine has handled the click: it is read and
    // closed once it shows.
    QTimer poll;
    // The menu runs its own event loop, which blocks the test, but the timer still fires inside
    // that loop. Every 50 ms it records the visible menu's entries as "text shortcut" and closes
    // the menu.
    connect(&poll, &QTimer::timeout, [&] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* menu = qobject_cast<QMenu*>(widget);
        if (menu == nullptr || !menu->isVisible()) continue;
        for (QAction* action : menu->actions()) {
          if (action->isSeparator()) continue;
          entries << action->text() + " " + action->shortcut().toString();
          if (action->text().contains("PDF")) save_pdf = action;
        }
        menu->close();
      }
    });
    poll.start(50);
    QTest::mouseClick(ViewInput(), Qt::RightButton, {}, QPoint(20, 20));
    QTRY_VERIFY(!entries.isEmpty());
    poll.stop();

    // The expected entries give each command's text with its shortcut.
    for (const char* entry :
         {"朗读 F8", "打印... Ctrl+P", "另存为 PDF... Ctrl+Shift+P",
          "放大 Ctrl+=", "缩小 Ctrl+-", "实际大小 Ctrl+0"}) {
      QVERIFY2(entries.contains(QString::fromUtf8(entry)),
               qPrintable(entries.join(", ")));
    }
    QVERIFY(save_pdf != nullptr);
    // Triggering the PDF entry opens the file dialog, seen as the one box of that kind.
    save_pdf->trigger();
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QCOMPARE(dialogs_->boxes[0].kind, ShownBox::kFileDialog);
  }

  // Every shortcut the tools have is on the help page.
  void HelpPageNamesTheShortcuts() {
    StartForm("the cat\r\n");
    QFile help(ORVANE_HELP_PAGE);
    QVERIFY(help.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(help.readAll());
    int shortcuts = 0;
    for (const QAction* action : Tools()->findChildren<QAction*>()) {
      if (action->shortcut().isEmpty()) continue;
      ++shortcuts;
      QStringList keys;
      // "Ctrl+Shift+P" becomes "<kbd>Ctrl</kbd>+<kbd>Shift</kbd>+<kbd>P</kbd>", as the help page
      // writes keys.
      for (const QString& key : action->shortcut().toString().split('+')) {
        keys << "<kbd>" + key + "</kbd>";
      }
      QVERIFY2(page.contains(keys.join('+')), qPrintable(keys.join('+')));
    }
    // Makes sure the loop checked at least one shortcut.
    QVERIFY(shortcuts > 0);
  }

  void ZoomKeys_data() {
    // The zoom follows a list of steps, not a fixed ratio: two steps up give 1.25, not 1.21.
    // Twenty presses either way stop at the ends, 3.0 and 0.5. Shift and keypad forms of + and -
    // count as the same keys.
    QTest::addColumn<QList<int>>("keys");  // key, modifiers, key, ...
    QTest::addColumn<double>("factor");
    const int ctrl = Qt::ControlModifier;
    const int keypad = Qt::ControlModifier | Qt::KeypadModifier;
    QTest::newRow("Ctrl+=") << QList<int>{Qt::Key_Equal, ctrl} << 1.1;
    QTest::newRow("Ctrl+= twice")
        << QList<int>{Qt::Key_Equal, ctrl, Qt::Key_Equal, ctrl} << 1.25;
    QTest::newRow("Ctrl with Shift+= (+)")
        << QList<int>{Qt::Key_Plus, ctrl | Qt::ShiftModifier} << 1.1;
    QTest::newRow("Ctrl with keypad +")
        << QList<int>{Qt::Key_Plus, keypad} << 1.1;
    QTest::newRow("Ctrl+-") << QList<int>{Qt::Key_Minus, ctrl} << 0.9;
    QTest::newRow("Ctrl with keypad -")
        << QList<int>{Qt::Key_Minus, keypad} << 0.9;
    QTest::newRow("Ctrl+0 resets")
        << QList<int>{Qt::Key_Equal, ctrl, Qt::Key_Equal, ctrl, Qt::Key_0, ctrl}
        << 1.0;
    QList<int> many_in, many_out;
    for (int i = 0; i < 20; ++i) {
      many_in << Qt::Key_Equal << ctrl;
      many_out << Qt::Key_Minus << ctrl;
    }
    QTest::newRow("largest step") << many_in << 3.0;
    QTest::newRow("smallest step") << many_out << 0.5;
    // The merge's shortcut is no zoom.
    QTest::newRow("Ctrl+Shift+Alt+=")
        << QList<int>{Qt::Key_Equal,
                      Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier}
        << 1.0;
  }
  void ZoomKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(double, factor);
    StartForm("the cat\r\n");
    // The editor's font follows the zoom: a designed 16 px at 1.25 becomes 20 px.
    const int designed = Memo()->font().pixelSize();

    for (int i = 0; i + 1 < keys.size(); i += 2) {
      QTest::keyClick(Memo(), Qt::Key(keys[i]),
                      Qt::KeyboardModifiers(keys[i + 1]));
    }

    QCOMPARE(View()->zoomFactor(), factor);
    QCOMPARE(Memo()->font().pixelSize(), qRound(designed * factor));
    // The zoom keys type nothing into the editor.
    QCOMPARE(Memo()->toPlainText(), QString("the cat\n"));
  }

  void CtrlWheelZooms_data() {
    QTest::addColumn<QString>("over");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<double>("factor");
    // 120 is one wheel notch in Qt's angle delta. Two half notches add up to one step; a single
    // half notch does nothing.
    QTest::newRow("one notch up, editor")
        << "editor" << QList<int>{120} << true << 1.1;
    QTest::newRow("one notch down, view")
        << "view" << QList<int>{-120} << true << 0.9;
    QTest::newRow("two half notches")
        << "editor" << QList<int>{60, 60} << true << 1.1;
    QTest::newRow("half a notch") << "editor" << QList<int>{60} << true << 1.0;
    QTest::newRow("without Ctrl") << "view" << QList<int>{120} << false << 1.0;
  }
  void CtrlWheelZooms() {
    QFETCH(QString, over);
    QFETCH(QList<int>, deltas);
    QFETCH(bool, ctrl);
    QFETCH(double, factor);
    StartForm("the cat\r\n");
    // The editor gets wheel events on its viewport, not on the QTextEdit itself.
    QWidget* target = over == "view" ? ViewInput() : Memo()->viewport();

    for (const int delta : deltas) {
      // No pixel delta, only a vertical angle delta; Ctrl is the only modifier that changes
      // anything.
      QWheelEvent wheel(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)),
                        QPoint(), QPoint(0, delta), Qt::NoButton,
                        ctrl ? Qt::ControlModifier : Qt::NoModifier,
                        Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &wheel);
    }

    QCOMPARE(View()->zoomFactor(), factor);
  }

  void ZoomIsKeptBetweenRuns() {
    StartForm("the cat\r\n");
    const int designed = Memo()->font().pixelSize();
    // Two steps up give 1.25, which must come back after the restart.
    QTest::keyClick(Memo(), Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(Memo(), Qt::Key_Equal, Qt::ControlModifier);
    CloseForm();

    StartForm("the cat\r\n");

    QCOMPARE(View()->zoomFactor(), 1.25);
    QCOMPARE(Memo()->font().pixelSize(), qRound(designed * 1.25));
  }

  void PopupShowsOtherReadings_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QStringList>("popup");  // what it holds; none: hidden
    const QStringList record = {"record", "ˈrɛkɚd", "noun", "rɪˈkɔrd", "verb"};
    QTest::newRow("clicked") << "record" << false << record;
    QTest::newRow("pointed at") << "record" << true << record;
    QTest::newRow("a word of one reading") << "cat" << false << QStringList();
  }
  void PopupShowsOtherReadings() {
    QFETCH(QString, word);
    QFETCH(bool, hover);
    QFETCH(QStringList, popup);
    StartForm("the cat and a record\r\n");

    const QPoint point = PointOfWord(word);
    // From elsewhere: Qt drops a move to where the pointer already is.
    QTest::mouseMove(ViewInput(), QPoint(1, 1));
    QTest::mouseMove(ViewInput(), point);
    if (!hover) QTest::mouseClick(ViewInput(), Qt::LeftButton, {}, point);

    if (popup.isEmpty()) {
      // A popup that shows would do so within this wait.
      QTest::qWait(700);
      QCOMPARE(Popup(), QString());
      return;
    }
    QTRY_VERIFY(!Popup().isEmpty());
    const QString shown = Popup();
    qsizetype at = 0;
    // Each search starts where the previous part was found, so the parts must appear in this
    // order.
    for (const QString& part : popup) {
      at = shown.indexOf(part, at);
      QVERIFY2(at >= 0, qPrintable(shown));
    }
    // The page's element "return" is left as it was.
    QVERIFY(!ShownHtml(View()).contains("orvane-readings"));
  }

  void SelectedGuessFillsTheFields_data() {
    QTest::addColumn<bool>("guesses");
    QTest::newRow("guesses on") << true;
    QTest::newRow("guesses off") << false;
  }
  void SelectedGuessFillsTheFields() {
    QFETCH(bool, guesses);
    StartForm("two cats sat\r\n");
    Tools()->SetGuessesShown(guesses);

    // Shift+Right and then Shift+Left make a keyboard selection change that ends on the same
    // "cats".
    SelectInEditor(4, 8);  // "cats", which the dictionary lacks
    QTest::keyClick(Memo(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Memo(), Qt::Key_Left, Qt::ShiftModifier);

    if (!guesses) {
      QCOMPARE(Field("Edit1"), QString());
      QVERIFY(!ShownHtml(View()).contains("guess"));
      return;
    }
    // "cats" gets its guess in Edit1 and Edit2, and the page marks it with the class "guess".
    QCOMPARE(Field("Edit1"), QString("cats"));
    QCOMPARE(Field("Edit2"), QString::fromUtf8("kæts"));
    QVERIFY(ShownHtml(View()).contains("class=\"guess\""));
    // Button1 stores the fields, after which the dictionary lookup finds the guessed
    // transcription.
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    QCOMPARE(LookupTranscription(u"cats"), u"kæts");
  }

  // The setting is kept, and the window starts with it.
  void GuessesSettingIsKept() {
    StartForm("two cats\r\n");
    // Fresh program state starts with guesses shown.
    QVERIFY(Tools()->GuessesShown());
    form_->findChild<QAction*>("Guesses")->trigger();
    QVERIFY(!Tools()->GuessesShown());
    QVERIFY(!ShownHtml(View()).contains("guess"));
    CloseForm();

    StartForm("two cats\r\n");

    // After the restart the action starts unchecked, and the page has no guesses.
    QVERIFY(!form_->findChild<QAction*>("Guesses")->isChecked());
    QVERIFY(!ShownHtml(View()).contains("guess"));
  }
};

}  // namespace
}  // namespace orvane::testing

int main(int argc, char** argv) {
  // LearnerToolsTest is declared in this file with Q_OBJECT, so its moc output is included at the
  // end.
  return orvane::testing::RunWindowTests<orvane::testing::LearnerToolsTest>(
      argc, argv);
}

#include "learner_tools_test.moc"
