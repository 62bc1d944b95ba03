// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <functional>
#include <string_view>
#include <vector>

#include "guesser/readings.h"

class QTimer;
class QWebChannel;

namespace orvane {

class PageView;

// What the user does with the words the view shows. A script in the view's
// own world (never the page's; the page's scripts stay off) finds the word
// under a click or under the resting pointer, a ruby's base word or a run
// of letters, digits, apostrophes and hyphens in plain text, and reports
// it through a QWebChannel that only that world sees. Words travel as data,
// never as script, so no text can run code.
//
// A click on a word emits WordClicked and, like the pointer resting on a
// word with a transcription, shows the word's readings in a small popup
// over the page when it has readings besides the one shown (the popup lives
// outside the element "return", whose content stays as it was shown). The
// pointer's rest is timed here, from the widget's mouse moves, and told to
// the script.
class ViewInteraction final : public QObject {
  Q_OBJECT

 public:
  // The readings of `word` to list when the view shows `shown` over it
  // (empty for a word without a transcription), the shown one first;
  // nothing when it has no other reading.
  using ReadingsSource = std::function<std::vector<Reading>(
      std::u16string_view word, std::u16string_view shown)>;

  // Installs the script and the channel in `view`, before its page loads.
  explicit ViewInteraction(PageView* view, ReadingsSource readings);

  // Where the readings of the popups come from.
  const ReadingsSource& readings() const { return readings_; }

  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // A word of the view was clicked.
  void WordClicked(const QString& word);

 private:
  // Watches `widget`, a widget of the view's that takes the mouse.
  void Watch(QObject* widget);
  // Tells the script where the pointer rests, in the page's pixels; a
  // negative point when it has left the view.
  void TellHover(QPoint point);

  PageView* view_;
  ReadingsSource readings_;
  QWebChannel* channel_;
  QTimer* hover_timer_;  // runs while the pointer has not moved for long
  QPoint hover_point_;   // where it rests, in the widget's pixels
};

}  // namespace orvane
