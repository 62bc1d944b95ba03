#include "window/unit1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>

#include "annotation/annotate.h"
#include "annotation/missing_words.h"
#include "common/error.h"
#include "common/text_file.h"
#include "dictionary/dictionary_file.h"
#include "maintenance/entry_editing.h"
#include "maintenance/json_export.h"
#include "maintenance/word_list_import.h"
#include "state/program_state.h"
#include "window/fonts.h"
#include "window/help_page.h"
#include "window/page_view.h"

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
constexpr int kPanelHeight = 26;
constexpr int kMinPaneHeight = 30;
constexpr int kLinkLeft = 629;
constexpr int kLinkTop = 8;
constexpr int kLinkHeight = 17;

QString FromU16(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string ToU16(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

QFont PixelFont(const char* family, int pixel_height) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixel_height);
  return font;
}

bool FileExists(const char* name) {
  std::error_code error;
  return std::filesystem::exists(name, error);
}

}  // namespace

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent), dialogs_(std::move(dialogs)) {
  if (!dialogs_) dialogs_ = std::make_unique<MessageBoxDialogs>(this);
  setObjectName(QStringLiteral("Form1"));
  BuildControls();
  lines_ = MemoLines(memo1_);

  connect(web_browser1_, &PageView::Ready, this,
          [this] { RunHandler([this] { WebBrowser1DocumentComplete(); }); });
  connect(memo1_, &QPlainTextEdit::textChanged, this,
          [this] { RunHandler([this] { Memo1Change(); }); });
  connect(memo1_, &TMemo::KeyDown, this,
          [this](int key) { RunHandler([this, key] { Memo1KeyDown(key); }); });
  connect(memo1_, &TMemo::MouseUp, this,
          [this] { RunHandler([this] { Memo1MouseUp(); }); });
  connect(memo1_, &TMemo::DblClick, this,
          [this] { RunHandler([this] { Memo1DblClick(); }); });
  connect(button1_, &QPushButton::clicked, this,
          [this] { RunHandler([this] { Button1Click(); }); });
  connect(link_label1_, &QLabel::linkActivated, this,
          [this](const QString& link) {
            RunHandler([this, &link] { LinkLabel1LinkClick(link); });
          });

  qApp->installEventFilter(new ShortcutFilter(
      this, [this](Command command) { RunCommand(command); }, this));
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

  web_browser1_ = new PageView(this);
  web_browser1_->setObjectName(QStringLiteral("WebBrowser1"));
  web_browser1_->setMinimumHeight(kMinPaneHeight);

  memo1_ = new TMemo(this);
  memo1_->setObjectName(QStringLiteral("Memo1"));
  memo1_->setFont(PixelFont(kFixedsysFont, 16));
  QPalette memo_palette = memo1_->palette();
  memo_palette.setColor(QPalette::Text, Qt::black);
  memo1_->setPalette(memo_palette);
  memo1_->setMinimumHeight(kMinPaneHeight);
  memo1_->setPlainText(QString::fromUtf8(kDesignedEditorText));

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

  panel1_ = new QFrame(this);
  panel1_->setObjectName(QStringLiteral("Panel1"));
  panel1_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel1_->setFixedHeight(kPanelHeight);

  edit1_ = new QLineEdit(panel1_);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setFont(PixelFont(kVerdanaFont, 15));
  edit1_->setGeometry(3, 2, 156, 22);
  edit1_->setText(QStringLiteral("Edit1"));

  edit2_ = new QLineEdit(panel1_);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setFont(PixelFont(kPhoneticFont, 19));
  QPalette red = edit2_->palette();
  red.setColor(QPalette::Text, Qt::red);
  edit2_->setPalette(red);
  edit2_->setGeometry(162, 2, 156, 22);
  edit2_->setText(QStringLiteral("Edit2"));

  button1_ = new QPushButton(QString::fromUtf8("添加或修改"), panel1_);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(324, 1, 82, 24);

  link_label1_ = new QLabel(QStringLiteral("Link"), panel1_);
  link_label1_->setObjectName(QStringLiteral("LinkLabel1"));
  link_label1_->setTextFormat(Qt::RichText);
  link_label1_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                        Qt::LinksAccessibleByKeyboard);
  link_label1_->setFocusPolicy(Qt::TabFocus);
  link_label1_->setOpenExternalLinks(false);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(splitter1_, 1);
  layout->addWidget(panel1_, 0);

  setTabOrder(memo1_, web_browser1_);
  setTabOrder(web_browser1_, edit1_);
  setTabOrder(edit1_, edit2_);
  setTabOrder(edit2_, button1_);
  setTabOrder(button1_, link_label1_);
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
  if (!FileExists(kDictionaryFileName)) {
    dialogs_->ShowMessage(QString::fromUtf8(kMissingDictionaryMessage));
    return false;
  }
  // A damaged file or any failing step ends the program after its error
  // box: a window without a dictionary could only fail at every action.
  started_ = RunHandler([this] {
    Dictionary = LoadStartupDictionary();
    StartMissingWordLog();
    web_browser1_->LoadPage();
    link_label1_->setText(HelpLinkCaption(HelpPageUrl()));
    ClearEditFields();
  });
  if (!started_) Dictionary.reset();
  return started_;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  RunHandler([this] { FormShow(); });
}

void TForm1::FormShow() {
  // The bar holds both fields at 22 pixels, whatever height their fonts ask.
  edit1_->resize(edit1_->width(), 22);
  edit2_->resize(edit2_->width(), 22);
  // Brought in front of the other windows with the input focus, once.
  raise();
  activateWindow();
  memo1_->setFocus();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!started_ || RunHandler([this] { FormClose(); })) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TForm1::FormClose() {
  if (DictionaryModified &&
      dialogs_->AskYesNo(QString::fromUtf8(kSaveDictionaryQuestion))) {
    SaveDictionaryFile(RequireDictionary());
  }
  SaveMissingWords();
  SaveEditorText(kEditorTextFileName, lines_.Text());
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The link keeps its distance from the bar's right edge.
  link_label1_->adjustSize();
  link_label1_->setGeometry(panel1_->width() - (kDesignWidth - kLinkLeft),
                            kLinkTop, link_label1_->sizeHint().width(),
                            kLinkHeight);
}

void TForm1::WebBrowser1DocumentComplete() {
  if (FileExists(kEditorTextFileName)) {
    const std::u16string text = LoadEditorText(kEditorTextFileName);
    if (text != lines_.Text()) lines_.SetText(text);
  }
  AnnotateAndShow(lines_.LineText(0), *this);
}

void TForm1::Memo1Change() {
  AnnotateAndShow(lines_.LineText(lines_.Caret().line), *this);
}

void TForm1::Memo1KeyDown(int key) {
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
  AnnotateAndShow(text, *this);
}

void TForm1::Memo1MouseUp() {
  std::u16string selected = lines_.SelectedText();
  if (!selected.empty()) {
    AnnotateAndShow(selected, *this);
  } else {
    AnnotateAndShow(lines_.LineText(lines_.Caret().line), *this);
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
  if (AddOrModifyEntry(ToU16(edit1_->text()), ToU16(edit2_->text()))) {
    edit1_->clear();
    edit2_->clear();
  }
}

void TForm1::LinkLabel1LinkClick(const QString& link) {
  // Whether a browser could open it is not reported.
  QDesktopServices::openUrl(QUrl(link));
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
      case Command::kNone:
        break;
    }
  });
}

void TForm1::CreateDataExecute() { CreateData(*this, *this); }

void TForm1::AppDataExecute() { AppData(*this, *this); }

void TForm1::ToJsonExecute() { ExportJson(*this, *this); }

void TForm1::SetBusyCursor() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
}

void TForm1::SetDefaultCursor() {
  while (QApplication::overrideCursor() != nullptr) {
    QApplication::restoreOverrideCursor();
  }
}

void TForm1::ClearEditFields() {
  edit1_->clear();
  edit2_->clear();
}

void TForm1::SetEditFields(std::u16string_view word,
                           std::u16string_view transcription) {
  edit1_->setText(FromU16(word));
  edit2_->setText(FromU16(transcription));
}

void TForm1::ShowStatus(std::u16string_view fragment) {
  web_browser1_->ShowStatus(fragment);
}

void TForm1::DispatchPending() { QCoreApplication::processEvents(); }

}  // namespace orvane
