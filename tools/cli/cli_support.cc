#include "cli/cli_support.h"

#include <cstdio>

#include "common/code_page.h"
#include "common/utf.h"

namespace orvane::cli {

std::u16string ArgText(std::string_view arg) {
  return CodePage::System().Decode(arg);
}

void PrintUtf8(std::u16string_view text) {
  const std::string bytes = ToUtf8(text);
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

}  // namespace orvane::cli
