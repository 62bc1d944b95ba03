// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>

namespace orvane {

// The usage-help page that ships with the program.
inline constexpr char kHelpPageFileName[] = "orvane-help.html";

// Its address: the page beside the program when it is there (the build
// tree), else in ../share/orvane/ relative to the program (an install). The
// address is formed even when neither file exists.
QUrl HelpPageUrl();

// The caption of the help link: an anchor to `url` with the text "使用帮助".
QString HelpLinkCaption(const QUrl& url);

}  // namespace orvane
