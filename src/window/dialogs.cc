// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace orvane {

QString ErrorBoxText(const QString& message) {
  // QChar compares code units. Only a last character above U+002E gets a full stop. "Cannot open"
  // becomes "Cannot open." but "完成!" stays as it is, since "!" is U+0021. A message ending in "."
  // also stays. An empty message is returned unchanged.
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

FailedSaveChoice MessageBoxDialogs::AskAfterFailedSave(const QString& message) {
  // NoButton starts the box with no standard buttons, so only the four added below appear.
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(kApplicationTitle),
                  ErrorBoxText(message), QMessageBox::NoButton, parent_);
  box.setInformativeText(QString::fromUtf8("编辑器中的文本尚未保存。"));
  QPushButton* retry =
      box.addButton(QString::fromUtf8("重试"), QMessageBox::AcceptRole);
  QPushButton* elsewhere =
      box.addButton(QString::fromUtf8("另存为..."), QMessageBox::ActionRole);
  QPushButton* discard = box.addButton(QString::fromUtf8("不保存并退出"),
                                       QMessageBox::DestructiveRole);
  QPushButton* cancel = box.addButton(QMessageBox::Cancel);
  box.setDefaultButton(retry);
  // With Cancel as the escape button, Escape or closing the box reports the Cancel button and maps
  // to kCancel.
  box.setEscapeButton(cancel);
  box.exec();
  // The clicked button is matched by pointer; a button that matches none of the first three falls
  // through to kCancel.
  if (box.clickedButton() == retry) return FailedSaveChoice::kRetry;
  if (box.clickedButton() == elsewhere) return FailedSaveChoice::kSaveElsewhere;
  if (box.clickedButton() == discard) {
    return FailedSaveChoice::kQuitWithoutSaving;
  }
  return FailedSaveChoice::kCancel;
}

QString MessageBoxDialogs::AskSaveFileName(const QString& suggested) {
  // QFileDialog gives an empty string when the user cancels, which callers take as "no file
  // chosen".
  return QFileDialog::getSaveFileName(
      parent_, QString::fromUtf8(kApplicationTitle), suggested);
}

int MessageBoxDialogs::AskChoice(const QString& question,
                                 const QStringList& choices,
                                 int default_choice) {
  QMessageBox box(QMessageBox::Question, QString::fromUtf8(kApplicationTitle),
                  question, QMessageBox::NoButton, parent_);
  QList<QPushButton*> buttons;
  for (const QString& choice : choices) {
    // Every choice has the same role; a choice is identified only by its position in `buttons`,
    // which follows the order of `choices`.
    buttons.append(box.addButton(choice, QMessageBox::AcceptRole));
  }
  // An out-of-range default sets neither a default button nor an escape button.
  if (default_choice >= 0 && default_choice < buttons.size()) {
    box.setDefaultButton(buttons[default_choice]);
    box.setEscapeButton(buttons[default_choice]);
  }
  box.exec();
  // indexOf gives -1 when the clicked button is not among `buttons`, and then `default_choice` is
  // returned as it was given.
  const int chosen = static_cast<int>(
      buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
  return chosen >= 0 ? chosen : default_choice;
}

}  // namespace orvane
