// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/help_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace orvane {

QUrl HelpPageUrl() {
  const QDir program_dir(QCoreApplication::applicationDirPath());
  const QString name = QString::fromLatin1(kHelpPageFileName);
  QString path = program_dir.filePath(name);
  // The copy beside the program wins; otherwise the path is cleaned so ".." is resolved, e.g.
  // /usr/bin/../share/orvane/orvane-help.html becomes /usr/share/orvane/orvane-help.html.
  if (!QFileInfo::exists(path)) {
    path = QDir::cleanPath(
        program_dir.filePath(QStringLiteral("../share/orvane/") + name));
  }
  return QUrl::fromLocalFile(path);
}

QString HelpLinkCaption(const QUrl& url) {
  // Percent-encoded, then HTML-escaped, so a path with spaces or & still forms one valid href.
  return QStringLiteral("<a href=\"%1\">%2</a>")
      .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
           QString::fromUtf8("使用帮助"));
}

}  // namespace orvane
