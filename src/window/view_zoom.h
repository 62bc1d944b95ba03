// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QPlainTextEdit;
class QWebEngineView;

namespace orvane {

// How large the view and the editor are read: one zoom factor for both, in
// the steps a browser takes (50% to 300%), changed by Ctrl with the wheel
// over either of them or by the zoom commands, and kept in the settings
// between runs. The view's page is zoomed as a whole; the editor's font
// grows with it from the size it had when the zoom was made.
class ViewZoom final : public QObject {
  Q_OBJECT

 public:
  // Watches the application's wheel events for those aimed at `view` or
  // `editor`; both must outlive this object.
  ViewZoom(QWebEngineView* view, QPlainTextEdit* editor, QObject* parent);

  void ZoomIn();
  void ZoomOut();
  void Reset();
  double factor() const { return factor_; }

  // Sets the factor kept from the last run; a missing or unusable value
  // leaves the designed size.
  void Restore();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Sets `factor` on the view and the editor and keeps it in the settings.
  void Apply(double factor);
  // The step `steps` away from the current factor, within the steps.
  void Step(int steps);
  bool IsOurs(QObject* watched) const;

  QWebEngineView* view_;
  QPlainTextEdit* editor_;
  int editor_pixel_size_;  // the editor font's designed height
  double factor_ = 1.0;
  int wheel_delta_ = 0;  // of a wheel turned less than one notch
};

}  // namespace orvane
