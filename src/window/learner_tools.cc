// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/learner_tools.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QStandardPaths>

#include "dictionary/json_value.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/dictionary_recovery.h"
#include "state/program_state.h"
#include "window/busy_cursor.h"
#include "window/dialogs.h"
#include "window/dictionary_start.h"
#include "window/page_view.h"
#include "window/print_export.h"
#include "window/qt_text.h"
#include "window/speech_player.h"
#include "window/view_interaction.h"
#include "window/view_zoom.h"
#include "window/window_settings.h"

namespace orvane {
namespace {

// The file name proposed in the save dialog, inside the Documents folder or the current one.
constexpr char kPdfFileName[] = "Orvane.pdf";

// The context menu's entries: caption, the shortcut shown beside it, the
// command. An empty caption stands for a separator.
struct MenuEntry {
  const char* caption;
  const char* shortcut;
  Command command;
};

// Menu order as listed; each kNone entry becomes a separator.
constexpr MenuEntry kMenuEntries[] = {
    {"朗读", "F8", Command::kSpeak},
    {"", "", Command::kNone},
    {"打印...", "Ctrl+P", Command::kPrint},
    {"另存为 PDF...", "Ctrl+Shift+P", Command::kSavePdf},
    {"", "", Command::kNone},
    {"放大", "Ctrl+=", Command::kZoomIn},
    {"缩小", "Ctrl+-", Command::kZoomOut},
    {"实际大小", "Ctrl+0", Command::kZoomReset},
};

}  // namespace

// The view interaction asks PopupReadings for a word's popup readings; zoom covers both the view
// and the editor.
LearnerTools::LearnerTools(LearnerToolsHost host, QObject* parent)
    : QObject(parent),
      host_(std::move(host)),
      player_(new SpeechPlayer(this)),
      interaction_(new ViewInteraction(
          host_.view,
          [this](std::u16string_view word, std::u16string_view shown) {
            return PopupReadings(word, shown);
          })),
      zoom_(new ViewZoom(host_.view, host_.editor, this)),
      print_(new PrintExport(this)) {
  setObjectName(QStringLiteral("LearnerTools"));
  // By default a modal print dialog over the view's window chooses the printer; false means the
  // user cancelled.
  ask_printer_ = [view = host_.view](QPrinter& printer) {
    QPrintDialog dialog(&printer, view->window());
    return dialog.exec() == QDialog::Accepted;
  };
  connect(player_, &SpeechPlayer::Notice, this,
          [this](const QString& text) { host_.show_notice(text); });
  connect(interaction_, &ViewInteraction::WordClicked, this,
          [this](const QString& word) {
            // Clicks on a word go through host_.run_handler, as menu commands do.
            host_.run_handler([this, &word] { SpeakWord(word); });
          });
  connect(
      print_, &PrintExport::PdfSaved, this,
      [this](const QString& path, bool ok) {
        if (ok) {
          host_.show_notice(QString::fromUtf8(kPdfSavedNotice)
                                .arg(QDir::toNativeSeparators(path)));
        } else {
          host_.dialogs->ShowError(QString::fromUtf8(kPdfFailedMessage)
                                       .arg(QDir::toNativeSeparators(path)));
        }
      });
  connect(print_, &PrintExport::Printed, this, [this](bool ok) {
    // printer_ has kept the printer alive for the whole job, since print_ got only a raw pointer;
    // it is released on success and on failure.
    printer_.reset();
    if (ok) {
      host_.show_notice(QString::fromUtf8(kPrintedNotice));
    } else {
      host_.dialogs->ShowError(QString::fromUtf8(kPrintFailedMessage));
    }
  });
  BuildMenuActions();
}

LearnerTools::~LearnerTools() = default;

void LearnerTools::BuildMenuActions() {
  QList<QAction*> actions;
  for (const MenuEntry& entry : kMenuEntries) {
    auto* action = new QAction(QString::fromUtf8(entry.caption), this);
    if (entry.command == Command::kNone) {
      action->setSeparator(true);
    } else {
      // The window's key filter runs the shortcut; the menu only shows it.
      action->setShortcut(QKeySequence(QString::fromLatin1(entry.shortcut)));
      // WidgetShortcut keeps the shortcut from triggering the action by itself.
      action->setShortcutContext(Qt::WidgetShortcut);
      const Command command = entry.command;
      connect(action, &QAction::triggered, this, [this, command] {
        host_.run_handler([this, command] { RunCommand(command); });
      });
    }
    actions.append(action);
  }
  host_.view->AddMenuActions(actions);
}

bool LearnerTools::GuessesShown() const { return GuessesEnabled(); }

void LearnerTools::SetGuessesShown(bool shown) {
  // An unchanged value returns early, so the text is annotated again only on a real change.
  if (shown == GuessesShown()) return;
  SetGuessesEnabled(shown);
  host_.reannotate();
}

GuessSource* LearnerTools::Guesses() const {
  // Null when guesses are hidden, so callers get no guesser.
  return GuessesShown() ? ProgramGuesser() : nullptr;
}

bool LearnerTools::RunCommand(Command command) {
  switch (command) {
    case Command::kSpeak:
      player_->Speak(host_.text_to_speak(), DictionaryAccent());
      return true;
    case Command::kPrint:
      PrintWholeText();
      return true;
    case Command::kSavePdf:
      SaveWholeTextAsPdf();
      return true;
    case Command::kZoomIn:
      zoom_->ZoomIn();
      return true;
    case Command::kZoomOut:
      zoom_->ZoomOut();
      return true;
    case Command::kZoomReset:
      zoom_->Reset();
      return true;
    // kNone and any other command return false, telling the caller it was not handled here.
    default:
      return false;
  }
}

void LearnerTools::RestoreZoom() { zoom_->Restore(); }

void LearnerTools::SpeakWord(const QString& word) {
  player_->Speak(ToU16(word), DictionaryAccent());
}

std::u16string LearnerTools::WholeTextFragment() {
  // The busy cursor lasts while the fragment is built and is restored when it is destroyed on
  // return.
  const BusyCursor busy;
  return host_.whole_text_fragment();
}

void LearnerTools::PrintWholeText() {
  // Only one job at a time: a second request only shows a notice.
  if (print_->IsBusy()) {
    host_.show_notice(QString::fromUtf8(kPrintBusyNotice));
    return;
  }
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageLayout(PrintLayout());
  // A cancelled dialog drops the new printer and leaves printer_ as it was.
  if (!ask_printer_(*printer)) return;
  printer_ = std::move(printer);
  print_->Print(WholeTextFragment(), host_.view->page_style(), printer_.get());
}

void LearnerTools::SaveWholeTextAsPdf() {
  if (print_->IsBusy()) {
    host_.show_notice(QString::fromUtf8(kPrintBusyNotice));
    return;
  }
  QString folder =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // With no Documents folder, or one that does not exist, the current folder is used.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::currentPath();
  const QString path = host_.dialogs->AskSaveFileName(
      QDir(folder).filePath(QString::fromLatin1(kPdfFileName)));
  // An empty name means the dialog was cancelled.
  if (path.isEmpty()) return;
  print_->SavePdf(WholeTextFragment(), host_.view->page_style(), path);
}

// With no Dictionary loaded, American is assumed.
Accent LearnerTools::DictionaryAccent() {
  // A dozen lookups: cheaper than knowing when the dictionary changed.
  return Dictionary ? DetectAccent(*Dictionary) : Accent::kAmerican;
}

std::vector<Reading> LearnerTools::PopupReadings(std::u16string_view word,
                                                 std::u16string_view shown) {
  const Accent accent = DictionaryAccent();
  // One cached slot per accent, British in 1 and any other in 0; each is loaded from the bundled
  // folder at its first popup and kept.
  std::optional<Readings>& readings =
      readings_[accent == Accent::kBritish ? 1 : 0];
  if (!readings) {
    readings = Readings::Load(BundledShareFolder() / ReadingsFileName(accent));
  }
  std::vector<Reading> all = AllReadings(word, shown, *readings);
  // The shown reading comes first when there is one; the popup is for the
  // others.
  const size_t others = shown.empty() ? all.size() : all.size() - 1;
  if (others == 0) all.clear();
  return all;
}

}  // namespace orvane
