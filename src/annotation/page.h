#pragma once

#include <string>
#include <string_view>

namespace orvane {

// The page the view shows: 817 bytes of UTF-8 with a byte-order mark and
// CR LF line ends, whose element "return" takes the annotated fragments.
// The window puts these bytes into its view as the page "Resource_1".
std::string_view PageBytes();

// The page with `fragment` as the content of its element "return", as a
// complete UTF-8 document for saving or printing.
std::string PageWithFragment(std::u16string_view fragment);

}  // namespace orvane
