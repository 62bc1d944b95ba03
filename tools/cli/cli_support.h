#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvane::cli {

// The arguments of a command, after the command's name, as the shell passed
// them (in the locale's character set).
using Args = std::vector<std::string>;

// Thrown for a command line that does not fit the command; main prints the
// usage and exits with status 2.
struct UsageError {};

// An argument decoded from the locale's character set.
std::u16string ArgText(std::string_view arg);

// Writes text to standard output as UTF-8, unchanged.
void PrintUtf8(std::u16string_view text);

}  // namespace orvane::cli
