// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orvane {

// The application's title: the caption of the error box, the message box and
// the question.
inline constexpr char kApplicationTitle[] = "Orvane";

// The text the error box shows for an error's message: the message with a
// full stop added when its last character comes after "." in code order.
QString ErrorBoxText(const QString& message);

// What the user chose after the editor's text could not be saved at close.
enum class FailedSaveChoice {
  kRetry,              // try the same file again
  kSaveElsewhere,      // pick another file and save there
  kQuitWithoutSaving,  // close; the text is lost
  kCancel,             // keep the window open
};

// The modal boxes the window shows. The window owns one; tests give their
// own that records what was shown instead of waiting for a click.
class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // An error box with one OK button; `message` is shown as ErrorBoxText.
  virtual void ShowError(const QString& message) = 0;
  // A message box with one OK button showing `text` as it is.
  virtual void ShowMessage(const QString& text) = 0;
  // A confirmation box with Yes (the default) and No; true for Yes.
  virtual bool AskYesNo(const QString& question) = 0;
  // A warning box after a failed save of the editor's text, showing
  // `message` (as ErrorBoxText) and offering the choices above; Retry is
  // the default, Escape cancels.
  virtual FailedSaveChoice AskAfterFailedSave(const QString& message) = 0;
  // A file dialog for saving a file (the editor's text, a PDF), starting at
  // `suggested`; the chosen file's path, or empty when the user cancelled.
  virtual QString AskSaveFileName(const QString& suggested) = 0;
  // A question box with one button per entry of `choices`, in order;
  // `default_choice` (an index of `choices`) is the default button and what
  // Escape or closing the box gives. Returns the index of the choice.
  virtual int AskChoice(const QString& question, const QStringList& choices,
                        int default_choice) = 0;
};

// Dialogs as QMessageBox boxes over `parent` (may be null), titled with the
// application's title.
class MessageBoxDialogs final : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

  void ShowError(const QString& message) override;
  void ShowMessage(const QString& text) override;
  bool AskYesNo(const QString& question) override;
  FailedSaveChoice AskAfterFailedSave(const QString& message) override;
  QString AskSaveFileName(const QString& suggested) override;
  int AskChoice(const QString& question, const QStringList& choices,
                int default_choice) override;

 private:
  QWidget* parent_;
};

}  // namespace orvane
