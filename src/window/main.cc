// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QStringList>
#include <QtGlobal>

#include "common/platform.h"
#include "window/fonts.h"
#include "window/single_instance.h"
#include "window/translations.h"
#include "window/unit1.h"

int main(int argc, char** argv) {
  // Chromium refuses to start its sandbox as root; only then is it off.
  if (orvane::platform::RunsAsSuperuser())
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QApplication::setOrganizationName(
      QString::fromUtf8(orvane::kApplicationTitle));
  QApplication::setApplicationName(
      QString::fromUtf8(orvane::kApplicationTitle));

  // A window already open on this working directory comes forward instead.
  orvane::SingleInstance instance;
  if (!instance.Claim()) return 0;

  orvane::InstallQtTranslations(app);
  orvane::InstallFontSubstitutes();

  orvane::TForm1 form;
  QObject::connect(&instance, &orvane::SingleInstance::ActivationRequested,
                   &form, [&form] { orvane::BringToFront(form); });
  // The launcher's sign that it chose the first dictionary by the locale.
  if (QApplication::arguments().contains(QStringLiteral("--choose-accent"))) {
    form.AskAccentAtStart();
  }
  if (!form.FormCreate()) return 1;
  form.show();
  return QApplication::exec();
}
