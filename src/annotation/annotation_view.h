// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace orvane {

// What the engine needs of the window: the five operations through which
// annotation (and the maintenance commands' status texts) reach the screen.
// The window implements it; tests and the command line give their own.
class AnnotationView {
 public:
  virtual ~AnnotationView() = default;

  // The mouse cursor of the whole application becomes the busy cursor.
  virtual void SetBusyCursor() = 0;
  // The mouse cursor of the whole application becomes the ordinary one.
  virtual void SetDefaultCursor() = 0;
  // Empties the word field Edit1 and the transcription field Edit2.
  virtual void ClearEditFields() = 0;
  // Edit1 shows `word`, Edit2 `transcription`.
  virtual void SetEditFields(std::u16string_view word,
                             std::u16string_view transcription) = 0;
  // Replaces the content of the view's element "return" by an HTML fragment.
  virtual void ShowStatus(std::u16string_view fragment) = 0;
};

}  // namespace orvane
