// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

namespace orvane {

// The fonts the window and the page name, which a Linux desktop rarely has.
inline constexpr char kPhoneticFont[] = "Kingsoft Phonetic Plain";
inline constexpr char kSongFont[] = "宋体";
inline constexpr char kFixedsysFont[] = "Fixedsys";
inline constexpr char kVerdanaFont[] = "Verdana";
inline constexpr char kTahomaFont[] = "Tahoma";

// The font `family` at a character height of `pixel_height` pixels.
QFont PixelFont(const char* family, int pixel_height);

// Tells Qt which installed fonts stand in for the named ones: an IPA font
// (Charis SIL, DejaVu Sans) for the phonetic font, a Chinese serif for
// "宋体", DejaVu Sans Mono for "Fixedsys" and DejaVu Sans for Verdana and
// Tahoma. A named font that is installed is still used itself. Call once,
// after the QApplication exists.
void InstallFontSubstitutes();

// A script, run when the page's document is ready, that gives the page's
// font names the same stand-ins through @font-face rules whose first source
// is the named font itself.
QString PageFontScript();

}  // namespace orvane
