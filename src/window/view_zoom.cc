// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/view_zoom.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QSettings>
#include <QWebEngineView>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace orvane {
namespace {

// Settings key under which Apply stores the factor on every change and Restore reads it back at
// start.
constexpr char kZoomKey[] = "view/zoom";
// The zoom steps, as a browser takes them.
constexpr double kSteps[] = {0.5,  0.67, 0.75, 0.8, 0.9, 1.0, 1.1,
                             1.25, 1.5,  1.75, 2.0, 2.5, 3.0};
// One notch of a mouse wheel, in eighths of a degree.
constexpr int kWheelNotch = 120;

}  // namespace

// Takes the editor font's pixel height once, as the base all later factors scale from; a font
// sized in points reports -1 here, and then only the view is zoomed.
ViewZoom::ViewZoom(QWebEngineView* view, QPlainTextEdit* editor,
                   QObject* parent)
    : QObject(parent),
      view_(view),
      editor_(editor),
      editor_pixel_size_(editor->font().pixelSize()) {
  setObjectName(QStringLiteral("ViewZoom"));
  // Filtering the whole application lets wheel events meant for inner child widgets of the view or
  // the editor be seen before they arrive.
  qApp->installEventFilter(this);
}

void ViewZoom::ZoomIn() { Step(1); }
void ViewZoom::ZoomOut() { Step(-1); }
void ViewZoom::Reset() { Apply(1.0); }

void ViewZoom::Restore() {
  bool ok = false;
  const double factor = QSettings().value(kZoomKey).toDouble(&ok);
  // Values outside 0.5 to 3.0 are dropped; a value inside that is not a step, such as 1.3, is
  // applied as it is, and the next Step moves from it.
  if (ok && factor >= kSteps[0] && factor <= std::end(kSteps)[-1]) {
    Apply(factor);
  }
}

void ViewZoom::Step(int steps) {
  // The step the factor stands on, or the one it lies above.
  const auto* at =
      std::upper_bound(std::begin(kSteps), std::end(kSteps), factor_ + 1e-6);
  int index = static_cast<int>(at - std::begin(kSteps)) - 1;
  if (steps < 0 && std::abs(kSteps[index] - factor_) > 1e-6) ++index;
  index = std::clamp(index + steps, 0, static_cast<int>(std::size(kSteps)) - 1);
  Apply(kSteps[index]);
}

void ViewZoom::Apply(double factor) {
  factor_ = factor;
  view_->setZoomFactor(factor);
  if (editor_pixel_size_ > 0) {
    QFont font = editor_->font();
    // Example: a 13 px font at 1.1 becomes lround(14.3) = 14 px; the max keeps tiny results at 1
    // px or more.
    font.setPixelSize(std::max(
        1, static_cast<int>(std::lround(editor_pixel_size_ * factor))));
    editor_->setFont(font);
  }
  QSettings().setValue(kZoomKey, factor);
}

bool ViewZoom::IsOurs(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  // Descendants count too, since the events may be delivered to a child widget inside the view
  // rather than to the view itself.
  return widget == view_ || widget == editor_ || view_->isAncestorOf(widget) ||
         editor_->isAncestorOf(widget);
}

bool ViewZoom::eventFilter(QObject* watched, QEvent* event) {
  // Returning false lets every event that is not ours reach its target unchanged.
  if (event->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  if (!(wheel->modifiers() & Qt::ControlModifier) || !IsOurs(watched)) {
    return false;
  }
  // A wheel of fine steps (a touchpad) zooms once per notch's worth.
  wheel_delta_ += wheel->angleDelta().y();
  // Integer division truncates toward zero: 40 + 40 + 40 makes one notch up, and -130 makes one
  // notch down with -10 kept for the next event. Returning true swallows even partial turns, so a
  // Ctrl-wheel over the view or the editor never scrolls it.
  const int notches = wheel_delta_ / kWheelNotch;
  wheel_delta_ -= notches * kWheelNotch;
  if (notches != 0) Step(notches);
  return true;
}

}  // namespace orvane
