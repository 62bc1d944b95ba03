// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/entry_bar.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTimer>

#include "window/fonts.h"
#include "window/help_page.h"
#include "window/ipa_palette.h"
#include "window/qt_text.h"

namespace orvane {
namespace {

// Widths as designed, in pixels.
constexpr int kFieldWidth = 156;
// A minimum only: the button may grow to fit its caption.
constexpr int kButtonWidth = 82;
// The link keeps this distance from the bar's right edge.
constexpr int kLinkRightMargin = 12;
// How long the confirmation of a stored entry stays.
constexpr int kConfirmationMilliseconds = 4000;
// How long a notice (no sound device, a PDF saved) stays.
constexpr int kNoticeMilliseconds = 10000;

// Builds one of the two fields with the shared fixed width; its height is left to the layout, and
// the object name is also its initial text.
QLineEdit* NewField(const char* name, const QFont& font, const char* hint,
                    QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFont(font);
  field->setFixedWidth(kFieldWidth);
  // Both fields take the bar's height, which the taller font sets.
  field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  field->setPlaceholderText(QString::fromUtf8(hint));
  field->setText(QString::fromLatin1(name));
  return field;
}

}  // namespace

EntryBar::EntryBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Panel1"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  // Verdana at 15 px for the word, the phonetic font at 19 px for the transcription; the larger
  // one decides the bar's height.
  edit1_ = NewField("Edit1", PixelFont(kVerdanaFont, 15), "单词", this);
  edit2_ = NewField("Edit2", PixelFont(kPhoneticFont, 19), "音标", this);
  // A copy of the field's own palette with only the text colour changed, so the rest of its look
  // stays.
  QPalette red = edit2_->palette();
  red.setColor(QPalette::Text, Qt::red);
  edit2_->setPalette(red);
  // The palette is given edit2_, so its symbols go into the transcription field.
  palette_ = new IpaPalette(edit2_, this);

  button1_ = new QPushButton(QString::fromUtf8("添加或修改"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setMinimumWidth(kButtonWidth);

  confirmation_ = new QLabel(this);
  confirmation_->setObjectName(QStringLiteral("Confirmation"));
  // A long entry is cut at the bar's room rather than widening the window.
  confirmation_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  confirmation_timer_ = new QTimer(this);
  confirmation_timer_->setSingleShot(true);
  confirmation_timer_->setInterval(kConfirmationMilliseconds);
  // The label is the connection's context, so the lambda cannot run after the label is gone; the
  // tooltip is cleared too, so a notice's full text goes with it.
  connect(confirmation_timer_, &QTimer::timeout, confirmation_, [this] {
    confirmation_->clear();
    confirmation_->setToolTip(QString());
  });

  link_label1_ = new QLabel(QStringLiteral("Link"), this);
  link_label1_->setObjectName(QStringLiteral("LinkLabel1"));
  link_label1_->setTextFormat(Qt::RichText);
  // Mouse and keyboard can activate the link, and TabFocus lets Tab reach it; with external
  // opening off, activation only emits linkActivated, which is passed on as HelpRequested.
  link_label1_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                        Qt::LinksAccessibleByKeyboard);
  link_label1_->setFocusPolicy(Qt::TabFocus);
  link_label1_->setOpenExternalLinks(false);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(2, 1, 2, 1);
  layout->setSpacing(3);
  layout->addWidget(edit1_);
  layout->addWidget(edit2_);
  layout->addWidget(palette_);
  layout->addWidget(button1_);
  // Stretch factor 1: the confirmation takes all spare width, which keeps the link at the right,
  // before the fixed margin.
  layout->addWidget(confirmation_, 1);
  layout->addWidget(link_label1_);
  layout->addSpacing(kLinkRightMargin);

  // Button, Enter in the word field and Enter in the transcription field all end in the one signal
  // AddRequested.
  connect(button1_, &QPushButton::clicked, this, &EntryBar::AddRequested);
  connect(edit1_, &QLineEdit::returnPressed, this, &EntryBar::AddRequested);
  connect(edit2_, &QLineEdit::returnPressed, this, &EntryBar::AddRequested);
  connect(link_label1_, &QLabel::linkActivated, this, &EntryBar::HelpRequested);
}

std::u16string EntryBar::Word() const { return ToU16(edit1_->text()); }

std::u16string EntryBar::Transcription() const { return ToU16(edit2_->text()); }

void EntryBar::SetFields(std::u16string_view word,
                         std::u16string_view transcription) {
  edit1_->setText(ToQString(word));
  edit2_->setText(ToQString(transcription));
}

void EntryBar::ClearFields() {
  edit1_->clear();
  edit2_->clear();
}

void EntryBar::ConfirmStored(std::u16string_view word,
                             std::u16string_view transcription) {
  // Confirmation and notice share one label and one timer, so the format and tooltip a notice may
  // have set are reset here.
  confirmation_->setTextFormat(Qt::AutoText);
  confirmation_->setToolTip(QString());
  confirmation_->setText(QString::fromUtf8("已存入词典: %1 [%2]")
                             .arg(ToQString(word), ToQString(transcription)));
  // start(ms) sets the interval and restarts, so a new message replaces the old one with its own
  // full time: a confirmation after a 10000 ms notice lasts 4000 ms.
  confirmation_timer_->start(kConfirmationMilliseconds);
}

void EntryBar::ShowNotice(const QString& text) {
  // Plain text, so a path holding characters such as < or & is shown exactly as given.
  confirmation_->setTextFormat(Qt::PlainText);
  confirmation_->setText(text);
  // A long notice (a PDF's path) is cut at the bar's room: the pointer
  // shows it whole.
  confirmation_->setToolTip(text);
  confirmation_timer_->start(kNoticeMilliseconds);
}

void EntryBar::AddTool(QWidget* tool) {
  // The cast relies on the constructor's QHBoxLayout; inserting at the link's index puts each tool
  // just before the link, so tools A then B give A, B, link.
  auto* bar = static_cast<QHBoxLayout*>(layout());
  bar->insertWidget(bar->indexOf(link_label1_), tool);
}

void EntryBar::SetHelpLink(const QUrl& url) {
  // Only the caption changes; activation still goes through linkActivated to HelpRequested.
  link_label1_->setText(HelpLinkCaption(url));
}

}  // namespace orvane
