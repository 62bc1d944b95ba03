// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/fonts.h"

#include <QFont>
#include <QStringList>

namespace orvane {
namespace {

struct Substitute {
  const char* family;
  // Installed faces by their full names, best first; Qt takes them as
  // family names, the page's local() as full names, and both agree here.
  const char* stand_ins[3];
  const char* bold_stand_ins[3];
};

constexpr Substitute kSubstitutes[] = {
    {kPhoneticFont,
     {"Charis SIL", "DejaVu Sans", nullptr},
     {"Charis SIL Bold", "DejaVu Sans Bold", nullptr}},
    {kSongFont,
     {"Noto Serif CJK SC", "Noto Sans CJK SC", nullptr},
     {"Noto Serif CJK SC Bold", "Noto Sans CJK SC Bold", nullptr}},
    {kFixedsysFont,
     {"DejaVu Sans Mono", nullptr, nullptr},
     {"DejaVu Sans Mono Bold", nullptr, nullptr}},
    {kVerdanaFont,
     {"DejaVu Sans", nullptr, nullptr},
     {"DejaVu Sans Bold", nullptr, nullptr}},
    {kTahomaFont,
     {"DejaVu Sans", nullptr, nullptr},
     {"DejaVu Sans Bold", nullptr, nullptr}},
};

QString FontFaceRule(const QString& family, const char* const (&faces)[3],
                     const char* weight) {
  QStringList sources = {QStringLiteral("local(\"%1\")").arg(family)};
  for (const char* face : faces) {
    if (face != nullptr) {
      sources << QStringLiteral("local(\"%1\")").arg(QString::fromUtf8(face));
    }
  }
  return QStringLiteral("@font-face{font-family:\"%1\";font-weight:%2;src:%3;}")
      .arg(family, QString::fromLatin1(weight), sources.join(u','));
}

}  // namespace

QFont PixelFont(const char* family, int pixel_height) {
  QFont font(QString::fromUtf8(family));
  font.setPixelSize(pixel_height);
  return font;
}

void InstallFontSubstitutes() {
  for (const Substitute& substitute : kSubstitutes) {
    QStringList stand_ins;
    for (const char* face : substitute.stand_ins) {
      if (face != nullptr) stand_ins << QString::fromUtf8(face);
    }
    QFont::insertSubstitutions(QString::fromUtf8(substitute.family), stand_ins);
  }
}

QString PageFontScript() {
  QString css;
  for (const Substitute& substitute : kSubstitutes) {
    const QString family = QString::fromUtf8(substitute.family);
    css += FontFaceRule(family, substitute.stand_ins, "normal");
    css += FontFaceRule(family, substitute.bold_stand_ins, "bold");
  }
  // The CSS holds only the names above, none with a quote or backslash of
  // its own, so it can stand in a template literal as it is.
  return QStringLiteral(
             "(function(){var s=document.createElement(\"style\");"
             "s.textContent=`%1`;document.head.appendChild(s);})()")
      .arg(css);
}

}  // namespace orvane
