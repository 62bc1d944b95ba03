// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "annotation/annotation_view.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/json_value.h"
#include "guesser/program_guesses.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"
#include "window/dialogs.h"
#include "window/fonts.h"
#include "window/page_view.h"
#include "window/qt_text.h"
#include "window/translations.h"

namespace orvane::testing {

// A fresh temporary directory that is the working directory while the
// object lives.
class ScopedWorkingDirectory final {
 public:
  ScopedWorkingDirectory() : previous_(QDir::currentPath()) {
    QDir::setCurrent(directory_.path());
  }
  ~ScopedWorkingDirectory() {
    QDir::setCurrent(previous_);
    // A test may leave a read-only file behind.
    std::filesystem::permissions(directory_.path().toStdString(),
                                 std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add);
  }

 private:
  QString previous_;
  QTemporaryDir directory_;
};

// Program-wide state as a fresh start finds it: no dictionary, no guesses
// kept, nothing changed, no settings, in a fresh working directory (which
// the result holds) whose folder "share" ORVANE_SHARE names (no bundled
// files unless a test writes them there).
inline std::unique_ptr<ScopedWorkingDirectory> FreshProgramState() {
  Dictionary.reset();
  // A new dictionary may take the old one's place in memory: no guess made
  // for the old one stays.
  ForgetGuesses();
  DictionaryModified = false;
  auto directory = std::make_unique<ScopedWorkingDirectory>();
  QSettings().clear();
  qputenv("ORVANE_SHARE", QDir::current().filePath("share").toLocal8Bit());
  return directory;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes "Dict.dat" holding the word=transcription lines.
inline void WriteDictionaryFile(const std::vector<std::u16string>& lines) {
  JsonValue tree = JsonValue::Object();
  StoreWordList(lines, tree);
  SaveDictionaryFile(tree);
}

// What the window showed in its boxes, in order.
struct ShownBox {
  enum Kind {
    kError,
    kMessage,
    kQuestion,
    kFailedSave,
    kFileDialog,
    kChoice
  } kind;
  QString text;
};

// Dialogs that record every box instead of waiting for a click; questions
// are answered from `answers`, Yes when none is left; a failed save from
// `save_choices` (Cancel when none is left); a file dialog from
// `file_names` (cancelled when none is left); a choice from `choices` (the
// default when none is left).
class RecordingDialogs final : public Dialogs {
 public:
  void ShowError(const QString& message) override {
    boxes.push_back({ShownBox::kError, ErrorBoxText(message)});
  }
  void ShowMessage(const QString& text) override {
    boxes.push_back({ShownBox::kMessage, text});
  }
  bool AskYesNo(const QString& question) override {
    boxes.push_back({ShownBox::kQuestion, question});
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  FailedSaveChoice AskAfterFailedSave(const QString& message) override {
    boxes.push_back({ShownBox::kFailedSave, ErrorBoxText(message)});
    if (before_failed_save_answer) before_failed_save_answer();
    if (save_choices.empty()) return FailedSaveChoice::kCancel;
    const FailedSaveChoice choice = save_choices.front();
    save_choices.pop_front();
    return choice;
  }
  QString AskSaveFileName(const QString& suggested) override {
    boxes.push_back({ShownBox::kFileDialog, suggested});
    if (file_names.empty()) return QString();
    const QString name = file_names.front();
    file_names.pop_front();
    return name;
  }

  int AskChoice(const QString& question, const QStringList& offered,
                int default_choice) override {
    boxes.push_back({ShownBox::kChoice, question + u'\n' + offered.join(u'|')});
    if (choices.empty()) return default_choice;
    const int choice = choices.front();
    choices.pop_front();
    return choice;
  }

  std::vector<ShownBox> boxes;
  std::deque<bool> answers;
  std::deque<FailedSaveChoice> save_choices;
  std::deque<QString> file_names;
  std::deque<int> choices;
  // Runs while the failed-save box is open, before its answer.
  std::function<void()> before_failed_save_answer;
};

// An AnnotationView that keeps what it was given, to learn what the engine
// makes of a text.
class RecordingView final : public AnnotationView {
 public:
  void SetBusyCursor() override {}
  void SetDefaultCursor() override {}
  void ClearEditFields() override {
    word.clear();
    transcription.clear();
  }
  void SetEditFields(std::u16string_view w, std::u16string_view t) override {
    word = w;
    transcription = t;
  }
  void ShowStatus(std::u16string_view f) override { fragment = f; }

  std::u16string fragment;
  std::u16string word;
  std::u16string transcription;
};

// Runs `script` in the view's own world and returns its result as text, or
// "<timeout>" when none came within 10 seconds. Scripts run in the order
// they are given, so the result reflects every ShowStatus before the call.
inline QString RunScript(PageView* view, const QString& script) {
  struct State {
    bool done = false;
    QString result;
  };
  auto state = std::make_shared<State>();
  view->page()->runJavaScript(script, QWebEngineScript::ApplicationWorld,
                              [state](const QVariant& value) {
                                state->result = value.toString();
                                state->done = true;
                              });
  if (!QTest::qWaitFor([&] { return state->done; }, 10000)) {
    return QStringLiteral("<timeout>");
  }
  return state->result;
}

// The inner HTML of the page's element "return".
inline QString ShownHtml(PageView* view) {
  return RunScript(
      view, QStringLiteral("document.getElementById(\"return\").innerHTML"));
}

// `fragment` as the page's inner HTML gives it back after parsing, so that
// it compares with ShownHtml.
inline QString ParsedHtml(PageView* view, std::u16string_view fragment) {
  return RunScript(
      view, QStringLiteral("(function(){var d=document.createElement(\"div\");"
                           "d.innerHTML=%1;return d.innerHTML;})()")
                .arg(JsStringLiteral(fragment)));
}

// Where the page draws one ruby: the box of its rt element, the boxes of the
// rt's and the rb's text, and the ink of both texts (from the baseline and
// the glyphs' measured ascent and descent), in CSS pixels of the view.
struct RubyGeometry {
  QString transcription;
  double em = 0;  // the rt's font size
  double box_left = 0, box_right = 0, box_top = 0;
  double text_left = 0, text_right = 0, ink_top = 0, ink_bottom = 0;
  double base_left = 0, base_right = 0, base_ink_top = 0, base_ink_bottom = 0;
  QString base_family;  // the font the rb's text is drawn in, by name
};

// The geometry of every ruby the view shows, in document order. A
// zero-sized inline block put for a moment at the end of an element gives
// its baseline; a canvas measures the ink of its text in its font.
inline std::vector<RubyGeometry> ReadRubyGeometry(PageView* view) {
  const QString json = RunScript(view, QStringLiteral(R"((function(){
    var canvas = document.createElement('canvas').getContext('2d');
    function baseline(el) {
      var probe = document.createElement('span');
      probe.style.cssText =
          'display:inline-block;width:0;height:0;vertical-align:baseline';
      el.appendChild(probe);
      var y = probe.getBoundingClientRect().bottom;
      el.removeChild(probe);
      return y;
    }
    function text(el) {
      var range = document.createRange();
      range.selectNodeContents(el);
      var r = range.getBoundingClientRect();
      var s = getComputedStyle(el);
      canvas.font = s.fontStyle + ' ' + s.fontWeight + ' ' + s.fontSize +
                    ' ' + s.fontFamily;
      var m = canvas.measureText(el.textContent);
      var b = baseline(el);
      return [r.left, r.right, b - m.actualBoundingBoxAscent,
              b + m.actualBoundingBoxDescent];
    }
    var out = [];
    document.querySelectorAll('#return ruby').forEach(function(ruby) {
      var rt = ruby.querySelector('rt'), rb = ruby.querySelector('rb');
      var box = rt.getBoundingClientRect();
      out.push({t: rt.textContent, em: parseFloat(getComputedStyle(rt).fontSize),
                box: [box.left, box.right, box.top], rt: text(rt), rb: text(rb),
                family: getComputedStyle(rb).fontFamily});
    });
    return JSON.stringify(out);
  })())"));
  std::vector<RubyGeometry> rubies;
  for (const QJsonValue& item :
       QJsonDocument::fromJson(json.toUtf8()).array()) {
    const QJsonObject ruby = item.toObject();
    const QJsonArray box = ruby["box"].toArray();
    const QJsonArray rt = ruby["rt"].toArray();
    const QJsonArray rb = ruby["rb"].toArray();
    rubies.push_back({ruby["t"].toString(), ruby["em"].toDouble(),
                      box[0].toDouble(), box[1].toDouble(), box[2].toDouble(),
                      rt[0].toDouble(), rt[1].toDouble(), rt[2].toDouble(),
                      rt[3].toDouble(), rb[0].toDouble(), rb[1].toDouble(),
                      rb[2].toDouble(), rb[3].toDouble(),
                      ruby["family"].toString()});
  }
  return rubies;
}

// The main() of a window test program: sets the application up as the
// program does (WebEngine under a virtual display, Chinese buttons, font
// substitutes), with settings in a folder of Qt's for tests, not the
// user's, a file for each test program, and runs the test object `Test`.
template <typename Test>
int RunWindowTests(int argc, char** argv) {
  // Chromium refuses to start its sandbox as root; only then is it off.
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  QStandardPaths::setTestModeEnabled(true);
  QApplication::setOrganizationName("OrvaneTest");
  // One settings file per test program (the name Qt takes from the
  // program's file): ctest runs the window test programs side by side, and
  // one's QSettings().clear() or write must not land in the other's run.
  QApplication::setApplicationName(QStringLiteral("OrvaneTest-") +
                                   QApplication::applicationName());
  InstallQtTranslations(app);
  InstallFontSubstitutes();
  Test test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace orvane::testing
