// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/view_interaction.h"

#include <QChildEvent>
#include <QFile>
#include <QMouseEvent>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

#include "window/page_view.h"
#include "window/qt_text.h"

namespace orvane {
namespace {

// The longest word the view reports; anything longer is no word a learner
// clicked.
constexpr qsizetype kMaxWordLength = 64;
// How long the pointer rests on a word before its readings show.
constexpr int kHoverMilliseconds = 300;

// The view's script. It runs in the program's own world, where the channel
// is; `orvane` is the bridge below. The popup is built with textContent, so
// what it lists is shown as text.
constexpr char kInteractionScript[] = R"JS(
(function () {
  'use strict';
  var bridge = null;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    bridge = channel.objects.orvane;
  });
  var WORD_CHAR = /[0-9A-Za-z\u00c0-\u024f'\u2019-]/;
  var popup = null;    // the readings popup, made on first use
  var current = null;  // the word the popup is for, or is being asked for
  var asked = 0;       // numbers the questions; only the last one's answer shows

  function words() { return document.getElementById('return'); }

  function inside(box, x, y) {
    return x >= box.left - 2 && x <= box.right + 2 &&
           y >= box.top - 2 && y <= box.bottom + 2;
  }

  function rubyOf(target) {
    var root = words();
    if (!root || !target || !target.closest) return null;
    var ruby = target.closest('ruby');
    return ruby && root.contains(ruby) ? ruby : null;
  }

  function rubyWord(ruby) {
    var rb = ruby.querySelector('rb');
    var rt = ruby.querySelector('rt');
    return {word: rb ? rb.textContent : '', shown: rt ? rt.textContent : '',
            box: ruby.getBoundingClientRect(), ruby: ruby};
  }

  // The word at a point of the view: a ruby's word, else the run of word
  // characters of the text under the point.
  function wordAt(target, x, y) {
    var ruby = rubyOf(target);
    if (ruby) return rubyWord(ruby);
    var root = words();
    var range = document.caretRangeFromPoint(x, y);
    if (!root || !range) return null;
    var node = range.startContainer;
    if (node.nodeType !== Node.TEXT_NODE || !root.contains(node)) return null;
    var text = node.data, start = range.startOffset, end = start;
    while (start > 0 && WORD_CHAR.test(text.charAt(start - 1))) start--;
    while (end < text.length && WORD_CHAR.test(text.charAt(end))) end++;
    if (start === end) return null;
    var span = document.createRange();
    span.setStart(node, start);
    span.setEnd(node, end);
    var box = span.getBoundingClientRect();
    if (!inside(box, x, y)) return null;
    return {word: text.substring(start, end), shown: '', box: box, ruby: null};
  }

  function hide() {
    current = null;
    asked++;
    if (popup) popup.style.display = 'none';
  }

  function makePopup() {
    var style = document.createElement('style');
    style.textContent =
        '#orvane-readings{position:absolute;z-index:2147483647;display:none;' +
        'pointer-events:none;white-space:nowrap;padding:3px 8px;' +
        'background:#fffff0;color:#333;border:1px solid #b8b090;' +
        'border-radius:3px;box-shadow:0 2px 6px rgba(0,0,0,.25);' +
        'font:14px/1.5 "Verdana",sans-serif;text-align:left}' +
        '#orvane-readings .word{font-weight:bold}' +
        '#orvane-readings .t{font-family:"Kingsoft Phonetic Plain";' +
        'font-size:16px;color:#c00}' +
        '#orvane-readings .l{color:#777;font-style:italic;margin-left:.7em}';
    document.head.appendChild(style);
    popup = document.createElement('div');
    popup.id = 'orvane-readings';
    document.body.appendChild(popup);
  }

  function show(w, readings) {
    if (!popup) makePopup();
    popup.textContent = '';
    var head = document.createElement('div');
    head.className = 'word';
    head.textContent = w.word;
    popup.appendChild(head);
    readings.forEach(function (r) {
      var line = document.createElement('div');
      var t = document.createElement('span');
      t.className = 't';
      t.textContent = r.t;
      line.appendChild(t);
      if (r.l) {
        var l = document.createElement('span');
        l.className = 'l';
        l.textContent = r.l;
        line.appendChild(l);
      }
      popup.appendChild(line);
    });
    popup.style.display = 'block';
    var width = popup.offsetWidth, height = popup.offsetHeight;
    var left = Math.max(0, Math.min(w.box.left, window.innerWidth - width - 4));
    var top = w.box.bottom + 4;
    if (top + height > window.innerHeight && w.box.top - height - 4 >= 0)
      top = w.box.top - height - 4;
    popup.style.left = (left + window.scrollX) + 'px';
    popup.style.top = (top + window.scrollY) + 'px';
  }

  function ask(w) {
    hide();
    current = w;
    var question = asked;
    if (!bridge || !w.word) return;
    bridge.Readings(w.word, w.shown, function (readings) {
      if (question !== asked) return;
      if (readings && readings.length) show(w, readings);
    });
  }

  // The pointer's moves come from the program (HoverAt below): the engine
  // hands a page's mousemove on only with its next frame, which a page at
  // rest may not draw for a long time.
  document.addEventListener('mousemove', function (e) {
    if (current && !inside(current.box, e.clientX, e.clientY)) hide();
  }, true);

  // The pointer rests at (x, y) of the view, or has left it (negative).
  window.orvaneHoverAt = function (x, y) {
    var ruby = x < 0 ? null : rubyOf(document.elementFromPoint(x, y));
    if (!ruby) {
      if (current && (x < 0 || !inside(current.box, x, y))) hide();
      return;
    }
    if (current && current.ruby === ruby) return;
    ask(rubyWord(ruby));
  };

  document.addEventListener('click', function (e) {
    if (e.button !== 0 || !bridge) return;
    var selection = window.getSelection();
    if (selection && !selection.isCollapsed) return;
    var w = wordAt(e.target, e.clientX, e.clientY);
    if (!w) return;
    bridge.Click(w.word);
    ask(w);
  }, true);

  window.addEventListener('scroll', hide, true);
  window.addEventListener('resize', hide, true);
  document.addEventListener('DOMContentLoaded', function () {
    document.documentElement.addEventListener('mouseleave', hide);
    var root = words();
    if (root) new MutationObserver(hide).observe(root, {childList: true});
  });
})();
)JS";

// Reads the web channel's own script from Qt's resources. It is prepended to the interaction
// script, which builds a QWebChannel as soon as the document is created. An unreadable resource
// gives an empty string.
QString ChannelLibrary() {
  QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  if (!library.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(library.readAll());
}

// What the script sees of the program: two calls with text arguments.
class ViewBridge final : public QObject {
  Q_OBJECT

 public:
  // The bridge is a child of the interaction, so Qt deletes it along with the interaction. Its
  // interaction_ pointer therefore stays valid for as long as the script can call it.
  explicit ViewBridge(ViewInteraction* interaction)
      : QObject(interaction), interaction_(interaction) {}

  // A word was clicked.
  Q_INVOKABLE void Click(const QString& word) {
    // The length limit is checked after trimming. For example, " cat " is emitted as "cat", while
    // blanks alone or a run longer than 64 characters emit nothing.
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > kMaxWordLength) return;
    emit interaction_->WordClicked(trimmed);
  }

  // The popup's lines for `word` under `shown`: objects {t, l}, transcription
  // and label; none when the word has no other reading.
  Q_INVOKABLE QVariantList Readings(const QString& word, const QString& shown) {
    // An empty list makes the script's ask() show no popup, since it only calls show() when the
    // list has a length. The same happens for an oversized word and for a missing readings source.
    QVariantList lines;
    // This length check is on the word as the script sent it, before trimming. The lookup below
    // uses the trimmed word, together with the transcription the ruby shows.
    if (word.size() > kMaxWordLength || !interaction_->readings()) {
      return lines;
    }
    for (const Reading& reading :
         interaction_->readings()(ToU16(word.trimmed()), ToU16(shown))) {
      // The keys "t" and "l" are the r.t and r.l that show() reads. An empty label arrives as '',
      // which is falsy in the script, so that line gets no label span.
      lines.append(
          QVariantMap{{QStringLiteral("t"), ToQString(reading.transcription)},
                      {QStringLiteral("l"), ToQString(reading.label)}});
    }
    return lines;
  }

 private:
  ViewInteraction* interaction_;
};

}  // namespace

// The bridge is registered under "orvane" before the channel goes to the page. The script is
// injected into the same ApplicationWorld as the channel, because that is where its
// qt.webChannelTransport and channel.objects.orvane are found.
ViewInteraction::ViewInteraction(PageView* view, ReadingsSource readings)
    : QObject(view),
      view_(view),
      readings_(std::move(readings)),
      channel_(new QWebChannel(this)),
      hover_timer_(new QTimer(this)) {
  // Every mouse move restarts this single-shot timer. The page is told of a point only once the
  // pointer has rested there for 300 ms, and then only the last point counts.
  hover_timer_->setSingleShot(true);
  hover_timer_->setInterval(kHoverMilliseconds);
  connect(hover_timer_, &QTimer::timeout, this,
          [this] { TellHover(hover_point_); });
  // The engine's widget that takes the mouse comes and goes with the page.
  Watch(view);
  // Children that exist now are watched here. Those the view gains later are picked up by the
  // ChildAdded case in eventFilter.
  for (QObject* child : view->children()) Watch(child);

  channel_->registerObject(QStringLiteral("orvane"), new ViewBridge(this));
  view->page()->setWebChannel(channel_, QWebEngineScript::ApplicationWorld);

  QWebEngineScript script;
  script.setName(QStringLiteral("orvane-interaction"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::ApplicationWorld);
  script.setSourceCode(ChannelLibrary() +
                       QString::fromUtf8(kInteractionScript));
  view->page()->scripts().insert(script);
}

void ViewInteraction::Watch(QObject* widget) {
  // Only widgets get the filter, since mouse and leave events arrive at widgets. Other child
  // objects are passed over.
  if (widget->isWidgetType()) widget->installEventFilter(this);
}

// The filter always returns false, so every event still reaches the engine's widget and the page
// sees its clicks and moves. The filter only observes them.
bool ViewInteraction::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      // New children are watched only when they are added to the view itself. A widget added
      // deeper down, under one of its children, gets no filter.
      if (watched == view_) {
        Watch(static_cast<QChildEvent*>(event)->child());
      }
      break;
    case QEvent::MouseMove: {
      const auto* move = static_cast<QMouseEvent*>(event);
      // A move with a button held, such as a drag or a text selection, cancels any pending hover.
      // It does not record a new point.
      if (move->buttons() != Qt::NoButton) {
        hover_timer_->stop();
        break;
      }
      // The point is in the coordinates of the widget that received the move. TellHover later
      // scales it to the page's coordinates.
      hover_point_ = move->position().toPoint();
      hover_timer_->start();
      break;
    }
    case QEvent::Leave:
      // A Leave sent to the view itself is ignored. Only leaving a watched child tells the page
      // (-1, -1), which orvaneHoverAt takes as the pointer gone and hides the popup.
      if (watched != view_) {
        hover_timer_->stop();
        TellHover(QPoint(-1, -1));
      }
      break;
    default:
      break;
  }
  return false;
}

void ViewInteraction::TellHover(QPoint point) {
  // Widget pixels are divided by the zoom to get the page's CSS pixels. For example, at zoom 1.5
  // the point (150, 90) becomes (100, 60). A negative coordinate is kept as -1 so the script still
  // reads it as having left.
  const double zoom = view_->zoomFactor();
  const int x = point.x() < 0 ? -1 : static_cast<int>(point.x() / zoom);
  const int y = point.y() < 0 ? -1 : static_cast<int>(point.y() / zoom);
  // The guard makes the call do nothing on a page where the script has not yet defined
  // orvaneHoverAt. The call runs in ApplicationWorld, where that function lives.
  view_->page()->runJavaScript(
      QStringLiteral("window.orvaneHoverAt && window.orvaneHoverAt(%1, %2)")
          .arg(x)
          .arg(y),
      QWebEngineScript::ApplicationWorld);
}

}  // namespace orvane

#include "view_interaction.moc"
