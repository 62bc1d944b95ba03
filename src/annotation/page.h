// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The two looks of the view's page. Both are UTF-8 with a byte-order mark
// and CR LF line ends, and hold the element "return" that takes the
// annotated fragments; they differ only in their styles.
enum class PageStyle {
  // The page "Resource_1" as the program has always shown it (564 bytes):
  // transcriptions left-aligned over their words, unknown words in 宋体.
  kClassic,
  // The page for reading all day: transcriptions centred over their words
  // and never touching, one font family for every word, stress marks clear
  // of the line below, and guessed transcriptions marked as guesses.
  kReadable,
};

// The bytes of the page of `style`.
std::string_view PageBytes(PageStyle style = PageStyle::kClassic);

// The page of `style` with `fragment` as the content of its element
// "return", as a complete UTF-8 document for saving or printing.
std::string PageWithFragment(std::u16string_view fragment,
                             PageStyle style = PageStyle::kClassic);

}  // namespace orvane
