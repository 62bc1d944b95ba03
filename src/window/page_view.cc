// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/page_view.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

#include "annotation/page.h"
#include "window/fonts.h"

namespace orvane {
namespace {

constexpr char kPageMimeType[] = "text/html;charset=utf-8";
// A drag resizes the view many times; the page is drawn anew once the size
// has stayed this long.
constexpr int kRedrawDelayMilliseconds = 100;

// The view's page: refuses every navigation except the one it is told to
// expect, so the element "return" is always there.
class HeldPage final : public QWebEnginePage {
 public:
  explicit HeldPage(QObject* parent) : QWebEnginePage(parent) {}

  void ExpectPageLoad() { expect_load_ = true; }
  // The address of the one navigation let through: the page's own.
  const QUrl& AcceptedUrl() const { return accepted_url_; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType,
                               bool is_main_frame) override {
    if (!is_main_frame) return false;
    if (!expect_load_) return false;
    expect_load_ = false;
    accepted_url_ = url;
    return true;
  }

 private:
  bool expect_load_ = false;
  QUrl accepted_url_;
};

// The page of `style`. It lives in the program for its whole run; no copy
// is made.
QByteArray PageByteArray(PageStyle style) {
  const std::string_view bytes = PageBytes(style);
  return QByteArray::fromRawData(bytes.data(),
                                 static_cast<qsizetype>(bytes.size()));
}

}  // namespace

QString JsStringLiteral(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  QString literal;
  literal.reserve(static_cast<qsizetype>(text.size()) + 2);
  literal += u'"';
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      literal += u'\\';
      literal += QChar(c);
    } else if (c >= 0x20 && c < 0x7f) {
      literal += QChar(c);
    } else {
      literal += QStringLiteral("\\u");
      for (int shift = 12; shift >= 0; shift -= 4) {
        literal += QChar(kHex[(c >> shift) & 0xf]);
      }
    }
  }
  literal += u'"';
  return literal;
}

PageView::PageView(QWidget* parent, PageStyle style)
    : QWebEngineView(parent),
      style_(style),
      page_bytes_(PageByteArray(style)),
      redraw_timer_(new QTimer(this)) {
  redraw_timer_->setSingleShot(true);
  redraw_timer_->setInterval(kRedrawDelayMilliseconds);
  connect(redraw_timer_, &QTimer::timeout, this, &PageView::Redraw);
  setPage(new HeldPage(this));
  QWebEngineSettings* settings = page()->settings();
  settings->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls,
                         false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  setAcceptDrops(false);

  QWebEngineScript fonts;
  fonts.setName(QStringLiteral("orvane-fonts"));
  fonts.setInjectionPoint(QWebEngineScript::DocumentReady);
  fonts.setWorldId(QWebEngineScript::ApplicationWorld);
  fonts.setSourceCode(PageFontScript());
  page()->scripts().insert(fonts);

  connect(page(), &QWebEnginePage::loadingChanged, this,
          &PageView::OnLoadingChanged);
}

void PageView::LoadPage() {
  page_ready_ = false;
  page_load_pending_ = true;
  PutPage();
}

void PageView::SetPageStyle(PageStyle style) {
  if (style == style_) return;
  style_ = style;
  page_bytes_ = PageByteArray(style);
  if (!page_ready_ && !page_load_pending_) return;  // not loaded yet
  // Put the new page in as if the engine had left the page: the fragment
  // comes back once it is loaded, and Ready is not emitted again.
  if (page_ready_) {
    page_ready_ = false;
    pending_fragment_ = last_fragment_;
  }
  PutPage();
}

void PageView::PutPage() {
  static_cast<HeldPage*>(page())->ExpectPageLoad();
  setContent(page_bytes_, QString::fromLatin1(kPageMimeType));
}

void PageView::ShowStatus(std::u16string_view fragment) {
  const QString literal = JsStringLiteral(fragment);
  last_fragment_ = literal;
  if (!page_ready_) {
    pending_fragment_ = literal;
    return;
  }
  SetReturnContent(literal);
}

void PageView::SetReturnContent(const QString& fragment_literal) {
  page()->runJavaScript(
      QStringLiteral("(function(){var e=document.getElementById(\"return\");"
                     "if(e)e.innerHTML=%1;})()")
          .arg(fragment_literal),
      QWebEngineScript::ApplicationWorld);
}

void PageView::OnLoadingChanged(const QWebEngineLoadingInfo& info) {
  if (info.status() != QWebEngineLoadingInfo::LoadSucceededStatus) return;
  if (info.url() != static_cast<HeldPage*>(page())->AcceptedUrl()) {
    // The engine went to another document without asking HeldPage (it does
    // so for "about:blank"): put the page back with the last fragment.
    if (page_ready_) {
      page_ready_ = false;
      pending_fragment_ = last_fragment_;
      PutPage();
    }
    return;
  }
  if (page_ready_) return;
  page_ready_ = true;
  if (pending_fragment_) {
    SetReturnContent(*pending_fragment_);
    pending_fragment_.reset();
  }
  // Only the completion of the load LoadPage started is reported; putting
  // the page back is not.
  if (page_load_pending_) {
    page_load_pending_ = false;
    emit Ready();
  }
}

void PageView::Redraw() {
  if (page_ready_) SetReturnContent(last_fragment_);
}

void PageView::resizeEvent(QResizeEvent* event) {
  QWebEngineView::resizeEvent(event);
  redraw_timer_->start();
}

QWebEngineView* PageView::createWindow(QWebEnginePage::WebWindowType) {
  return nullptr;
}

void PageView::contextMenuEvent(QContextMenuEvent* event) {
  // Only copying makes sense here: going back, forward or reloading would
  // take the view off its page.
  QMenu menu(this);
  menu.addAction(page()->action(QWebEnginePage::Copy));
  menu.addAction(page()->action(QWebEnginePage::SelectAll));
  if (!menu_actions_.isEmpty()) {
    menu.addSeparator();
    menu.addActions(menu_actions_);
  }
  menu.exec(event->globalPos());
}

void PageView::AddMenuActions(const QList<QAction*>& actions) {
  menu_actions_.append(actions);
}

}  // namespace orvane
