#include <QApplication>
#include <QtGlobal>

#include "common/platform.h"
#include "window/fonts.h"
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
  orvane::InstallQtTranslations(app);
  orvane::InstallFontSubstitutes();

  orvane::TForm1 form;
  if (!form.FormCreate()) return 1;
  form.show();
  return QApplication::exec();
}
