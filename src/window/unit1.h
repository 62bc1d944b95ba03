// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "annotation/annotation_view.h"
#include "annotation/guess_source.h"
#include "maintenance/accent_switch.h"
#include "maintenance/dictionary_session.h"
#include "maintenance/pending_events.h"
#include "window/dialogs.h"
#include "window/memo_lines.h"
#include "window/shortcuts.h"
#include "window/t_memo.h"

class QSplitter;

namespace orvane {

class EditorRecovery;
class EntryBar;
class HelpOpener;
class LearnerTools;
class PageView;
class SettingsMenu;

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

  // The launcher put the bundled dictionary in without the user's choice:
  // FormCreate asks once which accent to use (ChooseFirstAccent).
  void AskAccentAtStart() { ask_accent_ = true; }

  // Start-up before the window is shown: sets the title, removes what
  // interrupted writes left behind, starts loading the page into the view,
  // loads "Dict.dat" through the window's dictionary session
  // (LoadDictionaryAtStart: a damaged file may be exchanged for the bundled
  // dictionary of the user's accent), switches the
  // missing-word log on when "err.txt" exists, sets the help link, empties
  // the entry fields and puts the text of "Tmp.txt" into the editor, so the
  // window shows it from its first frame (an unreadable "Tmp.txt" is
  // reported and the editor keeps its text). Returns false when the program
  // must end instead of showing the window: no usable dictionary, or a step
  // failed (after its box). Closing the window then runs none of the
  // closing steps. When a crashed run left typed text that "Tmp.txt" lacks,
  // offers to put it back into the editor; from then on the editor's text
  // is kept for crash recovery (EditorRecovery) until a clean close.
  bool FormCreate();

  // The editor's text, its lines and its selection as the handlers see them.
  const MemoLines& Lines() const { return lines_; }

  // Runs `handler`; an exception that leaves it is shown in the error box.
  // Returns false when one did.
  bool RunHandler(const std::function<void()>& handler);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // Building the window, one part at a time, in the order of alignment.
  void BuildControls();
  void BuildView();
  void BuildEditor();
  void BuildSplitter();
  void BuildBar();
  void LayOutControls();
  void SetTabOrder();
  void ConnectHandlers();
  // Listening, readings, printing and zoom, on the view and the editor.
  void BuildLearnerTools();

  // Puts the text of "Tmp.txt" into the editor, when there is one.
  void RestoreEditorText();
  // Offers the text a crashed run kept, and starts keeping the editor's.
  void StartRecovery();
  // The settings menu: guesses, the page's look, the accent.
  void BuildSettings();
  // The settings menu's accent: switches "Dict.dat", keeping the user's own.
  void SwitchAccentExecute(DictionaryAccent accent);
  // The window is shown: brings it to the front with the focus, once.
  void FormShow();
  // The window is closing: asks to save a changed dictionary (saving with
  // the busy cursor, through the session, so that what other programs
  // stored meanwhile is kept), merges the missing words into "Err.txt" and
  // keeps the editor's text in "Tmp.txt", asking what to do when that fails.
  // False when the user chose to keep the window open.
  bool FormClose();
  // The page is ready: annotates the first line, unless the user has worked
  // in the editor already (that annotation is shown then).
  void WebBrowser1DocumentComplete();
  // The editor's text changed: annotates the caret's line.
  void Memo1Change();
  // A key is about to act on the editor: an arrow annotates where the caret
  // will land.
  void Memo1KeyDown(int key);
  // A key has selected text in the editor: annotates the selection.
  void Memo1KeySelect();
  // A mouse button was released in the editor: annotates the selection, or
  // else the caret's line.
  void Memo1MouseUp();
  // A double-click in the editor: selects the whole text, or its first 200
  // lines.
  void Memo1DblClick();
  // The add-or-modify button (or Enter in a field): stores the fields' entry
  // in the dictionary, confirms it and redraws the view with it.
  void Button1Click();
  // The help link: opens the page in a browser, else in a window of ours.
  void LinkLabel1LinkClick(const QString& link);
  // A command shortcut: runs the command's handler.
  void RunCommand(Command command);
  // Ctrl+Shift+Alt+F12: rebuilds "Dict.dat" from "Dict.txt" and works with
  // the rebuilt dictionary from then on.
  void CreateDataExecute();
  // Ctrl+Shift+Alt+=: merges "Add.txt" into the dictionary and saves it.
  void AppDataExecute();
  // The palette offers the symbols of the loaded dictionary's notation.
  void ShowNotationSymbols();
  // After an import found no word list: says which file is missing where.
  void ReportMissingList(const char* list_file);

  // Hands `text` to AnnotateAndShow (with the guesser while guesses are on)
  // and keeps it as the view's text.
  void Annotate(std::u16string_view text);
  // The guesser while guesses are on (LearnerTools), else null.
  GuessSource* Guesses() const;
  // The fragment AnnotateAndShow makes of the editor's whole text, without
  // showing it.
  std::u16string AnnotatedWholeText();
  // Notes that the user worked in the editor before the page was ready.
  void NoteEarlyInput();
  // Ctrl+Shift+Alt+J: writes the dictionary to "Json.txt".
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
  EntryBar* panel1_ = nullptr;
  HelpOpener* help_ = nullptr;
  LearnerTools* learner_tools_ = nullptr;
  SettingsMenu* settings_ = nullptr;
  EditorRecovery* recovery_ = nullptr;
  DictionarySession session_;
  MemoLines lines_{nullptr};
  std::u16string shown_text_;  // what the view shows annotated
  bool started_ = false;
  bool shown_ = false;
  bool text_restored_ = true;  // false after an unreadable "Tmp.txt"
  bool input_before_ready_ = false;
  bool ask_accent_ = false;
};

}  // namespace orvane
