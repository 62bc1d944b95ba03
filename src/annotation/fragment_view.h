// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

#include "annotation/annotation_view.h"

namespace orvane {

// A view without a window, for the command line and the checks that run the
// engine on their own: keeps the last fragment shown and ignores the cursor
// and the edit fields.
class FragmentView final : public AnnotationView {
 public:
  void SetBusyCursor() override {}
  void SetDefaultCursor() override {}
  void ClearEditFields() override {}
  void SetEditFields(std::u16string_view, std::u16string_view) override {}
  void ShowStatus(std::u16string_view fragment) override {
    fragment_ = fragment;
  }

  // The fragment of the last ShowStatus; empty before the first.
  const std::u16string& fragment() const { return fragment_; }

 private:
  std::u16string fragment_;
};

}  // namespace orvane
