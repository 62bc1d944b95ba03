// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolButton>

#include "annotation/page.h"
#include "maintenance/accent_switch.h"

class QAction;

namespace orvane {

// The button "设置" of the entry bar and its menu: guesses on or off, the
// classic page, and the accent of the dictionary (American or British).
// The two switches are remembered (window_settings.h) as soon as the user
// flips them; the menu starts from the remembered values. The accent items
// only ask: the window switches the dictionary and then tells the menu which
// accent it has (ShowAccent).
class SettingsMenu final : public QToolButton {
  Q_OBJECT

 public:
  explicit SettingsMenu(QWidget* parent = nullptr);

  // Marks the accent the loaded dictionary has.
  void ShowAccent(DictionaryAccent accent);

  QAction* GuessesAction() const { return guesses_; }
  QAction* ClassicPageAction() const { return classic_page_; }
  QAction* AccentAction(DictionaryAccent accent) const;

 signals:
  void GuessesChanged(bool enabled);
  void PageStyleChanged(PageStyle style);
  // The user picked the accent the dictionary does not have.
  void AccentRequested(DictionaryAccent accent);

 private:
  QAction* guesses_;
  QAction* classic_page_;
  QAction* american_;
  QAction* british_;
  DictionaryAccent shown_accent_ = DictionaryAccent::kAmerican;
};

}  // namespace orvane
