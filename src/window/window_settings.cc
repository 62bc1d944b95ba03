// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/window_settings.h"

#include <QSettings>
#include <QString>

namespace orvane {
namespace {

// Read with a default of true, so guesses are on until the user turns them off.
constexpr char kGuessesKey[] = "view/guesses";
// Stored as a flag for the classic look; an absent key reads as false, which gives the readable
// page.
constexpr char kClassicPageKey[] = "view/classic_page";
constexpr char kAccentKey[] = "dictionary/accent";
constexpr char kAmericanValue[] = "us";
constexpr char kBritishValue[] = "gb";

}  // namespace

bool GuessesEnabled() { return QSettings().value(kGuessesKey, true).toBool(); }

void SetGuessesEnabled(bool enabled) {
  QSettings().setValue(kGuessesKey, enabled);
}

PageStyle ChosenPageStyle() {
  return QSettings().value(kClassicPageKey, false).toBool()
             ? PageStyle::kClassic
             : PageStyle::kReadable;
}

void SetChosenPageStyle(PageStyle style) {
  QSettings().setValue(kClassicPageKey, style == PageStyle::kClassic);
}

// A missing key reads as an empty string, which matches neither code, and so does any other stored
// text; both give no accent.
std::optional<DictionaryAccent> RememberedAccent() {
  const QString value = QSettings().value(kAccentKey).toString();
  if (value == QLatin1String(kAmericanValue)) {
    return DictionaryAccent::kAmerican;
  }
  if (value == QLatin1String(kBritishValue)) return DictionaryAccent::kBritish;
  return std::nullopt;
}

// Every accent other than kBritish is stored as the American code.
void RememberAccent(DictionaryAccent accent) {
  QSettings().setValue(kAccentKey, accent == DictionaryAccent::kBritish
                                       ? kBritishValue
                                       : kAmericanValue);
}

}  // namespace orvane
