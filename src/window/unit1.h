#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

#include "annotation/annotation_view.h"
#include "maintenance/pending_events.h"
#include "window/dialogs.h"
#include "window/memo_lines.h"
#include "window/shortcuts.h"
#include "window/t_memo.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

namespace orvane {

class PageView;

// The window's title.
inline constexpr char kWindowTitle[] = "音标标注工具: Orvane 1.0; 制作: Tavro";
// The editor's text between runs, in the working directory.
inline constexpr char kEditorTextFileName[] = "Tmp.txt";
// The question at close while the dictionary holds unsaved entries.
inline constexpr char kSaveDictionaryQuestion[] = "数据词典已被修改, 是否保存?";
// The editor's text before start-up restores the last run's.
inline constexpr char kDesignedEditorText[] = "Welcome";
// The double-click annotates at most this many lines of the editor.
inline constexpr int kDoubleClickLines = 200;

// The main window: the HTML view, the splitter, the editor and the bar with
// the two entry fields, the add-or-modify button and the help link. It
// carries the three maintenance commands on their shortcuts.
//
// Every handler runs inside RunHandler, which shows an orvane::Error (or any
// other exception) in an error box and ends the handler there; nothing
// throws out of the window. The window uses the program-wide Dictionary and
// DictionaryModified, and releases Dictionary when it is destroyed.
class TForm1 final : public QWidget,
                     private AnnotationView,
                     private PendingEvents {
  Q_OBJECT

 public:
  // `dialogs` shows the boxes; null gives message boxes over the window.
  explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr,
                  QWidget* parent = nullptr);
  ~TForm1() override;

  // Start-up before the window is shown: sets the title, loads "Dict.dat",
  // switches the missing-word log on when "err.txt" exists, puts the page
  // into the view, sets the help link and empties the entry fields. Returns
  // false when the program must end instead of showing the window: the
  // dictionary file is missing (after the message "数据文件丢失!"), damaged,
  // or any step failed (after its error box). Closing the window then runs
  // none of the closing steps.
  bool FormCreate();

  // The editor's text, its lines and its selection as the handlers see them.
  const MemoLines& Lines() const { return lines_; }

  // Runs `handler`; an exception that leaves it is shown in the error box.
  // Returns false when one did.
  bool RunHandler(const std::function<void()>& handler);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildControls();

  void FormShow();
  void FormClose();
  void WebBrowser1DocumentComplete();
  void Memo1Change();
  void Memo1KeyDown(int key);
  void Memo1MouseUp();
  void Memo1DblClick();
  void Button1Click();
  void LinkLabel1LinkClick(const QString& link);
  void RunCommand(Command command);
  void CreateDataExecute();
  void AppDataExecute();
  void ToJsonExecute();

  // AnnotationView
  void SetBusyCursor() override;
  void SetDefaultCursor() override;
  void ClearEditFields() override;
  void SetEditFields(std::u16string_view word,
                     std::u16string_view transcription) override;
  void ShowStatus(std::u16string_view fragment) override;

  // PendingEvents
  void DispatchPending() override;

  std::unique_ptr<Dialogs> dialogs_;
  PageView* web_browser1_ = nullptr;
  QSplitter* splitter1_ = nullptr;
  TMemo* memo1_ = nullptr;
  QFrame* panel1_ = nullptr;
  QLineEdit* edit1_ = nullptr;
  QLineEdit* edit2_ = nullptr;
  QPushButton* button1_ = nullptr;
  QLabel* link_label1_ = nullptr;
  MemoLines lines_{nullptr};
  bool started_ = false;
  bool shown_ = false;
};

}  // namespace orvane
