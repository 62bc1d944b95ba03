#include "window/entry_bar.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "window/fonts.h"
#include "window/help_page.h"
#include "window/qt_text.h"

namespace orvane {
namespace {

// Sizes as designed, in pixels.
constexpr int kBarHeight = 26;
constexpr int kFieldHeight = 22;
constexpr int kLinkTop = 8;
constexpr int kLinkHeight = 17;
// The link keeps this distance between its left edge and the bar's right
// edge when the window is resized (686 wide as designed, link at 629).
constexpr int kLinkRightDistance = 686 - 629;

}  // namespace

EntryBar::EntryBar(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("Panel1"));
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setFixedHeight(kBarHeight);

  edit1_ = new QLineEdit(this);
  edit1_->setObjectName(QStringLiteral("Edit1"));
  edit1_->setFont(PixelFont(kVerdanaFont, 15));
  edit1_->setGeometry(3, 2, 156, kFieldHeight);
  edit1_->setText(QStringLiteral("Edit1"));

  edit2_ = new QLineEdit(this);
  edit2_->setObjectName(QStringLiteral("Edit2"));
  edit2_->setFont(PixelFont(kPhoneticFont, 19));
  QPalette red = edit2_->palette();
  red.setColor(QPalette::Text, Qt::red);
  edit2_->setPalette(red);
  edit2_->setGeometry(162, 2, 156, kFieldHeight);
  edit2_->setText(QStringLiteral("Edit2"));

  button1_ = new QPushButton(QString::fromUtf8("添加或修改"), this);
  button1_->setObjectName(QStringLiteral("Button1"));
  button1_->setGeometry(324, 1, 82, 24);

  link_label1_ = new QLabel(QStringLiteral("Link"), this);
  link_label1_->setObjectName(QStringLiteral("LinkLabel1"));
  link_label1_->setTextFormat(Qt::RichText);
  link_label1_->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                        Qt::LinksAccessibleByKeyboard);
  link_label1_->setFocusPolicy(Qt::TabFocus);
  link_label1_->setOpenExternalLinks(false);

  connect(button1_, &QPushButton::clicked, this, &EntryBar::AddRequested);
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

void EntryBar::SetHelpLink(const QUrl& url) {
  link_label1_->setText(HelpLinkCaption(url));
}

void EntryBar::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  link_label1_->adjustSize();
  link_label1_->setGeometry(width() - kLinkRightDistance, kLinkTop,
                            link_label1_->sizeHint().width(), kLinkHeight);
}

}  // namespace orvane
