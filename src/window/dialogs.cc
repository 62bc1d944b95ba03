#include "window/dialogs.h"

#include <QMessageBox>

namespace orvane {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > QChar(u'.')) {
    return message + u'.';
  }
  return message;
}

void MessageBoxDialogs::ShowError(const QString& message) {
  QMessageBox::critical(parent_, QString::fromUtf8(kApplicationTitle),
                        ErrorBoxText(message));
}

void MessageBoxDialogs::ShowMessage(const QString& text) {
  QMessageBox::information(parent_, QString::fromUtf8(kApplicationTitle), text);
}

bool MessageBoxDialogs::AskYesNo(const QString& question) {
  return QMessageBox::question(parent_, QString::fromUtf8(kApplicationTitle),
                               question, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

}  // namespace orvane
