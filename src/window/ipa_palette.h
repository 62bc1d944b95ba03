// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QToolButton>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;

namespace orvane {

// The button IpaPalette beside the transcription field: it opens a small
// grid of IPA symbols, and a click on one inserts it at the field's caret
// (replacing a selection) and leaves the focus in the field. The grid stays
// open for the next symbol until the user clicks elsewhere or presses
// Escape. Does not own the field, which must outlive it.
class IpaPalette final : public QToolButton {
  Q_OBJECT

 public:
  IpaPalette(QLineEdit* field, QWidget* parent = nullptr);

  // Shows `symbols` (one entry each, in order) from now on.
  void SetSymbols(const std::vector<std::u16string>& symbols);

  // The symbols' buttons, for tests.
  QList<QToolButton*> SymbolButtons() const;

 private:
  void Insert(const QString& symbol);

  QLineEdit* field_;
  QMenu* menu_;
  QWidget* grid_ = nullptr;
};

}  // namespace orvane
