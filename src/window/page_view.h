// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebEngineLoadingInfo>
#include <QWebEngineView>
#include <optional>
#include <string_view>

#include "annotation/page.h"

class QAction;

namespace orvane {

// `text` as a JavaScript string literal in double quotes: quote, backslash
// and every character outside printable ASCII are written as escapes, so no
// text can end the literal or the script around it.
QString JsStringLiteral(std::u16string_view text);

// The HTML view WebBrowser1. It shows one page, the program's page
// "Resource_1" (PageBytes), and stays on it: every navigation but the load that
// LoadPage starts is refused (links, drops, reloads), no new window is
// opened, and should the engine still leave the page (for "about:blank"),
// the page is put back with the fragment it showed. Scripts of the page itself
// do not run; the view's own scripts run in a world of their own.
class PageView : public QWebEngineView {
  Q_OBJECT

 public:
  // The view starts with the page of `style`.
  explicit PageView(QWidget* parent = nullptr,
                    PageStyle style = PageStyle::kReadable);

  // Changes the look of the page: the page of `style` takes the place of
  // the current one with the fragment it showed, without a new Ready. Before
  // the first LoadPage it only chooses the page that LoadPage puts in.
  void SetPageStyle(PageStyle style);
  PageStyle page_style() const { return style_; }

  // Puts the page "Resource_1" into the view. The page is ready when Ready
  // is emitted.
  void LoadPage();

  // Replaces the content of the page's element "return" by `fragment`,
  // inserted as markup. Before the page is ready the last fragment waits
  // and is shown as soon as it is.
  void ShowStatus(std::u16string_view fragment);

  // True once the page that LoadPage put in has been loaded.
  bool IsPageReady() const { return page_ready_; }

  // Puts the fragment shown last into the page again, so that the engine
  // lays it out and paints it anew. Runs by itself shortly after the view
  // has been resized.
  void Redraw();

  // Actions the context menu offers after its own, in this order (a
  // separator action separates). They stay owned by the caller and must
  // outlive the view's menus.
  void AddMenuActions(const QList<QAction*>& actions);

 signals:
  // The page that LoadPage put into the view has been loaded. Emitted once
  // per LoadPage; later completions of the engine do not emit it.
  void Ready();

 protected:
  QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PutPage();
  void OnLoadingChanged(const QWebEngineLoadingInfo& info);
  void SetReturnContent(const QString& fragment_literal);

  PageStyle style_;
  QByteArray page_bytes_;           // the page, PageBytes(style_)
  bool page_load_pending_ = false;  // Ready is still to be emitted
  bool page_ready_ = false;
  QTimer* redraw_timer_;                            // after a resize
  std::optional<QString> pending_fragment_;         // waits for the page
  QString last_fragment_ = QStringLiteral("\"\"");  // shown last
  QList<QAction*> menu_actions_;                    // AddMenuActions
};

}  // namespace orvane
