// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFrame>
#include <QString>
#include <QUrl>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace orvane {

class IpaPalette;

// The bar Panel1 under the editor: the word field Edit1, the transcription
// field Edit2 with its IPA palette, the add-or-modify button Button1, a
// short confirmation after an entry is stored, and the help link
// LinkLabel1. The fields carry placeholders (单词, 音标), and Enter in either
// does what the button does. Every control takes the height its font needs,
// and the bar as much as its controls need. It only shows and reports; what
// the button does is the window's.
class EntryBar final : public QFrame {
  Q_OBJECT

 public:
  explicit EntryBar(QWidget* parent = nullptr);

  QLineEdit* WordField() const { return edit1_; }
  QLineEdit* TranscriptionField() const { return edit2_; }
  QPushButton* AddButton() const { return button1_; }
  QLabel* HelpLink() const { return link_label1_; }
  IpaPalette* Palette() const { return palette_; }

  // The fields' texts as the core takes them.
  std::u16string Word() const;
  std::u16string Transcription() const;
  void SetFields(std::u16string_view word, std::u16string_view transcription);
  void ClearFields();

  // Shows for a few seconds that `word` is stored with `transcription`.
  void ConfirmStored(std::u16string_view word,
                     std::u16string_view transcription);

  // Puts `tool` (a button of the window's) into the bar, before the link.
  void AddTool(QWidget* tool);

  // Shows `text` in the same place, as it is, for a little longer.
  void ShowNotice(const QString& text);

  // The link's caption becomes an anchor to `url` with the text "使用帮助".
  void SetHelpLink(const QUrl& url);

 signals:
  // The add-or-modify button was clicked, or Enter pressed in a field.
  void AddRequested();
  // The help link was activated; `link` is its address.
  void HelpRequested(const QString& link);

 private:
  QLineEdit* edit1_;
  QLineEdit* edit2_;
  IpaPalette* palette_;
  QPushButton* button1_;
  QLabel* confirmation_;
  QTimer* confirmation_timer_;
  QLabel* link_label1_;
};

}  // namespace orvane
