// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <optional>

#include "annotation/annotate.h"
#include "annotation/fragment_view.h"
#include "annotation/missing_words.h"
#include "common/error.h"
#include "common/file_io.h"
#include "common/text_file.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/entry_key.h"
#include "guesser/guesser.h"
#include "guesser/program_guesses.h"
#include "maintenance/entry_editing.h"
#include "maintenance/ipa_notation.h"
#include "maintenance/json_export.h"
#include "maintenance/temp_file_cleanup.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"
#include "window/accent_choice.h"
#include "window/busy_cursor.h"
#include "window/dictionary_start.h"
#include "window/editor_recovery.h"
#include "window/editor_text_saving.h"
#include "window/entry_bar.h"
#include "window/fonts.h"
#include "window/help_page.h"
#include "window/help_window.h"
#include "window/ipa_palette.h"
#include "window/learner_tools.h"
#include "window/page_view.h"
#include "window/qt_text.h"
#include "window/settings_menu.h"
#include "window/window_layout.h"
#include "window/window_settings.h"

namespace orvane {
namespace {

// Sizes of the window as designed, in pixels.
constexpr int kDesignLeft = 110;
constexpr int kDesignTop = 154;
constexpr int kDesignWidth = 686;
constexpr int kDesignHeight = 395;
constexpr int kViewHeight = 219;
constexpr int kSplitterWidth = 3;
constexpr int kMemoHeight = 147;
constexpr int kMinPaneHeight = 30;

}  // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(std::move(dialogs)) {
  if (!dialogs_) dialogs_ = std::make_unique<MessageBoxDialogs>(this);
  setObjectName(QStringLiteral("Form1"));
  BuildControls();
  help_ = new HelpOpener(this);
  lines_ = MemoLines(memo1_);
  ConnectHandlers();
  BuildLearnerTools();
  BuildSettings();
}

TForm1::~TForm1() {
  // FormDestroy: the dictionary lives as long as the window.
  Dictionary.reset();
}

void TForm1::BuildControls() {
  move(kDesignLeft, kDesignTop);
  resize(kDesignWidth, kDesignHeight);
  setFont(PixelFont(kTahomaFont, 11));
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);

  BuildView();
  BuildEditor();
  BuildSplitter();
  BuildBar();
  LayOutControls();
  SetTabOrder();
}

void TForm1::BuildView() {
  web_browser1_ = new PageView(this, ChosenPageStyle());
  web_browser1_->setObjectName(QStringLiteral("WebBrowser1"));
  web_browser1_->setMinimumHeight(kMinPaneHeight);
}

void TForm1::BuildEditor() {
  memo1_ = new TMemo(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setFont(PixelFont(kFixedsysFont, 16));
  QPalette memo_palette = memo1_->palette();
  memo_palette.setColor(QPalette::Text, Qt::black);
  memo1_->setPalette(memo_palette);
  memo1_->setMinimumHeight(kMinPaneHeight);
  memo1_->setPlainText(QString::fromUtf8(kDesignedEditorText));
}

void TForm1::BuildSplitter() {
  // The editor keeps its height when the window is resized; a drag shows
  // the new border and resizes on release; dragged to 30 pixels or less the
  // editor collapses.
  splitter1_ = new QSplitter(Qt::Vertical, this);
  splitter1_->setObjectName(QStringLiteral("Splitter1"));
  splitter1_->setHandleWidth(kSplitterWidth);
  splitter1_->setOpaqueResize(false);
  splitter1_->setChildrenCollapsible(false);
  splitter1_->addWidget(web_browser1_);
  splitter1_->addWidget(memo1_);
  splitter1_->setCollapsible(1, true);
  splitter1_->setStretchFactor(0, 1);
  splitter1_->setStretchFactor(1, 0);
  splitter1_->setSizes({kViewHeight, kMemoHeight});
}

void TForm1::BuildBar() { panel1_ = new EntryBar(this); }

void TForm1::LayOutControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter1_, 1);
  layout->addWidget(panel1_, 0);
}

void TForm1::SetTabOrder() {
  setTabOrder(memo1_, web_browser1_);
  setTabOrder(web_browser1_, panel1_->WordField());
  setTabOrder(panel1_->WordField(), panel1_->TranscriptionField());
  setTabOrder(panel1_->TranscriptionField(), panel1_->AddButton());
  setTabOrder(panel1_->AddButton(), panel1_->HelpLink());
}

void TForm1::ConnectHandlers() {
  connect(web_browser1_, &PageView::Ready, this,
          [this] { RunHandler([this] { WebBrowser1DocumentComplete(); }); });
  connect(memo1_, &QPlainTextEdit::textChanged, this,
          [this] { RunHandler([this] { Memo1Change(); }); });
  connect(memo1_, &TMemo::KeyDown, this,
          [this](int key) { RunHandler([this, key] { Memo1KeyDown(key); }); });
  connect(memo1_, &TMemo::KeySelect, this,
          [this] { RunHandler([this] { Memo1KeySelect(); }); });
  connect(memo1_, &TMemo::MouseUp, this,
          [this] { RunHandler([this] { Memo1MouseUp(); }); });
  connect(memo1_, &TMemo::DblClick, this,
          [this] { RunHandler([this] { Memo1DblClick(); }); });
  connect(panel1_, &EntryBar::AddRequested, this,
          [this] { RunHandler([this] { Button1Click(); }); });
  connect(panel1_, &EntryBar::HelpRequested, this, [this](const QString& link) {
    RunHandler([this, &link] { LinkLabel1LinkClick(link); });
  });
  qApp->installEventFilter(new ShortcutFilter(
      this, [this](Command command) { RunCommand(command); }, this));
}

void TForm1::BuildSettings() {
  settings_ = new SettingsMenu(panel1_);
  panel1_->AddTool(settings_);
  // The menu keeps the guesses setting, which LearnerTools reads.
  connect(settings_, &SettingsMenu::GuessesChanged, this, [this](bool) {
    RunHandler([this] { Annotate(std::u16string(shown_text_)); });
  });
  connect(settings_, &SettingsMenu::PageStyleChanged, web_browser1_,
          &PageView::SetPageStyle);
  connect(settings_, &SettingsMenu::AccentRequested, this,
          [this](DictionaryAccent accent) {
            RunHandler([this, accent] { SwitchAccentExecute(accent); });
          });
}

void TForm1::BuildLearnerTools() {
  LearnerToolsHost host;
  host.view = web_browser1_;
  host.editor = memo1_;
  host.dialogs = dialogs_.get();
  host.text_to_speak = [this] {
    std::u16string selected = lines_.SelectedText();
    return selected.empty() ? lines_.LineText(lines_.Caret().line) : selected;
  };
  host.whole_text_fragment = [this] { return AnnotatedWholeText(); };
  host.show_notice = [this](const QString& text) { panel1_->ShowNotice(text); };
  host.run_handler = [this](const std::function<void()>& handler) {
    return RunHandler(handler);
  };
  host.reannotate = [this] { Annotate(std::u16string(shown_text_)); };
  learner_tools_ = new LearnerTools(std::move(host), this);
}

bool TForm1::RunHandler(const std::function<void()>& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& error) {
    // orvane::Error carries the user's message as UTF-8; other exceptions
    // say what went wrong in the same way.
    dialogs_->ShowError(QString::fromUtf8(error.what()));
  } catch (...) {
    dialogs_->ShowError(QStringLiteral("Unexpected error"));
  }
  return false;
}

bool TForm1::FormCreate() {
  setWindowTitle(QString::fromUtf8(kWindowTitle));
  RemoveStaleTempFiles();
  // The engine takes in the page while the dictionary loads.
  web_browser1_->LoadPage();
  if (!LoadDictionaryAtStart(
          session_, *dialogs_,
          RememberedAccent().value_or(DictionaryAccent::kAmerican))) {
    return false;
  }
  // A failed choice keeps the dictionary the launcher put in.
  if (ask_accent_)
    RunHandler([this] { ChooseFirstAccent(session_, *dialogs_); });
  started_ = RunHandler([this] {
    RememberAccent(LoadedAccent());
    settings_->ShowAccent(LoadedAccent());
    StartMissingWordLog();
    panel1_->SetHelpLink(HelpPageUrl());
    ShowNotationSymbols();
    ClearEditFields();
  });
  if (!started_) {
    Dictionary.reset();
    return false;
  }
  RestoreWindowLayout(*this, *splitter1_);
  learner_tools_->RestoreZoom();
  RestoreEditorText();
  StartRecovery();
  // The page may have become ready while the dictionary loaded.
  if (web_browser1_->IsPageReady()) {
    RunHandler([this] { WebBrowser1DocumentComplete(); });
  }
  return true;
}

void TForm1::RestoreEditorText() {
  // Anything named "Tmp.txt", a folder too, is read, so that one which
  // cannot be read is reported instead of silently skipped.
  std::error_code error;
  if (!std::filesystem::exists(kEditorTextFileName, error)) return;
  text_restored_ = RunHandler([this] {
    const std::u16string text = LoadEditorText(kEditorTextFileName);
    if (text != lines_.Text()) lines_.SetText(text);
  });
}

void TForm1::StartRecovery() {
  // After an unreadable "Tmp.txt" the editor does not hold the last run's
  // text, so the recovered one is offered against nothing.
  RunHandler([this] {
    const std::optional<std::u16string> recovered =
        TextToRecover(text_restored_ ? lines_.Text() : std::u16string());
    if (!recovered) return;
    if (dialogs_->AskYesNo(
            QString::fromUtf8("上次运行没有正常结束, "
                              "编辑器中有未保存的文本。是否恢复这些文本?"))) {
      lines_.SetText(*recovered);
      text_restored_ = true;
    } else {
      RemoveRecoveryFile();
    }
  });
  recovery_ = new EditorRecovery(
      memo1_, [this] { return lines_.Text(); }, kRecoveryFileName, this);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  RunHandler([this] { FormShow(); });
}

void TForm1::FormShow() {
  // Brought in front of the other windows with the input focus, once.
  raise();
  activateWindow();
  memo1_->setFocus();
}

void TForm1::closeEvent(QCloseEvent* event) {
  bool may_close = true;
  if (started_ &&
      !RunHandler([this, &may_close] { may_close = FormClose(); })) {
    may_close = false;
  }
  if (may_close) {
    if (started_) SaveWindowLayout(*this, *splitter1_);
    event->accept();
  } else {
    event->ignore();
  }
}

bool TForm1::FormClose() {
  if (DictionaryModified &&
      dialogs_->AskYesNo(QString::fromUtf8(kSaveDictionaryQuestion))) {
    const BusyCursor busy;
    session_.Save();
    // On disk now: a close that fails at a later step and is tried again
    // does not ask about these changes again.
    DictionaryModified = false;
  }
  // A log that could not be read whole was kept under a copy's name first:
  // the user learns where, before the window goes.
  const std::string kept = SaveMissingWords();
  if (!kept.empty()) dialogs_->ShowMessage(QString::fromUtf8(kept));
  if (!SaveEditorTextAtClose(lines_.Text(), *dialogs_, kEditorTextFileName)) {
    return false;
  }
  recovery_->Discard();
  return true;
}

void TForm1::WebBrowser1DocumentComplete() {
  // "Tmp.txt" has been in the editor since FormCreate. What the user did in
  // the editor before the page was ready was annotated into the waiting
  // page, which shows it now; otherwise the first line is shown. After an
  // unreadable "Tmp.txt" nothing is.
  // Before FormCreate is done, it runs this itself at its end.
  if (!started_ || input_before_ready_ || !text_restored_) return;
  Annotate(lines_.LineText(0));
}

void TForm1::NoteEarlyInput() {
  if (shown_ && !web_browser1_->IsPageReady()) input_before_ready_ = true;
}

void TForm1::Annotate(std::u16string_view text) {
  shown_text_ = text;
  AnnotateAndShow(text, *this, Guesses());
}

GuessSource* TForm1::Guesses() const { return learner_tools_->Guesses(); }

std::u16string TForm1::AnnotatedWholeText() {
  FragmentView view;
  AnnotateAndShow(lines_.Text(), view, Guesses());
  return view.fragment();
}

void TForm1::Memo1Change() {
  NoteEarlyInput();
  Annotate(lines_.LineText(lines_.Caret().line));
}

void TForm1::Memo1KeyDown(int key) {
  // This runs before the editor acts on the key: the caret still stands
  // where it was, and the target (the caret's line up to one column left or
  // right, or the line above or below) is computed from that old place, not
  // read after the move. So Left at column 0 shows nothing although the
  // caret then jumps to the line above, Right at a line's end shows the whole
  // line, and with Ctrl (a word at a time) the view still follows one
  // character. Reading the caret after the move would change all of these.
  NoteEarlyInput();
  const CaretPosition caret = lines_.Caret();
  std::u16string text;
  switch (key) {
    case Qt::Key_Left:
      text = lines_.LineText(caret.line)
                 .substr(0, caret.column > 1 ? caret.column - 1 : 0);
      break;
    case Qt::Key_Right:
      text = lines_.LineText(caret.line).substr(0, caret.column + 1);
      break;
    case Qt::Key_Up:
      text = lines_.LineText(caret.line - 1);
      break;
    case Qt::Key_Down:
      text = lines_.LineText(caret.line + 1);
      break;
    default:
      return;
  }
  Annotate(text);
}

void TForm1::Memo1KeySelect() {
  NoteEarlyInput();
  Annotate(lines_.SelectedText());
}

void TForm1::Memo1MouseUp() {
  NoteEarlyInput();
  std::u16string selected = lines_.SelectedText();
  if (!selected.empty()) {
    Annotate(selected);
  } else {
    Annotate(lines_.LineText(lines_.Caret().line));
  }
}

void TForm1::Memo1DblClick() {
  QTextCursor cursor = memo1_->textCursor();
  cursor.setPosition(0);
  if (lines_.LineCount() < kDoubleClickLines) {
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
  } else {
    cursor.setPosition(
        lines_.DocumentPosition(lines_.SpanOfFirstLines(kDoubleClickLines)),
        QTextCursor::KeepAnchor);
  }
  memo1_->setTextCursor(cursor);
  memo1_->ensureCursorVisible();
}

void TForm1::Button1Click() {
  const std::u16string word = panel1_->Word();
  const std::u16string transcription = panel1_->Transcription();
  if (!AddOrModifyEntry(word, transcription)) return;
  panel1_->ClearFields();
  panel1_->ConfirmStored(PrepareEntryWord(TrimControl(word)),
                         TrimControl(transcription));
  Annotate(std::u16string(shown_text_));
}

void TForm1::LinkLabel1LinkClick(const QString& link) {
  const QUrl url(link);
  if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
    throw Error(QString::fromUtf8("找不到帮助文件 \"%1\"")
                    .arg(url.toLocalFile())
                    .toStdString());
  }
  help_->Open(url);
}

void TForm1::RunCommand(Command command) {
  RunHandler([this, command] {
    switch (command) {
      case Command::kCreateData:
        CreateDataExecute();
        break;
      case Command::kAppData:
        AppDataExecute();
        break;
      case Command::kToJson:
        ToJsonExecute();
        break;
      default:
        learner_tools_->RunCommand(command);
        break;
    }
  });
}

void TForm1::CreateDataExecute() {
  const BusyCursor busy;
  if (!session_.CreateData(*this, *this).imported) {
    ReportMissingList(kCreateDataListFileName);
    return;
  }
  // The rebuilt file is the dictionary now: the window works with it from
  // here on (edits not saved before were replaced with the rest), and a
  // close has nothing left to save over it.
  session_.Load();
  DictionaryModified = false;
  ShowNotationSymbols();
}

void TForm1::SwitchAccentExecute(DictionaryAccent accent) {
  if (!SwitchDictionaryAccent(accent, session_, *dialogs_)) return;
  settings_->ShowAccent(LoadedAccent());
  ShowNotationSymbols();
  Annotate(std::u16string(shown_text_));
}

void TForm1::ShowNotationSymbols() {
  panel1_->Palette()->SetSymbols(
      NotationSymbols(DetectNotation(Dictionary.get())));
}

void TForm1::AppDataExecute() {
  const BusyCursor busy;
  if (!session_.AppData(*this, *this).imported) {
    ReportMissingList(kAppDataListFileName);
    return;
  }
  // The whole dictionary, edits before the merge included, is on disk now.
  DictionaryModified = false;
}

void TForm1::ReportMissingList(const char* list_file) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::current_path(error);
  dialogs_->ShowMessage(
      QString::fromUtf8("找不到词表文件 \"%1\", 没有导入任何内容。\n"
                        "它应在文件夹 \"%2\" 中。")
          .arg(QString::fromUtf8(list_file), FromPath(folder)));
}

void TForm1::ToJsonExecute() { ExportJson(*this, *this); }

void TForm1::SetBusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::SetDefaultCursor() {
  while (QApplication::overrideCursor() != nullptr) {
    QApplication::restoreOverrideCursor();
  }
}

void TForm1::ClearEditFields() { panel1_->ClearFields(); }

void TForm1::SetEditFields(std::u16string_view word,
                           std::u16string_view transcription) {
  panel1_->SetFields(word, transcription);
}

void TForm1::ShowStatus(std::u16string_view fragment) {
  web_browser1_->ShowStatus(fragment);
}

void TForm1::DispatchPending() { QCoreApplication::processEvents(); }

}  // namespace orvane
