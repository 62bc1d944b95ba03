#pragma once

#include <QString>

class QWidget;

namespace orvane {

// The application's title: the caption of the error box, the message box and
// the question.
inline constexpr char kApplicationTitle[] = "Orvane";

// The text the error box shows for an error's message: the message with a
// full stop added when its last character comes after "." in code order.
QString ErrorBoxText(const QString& message);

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
};

// Dialogs as QMessageBox boxes over `parent` (may be null), titled with the
// application's title.
class MessageBoxDialogs final : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

  void ShowError(const QString& message) override;
  void ShowMessage(const QString& text) override;
  bool AskYesNo(const QString& question) override;

 private:
  QWidget* parent_;
};

}  // namespace orvane
