// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/ipa_palette.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

#include "window/qt_text.h"

namespace orvane {
namespace {

// Symbol i goes to row i / 8, column i % 8: the eleventh (index 10) lands in row 1, column 2.
constexpr int kColumns = 8;
constexpr int kSymbolButtonSize = 30;

}  // namespace

IpaPalette::IpaPalette(QLineEdit* field, QWidget* parent)
    : QToolButton(parent), field_(field), menu_(new QMenu(this)) {
  setObjectName(QStringLiteral("IpaPalette"));
  setText(QString::fromUtf8("ə▾"));
  setToolTip(QString::fromUtf8("音标符号: 点击插入到音标框的光标处"));
  setFocusPolicy(Qt::TabFocus);
  // InstantPopup opens the grid on press; the button has no action of its own.
  setPopupMode(QToolButton::InstantPopup);
  setMenu(menu_);
}

void IpaPalette::SetSymbols(const std::vector<std::u16string>& symbols) {
  // Each call builds a new grid in place of what the menu held.
  menu_->clear();
  grid_ = new QWidget(menu_);
  grid_->setObjectName(QStringLiteral("IpaPaletteGrid"));
  auto* layout = new QGridLayout(grid_);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  int index = 0;
  for (const std::u16string& symbol : symbols) {
    const QString text = ToQString(symbol);
    auto* button = new QToolButton(grid_);
    button->setText(text);
    // The field's font, so each symbol looks as it will in the field.
    button->setFont(field_->font());
    button->setAutoRaise(true);
    // NoFocus keeps a click from taking the focus away from the field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(kSymbolButtonSize, kSymbolButtonSize);
    // The symbol's text is captured by value, so each button inserts its own symbol.
    connect(button, &QToolButton::clicked, this,
            [this, text] { Insert(text); });
    layout->addWidget(button, index / kColumns, index % kColumns);
    ++index;
  }
  auto* action = new QWidgetAction(menu_);
  action->setDefaultWidget(grid_);
  menu_->addAction(action);
}

QList<QToolButton*> IpaPalette::SymbolButtons() const {
  if (grid_ == nullptr) return {};
  // Only the grid's direct children, so nested widgets are not counted; before the first
  // SetSymbols the list is empty.
  return grid_->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
}

void IpaPalette::Insert(const QString& symbol) {
  // insert replaces any selection and leaves the caret after the symbol.
  field_->insert(symbol);
  field_->setFocus();
}

}  // namespace orvane
