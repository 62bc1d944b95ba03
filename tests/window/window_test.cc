// SPDX-License-Identifier: GPL-3.0-or-later

// The window driven as a user drives it, under a virtual display: start-up,
// the editor's triggers, the shortcuts, the button and closing, with what
// the view shows read back from the page.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWebEngineView>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "annotation/annotate.h"
#include "annotation/ruby_markup.h"
#include "annotation/transcription_lookup.h"
#include "common/text_file.h"
#include "dictionary/dictionary.h"
#include "dictionary/dictionary_file.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/accent_switch.h"
#include "maintenance/json_export.h"
#include "state/program_state.h"
#include "window/dialogs.h"
#include "window/editor_recovery.h"
#include "window/fonts.h"
#include "window/help_page.h"
#include "window/help_window.h"
#include "window/ipa_palette.h"
#include "window/page_view.h"
#include "window/shortcuts.h"
#include "window/single_instance.h"
#include "window/translations.h"
#include "window/unit1.h"
#include "window/window_settings.h"
#include "window_test_support.h"

// Runs one Qt Test fixture, Form1Test, over the real TForm1 window. Each test slot starts in
// init's fresh working directory, which holds the ten-entry test dictionary. It builds the window
// with a RecordingDialogs: the test queues answers on it and reads back the boxes it recorded. It
// then acts through keys, the mouse or the window's actions. What the page shows (Shown) is
// compared with Expected, which annotates the same text into a RecordingView and passes that
// fragment through ParsedHtml with the live view. cleanup destroys the window before leaving the
// directory and clears the global DictionaryModified flag; the two metatype declarations let
// Command and FailedSaveChoice travel through data columns.
Q_DECLARE_METATYPE(orvane::Command)
Q_DECLARE_METATYPE(orvane::FailedSaveChoice)

namespace orvane::testing {
namespace {

// The dictionary every window test starts with.
const std::vector<std::u16string> kTestDictionary = {
    u"the=ðə",  u"cat=kæt",    u"sat=sæt",     u"on=ɑn",    u"mat=mæt",
    u"dog=dɔɡ", u"quick=kwɪk", u"brown=braʊn", u"fox=fɑks", u"welcome=ˈwɛlkəm",
};

// Qt Test runs each private slot below as a test, calling init before it and cleanup after it; a
// slot ending in _data fills the rows that the slot of the same name reads with QFETCH, once per
// row.
class Form1Test : public QObject {
  Q_OBJECT

 private:
  // The per-test working directory from FreshProgramState; every relative file name in the tests
  // resolves inside it, and cleanup drops it only after the window is gone.
  std::unique_ptr<ScopedWorkingDirectory> directory_;
  // The window under test; CreateForm replaces it, and cleanup resets it before the directory, so
  // its destructor runs while the test folder is still current.
  std::unique_ptr<TForm1> form_;
  // Points into the RecordingDialogs that form_ owns; it is set before ownership moves into TForm1
  // and is valid only while form_ lives.
  RecordingDialogs* dialogs_ = nullptr;

  // Widgets are found by object name on each call, so these helpers stay correct after form_ is
  // replaced, and they give null when no child has that name.
  PageView* View() { return form_->findChild<PageView*>("WebBrowser1"); }
  TMemo* Memo() { return form_->findChild<TMemo*>("Memo1"); }
  QLineEdit* Edit(const char* name) {
    return form_->findChild<QLineEdit*>(name);
  }

  // Creates the window over the working directory as it stands. Returns
  // FormCreate's answer.
  bool CreateForm() {
    // The raw pointer is taken before std::move hands ownership to the window; after the move
    // `dialogs` is empty.
    auto dialogs = std::make_unique<RecordingDialogs>();
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    // FormCreate is separate from construction, so a test can queue answers or call
    // AskAccentAtStart in between, as the start-up tests do.
    return form_->FormCreate();
  }

  // Creates, shows and waits until the page is loaded and the start-up
  // annotation is in it.
  void StartForm() {
    QVERIFY(CreateForm());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The page loads asynchronously, so readiness is polled with a generous 20-second limit for
    // the web engine's start under the virtual display.
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    // Fails the start when reading the view back gives the "<timeout>" marker instead of content.
    QVERIFY(ShownHtml(View()) != "<timeout>");
  }

  // The view's content, and what the engine makes of `text` (with the
  // program's guesser while the setting has guesses on).
  QString Shown() { return ShownHtml(View()); }
  // Builds the expected content without touching the window's view: the text goes through
  // AnnotateAndShow into a RecordingView, with the program's guesser only while the Guesses
  // setting is on. The captured fragment is then parsed through the live view so it is comparable
  // with Shown.
  QString Expected(std::u16string_view text) {
    RecordingView view;
    AnnotateAndShow(text, view, GuessesEnabled() ? ProgramGuesser() : nullptr);
    return ParsedHtml(View(), view.fragment);
  }

  QAction* Action(const char* name) { return form_->findChild<QAction*>(name); }

  // Puts text into the view that no trigger would, so a test can see that
  // a trigger handed nothing.
  static constexpr std::u16string_view kSentinel = u"<i>sentinel</i>";
  // Tests that check whether a key hands anything show this first; if the view still shows it
  // afterwards, the key left the view alone.
  void ShowSentinel() { View()->ShowStatus(kSentinel); }

  // Replaces the editor's text (which annotates its first line) and puts
  // the caret at document position `position`.
  void SetEditorText(std::u16string_view text, int position = 0) {
    form_->Lines().SetText(text);
    // The position counts the editor's document, where each paragraph break is one character, not
    // the two of CR LF in Lines().Text(): in "the cat\r\nsat on", position 8 is the start of
    // "sat".
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(position);
    Memo()->setTextCursor(cursor);
    // Focus goes to the editor so later QTest key clicks and the window's shortcuts reach it.
    Memo()->setFocus();
  }

  // The screen point in the editor's viewport at the middle of the caret rectangle for `position`,
  // used to aim mouse events at that character.
  QPoint PointOf(int position) {
    QTextCursor cursor = Memo()->textCursor();
    cursor.setPosition(position);
    return Memo()->cursorRect(cursor).center();
  }

  // A double-click as the window system sends it: QTest leaves out the
  // release of the second click.
  void DoubleClick(QPoint point) {
    QTest::mouseDClick(Memo()->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(Memo()->viewport(), Qt::LeftButton, {}, point);
  }

  // How often the editor saw `key` pressed.
  static int Presses(const QSignalSpy& key_downs, int key) {
    // Each recorded KeyDown carries the key as its first argument; a shortcut the window takes
    // should leave zero presses of its key, and an unbound combination one.
    int presses = 0;
    for (const QList<QVariant>& arguments : key_downs) {
      if (arguments.at(0).toInt() == key) ++presses;
    }
    return presses;
  }

  // The selection as Lines() reports it; the expected strings below write its paragraph breaks as
  // CR LF.
  std::u16string EditorSelection() { return form_->Lines().SelectedText(); }

  // The bundled dictionary where ORVANE_SHARE points (init): one entry.
  static void WriteBundledDictionary() {
    std::filesystem::create_directory("share");
    // The single yak entry tells the bundled dictionary apart from the test dictionary, which has
    // no yak.
    JsonValue tree = JsonValue::Object();
    StoreWordList({u"yak=jæk"}, tree);
    SaveDictionaryFile(tree, "share/Dict.dat");
  }

  // The American list, the British one and a user's entry on top.
  static inline const std::vector<std::u16string> kAmerican = {
      u"go=ɡoʊ", u"car=kɑr", u"hot=hɑt", u"yak=jæk"};
  static inline const std::vector<std::u16string> kBritish = {
      u"go=ɡəʊ", u"car=kɑː", u"hot=hɒt", u"yak=jæk"};
  // Both lists hold yak, so either bundled file is recognisable once it replaces Dict.dat, while
  // go, car and hot differ to show which accent was taken. With `british` false only the American
  // file exists, the case where a British choice must fall back.
  static void WriteBundledAccents(bool british = true) {
    std::filesystem::create_directory("share");
    JsonValue us = JsonValue::Object();
    StoreWordList(kAmerican, us);
    SaveDictionaryFile(us, "share/Dict.dat");
    if (!british) return;
    JsonValue gb = JsonValue::Object();
    StoreWordList(kBritish, gb);
    SaveDictionaryFile(gb, "share/Dict-GB.dat");
  }

  static QStringList Backups() {
    // Backups are the files whose name stem is ten characters followed by .dat, each ? matching
    // one character; Dict.dat, with a four-letter stem, never matches.
    return QDir::current().entryList({"??????????.dat"}, QDir::Files);
  }

 private slots:
  void init() {
    // Every test starts in a new folder with the test dictionary written as Dict.dat.
    directory_ = FreshProgramState();
    WriteDictionaryFile(kTestDictionary);
  }
  void cleanup() {
    // The order matters: the window goes before its directory. The global DictionaryModified flag,
    // which storing an entry sets, is cleared so it cannot carry into the next test.
    form_.reset();
    directory_.reset();
    DictionaryModified = false;
  }

  // The error box's text: a full stop only after a last character above ".".
  void ErrorBoxAddsFullStop_data() {
    // The rule compares the message's final character with "." (0x2E): "?" (0x3F) and "/" (0x2F)
    // get a stop, and "-" (0x2D) and "!" (0x21) do not. An empty message stays empty, having no
    // last character.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter")
        << "Cannot open file \"/a/Tmp.txt\". Permission denied"
        << "Cannot open file \"/a/Tmp.txt\". Permission denied.";
    QTest::newRow("full stop") << "Done."
                               << "Done.";
    QTest::newRow("question mark, above .") << "Why?"
                                            << "Why?.";
    QTest::newRow("slash, above .") << "dir/"
                                    << "dir/.";
    QTest::newRow("hyphen, below .") << "a-"
                                     << "a-";
    QTest::newRow("exclamation, below .") << QString::fromUtf8("数据文件丢失!")
                                          << QString::fromUtf8("数据文件丢失!");
    // Chinese characters lie far above 0x2E, so they gain the ASCII full stop.
    QTest::newRow("Chinese")
        << QString::fromUtf8("完成") << QString::fromUtf8("完成.");
    QTest::newRow("empty") << ""
                           << "";
  }
  void ErrorBoxAddsFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorBoxText(message), shown);
  }

  void ShortcutTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Command>("command");
    // `all` is Ctrl+Shift+Alt, the chord for the three maintenance commands; the learner's
    // commands further down use fewer modifiers.
    const int all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    QTest::newRow("F12") << int(Qt::Key_F12) << all << Command::kCreateData;
    QTest::newRow("=") << int(Qt::Key_Equal) << all << Command::kAppData;
    // With Shift held, the "=" key arrives as Key_Plus on a US layout, so both keys must map to
    // the same merge command.
    QTest::newRow("= as + with Shift")
        << int(Qt::Key_Plus) << all << Command::kAppData;
    QTest::newRow("J") << int(Qt::Key_J) << all << Command::kToJson;
    // An extra Meta does not spoil the chord; the export still runs.
    QTest::newRow("J and Meta too")
        << int(Qt::Key_J) << int(all | Qt::MetaModifier) << Command::kToJson;
    // The keypad "+" with the full chord is not the merge: the KeypadModifier flag alone keeps it
    // unbound.
    QTest::newRow("keypad +")
        << int(Qt::Key_Plus) << int(all | Qt::KeypadModifier) << Command::kNone;
    QTest::newRow("J without Shift")
        << int(Qt::Key_J) << int(Qt::ControlModifier | Qt::AltModifier)
        << Command::kNone;
    QTest::newRow("F12 without Ctrl")
        << int(Qt::Key_F12) << int(Qt::ShiftModifier | Qt::AltModifier)
        << Command::kNone;
    QTest::newRow("= without Alt")
        << int(Qt::Key_Equal) << int(Qt::ControlModifier | Qt::ShiftModifier)
        << Command::kNone;
    QTest::newRow("other key") << int(Qt::Key_K) << all << Command::kNone;
    // The learner's shortcuts, and the neighbours that stay free.
    const int ctrl = Qt::ControlModifier;
    const int ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
    const int keypad = Qt::KeypadModifier;
    // F8 alone speaks, while Shift+F8 stays unbound.
    QTest::newRow("F8") << int(Qt::Key_F8) << 0 << Command::kSpeak;
    QTest::newRow("Shift+F8")
        << int(Qt::Key_F8) << int(Qt::ShiftModifier) << Command::kNone;
    QTest::newRow("Ctrl+P") << int(Qt::Key_P) << ctrl << Command::kPrint;
    QTest::newRow("Ctrl+Shift+P")
        << int(Qt::Key_P) << ctrl_shift << Command::kSavePdf;
    QTest::newRow("Ctrl+Alt+P")
        << int(Qt::Key_P) << int(ctrl | Qt::AltModifier) << Command::kNone;
    QTest::newRow("P") << int(Qt::Key_P) << 0 << Command::kNone;
    QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << ctrl << Command::kZoomIn;
    // Ctrl with Shift+= zooms in as Ctrl+= does, and so does Ctrl with the keypad "+"; adding
    // Shift to the keypad case leaves it unbound.
    QTest::newRow("Ctrl with + as Shift+=")
        << int(Qt::Key_Plus) << ctrl_shift << Command::kZoomIn;
    QTest::newRow("Ctrl with keypad +")
        << int(Qt::Key_Plus) << int(ctrl | keypad) << Command::kZoomIn;
    QTest::newRow("Ctrl+Shift with keypad +")
        << int(Qt::Key_Plus) << int(ctrl_shift | keypad) << Command::kNone;
    QTest::newRow("Ctrl+Alt+=")
        << int(Qt::Key_Equal) << int(ctrl | Qt::AltModifier) << Command::kNone;
    QTest::newRow("Ctrl+-") << int(Qt::Key_Minus) << ctrl << Command::kZoomOut;
    QTest::newRow("Ctrl with keypad -")
        << int(Qt::Key_Minus) << int(ctrl | keypad) << Command::kZoomOut;
    // Only plain Ctrl+0 resets the zoom; an extra Shift or the full chord gives nothing.
    QTest::newRow("Ctrl+0") << int(Qt::Key_0) << ctrl << Command::kZoomReset;
    QTest::newRow("Ctrl+Shift+0")
        << int(Qt::Key_0) << ctrl_shift << Command::kNone;
    QTest::newRow("Ctrl+Shift+Alt+0")
        << int(Qt::Key_0) << all << Command::kNone;
  }
  void ShortcutTable() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Command, command);
    // CommandForKey is checked on its own here, without a window; ShortcutsRunTheirCommand later
    // sends such keys through the real widgets.
    QCOMPARE(CommandForKey(key, Qt::KeyboardModifiers(modifiers)), command);
  }

  void JsStringLiteralEscapes_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << "a b"
                           << "\"a b\"";
    QTest::newRow("quote and backslash") << "\"\\"
                                         << "\"\\\"\\\\\"";
    QTest::newRow("line breaks") << "a\r\nb"
                                 << "\"a\\u000d\\u000ab\"";
    QTest::newRow("line separator") << QString(QChar(0x2028)) << "\"\\u2028\"";
    // A character outside the BMP is two UTF-16 units, and the rows expect each unit escaped on
    // its own; a lone high surrogate is escaped the same way, not dropped.
    QTest::newRow("surrogate pair")
        << QString::fromUtf16(u"\U0001F600") << "\"\\ud83d\\ude00\"";
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << "\"\\ud800\"";
    QTest::newRow("Chinese")
        << QString::fromUtf8("完成") << "\"\\u5b8c\\u6210\"";
  }
  void JsStringLiteralEscapes() {
    QFETCH(QString, text);
    QFETCH(QString, literal);
    // ToU16 gives the std::u16string that JsStringLiteral takes; the result is compared as a
    // QString.
    QCOMPARE(JsStringLiteral(ToU16(text)), literal);
  }

  void StartUpRestoresTmpTxtAndAnnotatesFirstLine_data() {
    QTest::addColumn<bool>("has_tmp");
    QTest::addColumn<QByteArray>("tmp_bytes");
    QTest::addColumn<QString>("editor_text");
    QTest::addColumn<QString>("first_line");
    QTest::addColumn<QString>("word");
    // Without Tmp.txt the editor starts with "Welcome", and that word also fills Edit1.
    QTest::newRow("no Tmp.txt") << false << QByteArray() << "Welcome"
                                << "Welcome"
                                << "Welcome";
    // An existing but empty Tmp.txt gives an empty editor, view and word field, not the Welcome
    // text.
    QTest::newRow("empty Tmp.txt") << true << QByteArray() << ""
                                   << ""
                                   << "";
    // CR LF line ends are kept as they are, the final one included, and only the first line is
    // annotated.
    QTest::newRow("paragraphs, final break kept")
        << true << QByteArray("the cat\r\nsat on\r\n")
        << "the cat\r\nsat on\r\n"
        << "the cat"
        << "";
    // A bare LF is read as a line break and comes back as CR LF; no final break is added when the
    // file has none.
    QTest::newRow("lone LF becomes CR LF, no final break")
        << true << QByteArray("dog\nthe cat") << "dog\r\nthe cat"
        << "dog"
        << "dog";
    // The mark the row names is dropped: the editor text begins with the Chinese characters.
    QTest::newRow("UTF-8 with mark, Chinese")
        << true << QByteArray("\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87 fox\r\n")
        << QString::fromUtf8("中文 fox\r\n") << QString::fromUtf8("中文 fox")
        << "fox";
  }
  void StartUpRestoresTmpTxtAndAnnotatesFirstLine() {
    QFETCH(bool, has_tmp);
    QFETCH(QByteArray, tmp_bytes);
    QFETCH(QString, editor_text);
    QFETCH(QString, first_line);
    QFETCH(QString, word);
    if (has_tmp) WriteBytes(kEditorTextFileName, tmp_bytes.toStdString());

    StartForm();
    // Start-up must also set the title, show no box at all, and fill the help link with its
    // Chinese label.
    QCOMPARE(form_->windowTitle(), QString::fromUtf8(kWindowTitle));
    QCOMPARE(ToQString(form_->Lines().Text()), editor_text);
    QCOMPARE(Shown(), Expected(first_line.toStdU16String()));
    QCOMPARE(Edit("Edit1")->text(), word);
    QVERIFY(dialogs_->boxes.empty());
    QVERIFY(form_->findChild<QLabel*>("LinkLabel1")
                ->text()
                .contains(QString::fromUtf8(">使用帮助</a>")));
  }

  void StartUpAnnotatesOnlyTheFirstDisplayedLine() {
    std::u16string paragraph;
    // Thirty copies of a 20-character phrase make one 600-character paragraph, long enough to wrap
    // into at least three display lines at the start-up width.
    for (int i = 0; i < 30; ++i) paragraph += u"the quick brown fox ";
    // The text is ASCII, so narrowing each char16_t to a char keeps every character.
    WriteBytes(kEditorTextFileName,
               std::string(paragraph.begin(), paragraph.end()));
    StartForm();
    const QTextLayout* layout = Memo()->document()->firstBlock().layout();
    QVERIFY(layout->lineCount() >= 3);
    const QString first = Memo()->document()->firstBlock().text().left(
        layout->lineAt(0).textLength());
    QCOMPARE(Shown(), Expected(first.toStdU16String()));
  }

  // Without a usable "Dict.dat" the program ends after one box, unless the
  // user takes the bundled dictionary; the file is left as it was.
  void StartUpWithoutUsableDictionaryEnds_data() {
    QTest::addColumn<bool>("has_dict");
    QTest::addColumn<QByteArray>("dict_bytes");
    QTest::addColumn<bool>("bundled");
    QTest::addColumn<QString>("backup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("text_holds");
    const QString named = QString::fromUtf8("词典文件 \"") +
                          QDir::current().filePath("Dict.dat") + "\"";
    // The length 11 is given because the literal holds null bytes: one 0x10 byte, three nulls and
    // the seven letters of "garbage". Without it the array would end at the first null.
    const QByteArray damaged("\x10\0\0\0garbage", 11);
    QTest::newRow("missing")
        << false << QByteArray() << false << "" << int(ShownBox::kMessage)
        << QStringList{QString::fromUtf8("数据文件丢失!")};
    // Of the two backups written, the message must name 2612160750.dat and not the row's older
    // file.
    QTest::newRow("missing, backups there")
        << false << QByteArray() << false << "2612150930.dat"
        << int(ShownBox::kMessage)
        << QStringList{QString::fromUtf8("数据文件丢失!"), "/2612160750.dat\""};
    QTest::newRow("damaged, no bundled dictionary")
        << true << damaged << false << "" << int(ShownBox::kError)
        << QStringList{"Dict.dat\"", "data error",
                       QString::fromUtf8("找不到程序自带的词典")};
    QTest::newRow("empty, no bundled dictionary")
        << true << QByteArray() << false << "" << int(ShownBox::kError)
        << QStringList{"Dict.dat\"", "holds no dictionary"};
    // Only a bundled dictionary brings a question; the queued false refuses it, so the run still
    // ends.
    QTest::newRow("damaged, bundled dictionary refused")
        << true << damaged << true << "" << int(ShownBox::kQuestion)
        << QStringList{"Dict.dat\"", "data error",
                       QString::fromUtf8("自带的词典")};
  }
  void StartUpWithoutUsableDictionaryEnds() {
    QFETCH(bool, has_dict);
    QFETCH(QByteArray, dict_bytes);
    QFETCH(bool, bundled);
    QFETCH(QString, backup);
    QFETCH(int, kind);
    QFETCH(QStringList, text_holds);
    if (bundled) WriteBundledDictionary();
    if (!backup.isEmpty()) {
      // An older backup and the newest, which the message names.
      WriteBytes(backup.toStdString(), "older");
      WriteBytes("2612160750.dat", "newest");
    }
    // init wrote Dict.dat; it is removed so that the row alone decides whether one exists.
    std::filesystem::remove(kDictionaryFileName);
    if (has_dict) WriteBytes(kDictionaryFileName, dict_bytes.toStdString());
    // Tmp.txt and an empty err.txt are planted so the test can show the aborted run wrote neither.
    WriteBytes(kEditorTextFileName, "kept as it was");
    WriteBytes("err.txt", "");
    // The folder listing before start-up; the comparison after closing shows no file was created
    // or removed.
    const QStringList listing = QDir::current().entryList(QDir::Files);

    auto dialogs = std::make_unique<RecordingDialogs>();
    // One refusal is queued for the bundled-dictionary question; rows that ask nothing never use
    // it.
    dialogs->answers = {false};
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    // FormCreate answers false when the program must end.
    QVERIFY(!form_->FormCreate());
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QCOMPARE(int(dialogs_->boxes[0].kind), kind);
    for (const QString& part : text_holds) {
      QVERIFY2(dialogs_->boxes[0].text.contains(part),
               qPrintable(dialogs_->boxes[0].text));
    }
    // The global Dictionary stays empty after the failed start.
    QVERIFY(!Dictionary);
    // The program ends here; nothing of the closing steps may run.
    QVERIFY(form_->close());
    form_.reset();
    QCOMPARE(ReadBytes(kEditorTextFileName), std::string("kept as it was"));
    QCOMPARE(ReadBytes("err.txt"), std::string());
    QCOMPARE(QDir::current().entryList(QDir::Files), listing);
    if (has_dict) {
      QCOMPARE(ReadBytes(kDictionaryFileName), dict_bytes.toStdString());
    }
  }

  // The bundled dictionary offered is the one of the accent the user had,
  // else the American one.
  void DamagedDictionaryGivesWayToTheBundledOne_data() {
    // Rows: the accent remembered before start ("" for none), whether share holds the British
    // list, and the bundled file Dict.dat must equal afterwards.
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<bool>("british_list");
    QTest::addColumn<QString>("bundled");
    QTest::newRow("no accent known") << "" << true << "share/Dict.dat";
    QTest::newRow("American") << "us" << true << "share/Dict.dat";
    QTest::newRow("British") << "gb" << true << "share/Dict-GB.dat";
    // A remembered British accent with no British list falls back to the American file.
    QTest::newRow("British, no British list")
        << "gb" << false << "share/Dict.dat";
  }
  void DamagedDictionaryGivesWayToTheBundledOne() {
    QFETCH(QString, remembered);
    QFETCH(bool, british_list);
    QFETCH(QString, bundled);
    // The accent is stored before the window exists, as a previous run would have left it.
    WriteBundledAccents(british_list);
    if (remembered == "us") RememberAccent(DictionaryAccent::kAmerican);
    if (remembered == "gb") RememberAccent(DictionaryAccent::kBritish);
    // The same 11 damaged bytes as above, kept to compare with the backup.
    const std::string damaged("\x10\0\0\0garbage", 11);
    WriteBytes(kDictionaryFileName, damaged);
    QVERIFY(CreateForm());
    // Two boxes: the question offering the bundled file, then a message that names the backup of
    // the damaged one.
    QCOMPARE(dialogs_->boxes.size(), size_t{2});
    QCOMPARE(int(dialogs_->boxes[0].kind), int(ShownBox::kQuestion));
    QCOMPARE(int(dialogs_->boxes[1].kind), int(ShownBox::kMessage));
    const QStringList backups =
        QDir::current().entryList({"??????????.dat"}, QDir::Files);
    // Exactly one backup is made, byte for byte the damaged file.
    QCOMPARE(backups.size(), 1);
    QCOMPARE(ReadBytes(backups[0].toStdString()), damaged);
    QVERIFY2(dialogs_->boxes[1].text.contains(backups[0]),
             qPrintable(dialogs_->boxes[1].text));
    // yak is only in the bundled lists, so finding it shows the loaded dictionary is the bundled
    // one.
    QCOMPARE(ToQString(LookupTranscription(u"yak")), QString::fromUtf8("jæk"));
    QCOMPARE(ReadBytes(kDictionaryFileName), ReadBytes(bundled.toStdString()));
  }

  void UnreadableTmpTxtIsReportedAndAnnotatesNothing() {
    // A folder named like Tmp.txt cannot be opened as a file, which produces the read error
    // without changing any permissions.
    std::filesystem::create_directory(kEditorTextFileName);
    QVERIFY(CreateForm());
    form_->show();
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QCOMPARE(int(dialogs_->boxes[0].kind), int(ShownBox::kError));
    QVERIFY2(dialogs_->boxes[0].text.startsWith("Cannot open file"),
             qPrintable(dialogs_->boxes[0].text));
    // The editor falls back to the Welcome text, but the view stays empty because nothing was
    // annotated.
    QCOMPARE(ToQString(form_->Lines().Text()), QString("Welcome"));
    QCOMPARE(Shown(), QString());

    // The window goes on working.
    SetEditorText(u"the cat");
    QCOMPARE(Shown(), Expected(u"the cat"));
  }

  void TypingAnnotatesTheWholeCaretLine() {
    StartForm();
    SetEditorText(u"the cat\r\nsat on", 4);  // "the |cat"
    // Each typed character goes through the editor's key handling, and after the last one the view
    // holds the whole caret line, not just what was typed.
    QTest::keyClicks(Memo(), "fox ");
    QCOMPARE(ToQString(form_->Lines().Text()),
             QString("the fox cat\r\nsat on"));
    QCOMPARE(Shown(), Expected(u"the fox cat"));

    // End then Return opens an empty paragraph after "the fox cat"; with the caret there, the view
    // and the word field are emptied.
    QTest::keyClick(Memo(), Qt::Key_End);
    QTest::keyClick(Memo(), Qt::Key_Return);
    QCOMPARE(Shown(), QString());
    QCOMPARE(Edit("Edit1")->text(), QString());

    // Edit1 takes the typed word and Edit2 its transcription from the test dictionary.
    QTest::keyClicks(Memo(), "dog");
    QCOMPARE(Shown(), Expected(u"dog"));
    QCOMPARE(Edit("Edit1")->text(), QString("dog"));
    QCOMPARE(Edit("Edit2")->text(), QString::fromUtf8("dɔɡ"));

    // Shift+Enter starts a paragraph as Enter does.
    QTest::keyClick(Memo(), Qt::Key_Return, Qt::ShiftModifier);
    // The result shows CR LF where Shift+Return was pressed, so no soft line break was put inside
    // the paragraph.
    QCOMPARE(ToQString(form_->Lines().Text()),
             QString("the fox cat\r\ndog\r\n\r\nsat on"));
  }

  void ArrowKeysAnnotateWhereTheCaretLands_data() {
    // "the cat" / "sat on" / "the dog": lines start at 0, 8 and 15 of the
    // editor's document.
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("position_after");  // -1: not checked
    const int none = Qt::NoModifier;
    const QString sentinel = "<sentinel>";
    // Per the rows, Left and Right annotate the caret line only up to one column left or right of
    // where the caret was, clipped to that line. From 7 at the end of "the cat", Right lands at 8
    // on the next line yet shows the whole "the cat". Up and Down annotate the whole line above or
    // below, or nothing at the first or last line.
    QTest::newRow("Left at column 0")
        << 0 << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("Left at column 1")
        << 1 << int(Qt::Key_Left) << none << "" << 0;
    QTest::newRow("Left inside")
        << 5 << int(Qt::Key_Left) << none << "the " << 4;
    QTest::newRow("Left with Ctrl, a word at a time")
        << 5 << int(Qt::Key_Left) << int(Qt::ControlModifier) << "the " << 4;
    QTest::newRow("Left at column 0 of line 1")
        << 8 << int(Qt::Key_Left) << none << "" << 7;
    QTest::newRow("Right inside")
        << 2 << int(Qt::Key_Right) << none << "the" << 3;
    QTest::newRow("Right at line end")
        << 7 << int(Qt::Key_Right) << none << "the cat" << 8;
    QTest::newRow("Up on first line")
        << 3 << int(Qt::Key_Up) << none << "" << -1;
    QTest::newRow("Up") << 10 << int(Qt::Key_Up) << none << "the cat" << 2;
    QTest::newRow("Down") << 10 << int(Qt::Key_Down) << none << "the dog" << 17;
    QTest::newRow("Down on last line")
        << 16 << int(Qt::Key_Down) << none << "" << -1;
    // Home and Page Down move the caret but hand the view nothing, so the sentinel must remain.
    QTest::newRow("Home hands nothing")
        << 10 << int(Qt::Key_Home) << none << sentinel << 8;
    QTest::newRow("Page Down hands nothing")
        << 10 << int(Qt::Key_PageDown) << none << sentinel << -1;
  }
  void ArrowKeysAnnotateWhereTheCaretLands() {
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, position_after);
    StartForm();
    SetEditorText(u"the cat\r\nsat on\r\nthe dog", position);
    ShowSentinel();

    QTest::keyClick(Memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The marker row is compared with the parsed sentinel, every other row with the annotation of
    // its text.
    const QString expected = shown == "<sentinel>"
                                 ? ParsedHtml(View(), kSentinel)
                                 : Expected(shown.toStdU16String());
    QCOMPARE(Shown(), expected);
    if (position_after >= 0) {
      QCOMPARE(Memo()->textCursor().position(), position_after);
    }
    // No navigation key may change the text.
    QCOMPARE(ToQString(form_->Lines().Text()),
             QString("the cat\r\nsat on\r\nthe dog"));
  }

  // A selection made with the keyboard is annotated as a mouse selection
  // is, after the key's own annotation.
  void KeyboardSelectionsAnnotate_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selected");
    const int shift = Qt::ShiftModifier;
    // From 5 ("the c|at"), Shift+Left selects "c". From 4, Shift+Down ends at 12 on the second
    // line, and the selection carries the break as CR LF.
    QTest::newRow("Shift+Left") << 5 << int(Qt::Key_Left) << shift << "c";
    QTest::newRow("Shift+Down")
        << 4 << int(Qt::Key_Down) << shift << "cat\r\nsat ";
    QTest::newRow("Shift+Ctrl+Right")
        << 0 << int(Qt::Key_Right) << int(shift | Qt::ControlModifier)
        << "the ";
    QTest::newRow("Shift+End") << 8 << int(Qt::Key_End) << shift << "sat on";
    // Ctrl+A selects the whole text, breaks included, from wherever the caret is.
    QTest::newRow("Ctrl+A") << 9 << int(Qt::Key_A) << int(Qt::ControlModifier)
                            << "the cat\r\nsat on\r\nthe dog";
  }
  void KeyboardSelectionsAnnotate() {
    QFETCH(int, position);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, selected);
    StartForm();
    SetEditorText(u"the cat\r\nsat on\r\nthe dog", position);
    QTest::keyClick(Memo(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The selection, not the caret line, is what reaches the view.
    QCOMPARE(ToQString(EditorSelection()), selected);
    QCOMPARE(Shown(), Expected(selected.toStdU16String()));
  }

  void ClickAnnotatesLineOrSelection() {
    StartForm();
    SetEditorText(u"the cat\r\nsat on\r\nthe dog");
    // Position 10 lies inside "sat on", which starts at 8.
    QTest::mouseClick(Memo()->viewport(), Qt::LeftButton, {}, PointOf(10));
    QCOMPARE(Shown(), Expected(u"sat on"));

    // A drag from "the |cat" to "the| dog" selects across the lines.
    QTest::mousePress(Memo()->viewport(), Qt::LeftButton, {}, PointOf(4));
    // The drag passes through the middle line on its way to 18.
    QTest::mouseMove(Memo()->viewport(), PointOf(12));
    // Position 18 is three characters into "the dog", which starts at 15, so the selection ends
    // with "the".
    QTest::mouseMove(Memo()->viewport(), PointOf(18));
    QTest::mouseRelease(Memo()->viewport(), Qt::LeftButton, {}, PointOf(18));
    QCOMPARE(ToQString(EditorSelection()), QString("cat\r\nsat on\r\nthe"));
    QCOMPARE(Shown(), Expected(u"cat\r\nsat on\r\nthe"));

    // A right-click annotates before its menu opens.
    QTest::mouseClick(Memo()->viewport(), Qt::LeftButton, {}, PointOf(16));
    // The sentinel replaces the left-click's annotation, so the check below can only pass if the
    // right-click annotated.
    ShowSentinel();
    // The context menu runs its own event loop and blocks the click; closing the active popup
    // after 200 ms lets mouseClick return.
    QTimer::singleShot(200, [] {
      if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    });
    QTest::mouseClick(Memo()->viewport(), Qt::RightButton, {}, PointOf(16));
    QCOMPARE(Shown(), Expected(u"the dog"));
  }

  void DoubleClickSelectsUpTo200Lines_data() {
    QTest::addColumn<int>("paragraphs");
    QTest::addColumn<int>("selected_paragraphs");  // -1: the whole text
    // Each line is "the cat " plus a letter cycling from a to z, and lines are joined by CR LF.
    QTest::newRow("199 lines: all") << 199 << -1;
    QTest::newRow("200 lines: all") << 200 << -1;
    // With 250 lines the selection stops after the 200th line and includes that line's break.
    QTest::newRow("250 lines: 200 with their breaks") << 250 << 200;
  }
  void DoubleClickSelectsUpTo200Lines() {
    QFETCH(int, paragraphs);
    QFETCH(int, selected_paragraphs);
    StartForm();
    std::u16string text, expected;
    for (int i = 0; i < paragraphs; ++i) {
      const std::u16string line =
          u"the cat " + std::u16string(1, char16_t(u'a' + i % 26));
      if (i > 0) text += u"\r\n";
      text += line;
      // Only lines before the cut are expected, each followed by its break; the -1 rows take the
      // whole text instead.
      if (i < selected_paragraphs) expected += line + u"\r\n";
    }
    if (selected_paragraphs < 0) expected = text;
    SetEditorText(text);

    // Position 5 is inside "cat" on the first line.
    DoubleClick(PointOf(5));
    // Comparing sizes first makes a wrong cut show as a length difference before the long text
    // comparison.
    QCOMPARE(EditorSelection().size(), expected.size());
    QCOMPARE(ToQString(EditorSelection()), ToQString(expected));
    QCOMPARE(Shown(), Expected(expected));
  }

  void DoubleClickCountsWrappedLines() {
    StartForm();
    std::u16string first;
    // Twelve copies of the 20-character phrase make a 240-character first paragraph that wraps,
    // and 239 short paragraphs follow, 240 in all.
    for (int i = 0; i < 12; ++i) first += u"the quick brown fox ";
    std::u16string text = first;
    for (int i = 1; i < 240; ++i) text += u"\r\non the mat";
    SetEditorText(text);
    // The wrap count depends on the editor's width, so the expectation is built from it rather
    // than fixed.
    const int wrapped = Memo()->document()->firstBlock().layout()->lineCount();
    QVERIFY(wrapped >= 2);

    // The first paragraph takes `wrapped` of the 200 lines, so 200 lines
    // end with paragraph 200 - wrapped; every soft wrap adds two characters
    // the text does not have there.
    std::u16string expected = first;
    for (int i = 1; i <= 200 - wrapped; ++i) expected += u"\r\non the mat";
    expected += u"\r\n";
    // With wrapped = 3: paragraphs 1 to 197 follow the first one whole, then a break and substr(0,
    // 4), "on t", of paragraph 198.
    expected += std::u16string(u"on the mat").substr(0, 2 * (wrapped - 1));
    DoubleClick(PointOf(5));
    QCOMPARE(ToQString(EditorSelection()), ToQString(expected));
  }

  void WrappedParagraphIsSeveralLines() {
    StartForm();
    std::u16string text;
    // 400 characters in one paragraph: the layout must give at least three display lines, and
    // Lines() must count display lines, not paragraphs.
    for (int i = 0; i < 20; ++i) text += u"the quick brown fox ";
    SetEditorText(text);
    const QTextBlock block = Memo()->document()->firstBlock();
    QVERIFY(block.layout()->lineCount() >= 3);
    QCOMPARE(form_->Lines().LineCount(), block.layout()->lineCount());
    auto line_text = [&](int line) {
      const QTextLine text_line = block.layout()->lineAt(line);
      return block.text().mid(text_line.textStart(), text_line.textLength());
    };

    const int second_line_start = block.layout()->lineAt(1).textStart();
    QTest::mouseClick(Memo()->viewport(), Qt::LeftButton, {},
                      PointOf(second_line_start + 2));
    QCOMPARE(form_->Lines().Caret().line, 1);
    QCOMPARE(Shown(), Expected(line_text(1).toStdU16String()));

    QTest::keyClick(Memo(), Qt::Key_Down);
    QCOMPARE(Shown(), Expected(line_text(2).toStdU16String()));

    // Typing can rewrap the paragraph, so the caret's line is read again rather than assumed.
    QTest::keyClicks(Memo(), "x");
    const int caret_line = form_->Lines().Caret().line;
    QVERIFY(caret_line >= 1);
    QCOMPARE(Shown(), Expected(line_text(caret_line).toStdU16String()));
  }

  void ShortcutsRunTheirCommand_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<Command>("command");
    const int all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // Each row gives the key chord and the widget that has focus when it is pressed.
    QTest::newRow("J in the editor")
        << int(Qt::Key_J) << all << "Memo1" << Command::kToJson;
    QTest::newRow("J in the word field")
        << int(Qt::Key_J) << all << "Edit1" << Command::kToJson;
    QTest::newRow("J in the view")
        << int(Qt::Key_J) << all << "WebBrowser1" << Command::kToJson;
    QTest::newRow("= in the editor")
        << int(Qt::Key_Equal) << all << "Memo1" << Command::kAppData;
    QTest::newRow("F12 in the editor")
        << int(Qt::Key_F12) << all << "Memo1" << Command::kCreateData;
    QTest::newRow("J without Shift")
        << int(Qt::Key_J) << int(Qt::ControlModifier | Qt::AltModifier)
        << "Memo1" << Command::kNone;
    QTest::newRow("keypad +")
        << int(Qt::Key_Plus) << int(all | Qt::KeypadModifier) << "Memo1"
        << Command::kNone;
  }
  void ShortcutsRunTheirCommand() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, focus);
    QFETCH(Command, command);
    // Both word lists are written so the merge and the import have something to add; which entry
    // turns up afterwards shows which command ran.
    WriteBytes(kCreateDataListFileName, "yak=jæk\r\n");
    WriteBytes(kAppDataListFileName, "zebra=ˈzibrə\r\n");
    StartForm();
    Edit("Edit1")->setText("typed");
    // Spies on the editor's KeyDown to see whether the key reached it.
    QSignalSpy key_downs(Memo(), &TMemo::KeyDown);
    QWidget* target = form_->findChild<QWidget*>(focus);
    QVERIFY(target != nullptr);
    // Keys for the web view go to its focus proxy, the widget that takes its keyboard input, when
    // it has one.
    if (focus == "WebBrowser1")
      target = View()->focusProxy() ? View()->focusProxy() : View();
    target->setFocus();

    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    const bool ran = command != Command::kNone;
    // A command's key must be consumed before the editor's KeyDown, while an unbound chord reaches
    // it once.
    if (focus == "Memo1") QCOMPARE(Presses(key_downs, key), ran ? 0 : 1);
    // The chord must not type anything into the word field.
    if (focus == "Edit1") QCOMPARE(Edit("Edit1")->text(), QString("typed"));
    // Each side effect must appear only for its own command: the JSON export file, zebra from the
    // merge list, and yak in the rebuilt Dict.dat only after the import.
    QCOMPARE(std::filesystem::exists(kJsonExportFileName),
             command == Command::kToJson);
    QCOMPARE(LookupTranscription(u"zebra").empty(),
             command != Command::kAppData);
    const auto rebuilt = LoadDictionaryFile();
    QVERIFY(rebuilt);
    QCOMPARE(FindTranscription(*rebuilt, u"yak").empty(),
             command != Command::kCreateData);
    // A command that ran leaves its completion message in the view.
    if (ran) QCOMPARE(Shown(), QString::fromUtf8("<b>完成!</b>"));
    // No command shows a box here.
    QVERIFY(dialogs_->boxes.empty());
  }

  void ShortcutThroughTheWindowSystem() {
    StartForm();
    QSignalSpy key_downs(Memo(), &TMemo::KeyDown);
    form_->activateWindow();
    Memo()->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // The key is sent to the QWindow, so it takes the window's event handling rather than going
    // straight to the editor widget, and the shortcut must be caught there too.
    QTest::keyClick(form_->windowHandle(), Qt::Key_J,
                    Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    // The export may finish after keyClick returns, so the file is polled.
    QTRY_VERIFY(std::filesystem::exists(kJsonExportFileName));
    QCOMPARE(Presses(key_downs, Qt::Key_J), 0);
  }

  void ButtonStoresTheEntry() {
    StartForm();
    SetEditorText(u"the cat");
    // The spaces and the capital in " Cat " must not reach the dictionary: the lookup of "cat"
    // returns "kat".
    Edit("Edit1")->setText(" Cat ");
    Edit("Edit2")->setText(" kat");
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    QCOMPARE(Edit("Edit1")->text(), QString());
    QCOMPARE(Edit("Edit2")->text(), QString());
    // Storing marks the dictionary modified, the flag that makes the close ask about saving.
    QVERIFY(DictionaryModified);
    QCOMPARE(ToQString(LookupTranscription(u"cat")), QString("kat"));

    // A click into the editor looks the words up again.
    QTest::mouseClick(Memo()->viewport(), Qt::LeftButton, {}, PointOf(5));
    QCOMPARE(Shown(), Expected(u"the cat"));
    // The new transcription must really appear, not only match Expected, which reads the same
    // changed dictionary.
    QVERIFY(Shown().contains("kat"));
  }

  // Enter in either field stores as the button does; the bar confirms it
  // and the view shows the text it showed, now with the new entry.
  void EnterStoresConfirmsAndRedraws_data() {
    QTest::addColumn<QString>("field");
    QTest::newRow("Enter in Edit1") << "Edit1";
    QTest::newRow("Enter in Edit2") << "Edit2";
    QTest::newRow("the button") << "Button1";
  }
  void EnterStoresConfirmsAndRedraws() {
    QFETCH(QString, field);
    StartForm();
    // The fields show their Chinese placeholders while empty.
    QCOMPARE(Edit("Edit1")->placeholderText(), QString::fromUtf8("单词"));
    QCOMPARE(Edit("Edit2")->placeholderText(), QString::fromUtf8("音标"));
    // The caret at 5 is on the first line, so the view holds "the cow sat" before the entry is
    // stored.
    SetEditorText(u"the cow sat\r\non the mat", 5);
    QCOMPARE(Shown(), Expected(u"the cow sat"));
    Edit("Edit1")->setText(" Cow ");
    Edit("Edit2")->setText("kaʊ ");
    // The button row clicks; the other rows press Return in the field the row names.
    if (field == "Button1") {
      QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                        Qt::LeftButton);
    } else {
      Edit(qPrintable(field))->setFocus();
      QTest::keyClick(Edit(qPrintable(field)), Qt::Key_Return);
    }
    QCOMPARE(ToQString(LookupTranscription(u"cow")), QString::fromUtf8("kaʊ"));
    QCOMPARE(Edit("Edit1")->text(), QString());
    QCOMPARE(Edit("Edit2")->text(), QString());
    // The label confirms the entry with the word lower-cased and both sides trimmed.
    QCOMPARE(form_->findChild<QLabel*>("Confirmation")->text(),
             QString::fromUtf8("已存入词典: cow [kaʊ]"));
    // The view redraws the same line, now with the new transcription.
    QCOMPARE(Shown(), Expected(u"the cow sat"));
    QVERIFY(Shown().contains(QString::fromUtf8("kaʊ")));
  }

  // Edit2 is as tall as its font needs at every size: the ink of ŋ, ɡ and
  // ʒ in the field is as tall as the same text drawn without limits.
  void TranscriptionFieldFitsItsFont_data() {
    QTest::addColumn<int>("pixels");
    // Four pixel sizes, each row named by its number.
    for (int pixels : {12, 19, 26, 36}) {
      QTest::newRow(qPrintable(QString::number(pixels))) << pixels;
    }
  }
  void TranscriptionFieldFitsItsFont() {
    QFETCH(int, pixels);
    StartForm();
    QLineEdit* field = Edit("Edit2");
    field->setFont(PixelFont(kPhoneticFont, pixels));
    field->setText(QString::fromUtf8("ŋɡʒˌ"));
    // The cursor at 0 keeps the start of the text in view, so the grab shows the same glyphs as
    // the free drawing.
    field->setCursorPosition(0);
    // The layout may apply the new font's size hint only after events are processed, so the height
    // is polled.
    QTRY_VERIFY(field->height() >= field->sizeHint().height());

    auto ink_height = [](const QImage& image) {
      // Scans rows from top to bottom; in each row the first strongly red pixel (red above 150,
      // green and blue below 100) marks the row as inked and ends that row's scan. The height is
      // the last inked row minus the first plus one, or 0 when no row has red.
      int top = -1, bottom = -1;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QColor c = image.pixelColor(x, y);
          if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
            if (top < 0) top = y;
            bottom = y;
            break;
          }
        }
      }
      return top < 0 ? 0 : bottom - top + 1;
    };
    // The free canvas is 8 by 4 times the pixel size, with the baseline at twice the size, so
    // nothing is clipped; at 12 px that is a 96 by 48 image with the baseline at y = 24.
    QImage free_text(pixels * 8, pixels * 4, QImage::Format_RGB32);
    free_text.fill(Qt::white);
    {
      QPainter painter(&free_text);
      painter.setFont(field->font());
      painter.setPen(Qt::red);
      painter.drawText(pixels, pixels * 2, field->text());
    }
    const int in_field = ink_height(field->grab().toImage());
    QVERIFY(in_field > 0);
    // One pixel of difference is allowed for rounding between the two renderings.
    QVERIFY2(
        std::abs(in_field - ink_height(free_text)) <= 1,
        qPrintable(
            QString("%1 against %2").arg(in_field).arg(ink_height(free_text))));
  }

  // The palette holds the symbols of the dictionary's notation and puts
  // the clicked one at Edit2's caret.
  void PaletteInsertsTheNotationsSymbolsAtTheCaret_data() {
    // Each notation has a symbol the other lacks: ɚ in the American row, əʊ in the British one.
    QTest::addColumn<bool>("british");
    QTest::addColumn<QString>("has");
    QTest::addColumn<QString>("lacks");
    QTest::newRow("American")
        << false << QString::fromUtf8("ɚ") << QString::fromUtf8("əʊ");
    QTest::newRow("British")
        << true << QString::fromUtf8("əʊ") << QString::fromUtf8("ɚ");
  }
  void PaletteInsertsTheNotationsSymbolsAtTheCaret() {
    QFETCH(bool, british);
    QFETCH(QString, has);
    QFETCH(QString, lacks);
    // Only the British row replaces init's dictionary, with entries written in British notation.
    if (british) {
      WriteDictionaryFile({u"go=ɡəʊ", u"water=ˈwɔːtə", u"cat=kæt"});
    }
    StartForm();
    auto* palette = form_->findChild<IpaPalette*>("IpaPalette");
    QStringList symbols;
    for (QToolButton* button : palette->SymbolButtons()) {
      symbols << button->text();
    }
    QVERIFY2(symbols.contains(has), qPrintable(symbols.join(' ')));
    QVERIFY2(!symbols.contains(lacks), qPrintable(symbols.join(' ')));

    QLineEdit* field = Edit("Edit2");
    // The caret sits between k and t; clicking æ must insert it there and leave the caret after
    // it, at 2.
    field->setText("kt");
    field->setCursorPosition(1);
    for (QToolButton* button : palette->SymbolButtons()) {
      if (button->text() == QString::fromUtf8("æ")) button->click();
    }
    QCOMPARE(field->text(), QString::fromUtf8("kæt"));
    QCOMPARE(field->cursorPosition(), 2);
  }

  void ButtonWithAnEmptyFieldDoesNothing() {
    StartForm();
    Edit("Edit1")->setText("cow");
    // A field of spaces counts as empty: nothing is stored and neither field is cleared.
    Edit("Edit2")->setText("   ");
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    QCOMPARE(Edit("Edit1")->text(), QString("cow"));
    QCOMPARE(Edit("Edit2")->text(), QString("   "));
    QVERIFY(!DictionaryModified);
  }

  void CloseAsksAndSaves_data() {
    QTest::addColumn<bool>("store_entry");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("dictionary_saved");
    // Without a stored entry no question is asked, whatever answer is queued.
    QTest::newRow("no edit: no question") << false << true << false;
    QTest::newRow("edit, Yes saves") << true << true << true;
    QTest::newRow("edit, No does not") << true << false << false;
  }
  void CloseAsksAndSaves() {
    QFETCH(bool, store_entry);
    QFETCH(bool, answer);
    QFETCH(bool, dictionary_saved);
    StartForm();
    // Dict.dat as init wrote it, to detect any write at close.
    const std::string dictionary_before = ReadBytes(kDictionaryFileName);
    SetEditorText(u"the cat\r\nsat on\r\n");
    if (store_entry) {
      Edit("Edit1")->setText("cow");
      Edit("Edit2")->setText("kaʊ");
      QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                        Qt::LeftButton);
    }
    // The answer queued for the save question at close.
    dialogs_->answers = {answer};

    QVERIFY(form_->close());
    // There is one box exactly when an entry was stored.
    QCOMPARE(dialogs_->boxes.size(), size_t{store_entry ? 1u : 0u});
    if (store_entry) {
      QCOMPARE(dialogs_->boxes[0].text,
               QString::fromUtf8(kSaveDictionaryQuestion));
    }
    // Yes rewrites Dict.dat with cow in it; No leaves the file byte for byte as before.
    QCOMPARE(ReadBytes(kDictionaryFileName) != dictionary_before,
             dictionary_saved);
    QCOMPARE(FindTranscription(*LoadDictionaryFile(), u"cow").empty(),
             !dictionary_saved);
    // The editor text is saved to Tmp.txt at close in every row, its final break included.
    QCOMPARE(ToQString(LoadEditorText(kEditorTextFileName)),
             QString("the cat\r\nsat on\r\n"));
    QVERIFY(!std::filesystem::exists("Err.txt"));
  }

  // Answering Yes takes the question box off the screen and shows the busy
  // cursor before the dictionary is written.
  void SaveAtCloseDropsTheBoxAndShowsTheBusyCursor() {
    // Built without RecordingDialogs, so the close question appears as a real QMessageBox that the
    // sampler below finds and answers.
    form_ = std::make_unique<TForm1>();
    QVERIFY(form_->FormCreate());
    form_->show();
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    Edit("Edit1")->setText("cow");
    Edit("Edit2")->setText("kaʊ");
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    const std::string before = ReadBytes(kDictionaryFileName);

    // Samples the screen at every turn of any event loop: the box's, and
    // the one pass the busy cursor makes before the save.
    struct Sample {
      // One snapshot per timer tick: whether the question box is visible, whether the wait cursor
      // overrides, and whether Dict.dat has changed yet.
      bool box, busy, saved;
    };
    std::vector<Sample> samples;
    QTimer sampler;
    // An interval of 0 fires on every pass of whichever event loop runs, including the box's modal
    // loop and the pass made before the save.
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      const QCursor* cursor = QApplication::overrideCursor();
      samples.push_back({box != nullptr && box->isVisible(),
                         cursor != nullptr && cursor->shape() == Qt::WaitCursor,
                         ReadBytes(kDictionaryFileName) != before});
      // Clicking Yes from the sampler closes the box from inside its own loop, as a user's click
      // would.
      if (box != nullptr && box->isVisible()) {
        box->button(QMessageBox::Yes)->click();
      }
    });
    sampler.start();
    QVERIFY(form_->close());
    sampler.stop();

    QVERIFY(ReadBytes(kDictionaryFileName) != before);
    bool asked = false, busy_before_saving = false;
    for (const Sample& sample : samples) {
      asked = asked || sample.box;
      // The evidence wanted: a tick with the box gone, the wait cursor set and the file still
      // unchanged.
      if (!sample.box && sample.busy && !sample.saved)
        busy_before_saving = true;
    }
    QVERIFY(asked);
    QVERIFY(busy_before_saving);
    // The override cursor is removed again once the save has run.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // After a merge or an import has written the whole dictionary there is
  // nothing left to ask at close; without its word list, each says which
  // file it misses and where.
  void ImportsAndTheCloseQuestion_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("list_there");
    QTest::addColumn<QString>("list");
    // Rows: the command as an int, whether its word list exists, and the list's file name, which
    // the missing-file message must quote.
    QTest::newRow("merge") << int(Command::kAppData) << true << "Add.txt";
    QTest::newRow("import") << int(Command::kCreateData) << true << "Dict.txt";
    QTest::newRow("merge without Add.txt")
        << int(Command::kAppData) << false << "Add.txt";
    QTest::newRow("import without Dict.txt")
        << int(Command::kCreateData) << false << "Dict.txt";
  }
  void ImportsAndTheCloseQuestion() {
    QFETCH(int, command);
    QFETCH(bool, list_there);
    QFETCH(QString, list);
    if (list_there) {
      // A yak entry, in neither the test dictionary nor the stored edit, shows that the list was
      // read.
      WriteBytes(list.toStdString(), "yak=jæk\r\n");
    }
    StartForm();
    Edit("Edit1")->setText("cow");
    Edit("Edit2")->setText("kaʊ");
    // The stored cow entry sets DictionaryModified before the command runs.
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    const Qt::KeyboardModifiers all =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    // The full chord with = runs the merge and with F12 the import, as ShortcutTable fixes.
    QTest::keyClick(
        Memo(), command == int(Command::kAppData) ? Qt::Key_Equal : Qt::Key_F12,
        all);

    if (!list_there) {
      QCOMPARE(dialogs_->boxes.size(), size_t{1});
      QCOMPARE(int(dialogs_->boxes[0].kind), int(ShownBox::kMessage));
      // The message must quote the file name and name the working folder where it was looked for.
      QVERIFY2(dialogs_->boxes[0].text.contains("\"" + list + "\"") &&
                   dialogs_->boxes[0].text.contains(QDir::currentPath()),
               qPrintable(dialogs_->boxes[0].text));
      // A missing list writes nothing, so the earlier edit is still unsaved.
      QVERIFY(DictionaryModified);
      return;
    }
    QVERIFY(dialogs_->boxes.empty());
    // Either command leaves nothing unsaved, so the close below asks nothing.
    QVERIFY(!DictionaryModified);
    QCOMPARE(ToQString(LookupTranscription(u"yak")), QString::fromUtf8("jæk"));
    // The merge keeps the edit in the file; the import rebuilt without it,
    // and the window works with the rebuilt dictionary.
    const bool merged = command == int(Command::kAppData);
    QCOMPARE(LookupTranscription(u"cow").empty(), !merged);
    const std::string on_disk = ReadBytes(kDictionaryFileName);
    QVERIFY(form_->close());
    QVERIFY(dialogs_->boxes.empty());
    // Closing leaves Dict.dat exactly as the command wrote it.
    QCOMPARE(ReadBytes(kDictionaryFileName), on_disk);
  }

  // "Tmp.txt" is in the editor before the window shows, and what is typed
  // before the page is ready stays and is shown once it is.
  void TypingBeforeThePageIsReadyIsKept() {
    WriteBytes(kEditorTextFileName, "the cat\r\nsat on");
    QVERIFY(CreateForm());
    // Tmp.txt is already in the editor right after FormCreate, before show.
    QCOMPARE(ToQString(form_->Lines().Text()), QString("the cat\r\nsat on"));
    form_->show();
    // Right after show the page is still loading, which makes sure the typing below happens before
    // it is ready.
    QVERIFY(!View()->IsPageReady());
    // The caret is at 0, so the typed word lands in front of "the cat".
    QTest::keyClicks(Memo(), "dog ");
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    QCOMPARE(ToQString(form_->Lines().Text()),
             QString("dog the cat\r\nsat on"));
    // Once ready, the view shows the caret line including the early typing.
    QCOMPARE(Shown(), Expected(u"dog the cat"));
    QVERIFY(dialogs_->boxes.empty());
  }

  void MissingWordsReachErrTxtAtClose() {
    // An empty err.txt exists beforehand; the test dictionary knows neither xyzzy nor plugh.
    WriteBytes("err.txt", "");
    StartForm();
    SetEditorText(u"the xyzzy cat plugh");
    QVERIFY(form_->close());
    const std::vector<std::u16string> expected = {u"plugh", u"xyzzy"};
    // The log holds the unknown words sorted, plugh before xyzzy, though the text has them the
    // other way round.
    QCOMPARE(LoadTextLines("err.txt"), expected);
  }

  // A missing-word log or "Tmp.txt" that could not be read whole is kept
  // byte for byte under a copy's name before the close writes over it, and
  // a box says where.
  void FilesReadWithLossAreKeptAtClose_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("copy");
    QTest::newRow("Err.txt") << "Err.txt"
                             << "Err-original.txt";
    QTest::newRow("Tmp.txt") << "Tmp.txt"
                             << "Tmp-original.txt";
  }
  void FilesReadWithLossAreKeptAtClose() {
    QFETCH(QString, file);
    QFETCH(QString, copy);
    // The null byte keeps the file from being read without loss; the explicit length keeps the
    // bytes after it.
    const std::string lossy("cat\0dog\r\n", 10);
    WriteBytes(file.toStdString(), lossy);
    if (file != "Err.txt") WriteBytes("err.txt", "");
    StartForm();
    SetEditorText(u"the xyzzy cat");
    QVERIFY(form_->close());
    // The copy holds the original bytes exactly.
    QCOMPARE(ReadBytes(copy.toStdString()), lossy);
    // Other boxes may come first, so any message box that names the copy will do.
    const auto told = std::find_if(
        dialogs_->boxes.begin(), dialogs_->boxes.end(),
        [&](const ShownBox& box) {
          return box.kind == ShownBox::kMessage && box.text.contains(copy);
        });
    QVERIFY(told != dialogs_->boxes.end());
  }

  // A read-only "Tmp.txt" at close: the user retries, saves elsewhere,
  // quits without saving or keeps the window open. The dictionary, saved
  // before, is not asked about again.
  void FailedTmpTxtSaveOffersChoices_data() {
    using C = FailedSaveChoice;
    // Rows: the choices made at the failed-save boxes in order, the names the file dialog returns,
    // whether a retry finds the file writable, whether close succeeds, Tmp.txt's content
    // afterwards and the kinds of all boxes shown.
    QTest::addColumn<QList<FailedSaveChoice>>("choices");
    QTest::addColumn<QStringList>("file_names");
    QTest::addColumn<bool>("writable_on_retry");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("tmp_after");
    QTest::addColumn<QList<int>>("kinds");
    // q is the save-dictionary question, f the failed-save box and d the file dialog.
    const int q = ShownBox::kQuestion, f = ShownBox::kFailedSave,
              d = ShownBox::kFileDialog;
    QTest::newRow("cancel keeps the window open")
        << QList<C>{C::kCancel} << QStringList() << false << false << "the cat"
        << QList<int>{q, f};
    QTest::newRow("retry fails again, then cancel")
        << QList<C>{C::kRetry, C::kCancel} << QStringList() << false << false
        << "the cat" << QList<int>{q, f, f};
    QTest::newRow("retry once the file is writable")
        << QList<C>{C::kRetry} << QStringList() << true << true << "dog the cat"
        << QList<int>{q, f};
    QTest::newRow("save elsewhere")
        << QList<C>{C::kSaveElsewhere} << QStringList{"elsewhere.txt"} << false
        << true << "the cat" << QList<int>{q, f, d};
    // No file name is queued, so the dialog gives none; the failed-save box comes back and
    // quitting ends the close with Tmp.txt untouched.
    QTest::newRow("file dialog cancelled, then quit without saving")
        << QList<C>{C::kSaveElsewhere, C::kQuitWithoutSaving} << QStringList()
        << false << true << "the cat" << QList<int>{q, f, d, f};
    QTest::newRow("quit without saving")
        << QList<C>{C::kQuitWithoutSaving} << QStringList() << false << true
        << "the cat" << QList<int>{q, f};
  }
  void FailedTmpTxtSaveOffersChoices() {
    QFETCH(QList<FailedSaveChoice>, choices);
    QFETCH(QStringList, file_names);
    QFETCH(bool, writable_on_retry);
    QFETCH(bool, closed);
    QFETCH(QString, tmp_after);
    QFETCH(QList<int>, kinds);
    WriteBytes(kEditorTextFileName, "the cat");
    StartForm();
    // Read-only for everyone, so writing Tmp.txt at close fails.
    std::filesystem::permissions(kEditorTextFileName,
                                 std::filesystem::perms::owner_read |
                                     std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    Edit("Edit1")->setText("cow");
    Edit("Edit2")->setText("kaʊ");
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    // The typed words make the editor differ from the file, so a save that worked shows as "dog
    // the cat".
    QTest::keyClicks(Memo(), "dog ");
    // Yes to the dictionary question: the dictionary is saved before the editor text fails.
    dialogs_->answers = {true};
    dialogs_->save_choices = {choices.begin(), choices.end()};
    for (const QString& name : file_names) {
      dialogs_->file_names.push_back(QDir::current().filePath(name));
    }
    if (writable_on_retry) {
      // Runs before the failed-save answer is taken, so a Retry finds the file writable.
      dialogs_->before_failed_save_answer = [] {
        std::filesystem::permissions(kEditorTextFileName,
                                     std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
      };
    }

    QCOMPARE(form_->close(), closed);
    QCOMPARE(form_->isVisible(), !closed);
    QList<int> shown;
    for (const ShownBox& box : dialogs_->boxes) shown << int(box.kind);
    QCOMPARE(shown, kinds);
    // The second box is the failed save in every row.
    QVERIFY2(dialogs_->boxes[1].text.startsWith("Cannot create file"),
             qPrintable(dialogs_->boxes[1].text));
    QCOMPARE(QString::fromStdString(ReadBytes(kEditorTextFileName)), tmp_after);
    if (!file_names.isEmpty()) {
      // Saving elsewhere writes the current editor text to the chosen path.
      QCOMPARE(ReadBytes(file_names[0].toStdString()), "dog the cat");
    }
    // cow is in the saved Dict.dat and the flag is clear in every row, including those where the
    // window stays open.
    QVERIFY(!FindTranscription(*LoadDictionaryFile(), u"cow").empty());
    QVERIFY(!DictionaryModified);

    if (!closed) {
      // The next attempt, with the file writable, closes without asking
      // about the dictionary already saved.
      std::filesystem::permissions(kEditorTextFileName,
                                   std::filesystem::perms::owner_write,
                                   std::filesystem::perm_options::add);
      // Counting the boxes before the second close shows that it adds none.
      const size_t boxes = dialogs_->boxes.size();
      QVERIFY(form_->close());
      QCOMPARE(dialogs_->boxes.size(), boxes);
      QCOMPARE(ReadBytes(kEditorTextFileName), std::string("dog the cat"));
    }
  }

  void ViewStaysOnItsPage_data() {
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<QString>("script");
    // Each row tries one way off the page: a link, a link for a new window, a link to another
    // address, setting the location, and reloading.
    QTest::newRow("link") << "<a id=\"away\" href=\"about:blank\">away</a>"
                          << "document.getElementById(\"away\").click()";
    QTest::newRow("link to a new window")
        << "<a id=\"away\" target=\"_blank\" href=\"about:blank\">away</a>"
        << "document.getElementById(\"away\").click()";
    QTest::newRow("link elsewhere")
        << "<a id=\"away\" href=\"http://127.0.0.1:9/\">away</a>"
        << "document.getElementById(\"away\").click()";
    QTest::newRow("location") << ""
                              << "window.location.href=\"about:blank\"";
    QTest::newRow("reload") << ""
                            << "location.reload()";
  }
  void ViewStaysOnItsPage() {
    QFETCH(QString, fragment);
    QFETCH(QString, script);
    WriteBytes(kEditorTextFileName, "the cat");
    StartForm();
    QSignalSpy ready(View(), &PageView::Ready);
    // Tmp.txt now differs from the editor, and the editor must still hold "the cat" afterwards, so
    // the file was not read again.
    WriteBytes(kEditorTextFileName, "sat on");
    View()->ShowStatus(fragment.toStdU16String());
    RunScript(View(), script);
    // Half a second for any navigation to begin before the checks.
    QTest::qWait(500);

    // The program's page, with its return element, must still be loaded.
    QTRY_COMPARE(
        RunScript(View(),
                  "String(document.getElementById(\"return\") !== null)"),
        QString("true"));
    QTRY_VERIFY(View()->IsPageReady());
    // No new Ready signal: the page was never loaded again.
    QCOMPARE(ready.count(), 0);
    QCOMPARE(ToQString(form_->Lines().Text()), QString("the cat"));
    // Annotating still works after the attempt.
    SetEditorText(u"the dog");
    QCOMPARE(Shown(), Expected(u"the dog"));
  }

  // Transcriptions that are wider and narrower than their words, secondary
  // stress marks, unknown words, punctuation and Chinese, over wrapped
  // lines, and rubies with nothing between them.
  void AnnotationIsReadable_data() {
    QTest::addColumn<bool>("adjacent");
    QTest::newRow("a text as the editor annotates it") << false;
    QTest::newRow("rubies side by side") << true;
  }
  void AnnotationIsReadable() {
    QFETCH(bool, adjacent);
    WriteDictionaryFile({u"I=aɪ", u"a=ə", u"fox=fɑks", u"jumps=dʒʌmps",
                         u"over=ˈoʊvɚ", u"through=θru", u"the=ðə",
                         u"understand=ˌʌndɚˈstænd",
                         u"extraordinary=ˌɛkstrəˈɔrdəˌnɛri",
                         u"organization=ˌɔrɡənəˈzeɪʃən", u"dog=dɔɡ"});
    StartForm();
    std::u16string text;
    if (adjacent) {
      // Each word's ruby is built directly, and the rubies are placed side by side with nothing
      // between them.
      for (const char16_t* word : {u"I", u"a", u"fox", u"jumps", u"I", u"a"}) {
        text += RubyMarkup(word, LookupTranscription(word));
      }
      View()->ShowStatus(text);
    } else {
      // Known and unknown words, stress marks, punctuation and Chinese, long enough to wrap; the
      // double-click below selects all of it.
      text =
          u"The fox jumps over a dog, I understand; through the "
          u"extraordinary organization xyzzy 中文 I a fox-dog jumps.\r\n"
          u"Understand the extraordinary organization of I a I.";
      SetEditorText(text);
      DoubleClick(PointOf(3));
      QCOMPARE(Shown(), Expected(text));
    }

    // The geometry of each ruby read from the page: the boxes of the transcription and of its
    // word, and their ink extents.
    const std::vector<RubyGeometry> rubies = ReadRubyGeometry(View());
    QVERIFY(rubies.size() >= 6);
    std::map<int, std::vector<const RubyGeometry*>> lines;
    for (const RubyGeometry& ruby : rubies) {
      // Rubies are grouped into display lines by their rounded box top.
      lines[qRound(ruby.box_top)].push_back(&ruby);
      // The transcription's centre must lie within half a pixel of its word's centre.
      QVERIFY2(std::abs((ruby.text_left + ruby.text_right) / 2 -
                        (ruby.base_left + ruby.base_right) / 2) <= 0.5,
               qPrintable("not centred: " + ruby.transcription));
      // The ink of "ˌ" (and of descenders) stays above the word's.
      QVERIFY2(ruby.ink_bottom <= ruby.base_ink_top - 1,
               qPrintable("touches its word: " + ruby.transcription));
    }
    // The editor's text must wrap into three or more lines in the view.
    if (!adjacent) QVERIFY(lines.size() >= 3);
    const std::vector<const RubyGeometry*>* above = nullptr;
    for (auto& [top, line] : lines) {
      std::sort(line.begin(), line.end(),
                [](auto* a, auto* b) { return a->box_left < b->box_left; });
      // After sorting left to right, neighbouring ruby boxes in a line must be at least 0.2 em
      // apart; at a 16 px em that is 3.2 px.
      for (size_t i = 1; i < line.size(); ++i) {
        const double gap = line[i]->box_left - line[i - 1]->box_right;
        QVERIFY2(gap >= 0.2 * line[i]->em,
                 qPrintable(QString("%1 | %2: gap %3 px")
                                .arg(line[i - 1]->transcription,
                                     line[i]->transcription)
                                .arg(gap)));
      }
      if (above != nullptr) {
        // The starting values 0 and 1e9 let max and min take the first ruby. A line's highest
        // transcription ink must sit more than a pixel below the lowest word ink of the line
        // above.
        double lowest_word = 0, highest_transcription = 1e9;
        for (auto* ruby : *above) {
          lowest_word = std::max(lowest_word, ruby->base_ink_bottom);
        }
        for (auto* ruby : line) {
          highest_transcription =
              std::min(highest_transcription, ruby->ink_top);
        }
        QVERIFY(highest_transcription > lowest_word + 1);
      }
      above = &line;
    }

    // Known and unknown words alike are drawn in the text's font: each
    // word's drawn width is its width in that font.
    const QString widths = RunScript(View(), QStringLiteral(R"((function(){
      var c = document.createElement('canvas').getContext('2d');
      var s = getComputedStyle(document.getElementById('return'));
      c.font = s.fontSize + ' ' + s.fontFamily;
      var out = [], walker = document.createTreeWalker(
          document.getElementById('return'), NodeFilter.SHOW_TEXT);
      for (var node; (node = walker.nextNode());) {
        if (node.parentNode.closest('rt')) continue;
        var m, re = /[A-Za-z]{2,}/g;
        while ((m = re.exec(node.data))) {
          var r = document.createRange();
          r.setStart(node, m.index);
          r.setEnd(node, m.index + m[0].length);
          var drawn = r.getBoundingClientRect().width;
          if (Math.abs(drawn - c.measureText(m[0]).width) > 0.5) out.push(m[0]);
        }
      }
      return out.join(' ');
    })())"));
    // The script lists every run of two or more Latin letters outside rt elements whose drawn
    // width differs by over half a pixel from the canvas measure in the return element's font; an
    // empty answer means none do.
    QCOMPARE(widths, QString());
  }

  void FragmentReachesThePageUnchanged() {
    StartForm();
    // The fragment holds what could break a hand-over to a script: both kinds of quotes, a
    // backslash, a closing script tag, a template placeholder and a backtick, CR LF, U+2028, a
    // character outside the BMP and Chinese.
    const std::u16string fragment =
        u"<b>\"q\" 'a' \\ </script>${x}`</b>\r\n\u2028 \U0001F600 完成";
    View()->ShowStatus(fragment);
    QCOMPARE(Shown(), ParsedHtml(View(), fragment));
    // The character outside the BMP must arrive whole.
    QVERIFY(Shown().contains(QString::fromUtf16(u"\U0001F600")));
  }

  // The link hands the shipped page to the desktop; when no browser takes
  // it, the page opens in a window of our own.
  void HelpLinkOpensTheShippedPage_data() {
    QTest::addColumn<int>("browser");  // 1 takes it, 0 refuses, -1 no xdg-open
    QTest::newRow("a browser takes it") << 1;
    QTest::newRow("no browser") << 0;
    QTest::newRow("no xdg-open at all") << -1;
  }
  void HelpLinkOpensTheShippedPage() {
    QFETCH(int, browser);
    StartForm();
    auto* opener = form_->findChild<HelpOpener*>("HelpOpener");
    QList<QUrl> handed;
    if (browser >= 0) {
      // The launcher stub records the URL and reports whether a browser took it; the -1 row keeps
      // the real launcher.
      opener->SetLauncher([&](const QUrl& url, std::function<void(bool)> done) {
        handed << url;
        done(browser == 1);
      });
    }
    const QByteArray path = qgetenv("PATH");
    // For -1, PATH names only the test folder, so no xdg-open is found; the old PATH is restored
    // right after the click.
    if (browser < 0) qputenv("PATH", QDir::current().path().toLocal8Bit());
    QLabel* link = form_->findChild<QLabel*>("LinkLabel1");
    QTest::mouseClick(link, Qt::LeftButton, {}, link->rect().center());
    qputenv("PATH", path);

    if (browser >= 0) {
      QCOMPARE(handed, QList<QUrl>{HelpPageUrl()});
      QCOMPARE(handed[0].fileName(), QString(kHelpPageFileName));
    }
    if (browser == 1) {
      // A short wait gives a help window time to appear if one were wrongly opened.
      QTest::qWait(100);
      QCOMPARE(opener->HelpWindow(), nullptr);
      return;
    }
    QTRY_VERIFY(opener->HelpWindow() != nullptr);
    QWebEngineView* help = opener->HelpWindow();
    QTRY_VERIFY(help->isVisible());
    QVERIFY(help->isWindow());
    // The shipped page's title shows it has loaded.
    QTRY_COMPARE_WITH_TIMEOUT(help->title(), QString("Orvane — usage help"),
                              20000);
    QCOMPARE(help->url(), HelpPageUrl());
  }

  void SplitterCollapsesTheEditorAndKeepsTheView() {
    StartForm();
    auto* splitter = form_->findChild<QSplitter*>("Splitter1");
    QSplitterHandle* handle = splitter->handle(1);
    auto drag = [&](int distance) {
      // Each drag starts at the handle's centre and moves vertically by `distance`.
      const QPoint start = handle->rect().center();
      const QPoint end = start + QPoint(0, distance);
      QTest::mousePress(handle, Qt::LeftButton, {}, start);
      QTest::mouseMove(handle, end);
      QTest::mouseRelease(handle, Qt::LeftButton, {}, end);
    };
    drag(-1000);
    // Dragged fully up, the editor's pane keeps 30 pixels.
    QTRY_COMPARE(splitter->sizes().at(0), 30);
    drag(1000);
    // Dragged fully down, the view's pane goes to 0.
    QTRY_COMPARE(splitter->sizes().at(1), 0);
  }

  void ResizingGrowsOnlyTheView() {
    StartForm();
    const int memo_height = Memo()->height();
    const int view_height = View()->height();
    const QWidget* link = form_->findChild<QLabel*>("LinkLabel1");
    // The help link's distance from the window's right edge, which must not change.
    const int link_right = form_->width() - link->geometry().left();
    form_->resize(form_->width() + 100, form_->height() + 80);
    // All 80 added pixels go to the view.
    QTRY_COMPARE(View()->height(), view_height + 80);
    QCOMPARE(Memo()->height(), memo_height);
    QCOMPARE(form_->width() - link->geometry().left(), link_right);
  }

  // After a resize the view lays the page out for its new width and draws
  // the content again.
  void ResizingRedrawsTheView() {
    StartForm();
    SetEditorText(u"the quick brown fox");
    // Counts child-list changes of the return element, each one a redraw.
    RunScript(View(), QStringLiteral(
                          "window.redraws=0;new MutationObserver(function(){"
                          "window.redraws++;}).observe(document.getElementById("
                          "\"return\"),{childList:true});"));
    form_->resize(form_->width() + 150, form_->height() + 40);
    // Exactly one redraw follows the resize.
    QTRY_COMPARE(RunScript(View(), "String(window.redraws)"), QString("1"));
    // The page's own width equals the view's, so it was laid out again for the new size.
    QCOMPARE(RunScript(View(), "String(window.innerWidth)"),
             QString::number(View()->width()));
    QCOMPARE(Shown(), Expected(u"the quick brown fox"));
  }

  // Size, place and splitter come back at the next start.
  void LayoutIsKeptBetweenRuns() {
    StartForm();
    // After the restart only the size and the splitter sizes are compared, not the position.
    form_->setGeometry(60, 80, 800, 520);
    auto* splitter = form_->findChild<QSplitter*>("Splitter1");
    splitter->setSizes({300, 120});
    QTRY_COMPARE(splitter->sizes().at(1), 120);
    const QRect geometry = form_->geometry();
    const QList<int> sizes = splitter->sizes();
    // Closing stores the layout for the next start.
    QVERIFY(form_->close());
    form_.reset();

    StartForm();
    QCOMPARE(form_->geometry().size(), geometry.size());
    QCOMPARE(form_->findChild<QSplitter*>("Splitter1")->sizes(), sizes);
  }

  // Qt's own buttons speak Chinese, as the rest of the window does.
  void StandardButtonsAreChinese() {
    // The box is built on its own, with no window, so its Chinese must come from the application's
    // translations.
    QMessageBox box(QMessageBox::Question, "", "",
                    QMessageBox::Yes | QMessageBox::No);
    QVERIFY2(box.button(QMessageBox::Yes)
                 ->text()
                 .startsWith(QString::fromUtf8("是")),
             qPrintable(box.button(QMessageBox::Yes)->text()));
    QVERIFY(box.button(QMessageBox::No)
                ->text()
                .startsWith(QString::fromUtf8("否")));
  }

  // What orvane-cli stored while the window was open survives the window's
  // save at close; where both changed one entry, the window's value wins.
  void CloseSaveKeepsWhatAnotherProgramStored() {
    StartForm();
    // Two entries are stored in the window, dog among them.
    for (const auto& [word, transcription] :
         {std::pair{"cow", "kaʊ"}, std::pair{"dog", "dɑɡ"}}) {
      Edit("Edit1")->setText(word);
      Edit("Edit2")->setText(QString::fromUtf8(transcription));
      QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                        Qt::LeftButton);
    }
    for (const QStringList& add :
         {QStringList{"add", "yak", "jæk"}, QStringList{"add", "dog", "dɔːɡ"},
          QStringList{"add", "mat", "mɛt"}}) {
      // orvane-cli must exit with 0 for each of three additions made while the window is open: its
      // dog differs from the window's, and its mat changes the test dictionary's mæt.
      QCOMPARE(QProcess::execute(ORVANE_CLI_PATH, add), 0);
    }
    // Yes to the save question at close.
    dialogs_->answers = {true};
    QVERIFY(form_->close());
    const std::unique_ptr<JsonValue> saved = LoadDictionaryFile();
    // cow and dog keep the window's values, yak and mat come from orvane-cli since only it changed
    // them, and cat stays as the test dictionary had it.
    const std::map<std::u16string, std::u16string> expected = {
        {u"cow", u"kaʊ"},
        {u"dog", u"dɑɡ"},
        {u"yak", u"jæk"},
        {u"mat", u"mɛt"},
        {u"cat", u"kæt"}};
    for (const auto& [word, transcription] : expected) {
      QCOMPARE(ToQString(FindTranscription(*saved, word)),
               ToQString(transcription));
    }
  }

  // A second start for the same folder, by any of its paths, reaches the
  // first; another folder has a socket of its own; a socket a killed
  // program left behind is taken over.
  void SecondStartInTheSameFolderActivatesTheFirst() {
    // link points at the test folder itself, giving the folder a second path.
    std::filesystem::create_directory_symlink(".", "link");
    SingleInstance first;
    QSignalSpy activations(&first, &SingleInstance::ActivationRequested);
    // The first instance in this folder claims successfully.
    QVERIFY(first.Claim());
    // The name reached through the link matches, so the folder decides, not the spelling of its
    // path.
    QCOMPARE(SingleInstance::ServerName(QDir::current().filePath("link")),
             first.server_name());
    QVERIFY(SingleInstance::ServerName(QDir::tempPath()) !=
            first.server_name());
    SingleInstance second;
    // The second claim fails and reaches the first, which then emits one ActivationRequested.
    QVERIFY(!second.Claim());
    QTRY_COMPARE(activations.size(), 1);

    const QString left_behind = SingleInstance::ServerName(QDir::rootPath());
    // An empty file in the temporary folder, bearing the root folder's server name, stands for a
    // socket left behind.
    WriteBytes(QDir(QDir::tempPath()).filePath(left_behind).toStdString(), "");
    // Changing to the root folder makes the next instances claim for it.
    QDir::setCurrent(QDir::rootPath());
    SingleInstance after_kill;
    // The left-behind name is taken over, and the next claim for the same folder fails again.
    QVERIFY(after_kill.Claim());
    SingleInstance after_that;
    QVERIFY(!after_that.Claim());
  }

  // The typed text reaches the recovery file within seconds; after a crash
  // the next start offers it, and a clean close removes it.
  void TypedTextSurvivesACrash_data() {
    QTest::addColumn<bool>("restore");
    QTest::newRow("restored") << true;
    QTest::newRow("declined") << false;
  }
  void TypedTextSurvivesACrash() {
    QFETCH(bool, restore);
    WriteBytes(kEditorTextFileName, "the cat\r\n");
    StartForm();
    // The caret goes to the end so the typing lands after the final break.
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), "sat on");
    const QString typed = ToQString(form_->Lines().Text());
    QCOMPARE(typed, QString("the cat\r\nsat on"));
    // The copy must appear within the latest recovery delay plus a second.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::filesystem::exists(kRecoveryFileName) &&
            ToQString(LoadEditorText(kRecoveryFileName)) == typed,
        EditorRecovery::kLatestMilliseconds + 1000);
    // The crash: the window is gone without its closing steps.
    form_.reset();

    auto dialogs = std::make_unique<RecordingDialogs>();
    // One answer is queued for the recovery question.
    dialogs->answers = {restore};
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    QVERIFY(form_->FormCreate());
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QVERIFY2(dialogs_->boxes[0].text.contains(QString::fromUtf8("恢复")),
             qPrintable(dialogs_->boxes[0].text));
    QCOMPARE(ToQString(form_->Lines().Text()),
             restore ? typed : QString("the cat\r\n"));
    // Restoring keeps the recovery file until the next clean close; declining removes it at once.
    QCOMPARE(std::filesystem::exists(kRecoveryFileName), restore);
    QVERIFY(form_->close());
    // A clean close removes it in both rows and saves the editor text into Tmp.txt.
    QVERIFY(!std::filesystem::exists(kRecoveryFileName));
    QCOMPARE(ToQString(LoadEditorText(kEditorTextFileName)),
             restore ? typed : QString("the cat\r\n"));
  }

  // A recovery file that holds what "Tmp.txt" holds is no crash's work.
  void RecoveryFileLikeTmpTxtIsNotOffered() {
    WriteBytes(kEditorTextFileName, "the cat\r\n");
    WriteBytes(kRecoveryFileName, "the cat\r\n");
    QVERIFY(CreateForm());
    // Its content matches Tmp.txt, so there is no box, and the leftover file is removed.
    QCOMPARE(dialogs_->boxes.size(), size_t{0});
    QVERIFY(!std::filesystem::exists(kRecoveryFileName));
  }

  // A recovery copy that cannot be written (here a folder has its name)
  // shows no box while the user types; the close saves "Tmp.txt" as ever.
  void UnwritableRecoveryFileIsNoObstacle() {
    std::filesystem::create_directory(kRecoveryFileName);
    // A file inside keeps the folder from being removed as an empty one.
    WriteBytes(std::string(kRecoveryFileName) + "/kept", "");
    StartForm();
    Memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(Memo(), "the cat");
    // Waits past the latest moment a recovery write would come.
    QTest::qWait(EditorRecovery::kLatestMilliseconds + 500);
    QCOMPARE(dialogs_->boxes.size(), size_t{0});
    QVERIFY(form_->close());
    QCOMPARE(dialogs_->boxes.size(), size_t{0});
    QCOMPARE(ToQString(LoadEditorText(kEditorTextFileName)),
             QString("Welcomethe cat"));
  }

  // Guesses are on by default; off, the view shows what it always showed.
  // The choice is kept for the next run.
  void GuessesFollowTheSetting() {
    StartForm();
    QVERIFY(Action("Guesses")->isChecked());
    SetEditorText(u"the cats");
    // cats is not in the test dictionary; with guesses on, the page marks a guess for it.
    QCOMPARE(Shown(), Expected(u"the cats"));
    QVERIFY2(Shown().contains("class=\"guess\""), qPrintable(Shown()));

    Action("Guesses")->trigger();
    RecordingView plain;
    // With no guesser argument the annotation is the plain one.
    AnnotateAndShow(u"the cats", plain);
    QCOMPARE(Shown(), ParsedHtml(View(), plain.fragment));
    QVERIFY(form_->close());
    form_.reset();

    StartForm();
    // The unchecked setting comes back after the restart.
    QVERIFY(!Action("Guesses")->isChecked());
    SetEditorText(u"the cats");
    QVERIFY2(!Shown().contains("guess"), qPrintable(Shown()));
  }

  // The classic page takes the readable one's place with what it showed,
  // and stays chosen for the next run.
  void ClassicPageIsChosenAndKept() {
    StartForm();
    QCOMPARE(View()->page_style(), PageStyle::kReadable);
    SetEditorText(u"the cat");
    // The readable page's content, to compare after the switch.
    const QString shown = Shown();
    Action("ClassicPage")->trigger();
    QCOMPARE(View()->page_style(), PageStyle::kClassic);
    // Switching loads the other page, so the test waits for it and then for the same content.
    QTRY_VERIFY_WITH_TIMEOUT(View()->IsPageReady(), 20000);
    QTRY_COMPARE(Shown(), shown);
    QVERIFY(form_->close());
    form_.reset();

    StartForm();
    QCOMPARE(View()->page_style(), PageStyle::kClassic);
  }

  // Switching the accent keeps the user's entries, those of this run not
  // yet saved too, backs up the previous file and shows the new notation.
  void AccentSwitchKeepsTheUsersEntries_data() {
    QTest::addColumn<bool>("answer");
    QTest::newRow("switched") << true;
    QTest::newRow("refused") << false;
  }
  void AccentSwitchKeepsTheUsersEntries() {
    QFETCH(bool, answer);
    WriteBundledAccents();
    std::vector<std::u16string> mine = kAmerican;
    // zebra is in no bundled list, so it can only come from the user's file.
    mine.push_back(u"zebra=ˈzibrə");
    WriteDictionaryFile(mine);
    const std::string before = ReadBytes(kDictionaryFileName);
    StartForm();
    QVERIFY(Action("AmericanAccent")->isChecked());
    Edit("Edit1")->setText("cow");
    Edit("Edit2")->setText(QString::fromUtf8("kaʊ"));
    QTest::mouseClick(form_->findChild<QPushButton*>("Button1"),
                      Qt::LeftButton);
    dialogs_->answers = {answer};
    // Earlier boxes are cleared so only the switch's boxes are counted.
    dialogs_->boxes.clear();

    Action("BritishAccent")->trigger();
    QCOMPARE(Action("BritishAccent")->isChecked(), answer);
    // Switching leaves exactly one backup, and refusing makes none.
    QCOMPARE(Backups().size(), answer ? 1 : 0);
    if (!answer) {
      // Refused: one question, Dict.dat untouched, and the stored cow entry still unsaved.
      QCOMPARE(dialogs_->boxes.size(), size_t{1});
      QCOMPARE(ReadBytes(kDictionaryFileName), before);
      QVERIFY(DictionaryModified);
      return;
    }
    QCOMPARE(dialogs_->boxes.size(), size_t{2});
    // zebra and cow are the two words here outside the bundled American list, which matches the 2
    // the message must hold; the message must also name the backup.
    QVERIFY2(dialogs_->boxes[1].text.contains(" 2 ") &&
                 dialogs_->boxes[1].text.contains(Backups()[0]),
             qPrintable(dialogs_->boxes[1].text));
    // The backup is the American file with this run's entry saved into it.
    const std::unique_ptr<JsonValue> backup =
        LoadDictionaryFile(Backups()[0].toStdString());
    QCOMPARE(ToQString(FindTranscription(*backup, u"go")),
             QString::fromUtf8("ɡoʊ"));
    QCOMPARE(ToQString(FindTranscription(*backup, u"cow")),
             QString::fromUtf8("kaʊ"));
    const std::unique_ptr<JsonValue> saved = LoadDictionaryFile();
    // go takes the British transcription while zebra and cow keep the user's, both on disk and in
    // the loaded dictionary.
    for (const auto& [word, transcription] :
         std::map<std::u16string, std::u16string>{
             {u"go", u"ɡəʊ"}, {u"zebra", u"ˈzibrə"}, {u"cow", u"kaʊ"}}) {
      QCOMPARE(ToQString(FindTranscription(*saved, word)),
               ToQString(transcription));
      QCOMPARE(ToQString(LookupTranscription(word)), ToQString(transcription));
    }
    QVERIFY(!DictionaryModified);
    // The new accent is remembered for the next start.
    QCOMPARE(RememberedAccent(), DictionaryAccent::kBritish);
    SetEditorText(u"go");
    QCOMPARE(Shown(), Expected(u"go"));
    QVERIFY2(Shown().contains(QString::fromUtf8("ɡəʊ")), qPrintable(Shown()));
  }

  // A first run the launcher seeded without the user's choice asks once;
  // the other accent's list takes the seed's place without a backup.
  void FirstRunAsksForTheAccent_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("bundled");
    QTest::newRow("American kept") << 0 << "share/Dict.dat";
    QTest::newRow("British chosen") << 1 << "share/Dict-GB.dat";
  }
  void FirstRunAsksForTheAccent() {
    QFETCH(int, choice);
    QFETCH(QString, bundled);
    WriteBundledAccents();
    // Dict.dat starts as a copy of the bundled American list.
    WriteBytes(kDictionaryFileName, ReadBytes("share/Dict.dat"));
    auto dialogs = std::make_unique<RecordingDialogs>();
    // The accent choice is answered with the row's index: 0 American, 1 British.
    dialogs->choices = {choice};
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    // It must be called before FormCreate, which is where the question is asked.
    form_->AskAccentAtStart();
    QVERIFY(form_->FormCreate());
    QCOMPARE(dialogs_->boxes.size(), size_t{1});
    QCOMPARE(int(dialogs_->boxes[0].kind), int(ShownBox::kChoice));
    // Dict.dat then equals the chosen bundled list.
    QCOMPARE(ReadBytes(kDictionaryFileName), ReadBytes(bundled.toStdString()));
    QVERIFY(Backups().isEmpty());
    const DictionaryAccent accent =
        choice == 1 ? DictionaryAccent::kBritish : DictionaryAccent::kAmerican;
    QCOMPARE(RememberedAccent(), accent);
    QVERIFY(
        Action(choice == 1 ? "BritishAccent" : "AmericanAccent")->isChecked());
  }
};

}  // namespace
}  // namespace orvane::testing

// Hands the command-line arguments and the fixture type to RunWindowTests, whose result becomes
// the exit code.
int main(int argc, char** argv) {
  return orvane::testing::RunWindowTests<orvane::testing::Form1Test>(argc,
                                                                     argv);
}

#include "window_test.moc"
