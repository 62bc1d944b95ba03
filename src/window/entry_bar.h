#pragma once

#include <QFrame>
#include <QString>
#include <QUrl>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace orvane {

// The bar Panel1 under the editor: the word field Edit1, the transcription
// field Edit2, the add-or-modify button Button1 and the help link
// LinkLabel1. It only shows and reports; what a click does is the window's.
class EntryBar final : public QFrame {
  Q_OBJECT

 public:
  explicit EntryBar(QWidget* parent = nullptr);

  QLineEdit* WordField() const { return edit1_; }
  QLineEdit* TranscriptionField() const { return edit2_; }
  QPushButton* AddButton() const { return button1_; }
  QLabel* HelpLink() const { return link_label1_; }

  // The fields' texts as the core takes them.
  std::u16string Word() const;
  std::u16string Transcription() const;
  void SetFields(std::u16string_view word, std::u16string_view transcription);
  void ClearFields();

  // The link's caption becomes an anchor to `url` with the text "使用帮助".
  void SetHelpLink(const QUrl& url);

 signals:
  // The add-or-modify button was clicked.
  void AddRequested();
  // The help link was activated; `link` is its address.
  void HelpRequested(const QString& link);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  QPushButton* button1_;
  QLabel* link_label1_;
};

}  // namespace orvane
