// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/settings_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "window/window_settings.h"

namespace orvane {
namespace {

// Adds a checkable item at the end of `menu`; the object name gives each item a fixed handle apart
// from its Chinese text.
QAction* NewCheckable(QMenu* menu, const char* text, const char* name) {
  QAction* action = menu->addAction(QString::fromUtf8(text));
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  return action;
}

}  // namespace

SettingsMenu::SettingsMenu(QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("SettingsButton"));
  setText(QString::fromUtf8("设置"));
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* menu = new QMenu(this);
  setMenu(menu);

  guesses_ = NewCheckable(menu, "显示猜测的音标 (词典中没有的词)", "Guesses");
  guesses_->setChecked(GuessesEnabled());
  classic_page_ = NewCheckable(menu, "经典页面样式", "ClassicPage");
  classic_page_->setChecked(ChosenPageStyle() == PageStyle::kClassic);
  menu->addSeparator();
  american_ = NewCheckable(menu, "美式音标 (American)", "AmericanAccent");
  british_ = NewCheckable(menu, "英式音标 (British)", "BritishAccent");
  // In the exclusive group, checking one accent unchecks the other. American starts checked to
  // match the initial `shown_accent_`.
  auto* accents = new QActionGroup(this);
  accents->addAction(american_);
  accents->addAction(british_);
  american_->setChecked(true);

  connect(guesses_, &QAction::toggled, this, [this](bool enabled) {
    SetGuessesEnabled(enabled);
    emit GuessesChanged(enabled);
  });
  connect(classic_page_, &QAction::toggled, this, [this](bool classic) {
    const PageStyle style =
        classic ? PageStyle::kClassic : PageStyle::kReadable;
    SetChosenPageStyle(style);
    emit PageStyleChanged(style);
  });
  connect(accents, &QActionGroup::triggered, this, [this](QAction* action) {
    const DictionaryAccent wanted = action == british_
                                        ? DictionaryAccent::kBritish
                                        : DictionaryAccent::kAmerican;
    // The mark stays on the dictionary's accent until the switch is done.
    ShowAccent(shown_accent_);
    // Example: the dictionary is American and the user picks British. The mark returns to American
    // and `AccentRequested(kBritish)` is emitted. Picking the accent already shown emits nothing.
    if (wanted != shown_accent_) emit AccentRequested(wanted);
  });
}

void SettingsMenu::ShowAccent(DictionaryAccent accent) {
  shown_accent_ = accent;
  AccentAction(accent)->setChecked(true);
}

// Any accent other than kBritish maps to the American item.
QAction* SettingsMenu::AccentAction(DictionaryAccent accent) const {
  return accent == DictionaryAccent::kBritish ? british_ : american_;
}

}  // namespace orvane
