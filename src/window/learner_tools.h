// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "annotation/guess_source.h"
#include "guesser/accent.h"
#include "guesser/readings.h"
#include "window/shortcuts.h"

class QAction;
class QPlainTextEdit;
class QPrinter;
class QWidget;

namespace orvane {

class Dialogs;
class PageView;
class PrintExport;
class SpeechPlayer;
class ViewInteraction;
class ViewZoom;

// What the learner's tools need of the window.
struct LearnerToolsHost {
  PageView* view = nullptr;
  QPlainTextEdit* editor = nullptr;
  Dialogs* dialogs = nullptr;
  // The editor's selection, or else the caret's line.
  std::function<std::u16string()> text_to_speak;
  // The annotated fragment of the editor's whole text, as the view would
  // show it.
  std::function<std::u16string()> whole_text_fragment;
  // Shows a short text in the window's status area.
  std::function<void(const QString&)> show_notice;
  // Runs a handler as the window runs its own: an exception that leaves it
  // is shown in the error box.
  std::function<bool(const std::function<void()>&)> run_handler;
  // Annotates again what the view shows, after a change of how it is
  // annotated (guesses turned on or off).
  std::function<void()> reannotate;
};

// What a learner does with an annotated text next: hears it (a word clicked
// in the view, or the editor's selection or line, in the dictionary's
// accent), sees a word's other readings (pointed at or clicked), prints it
// or keeps it as a PDF, and reads it larger. The commands run on the
// window's shortcuts (RunCommand) and from the view's context menu.
class LearnerTools final : public QObject {
  Q_OBJECT

 public:
  // Sets the tools up on the host's view and editor, before the view loads
  // its page; the host's pointers must outlive this object.
  LearnerTools(LearnerToolsHost host, QObject* parent);
  ~LearnerTools() override;

  // Runs `command` when it is one of the learner's (Speak, Print, SavePdf,
  // the zooms); false for any other.
  bool RunCommand(Command command);

  // Sets the zoom kept from the last run.
  void RestoreZoom();

  // Whether words the dictionary lacks are annotated with the guesser's
  // guesses: on unless the user turned them off, kept in the settings.
  // Turning them on or off annotates the view again.
  bool GuessesShown() const;
  void SetGuessesShown(bool shown);
  // The source the window annotates with: the program's guesser while
  // guesses are shown and a dictionary is loaded, else null.
  GuessSource* Guesses() const;

  // How Print asks for the printer: by default QPrintDialog over the
  // window, which sets `printer` up; false when the user cancelled. Tests
  // answer without a dialog.
  using PrinterQuestion = std::function<bool(QPrinter& printer)>;
  void SetPrinterQuestion(PrinterQuestion ask) {
    ask_printer_ = std::move(ask);
  }

  SpeechPlayer* player() const { return player_; }
  ViewZoom* zoom() const { return zoom_; }

 private:
  void BuildMenuActions();
  void SpeakWord(const QString& word);
  void PrintWholeText();
  void SaveWholeTextAsPdf();
  // The fragment of the whole text, made under the busy cursor.
  std::u16string WholeTextFragment();
  // The accent of the loaded dictionary (American without one).
  static Accent DictionaryAccent();
  // What the view's popup lists for `word` shown with `shown`.
  std::vector<Reading> PopupReadings(std::u16string_view word,
                                     std::u16string_view shown);

  LearnerToolsHost host_;
  SpeechPlayer* player_;
  ViewInteraction* interaction_;
  ViewZoom* zoom_;
  PrintExport* print_;
  PrinterQuestion ask_printer_;
  std::unique_ptr<QPrinter> printer_;                // of the print that runs
  std::array<std::optional<Readings>, 2> readings_;  // by accent, loaded once
};

// The notices of the learner's tools, in the status area.
inline constexpr char kPdfSavedNotice[] = "已保存 PDF: %1";
inline constexpr char kPrintedNotice[] = "已打印";
inline constexpr char kPrintBusyNotice[] = "正在打印, 请稍候";
// The error box after a PDF could not be written.
inline constexpr char kPdfFailedMessage[] = "无法写入 PDF 文件 \"%1\"";
// The error box after printing failed.
inline constexpr char kPrintFailedMessage[] = "打印失败";

}  // namespace orvane
